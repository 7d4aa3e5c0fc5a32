// Text at a point and reversed text, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Text.h"

#include "TextFixture.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

using namespace platform;

// Fixture with no members of its own; each test reads the page's recorded operations through the
// text fixture's helpers.
class TextPoint : public TextFixture {};

TEST_F(TextPoint, EachCharacterStandsAfterTheRegularWidthOfTheOnesBefore) {
    struct Case {
        const char* what;
        std::string text;
        const char* style;
        int pitch;
        double offX, offY;
        std::vector<std::pair<int, std::string>> want;  // x and text of each output
        int y;
    };
    // At 600 dpi 10 mm is 236 dots and 20 mm is 472; each half-width letter advances 50 dots, so B
    // stands at 286. Pitch 50 adds 25 dots (311), あ advances 100 (336), and offsets 5 and 3 mm
    // move the start to 15 and 23 mm, that is 354 and 543.
    const Case cases[] = {
        {"plain", "AB", "", 0, 0, 0, {{236, "A"}, {286, "B"}}, 472},
        {"pitch 50 % of @", "AB", "", 50, 0, 0, {{236, "A"}, {311, "B"}}, 472},
        {"bold advances as regular", "AB", "BOLD", 0, 0, 0, {{236, "A"}, {286, "B"}}, 472},
        {"double-byte", "あA", "", 0, 0, 0, {{236, "あ"}, {336, "A"}}, 472},
        {"offsets to positions", "AB", "", 0, 5, 3, {{354, "A"}, {404, "B"}}, 543},
    };
    for (const Case& c : cases) {
        Page().Clear();
        DrawState.Offset_X = c.offX, DrawState.Offset_Y = c.offY;
        Prt_Text(c.text, kMincho, 12, 10, 20, 1, 0x0000FF, c.style, c.pitch, 0);
        const std::vector<TextOp> t = Texts();
        // Asserted first so that the loop below never indexes past the expected outputs.
        ASSERT_EQ(t.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].x, c.want[i].first) << c.what << " " << i;
            EXPECT_EQ(t[i].text, c.want[i].second) << c.what << " " << i;
            EXPECT_EQ(t[i].y, c.y) << c.what;
            EXPECT_EQ(t[i].colour, 0x0000FFu) << c.what;
            EXPECT_EQ(t[i].size, 12) << c.what;
        }
        // Only the bold case checks the style; its advance is still the regular 50 dots.
        if (std::string(c.style) == "BOLD") {
            EXPECT_EQ(t[0].style, fsBold);
        }
    }
}

TEST_F(TextPoint, StandInCharactersAreDrawnTurnedBackButMeasuredAsStored) {
    // The control bytes come out as "," and "\"" but move the next character on by their own
    // stored width, not by the drawn one.
    Prt_Text(
        "A\x05"
        "B\x06",
        kMincho, 12, 10, 20, 1, 0, "", 0, 0);
    const std::vector<TextOp> t = Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].text, ",");
    EXPECT_EQ(t[3].text, "\"");
    Font f = Canvas().font;
    f.name = kMincho;
    f.SetSize(12);
    EXPECT_EQ(t[2].x - t[1].x, MeasureTextWidth(f, "\x05"));
}

// The canvas is loaded with a gothic 9-point font, a dotted pen and a solid brush so that their
// return can be compared afterwards.
TEST_F(TextPoint, MonochromeBlackensTheTextAndTheToolsComeBack) {
    Canvas().font.name = kGothic;
    Canvas().font.SetSize(9);
    Canvas().font.color = 0x123456;
    Canvas().pen = Pen{7, psDot, 0x00FF00};
    Canvas().brush = Brush{0x00FFFF, bsSolid};
    const Font font = Canvas().font;
    DrawState.Mono_Flag = 1;
    // The lower-case "Italic" word still maps to fsItalic, while the monochrome flag turns the
    // asked-for red into 0.
    Prt_Text("AB", kMincho, 12, 10, 20, 30, 0x0000FF, "Italic", 0, 0);
    EXPECT_EQ(Texts()[0].colour, 0u);
    EXPECT_EQ(Texts()[0].style, fsItalic);
    EXPECT_EQ(Canvas().font, font);
    EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x00FF00}));
    EXPECT_EQ(Canvas().brush, (Brush{0x00FFFF, bsSolid}));
}

