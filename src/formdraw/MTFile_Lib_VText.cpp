// Vertical text, turned text and the receipt stamp.
#include "formdraw/MTFile_Lib_VText.h"

#include "common/HenkanJ.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Sets how a one-character row is placed in a vertical column: Stop and SmallKana rows are
// shifted, Turned rows are drawn rotated, and Upright rows are drawn as they are.
enum class TRowClass { Upright, Stop, SmallKana, Turned };

bool InList(const std::string& Ch, std::initializer_list<const char*> List) {
    for (const char* s : List)
        if (Ch == s) return true;
    return false;
}

TRowClass Row_Class(const std::string& Ch) {
    if (InList(Ch, {"。", "、"})) return TRowClass::Stop;
    if (InList(Ch, {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ヵ",
                    "ヶ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ"}))
        return TRowClass::SmallKana;
    // Brackets are compared after ZenkakuToHankaku, so full-width and half-width forms both turn.
    // The marks in the next list are compared as written.
    if (InList(ZenkakuToHankaku(Ch), {"(", ")", "{", "}", "[", "]", "<", ">", "｢", "｣"})) return TRowClass::Turned;
    if (InList(Ch, {"ー", "－", "～", "＝", "｜", "【", "】", "「", "」", "『", "』", "〔", "〕", "〈", "〉", "《",
                    "》", "≪", "≫"}))
        return TRowClass::Turned;
    return TRowClass::Upright;
}

// The canvas font, pen and brush put back when the scope ends.
class TToolsNote {
public:
    // Takes copies at construction and writes them back in the destructor. Unlike TKeepTools, it
    // does not call KeepLoad_Font.
    TToolsNote() : c_(PageCanvas()), font_(c_.font), pen_(c_.pen), brush_(c_.brush) {}
    ~TToolsNote() {
        c_.font = font_;
        c_.pen = pen_;
        c_.brush = brush_;
    }

private:
    platform::Canvas& c_;
    platform::Font font_;
    platform::Pen pen_;
    platform::Brush brush_;
};

}  // namespace

void Prt_RotateText(std::string_view Text, std::string_view FontName, std::int32_t Size, double X, double Y,
                    double Angle, platform::TColor Color) {
    Color = Mono_Color(Color);
    if (!Text_Drawable({X, Y, Angle, DrawState.Offset_X, DrawState.Offset_Y})) return;
    platform::Canvas& c = PageCanvas();
    {
        // The note's scope ends before the "Reset" call, so the tools are put back first and the
        // charset reset follows.
        TToolsNote note;
        Set_FontCharset("Prt_RotateText", "Set", FontName);
        c.brush.style = platform::bsClear;
        c.font.SetSize(Size);
        c.font.name = std::string(FontName);
        c.font.color = Color;
        // Escapement counts tenths of a degree, so an Angle of 270 gives 2700.
        c.font.escapement = Float2Int(Angle * 10);
        c.font.charset = platform::DEFAULT_CHARSET;
        c.TextOut(MM2Dot_X(X + DrawState.Offset_X), MM2Dot_Y(Y + DrawState.Offset_Y), Text_Restore(Text));
    }
    Set_FontCharset("Prt_RotateText", "Reset", FontName);
}

