// Reversed, stamped, boxed, circled and framed text through the mode words of the
// text-in-a-box engine, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Decorated.h"

#include "DrawRefPage.h"
#include "TextFixture.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

const double kDot = 25.4 / 600;  // one dot at 600 dpi, mm
const double kH12 = 100 * kDot;  // cell and full-width character at 12 points

// Puts the mode word first so that each case reads as mode, text, box; the alignments default to
// CENTER and MIDDLE, and the call passes them to TextBoxArgs ahead of the mode.
TTextInRectArgs Mode(const char* mode, std::string text, double X, double Y, double W, double H,
                     const char* h = "CENTER", const char* v = "MIDDLE") {
    return TextBoxArgs(X, Y, W, H, std::move(text), h, v, mode);
}

}  // namespace

class Decorated : public TextFixture {};

// The band is 100 dots plus 2 mm wide: 4.23 + 2 = 6.23 mm. Its left edge is 10 + (50 − 6.23) / 2 =
// 31.88 mm. The polygon's first point sits one corner radius in from that edge: BH / 2 = 3.12 mm
// at roundness 0, and 0.2 × BH = 1.25 mm at roundness 40.
TEST_F(Decorated, ReversedTextBandIsCentredWithItsRoundness) {
    struct Case {
        double roundness;
        double wantRadius;  // mm
    };
    // "AB": 100 x 100 dots, band 2 mm larger each way.
    const double BW = 100 * kDot + 2, BH = kH12 + 2;
    for (const Case& c : {Case{0, BH / 2}, Case{40, 0.2 * BH}}) {
        // Clearing the page makes each case's band the first polygon, so index 0 always holds it.
        Page().Clear();
        TTextInRectArgs a = Mode("REV", "AB", 10, 20, 50, 10);
        a.Roundness = c.roundness;
        a.Colour = 0x0000FF;
        Prt_Text_in_Rect(a);
        const double left = 10 + (50 - BW) / 2, top = 20 + (10 - BH) / 2;
        const MetafileOp& band = *OpsOf(MetafileOp::Polygon).at(0);
        EXPECT_EQ(Bounds(band), (TRect{Dots(left), Dots(top), Dots(left + BW), Dots(top + BH)})) << c.roundness;
        EXPECT_EQ(band.points[0], (TPoint{Dots(left + c.wantRadius), Dots(top)})) << c.roundness;
        EXPECT_EQ(band.brush.color, 0x0000FFu);
        const auto t = Texts();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].x, Dots(left + 1));
        EXPECT_EQ(t[0].y, Dots(top + 1));
        // The text starts 1 mm inside the band and is drawn in white, whatever colour the band
        // has.
        EXPECT_EQ(t[0].colour, 0xFFFFFFu);
    }
}

TEST_F(Decorated, SealStacksTheCharactersInACircleThroughTheColumnsCorners) {
    Prt_Text_in_Rect(Mode("HANKO", "山田", 10, 20, 40, 40));
    const double cw = kH12, ch = 0.9 * kH12;
    // The circle passes through the corners of a one-column stack of two characters. The
    // half-width is cw / 2 = 2.12 mm and the half-height is ch = 3.81 mm. So D = 2 × √(2.12² +
    // 3.81²) ≈ 8.72 mm, about 206 dots.
    const double D = 2 * std::sqrt((cw / 2) * (cw / 2) + ch * ch);
    const auto circles = OpsOf(MetafileOp::Polyline);
    ASSERT_FALSE(circles.empty());
    const TRect b = Bounds(*circles[0]);
    EXPECT_NEAR(b.Width(), D / kDot, 2);
    // The circle's centre is the box's centre: (10 + 40 / 2, 20 + 40 / 2) = (30, 40) mm.
    EXPECT_NEAR((b.left + b.right) / 2.0, Dots(30), 1);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, Dots(40), 1);
    const auto t = Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "山");
    EXPECT_EQ(t[1].text, "田");
    EXPECT_EQ(t[0].x, t[1].x);                                // one column
    EXPECT_NEAR(t[0].x + 50, Dots(30), 1);                    // centred across
    // 100 is one character's height in dots. The midpoint between the top of the first character
    // and the bottom of the second must fall on the box's centre line.
    EXPECT_NEAR((t[0].y + t[1].y + 100) / 2.0, Dots(40), 2);  // and along
}