TEST_F(TextPoint, LastTextBoxIsTheDrawnTextsExtentAndAnEmptyTextLeavesIt) {
    // Two full-width characters make the box 200 by 100 dots, given back in mm from the point (10,
    // 20).
    Prt_Text("あい", kMincho, 12, 10, 20, 1, 0, "", 0, 0);
    EXPECT_DOUBLE_EQ(LastTextBox.Left, 10);
    EXPECT_DOUBLE_EQ(LastTextBox.Top, 20);
    EXPECT_DOUBLE_EQ(LastTextBox.Right, 10 + Dot2MM_X(200));
    EXPECT_DOUBLE_EQ(LastTextBox.Bottom, 20 + Dot2MM_Y(100));
    Page().Clear();
    // Nothing is recorded for empty text, and the box of the earlier call stays in place.
    Prt_Text("", kMincho, 12, 50, 60, 1, 0, "", 0, 0);
    EXPECT_TRUE(Page().Ops().empty());
    EXPECT_DOUBLE_EQ(LastTextBox.Left, 10);
}

TEST_F(TextPoint, ReversedTextIsWhiteOnABandOneMillimetreRoundIt) {
    struct Case {
        double radius;
        std::uint8_t mono;
        TColor band;
    };
    // Radius 50 is cut to (2 + 4.233) / 2, about 3.1 mm; the monochrome case turns only the band
    // black.
    for (const Case& c : {Case{0, 0, 0x0000FF}, Case{2, 0, 0x0000FF}, Case{50, 0, 0x0000FF}, Case{0, 1, 0}}) {
        Page().Clear();
        DrawState.Mono_Flag = c.mono;
        Prt_RevText("AB", kMincho, 12, 10, 20, c.radius, 10, 0x0000FF);
        const auto polys = OpsOf(MetafileOp::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        const MetafileOp& band = *polys[0];
        EXPECT_EQ(band.points.size(), 372u);
        EXPECT_EQ(band.brush.color, c.band);
        EXPECT_EQ(band.pen.color, c.band);
        EXPECT_EQ(band.pen.width, 10);
        // (10, 19) to (10 + w + 2, 19 + h + 2) mm: w = 100 dots, h = 100 dots.
        const TRect b = Bounds(band);
        // Left 10 mm is 236 and top 19 mm is 449; the right edge is Dots(16.233) = 383 and the
        // bottom Dots(25.233) = 596.
        EXPECT_EQ(b, (TRect{236, 449, Dots(10 + 2 + Dot2MM_X(100)), Dots(19 + 2 + Dot2MM_Y(100))}))
            << "radius " << c.radius;
        // The top edge starts after the radius, which is cut to half the band's width.
        const double r = std::min(c.radius, (2 + Dot2MM_X(100)) / 2);
        EXPECT_EQ(band.points[0], (TPoint{Dots(10 + r), 449})) << "radius " << c.radius;
        const auto t = Texts();
        ASSERT_EQ(t.size(), 2u);
        // The text stands one millimetre inside the band horizontally but keeps its own top of 20
        // mm (472).
        EXPECT_EQ(t[0].x, Dots(11));
        EXPECT_EQ(t[0].y, 472);
        EXPECT_EQ(t[0].colour, 0xFFFFFFu) << "white also in monochrome";
    }
}

TEST_F(TextPoint, RoundedBandCornersAreQuarterCirclesOfOneDegreeSteps) {
    // The band runs from 10 to 50 mm across and from 10 to 30 mm down, so the corner centres sit 5
    // mm inside each corner, taken clockwise from the top right.
    _Prt_RevRect(1, 0x00FF00, 10, 10, 40, 20, 5);
    const MetafileOp& band = *OpsOf(MetafileOp::Polygon).at(0);
    ASSERT_EQ(band.points.size(), 372u);
    // Every corner point lies on its circle of 5 mm (118 dots) about the corner's centre.
    const TPoint centres[] = {{Dots(45), Dots(15)}, {Dots(45), Dots(25)}, {Dots(15), Dots(25)}, {Dots(15), Dots(15)}};
    // Each corner contributes 2 further points followed by 91 arc points from 0 to 90 degrees, so
    // 4 × 93 = 372; the checks skip each pair.
    size_t i = 2;
    for (const TPoint& c : centres) {
        for (int k = 0; k < 91; ++k, ++i) {
            const double d = std::hypot(band.points[i].x - c.x, band.points[i].y - c.y);
            // The tolerance of 1.5 dots allows for the centre and the point each being rounded to
            // whole dots.
            EXPECT_NEAR(d, 5 * 600 / 25.4, 1.5) << i;  // centre and point rounded to dots
        }
        i += 2;
    }
    EXPECT_EQ(band.brush.color, 0x00FF00u);
}
