// Text at a point: Prt_Text, reversed text and its band.
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "platform/PageMetafile.h"

#include <cmath>
#include <vector>

TLastTextBox LastTextBox;

void Prt_Text(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
              std::int32_t LineWidth, platform::TColor Colour, std::string_view Style, std::int32_t CharPitch,
              std::int32_t PitchFlag) {
    Prt_Text_Unfiltered(Text, FontName, FontSize, X, Y, LineWidth, Mono_Color(Colour), Style, CharPitch, PitchFlag);
}

void Prt_Text_Unfiltered(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                         std::int32_t LineWidth, platform::TColor Colour, std::string_view Style,
                         std::int32_t CharPitch, std::int32_t PitchFlag) {
    TKeepTools keep("TEXT");
    if (Text.empty() || !Text_Drawable({X, Y, DrawState.Offset_X, DrawState.Offset_Y})) return;

    // The width as the canvas measures it, one character at a time (no copy of a long text).
    TTextMeasure styled(FontName, Style);
    LastTextBox.Left = X;
    LastTextBox.Top = Y;
    LastTextBox.Right = X + styled.Width(Text, FontSize);
    LastTextBox.Bottom = Y + Calc_Height(Text, FontName, FontSize, Style);

    platform::Canvas& c = PageCanvas();
    Set_FontCharset("Prt_Text", "Set", FontName);
    Set_FontStyle(Style);
    c.font.name = std::string(FontName);
    c.pen.width = LineWidth;
    c.font.SetSize(FontSize);
    c.font.color = Colour;
    c.brush.style = platform::bsClear;

    const double pitch =
        (CharPitch != 0 || PitchFlag != 0) ? Calc_Width("@", FontName, FontSize, "") * CharPitch / 100.0 : 0.0;
    // Advances in regular style, measured on the text as stored (chr(5) and chr(6) included).
    TTextMeasure regular(FontName, "");
    const std::int32_t y = MM2Dot_Y(DrawState.Offset_Y + Y);
    // Only what can be seen is recorded: characters whose cell lies wholly off the page are left
    // out, and the walk ends at the page's right edge, so that a long text costs what it shows.
    // (Turned and vertical text is not clipped: its cells do not run to the right.)
    const platform::PageMetafile& page = c.Page();
    const bool clip = page.WidthDots() > 0 && page.HeightDots() > 0 && c.font.escapement == 0 &&
                      !(FontName.size() > 0 && FontName[0] == '@');
    const int cell = clip ? c.TextHeight("@") : 0;  // also the reach of a glyph past its advance
    if (clip && (y > page.HeightDots() + cell || y + 2 * cell < 0)) return;
    int before = 0;  // dots of the characters before
    int i = 0;
    const double left = DrawState.Offset_X + X;
    Text_ForEachChar(Text, [&](std::string_view ch) {
        const double x = left + Dot2MM_X(before) + i * pitch;
        const std::int32_t xd = MM2Dot_X(x);
        if (clip && pitch >= 0 && xd > page.WidthDots() + cell) return false;
        const int w = regular.CharDots(ch, FontSize);
        if (!clip || xd + w + cell >= 0) c.TextOut(xd, y, Text_Restore(ch));
        before += w;
        ++i;
        return true;
    });
}

void _Prt_RevRect(std::int32_t LineWidth, platform::TColor Colour, double X, double Y, double W, double H,
                  double Radius) {
    if (!Text_Drawable({X, Y, W, H, Radius, DrawState.Offset_X, DrawState.Offset_Y})) return;
    TKeepTools keep("");
    platform::Canvas& c = PageCanvas();
    c.pen.width = LineWidth2Dot(LineWidth);
    c.pen.style = platform::psSolid;
    c.pen.color = Colour;
    c.brush.color = Colour;
    c.brush.style = platform::bsSolid;
    if (Radius > W / 2) Radius = W / 2;
    if (!(Radius > 0)) Radius = 0;  // a negative radius would turn the corners inside out

    std::vector<platform::TPoint> pts;
    pts.reserve(372);
    auto add = [&](double x, double y) {
        pts.push_back({MM2Dot_X(DrawState.Offset_X + x), MM2Dot_Y(DrawState.Offset_Y + y)});
    };
    auto quarter = [&](double cx, double cy, int from, int to) {
        const int step = to > from ? 1 : -1;
        for (int a = from;; a += step) {
            const double r = a * M_PI / 180.0;
            add(cx + Radius * std::cos(r), cy - Radius * std::sin(r));
            if (a == to) break;
        }
    };
    // Clockwise round the band, each corner one point per whole degree.
    add(X + Radius, Y);
    add(X + W - Radius, Y);
    quarter(X + W - Radius, Y + Radius, 90, 0);
    add(X + W, Y + Radius);
    add(X + W, Y + H - Radius);
    quarter(X + W - Radius, Y + H - Radius, 360, 270);
    add(X + W - Radius, Y + H);
    add(X + Radius, Y + H);
    quarter(X + Radius, Y + H - Radius, 270, 180);
    add(X, Y + H - Radius);
    add(X, Y + Radius);
    quarter(X + Radius, Y + Radius, 180, 90);
    c.Polygon(pts);
}

void Prt_RevText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                 double Radius, std::int32_t LineWidth, platform::TColor Colour) {
    Colour = Mono_Color(Colour);
    TKeepTools keep("");
    const double w = Calc_Width(Text, FontName, FontSize, "");
    const double h = Calc_Height(Text, FontName, FontSize, "");
    _Prt_RevRect(LineWidth, Colour, X, Y - 1, w + 2, h + 2, Radius);
    Prt_Text_Unfiltered(Text, FontName, FontSize, X + 1, Y, LineWidth, platform::clWhite, "", 0, 0);
}
