// Vertical text, turned text and the receipt stamp, checked on the display list in dots.
#include "formdraw/MTFile_Lib_VText.h"

#include "DrawRefPage.h"
#include "TextFixture.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Millimetres per dot at 600 dots per inch, about 0.0423 mm, so Dots(mm) and the mm offsets below
// are compared in the same unit.
const double kDot = 25.4 / 600;
// Height of one 12-point row: 12 × 600 / 72 = 100 dots, about 4.23 mm; rows in a column are spaced
// by this when no gap is asked.
const double kH12 = 100 * kDot;

// Every column starts at (10, 20) mm; only the box size and the alignment words vary, and callers
// change other fields on the returned struct before drawing.
TTextInRectArgs Column(std::string text, double W, double H, const char* h = "CENTER", const char* v = "TOP") {
    return TextBoxArgs(10, 20, W, H, std::move(text), h, v, "VTEXT");
}

}  // namespace

class Vertical : public TextFixture {};

TEST_F(Vertical, RowsStandOneBelowTheOtherWithTheirTypesettingRules) {
    // 「ご注意」。ッ(: the brackets and the half-width parenthesis turned, the stop to the upper
    // right, the small kana up, the others upright in a centred column.
    Prt_Text_in_Rect(Column("「ご注意」。ッ(", 20, 100));
    const auto t = Texts();
    ASSERT_EQ(t.size(), 8u);
    // A one-row-wide column is centred in its box: 10 + (20 − 4.23) / 2 ≈ 17.88 mm is where each
    // upright row starts.
    const double left = 10 + (20 - kH12) / 2;
    struct Want {
        const char* text;
        int esc;
        double dx, dy;  // mm from the row's own place
    };
    const Want want[] = {
        {"「", 2700, kH12, 0},  // turned: drawn from the column's right edge
        {"ご", 0, 0, 0},
        {"注", 0, 0, 0},
        {"意", 0, 0, 0},
        {"」", 2700, kH12, 0},
        {"。", 0, 0.7 * kH12, -0.6 * kH12},
        {"ッ", 0, 0, -0.15 * kH12},
        {"(", 2700, 50 * kDot, 0},  // turned like the full-width one, its own width
    };
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(t[i].text, want[i].text) << i;
        EXPECT_EQ(t[i].esc, want[i].esc) << i;
        EXPECT_EQ(t[i].x, Dots(left + want[i].dx)) << i;
        // Row i sits i full row heights below the top at 20 mm, plus its own offset, so the stop
        // and the small kana are checked as shifts from that place.
        EXPECT_EQ(t[i].y, Dots(20 + i * kH12 + want[i].dy)) << i;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Vertical, ALongColumnShrinksOnePointAtATimeThenTakesTheLargestGap) {
    struct Case {
        const char* what;
        std::string text;
        double H;
        std::int32_t gapMin, gapMax;
        int wantSize;
        double wantGap;
    };
    const Case cases[] = {
        // Ten rows in 30 mm (708 dots): 8 points (67 dots) give 670 dots, 9 points 750.
        {"shrinks", "一二三四五六七八九十", 30, 0, 0, 8, 0},
        // Then (10 + 9 g / 100) x 67 <= 708.7: 6 %.
        {"gap after the size", "一二三四五六七八九十", 30, 0, 50, 8, 6},
        {"fits as asked, largest gap", "一二三", 30, 10, 50, 12, 50},
        // A column that does not fit even at 1 point stays at 1 point, past the box.
        {"never below 1 point", std::string(200, 'I'), 10, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Column(c.text, 20, c.H, "LEFT", "TOP");
        a.LineGapMin = c.gapMin, a.LineGapMax = c.gapMax;
        EXPECT_EQ(Prt_Text_in_Rect(a), c.wantSize) << c.what;
        const auto t = Texts();
        ASSERT_GE(t.size(), 2u) << c.what;
        EXPECT_EQ(t[0].size, c.wantSize) << c.what;
        // The row height in dots for the expected size: 8 points gives lround(66.67) = 67, the
        // figure the case notes use.
        const int h = static_cast<int>(std::lround(c.wantSize * 600 / 72.0));
        // Spacing is the row height grown by the gap percent, e.g. 67 × 1.06 ≈ 71 dots; one dot of
        // slack covers rounding.
        EXPECT_NEAR(t[1].y - t[0].y, h * (1 + c.wantGap / 100), 1) << c.what;
    }
}

TEST_F(Vertical, WrongAlignmentWordsGiveTheirMessagesOnceAndTheLeftTop) {
    Prt_Text_in_Rect(Column("一二三", 20, 50, "Side", "Up"));
    const auto t = Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].x, Dots(10));
    EXPECT_EQ(t[0].y, Dots(20));
    // 100 dots between rows is one 12-point row with no gap, even after both alignment words were
    // refused.
    EXPECT_EQ(t[1].y - t[0].y, 100);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Hz=Side は不適切", "Vert=Up は不適切"}));
    Page().Clear();
    TTextInRectArgs a = Column("一二三", 20, 50);
    // With a font size of 0 nothing is written; the only op checked is the single filled
    // rectangle.
    a.FontSize = 0;
    Prt_Text_in_Rect(a);
    EXPECT_EQ(OpsOf(MetafileOp::FillRect).size(), 1u);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Vertical, RotatedTextTurnsAboutItsReferencePointAndLeavesTheTools) {
    Canvas().font.name = kGothic;
    Canvas().brush = Brush{0x00FFFF, bsSolid};
    const Font font = Canvas().font;
    // The 1 mm offset is added to the reference point, which is why x is checked at 11 mm rather
    // than 10.
    DrawState.Offset_X = 1;
    // The angle in degrees becomes an escapement in tenths, 67.5 → 675, and the control byte
    // between the letters is drawn as a comma.
    Prt_RotateText(
        "A\x05"
        "B",
        kMincho, 12, 10, 20, 67.5, 0x0000FF);
    const auto t = Texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "A,B");
    EXPECT_EQ(t[0].esc, 675);
    EXPECT_EQ(t[0].x, Dots(11));
    EXPECT_EQ(t[0].y, Dots(20));
    EXPECT_EQ(t[0].colour, 0x0000FFu);
    // The text is drawn over a clear brush, yet the canvas font and brush the test set beforehand
    // are back in place afterwards.
    EXPECT_EQ(Page().Ops()[0].brush.style, bsClear);
    EXPECT_EQ(Canvas().font, font);
    EXPECT_EQ(Canvas().brush, (Brush{0x00FFFF, bsSolid}));
}

