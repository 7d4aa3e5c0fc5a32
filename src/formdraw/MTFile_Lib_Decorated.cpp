// Decorated modes of the text-in-a-box engine: REV, HANKO, BOX, MARU and KAKU.
#include "formdraw/MTFile_Lib_Decorated.h"

#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The drawing area in mm left inside the four margins of a TTextInRectArgs box.
struct TInnerBox {
    double X, Y, W, H;
};

// Shifts the origin by the left and top margins and takes both margins of each axis from the size:
// X 10, W 50, Margin_Left 2, Margin_Right 3 give X 12, W 45.
TInnerBox InnerBox(const TTextInRectArgs& A) {
    return {A.X + A.Margin_Left, A.Y + A.Margin_Top, A.W - A.Margin_Left - A.Margin_Right,
            A.H - A.Margin_Top - A.Margin_Bottom};
}

// The left (top) edge of a piece Size long aligned in the span From + Span by Word.
double Align(const std::string& Word, const char* Start, const char* Mid, const char* End, double From, double Span,
             double Size, double Other) {
    // Word is compared as given, so callers pass it uppercased. A word that matches none of the
    // three yields Other. For example, Mid with From 0, Span 50 and Size 10 gives 20.
    if (Word == Start) return From;
    if (Word == Mid) return From + (Span - Size) / 2;
    if (Word == End) return From + Span - Size;
    return Other;
}

// One line of text with an ellipse (Round) or a frame round the box it drew, in a pen of
// PenWidth dots; a frame is drawn under the characters.
void Prt_MarkedText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                    std::int32_t LineWidth, platform::TColor Colour, std::string_view Style, int PenWidth, bool Round) {
    Colour = Mono_Color(Colour);
    // The guard follows the pattern of the other routines that keep the canvas tools under a name,
    // so pen and brush changes here are put back on return.
    TKeepTools keep("");
    platform::Canvas& c = PageCanvas();
    // A clear brush keeps the ellipse or rectangle from filling over the text drawn before it.
    c.brush.style = platform::bsClear;
    c.pen.color = Colour;
    // This first draw sets LastTextBox, and the shape below reads that box. It must therefore come
    // before the shape.
    Prt_Text(Text, FontName, FontSize, X, Y, LineWidth, Colour, Style, 0, 0);
    c.pen.style = platform::psSolid;
    c.pen.width = PenWidth;
    if (Round) {
        // The text box is in page mm, so the page offsets are added before converting to dots. The
        // ellipse is not drawn under the text a second time.
        c.Ellipse(MM2Dot_X(DrawState.Offset_X + LastTextBox.Left), MM2Dot_Y(DrawState.Offset_Y + LastTextBox.Top),
                  MM2Dot_X(DrawState.Offset_X + LastTextBox.Right), MM2Dot_Y(DrawState.Offset_Y + LastTextBox.Bottom));
        return;
    }
    c.Rectangle(MM2Dot_X(DrawState.Offset_X + LastTextBox.Left), MM2Dot_Y(DrawState.Offset_Y + LastTextBox.Top),
                MM2Dot_X(DrawState.Offset_X + LastTextBox.Right), MM2Dot_Y(DrawState.Offset_Y + LastTextBox.Bottom));
    // Once more, so that the characters lie on top of the frame.
    Prt_Text(Text, FontName, FontSize, X, Y, LineWidth, Colour, Style, 0, 0);
}

}  // namespace

// The band is the text's measured size plus 2 mm, and the text sits 1 mm in from each edge. R is
// roundness/200 of the band height, and Roundness 0 counts as 100. So h 5 gives BH 7 and R 3.5,
// half the band height, which makes fully round ends. The answer is always 0.
double Prt_RevText_in_Rect(const TTextInRectArgs& A) {
    const platform::TColor colour = Mono_Color(A.Colour);
    const TInnerBox b = InnerBox(A);
    TKeepTools keep("");
    const platform::TColor fontColour = PageCanvas().font.color;
    const double w = Calc_Width(A.Text, A.FontName, A.FontSize, "");
    const double h = Calc_Height(A.Text, A.FontName, A.FontSize, "");
    const double BW = w + 2, BH = h + 2;
    const double roundness = A.Roundness == 0 ? 100 : A.Roundness;
    const double R = roundness / 200 * BH;
    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const double left = Align(hal, "LEFT", "CENTER", "RIGHT", b.X, b.W, BW, b.X);
    // An unknown vertical word places the band 1 mm above the inner box, which puts the text
    // itself at b.Y.
    const double top = Align(val, "TOP", "MIDDLE", "BOTTOM", b.Y, b.H, BH, b.Y - 1);
    _Prt_RevRect(1, colour, left, top, BW, BH, R);
    // The text is always white on the band, whatever Colour is. The font colour saved above is put
    // back afterwards.
    Prt_Text_Unfiltered(A.Text, A.FontName, A.FontSize, left + 1, top + 1, 1, platform::clWhite, A.Style, 0, 0);
    PageCanvas().font.color = fontColour;
    return 0;
}