TEST_F(Decorated, BoxModePutsEachCharacterInTheMiddleOfItsCell) {
    for (const char* v : {"TOP", "BOTTOM"}) {
        Page().Clear();
        TTextInRectArgs a = Mode("BOX", "ABあい", 10, 20, 40, 10, "RIGHT", v);
        a.Margin_Left = 2, a.Margin_Right = 2;
        Prt_Text_in_Rect(a);
        const auto t = Texts();
        ASSERT_EQ(t.size(), 4u);
        // Cells of 9 mm from 12 mm; the alignment word across is not used.
        const int widths[] = {50, 50, 100, 100};
        // The inner width is 40 − 2 − 2 = 36 mm, split into four cells of 9 mm each. For the third
        // character, a full-width one of 100 dots, x = 12 + 18 + (9 − 4.23) / 2 = 32.38 mm.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t[k].x, Dots(12 + k * 9 + (9 - widths[k] * kDot) / 2)) << k;
        // TOP puts the text at the box's top edge, 20 mm. BOTTOM puts its top one character height
        // above the bottom edge, 30 mm.
        EXPECT_EQ(t[0].y, std::string(v) == "TOP" ? Dots(20) : Dots(30 - kH12)) << v;
    }
}

TEST_F(Decorated, CircledAndFramedTextsPenWidthsAndPlaces) {
    struct Case {
        const char* mode;
        std::int32_t size;
        int wantPen;
        size_t wantTexts;
    };
    const Case cases[] = {
        {"MARU", 12, 2, 1},
        {"MARU", 30, 3, 1},
        {"KAKU", 12, 1, 2},
        {"KAKU", 6, 3, 2},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Mode(c.mode, "A", 10, 20, 50, 20, "RIGHT", "BOTTOM");
        a.FontSize = c.size;
        a.Margin_Right = 5, a.Margin_Bottom = 2;
        a.Colour = 0x00FF00;
        Prt_Text_in_Rect(a);
        // MARU records an ellipse and KAKU a rectangle. The expected pen width depends on both the
        // mode and the font size.
        const auto shapes = OpsOf(std::string(c.mode) == "MARU" ? MetafileOp::Ellipse : MetafileOp::Rect);
        ASSERT_EQ(shapes.size(), 1u) << c.mode << c.size;
        const MetafileOp& s = *shapes[0];
        EXPECT_EQ(s.pen.width, c.wantPen) << c.mode << c.size;
        EXPECT_EQ(s.pen.color, 0x00FF00u);
        EXPECT_EQ(s.brush.style, bsClear);
        // The text ends at the right and bottom edges of the inner box, the mark round it.
        const auto t = Texts();
        ASSERT_EQ(t.size(), c.wantTexts) << c.mode;
        // The mark's far corner is the inner box's corner: (10 + 50 − 5, 20 + 20 − 2) = (55, 38)
        // mm.
        EXPECT_EQ(s.points[1], (TPoint{Dots(55), Dots(38)})) << c.mode << c.size;
        EXPECT_EQ(s.points[0], (TPoint{t[0].x, t[0].y})) << c.mode << c.size;
    }
}

TEST_F(Decorated, ToolsComeBackAfterEveryMode) {
    Canvas().pen = Pen{7, psDot, 0x00FF00};
    Canvas().brush = Brush{0x00FFFF, bsSolid};
    Canvas().font.name = kGothic;
    const Font font = Canvas().font;
    // Every mode word, FIT and VTEXT included, must hand back the caller's font, pen and brush
    // unchanged, even though the test leaves them non-default.
    for (const char* mode : {"REV", "HANKO", "BOX", "MARU", "KAKU", "FIT", "VTEXT"}) {
        Prt_Text_in_Rect(Mode(mode, "山田", 10, 20, 40, 40));
        EXPECT_EQ(Canvas().font, font) << mode;
        EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x00FF00})) << mode;
        EXPECT_EQ(Canvas().brush, (Brush{0x00FFFF, bsSolid})) << mode;
    }
}

TEST_F(Decorated, DecoratedPageMatchesItsReference) {
    struct B {
        const char* mode;
        const char* text;
        double x, y, w, h;
        TColor colour;
    };
    const B boxes[] = {
        {"REV", "反転", 15, 15, 60, 15, 0},
        {"REV", "角丸", 105, 15, 60, 15, 0x800000},
        {"HANKO", "山田", 15, 40, 40, 40, 0x0000FF},
        {"BOX", "1234567", 105, 40, 70, 10, 0},
        {"MARU", "済", 15, 90, 40, 15, 0},
        {"KAKU", "至急", 105, 90, 40, 15, 0x0000FF},
        {"FIT", "ぴったり合わせる文字", 15, 115, 40, 10, 0},
        {"FIT", "一行目\r\n二行目\r\n三行目", 105, 115, 60, 12, 0},
    };
    for (const B& b : boxes) {
        GuideFrame(b.x, b.y, b.w, b.h);
        TTextInRectArgs a = Mode(b.mode, b.text, b.x, b.y, b.w, b.h);
        a.FontSize = 16;
        a.Colour = b.colour;
        // Only the text "角丸" gets a rounded band; every other box keeps roundness 0.
        a.Roundness = std::string(b.text) == "角丸" ? 40 : 0;
        a.WrapWord = "NOTWORDWRAP";
        Prt_Text_in_Rect(a);
    }
    // The whole page, guide frames included, is compared pixel by pixel with the reference image
    // named "decorated_page".
    drawref::ExpectPageMatches(Page(), "decorated_page");
}