TEST_F(Vertical, ReceiptStampIsGreenInColourAndBlackInMonochrome) {
    for (std::uint8_t mono : {0, 1}) {
        Page().Clear();
        DrawState.Mono_Flag = mono;
        Prt_UketukeIn(8, 0x8000, 100, 100, 15, 1);
        const auto circles = OpsOf(MetafileOp::Polyline);
        ASSERT_FALSE(circles.empty());
        for (const auto* c : circles) EXPECT_EQ(c->pen.color, mono ? 0u : 0x8000u);
        const auto t = Texts();
        ASSERT_EQ(t.size(), 9u);
        EXPECT_EQ(t[0].text, "給");
        EXPECT_EQ(t[8].text, "印");
        for (int k = 0; k < 9; ++k) {
            // Nine characters fan across the circle from 900 down to −900 tenths in 22.5° steps; k
            // = 4 gives 0, the upright top one.
            EXPECT_EQ(t[k].esc, static_cast<int>(std::lround((90 - 22.5 * k) * 10))) << k;
            EXPECT_EQ(t[k].colour, mono ? 0u : 0x8001u) << k;
        }
        // The top one upright and centred over the circle, its foot 1 mm above it.
        const double h = 67 * kDot, w = 67 * kDot;
        // 67 dots is lround(8 × 600 / 72); the top character is centred on x = 100, and its top is
        // the radius 15, 1 mm and its height above the centre.
        EXPECT_EQ(t[4].x, Dots(100 - w / 2));
        EXPECT_EQ(t[4].y, Dots(100 - 15 - 1 - h));
    }
}

// Four guide-framed columns with different alignments, a rotated line and a stamp are drawn onto
// one page, which is then compared as a whole with the stored "vertical_page" reference.
TEST_F(Vertical, VerticalPageMatchesItsReference) {
    struct B {
        const char* text;
        double x, y, w, h;
        const char* hal;
        const char* val;
    };
    const B boxes[] = {
        {"「ご注意」", 15, 15, 15, 80, "CENTER", "TOP"},
        {"年次有給休暇届。", 40, 15, 15, 80, "CENTER", "MIDDLE"},
        {"ちょっとメモ（例）", 65, 15, 15, 80, "CENTER", "BOTTOM"},
        {"縦書きの長い見出しを小さな箱へ", 90, 15, 10, 40, "LEFT", "TOP"},
    };
    for (const B& b : boxes) {
        GuideFrame(b.x, b.y, b.w, b.h);
        TTextInRectArgs a = Column(b.text, b.w, b.h, b.hal, b.val);
        a.X = b.x, a.Y = b.y;
        a.FontSize = 16;
        a.LineGapMax = 20;
        Prt_Text_in_Rect(a);
    }
    Prt_RotateText("斜めの文字", kGothic, 14, 120, 100, 30, 0x800000);
    Prt_UketukeIn(9, 0x8000, 160, 40, 15, 1);
    drawref::ExpectPageMatches(Page(), "vertical_page");
}