double Prt_Hanko_in_Rect(const TTextInRectArgs& A) {
    const platform::TColor colour = Mono_Color(A.Colour);
    const TInnerBox b = InnerBox(A);
    const std::vector<std::string> chars = Text_Chars(A.Text);
    const double n = static_cast<double>(chars.size());
    const double cw = Calc_Width("あ", A.FontName, A.FontSize, "");
    const double ch = 0.9 * Calc_Height("", A.FontName, A.FontSize, "");
    // D is the diagonal of a column one wide character across and n rows of 0.9 line height. For
    // cw 4, ch 4.5 and n 2, the column is 4 by 9, so D is 2·√24.25 ≈ 9.85.
    const double D = 2 * std::sqrt((cw / 2) * (cw / 2) + (n * ch / 2) * (n * ch / 2));
    TKeepTools keep("");
    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const double left = Align(hal, "LEFT", "CENTER", "RIGHT", b.X, b.W, D, b.X);
    const double top = Align(val, "TOP", "MIDDLE", "BOTTOM", b.Y, b.H, D, b.Y);
    Prt_Circle(5, 0, colour, left + D / 2, top + D / 2, D);
    // Joining with CR LF makes Prt_Text_in_Rect stack the characters one per line. Each line is
    // then centred in the D square that holds the circle.
    std::string column;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i) column += "\r\n";
        column += chars[i];
    }
    Prt_Text_in_Rect(left, top, D, D, column, A.FontName, A.FontSize, colour, "notWordWrap", "*", "Center", "Middle", 0,
                     0, 0, 0, 0, 0, A.Style, "", 0, 0, 0, 0, "Solid", 1, 0xC0C0C0);
    return 0;
}

double Prt_BoxText_in_Rect(const TTextInRectArgs& A) {
    const platform::TColor colour = Mono_Color(A.Colour);
    const TInnerBox b = InnerBox(A);
    const std::vector<std::string> chars = Text_Chars(A.Text);
    // Empty text draws nothing and avoids dividing the width by zero.
    if (chars.empty()) return 0;
    const double n = static_cast<double>(chars.size());
    // Centring and height are measured in the Mincho face, whatever face draws.
    TTextMeasure mincho(DrawState.Font_Mincho, A.Style);
    const double hM = mincho.Height(A.FontSize);
    const std::string val = UpperAscii(A.VAlign);
    double vo = 0;
    // Without a matching word, the offset stays 0, so the text sits at the top of the box.
    if (val == "MIDDLE")
        vo = (b.H - hM) / 2;
    else if (val == "BOTTOM")
        vo = b.H - hM;
    // The cells split the inner width evenly. With W 40 and 4 characters, cell is 10, and a 6 mm
    // wide character starts at b.X + 10k + 2.
    const double cell = b.W / n;
    for (size_t k = 0; k < chars.size(); ++k) {
        const double cellLeft = b.X + k * b.W / n;
        const double wk = mincho.Width(chars[k], A.FontSize);
        Prt_Text(chars[k], A.FontName, A.FontSize, cellLeft + (cell - wk) / 2, b.Y + vo, 0, colour, A.Style, 0, 0);
    }
    return 0;
}

void Prt_MaruText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                  std::int32_t LineWidth, platform::TColor Colour, std::string_view Style) {
    // This is integer division. FontSize 9 or 15 gives 0 or 1, so the pen is 2. FontSize 25 gives
    // 2.
    const int penWidth = FontSize / 10;
    Prt_MarkedText(Text, FontName, FontSize, X, Y, LineWidth, Colour, Style, penWidth <= 1 ? 2 : penWidth, true);
}

void Prt_KakuText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                  std::int32_t LineWidth, platform::TColor Colour, std::string_view Style) {
    // FontSize 6 gives 0, so the pen is 3. FontSize 10 gives 1, which is kept, so here a pen of 1
    // dot is possible.
    const int penWidth = FontSize / 7;
    Prt_MarkedText(Text, FontName, FontSize, X, Y, LineWidth, Colour, Style, penWidth == 0 ? 3 : penWidth, false);
}