double Prt_VText_in_Rect(const TTextInRectArgs& A) {
    const platform::TColor colour = Mono_Color(A.Colour);
    // An empty text draws nothing, not even the frame, and answers 0.
    if (A.Text.empty()) return 0;
    const double X = A.X + A.Margin_Left, Y = A.Y + A.Margin_Top;
    const double W = A.W - A.Margin_Left - A.Margin_Right;
    const double H = A.H - A.Margin_Top - A.Margin_Bottom;
    if (DrawState.FrameDraw_Flag == 1) Prt_Rect(1, 0, 0x0000FF, X, Y, W, H, 0, "TopLeft", "", "", 0, 0, 0, "", 1);
    std::int32_t s = A.FontSize;
    // A size of 0 or less fills the inner box instead of drawing text and answers 0.
    if (s <= 0) {
        Prt_FillRect(0x0000FF, DrawState.Offset_X + X, DrawState.Offset_Y + Y, DrawState.Offset_X + X + W,
                     DrawState.Offset_Y + Y + H);
        return 0;
    }
    if (!Text_Drawable({A.X, A.Y, A.W, A.H, A.Margin_Left, A.Margin_Right, A.Margin_Top, A.Margin_Bottom})) return 0;
    s = std::min(s, kMaxFitSize);
    const std::vector<std::string> rows = Text_SplitPlain(A.Text, "\r\n");
    const double n = static_cast<double>(rows.size());
    TTextMeasure m(A.FontName, A.Style);
    // A column is n line heights plus n-1 gaps of g percent. For example, 3 rows of 5 mm with g =
    // 20 give (3 + 2 × 0.2) × 5 = 17 mm.
    auto column = [&](std::int32_t size, double g) { return (n + (n - 1) * g / 100.0) * m.Height(size); };
    // One point at a time, never below 1: a column too long even then runs past the box.
    while (s > 1 && column(s, A.LineGapMin) > H) --s;
    double g = A.LineGapMin;
    // When LineGapMin is above LineGapMax there is no range to search, so the gap is 0. Otherwise
    // the largest gap from LineGapMax down that fits is used, and LineGapMin stays if none fits.
    if (A.LineGapMin > A.LineGapMax) {
        g = 0;
    } else {
        for (std::int32_t gg = A.LineGapMax; gg >= A.LineGapMin; --gg)
            if (column(s, gg) <= H) {
                g = gg;
                break;
            }
    }

    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const bool halOk = hal == "LEFT" || hal == "CENTER" || hal == "RIGHT";
    const bool valOk = val == "TOP" || val == "MIDDLE" || val == "BOTTOM";
    const double h = m.Height(s);
    // Every row is placed as if it were as wide as "あ", so centring and right alignment go by that
    // width.
    const double wA = m.Width("あ", s);
    double left = X;
    if (hal == "CENTER")
        left = X + (W - wA) / 2;
    else if (hal == "RIGHT")
        left = X + W - wA;
    double pitch = h * (1 + g / 100.0);
    // rest is the height left under the column. MIDDLE puts half of it above the column and BOTTOM
    // puts all of it there. An unknown VAlign keeps the top and drops the gap from the pitch.
    const double rest = H - n * h - (n - 1) * h * g / 100.0;
    double top = Y;
    if (val == "MIDDLE")
        top = Y + rest / 2;
    else if (val == "BOTTOM")
        top = Y + rest;
    else if (!valOk)
        pitch = h;

    // The shifts and the width of turned characters go by the requested size.
    TTextMeasure plain(A.FontName, "");
    const double hReq = m.Height(A.FontSize);
    const double wStop = m.Width("。", A.FontSize);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!halOk) Show_PageInfo("Hz=" + A.HAlign + " は不適切");
        if (!valOk) Show_PageInfo("Vert=" + A.VAlign + " は不適切");
        const std::string& ch = rows[i];
        // An empty row draws nothing but still takes its pitch, because y comes from the row
        // index.
        if (ch.empty()) continue;
        const double x = left, y = top + i * pitch;
        switch (Row_Class(ch)) {
        case TRowClass::Stop:
            Prt_Text(ch, A.FontName, s, x + 0.7 * wStop, y - 0.6 * hReq, 1, colour, A.Style, 0, 0);
            break;
        case TRowClass::SmallKana: Prt_Text(ch, A.FontName, s, x, y - 0.15 * hReq, 1, colour, A.Style, 0, 0); break;
        case TRowClass::Turned:
            // Turned 270 degrees, the row runs down from its reference point. It is moved right by
            // its width in the unstyled face at the requested size.
            Prt_RotateText(ch, A.FontName, s, x + plain.Width(ch, A.FontSize), y, 270, colour);
            break;
        case TRowClass::Upright: Prt_Text(ch, A.FontName, s, x, y, 1, colour, A.Style, 0, 0); break;
        }
    }
    // The fitted size is answered, which can be below A.FontSize after shrinking.
    return s;
}

void Prt_UketukeIn(std::int32_t Size, platform::TColor, double X, double Y, double R, double Gap) {
    if (!Text_Drawable({X, Y, R, Gap})) return;
    // The circle is given its diameter, 2R.
    Prt_Circle(0, 2, DrawState.Mono_Flag == 1 ? 0 : 0x8000, X, Y, 2 * R);
    const std::string caption = "給 与 の 支 払 者 受 付 印";
    const double h = Calc_Height("", DrawState.Title_Font, Size, "");
    // Each word of the caption sits R + Gap + one line height from the centre.
    const double d = R + Gap + h;
    for (int k = 1; k <= 9; ++k) {
        const std::string word = GetWord(caption, k);
        // Nine words at 22.5-degree steps run from 180 on the left down to 0 on the right, and
        // each is turned a - 90. For example, k = 5 gives a = 90, straight above the centre and
        // unturned. The w/2 terms centre each word on its radius.
        const double a = 180 - 22.5 * (k - 1);
        const double rad = a * M_PI / 180.0;
        const double w = Calc_Width(word, DrawState.Title_Font, Size, "");
        const double x = X + d * std::cos(rad) - (w / 2) * std::sin(rad);
        const double y = Y - d * std::sin(rad) - (w / 2) * std::cos(rad);
        Prt_RotateText(word, DrawState.Font_Mincho, Size, x, y, a - 90, DrawState.Mono_Flag == 1 ? 0 : 0x8001);
    }
}
