// Data values and choice marks: the number formats, prefix and suffix, line breaks, pictures,
// and the circles and ticks of chosen values, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Data.h"

#include "DrawRefPage.h"
#include "TextFixture.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One printer dot in millimetres at 600 dots per inch; a 12-point character is 100 dots, so 100 *
// kDot is about 4.23 mm.
const double kDot = 25.4 / 600;

// One data item with the defaults the tests rely on: a 60 by 20 box at (10, 20), aligned left and
// top, in 12-point type.
struct Data {
    std::string text;
    std::string kind;
    std::uint8_t decimals = 0;
    double X = 10, Y = 20, W = 60, H = 20;
    std::string h = "LEFT", v = "TOP", size = "*";
    std::int32_t fontSize = 12;
};

// Fixes every other argument of Prt_Data_in_Rect, with Mincho type and no wrapping, so a test
// changes only the fields of Data.
void Draw(const Data& d) {
    Prt_Data_in_Rect(d.X, d.Y, d.W, d.H, d.text, kMincho, d.fontSize, 0, "NOTWRAP", d.size, d.h, d.v, 0, 0, 0, 0, 0, 0,
                     "", "", 0, 0, 0, 0, "Solid", 1, 0xC0C0C0, "3", d.kind, 0, d.decimals, 0, "", "");
}

}  // namespace

class DataValue : public TextFixture {};

TEST(DataValueFormat, NumbersGetSeparatorsAndTheirOwnDecimals) {
    struct Case {
        const char* value;
        const char* kind;
        int decimals;
        const char* want;
    };
    // Each value is formatted on its own with the stated kind and decimals: for example, 999.995
    // at two decimals carries into a new thousands group to give 1,000.00, and -0.001 rounds to
    // zero and drops its sign.
    const Case cases[] = {
        {"1234567", "NC", 0, "1,234,567"},
        {"1234567", "NC", 2, "1,234,567.00"},
        {"1234.5", "NC", 0, "1,235"},
        {"-1234.567", "NC", 2, "-1,234.57"},
        {"999.995", "NC", 2, "1,000.00"},
        {"123", "NC", 0, "123"},
        {" 42 ", "NC", 0, "42"},
        {"1E3", "NC", 0, "1,000"},
        // A value with decimals keeps them: never "12.5.00".
        {"12.5", "", 2, "12.50"},
        {"2.675", "", 2, "2.68"},
        {"0.004", "", 2, "0.00"},
        {"-0.001", "", 2, "0.00"},
        {"12", "", 3, "12.000"},
        {"12.5", "", 0, "12.5"},
        {"1234", "nc", 0, "1234"},  // the kind word is case-sensitive
        // Not a number: unchanged, or with the zeros appended.
        {"abc", "NC", 0, "abc"},
        {"abc", "", 2, "abc.00"},
        {"", "", 2, ""},
        {"  ", "", 2, "  "},
        {"１２", "NC", 0, "１２"},
    };
    // The streamed inputs name the failing case, because every case shares one loop.
    for (const Case& c : cases)
        EXPECT_EQ(Format_DataValue(c.value, c.kind, static_cast<std::uint8_t>(c.decimals)), c.want)
            << c.value << " " << c.kind << " " << c.decimals;
}

// Backquotes mark the value to be formatted; the text outside them is printed unchanged as prefix
// and suffix.
TEST_F(DataValue, PrefixAndSuffixFrameTheFormattedValueAndBreaksSplitLines) {
    Draw({"金`1234567`円", "NC", 2});
    EXPECT_EQ(Joined(), "金1,234,567.00円");
    Page().Clear();
    Draw({"一行目\\r二行目", ""});
    const auto t = Texts();
    ASSERT_EQ(Joined(), "一行目二行目");
    // Each character is its own text, so t[3] is the first character of the second line; one
    // 12-point line is 100 dots.
    EXPECT_EQ(t[3].y - t[0].y, 100);  // the second line one line lower
    EXPECT_EQ(t[3].x, t[0].x);
}

// With the kind IMAGE, a picture op replaces the text only when the named file can be opened.
TEST_F(DataValue, PicturesAreDrawnWhenTheFileExistsElseTheNameIsText) {
    const std::string file = std::string(VP_TEST_DATA) + "/formdraw/pic_20x40.bmp";
    Draw({file, "IMAGE"});
    EXPECT_EQ(OpsOf(MetafileOp::Picture).size(), 1u);
    EXPECT_TRUE(Texts().empty());
    Page().Clear();
    Draw({"/no/such/picture.bmp", "IMAGE"});
    EXPECT_TRUE(OpsOf(MetafileOp::Picture).empty());
    EXPECT_EQ(Joined(), "/no/such/picture.bmp");
}

TEST_F(DataValue, ChosenValuesAreCircledWhereTheyFirstStandInEachLine) {
    struct Case {
        const char* what;
        std::string list, kind;
        size_t wantEllipses;
        size_t wantTexts;  // the list once, a character at a time, whatever is chosen
    };
    // The text count is the number of characters in the list, with the break left out, because the
    // list is printed once whatever is chosen.
    const Case cases[] = {
        {"in both lines", "甲乙\\r乙丙", "SEL;乙", 2, 4},   {"twice in a line: the first", "乙甲乙", "SEL;乙", 1, 3},
        {"two chosen values", "甲乙丙", "SEL;甲,丙", 2, 3}, {"not in the list", "甲乙丙", "SEL;丁", 0, 3},
        {"nothing chosen", "甲乙丙", "SEL;", 0, 3},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Draw({c.list, c.kind});
        EXPECT_EQ(OpsOf(MetafileOp::Polyline).size(), c.wantEllipses) << c.what;
        EXPECT_EQ(Texts().size(), c.wantTexts) << c.what;
    }
    // The circle is inscribed in the word's box: 乙 at 12 points in "甲乙丙" from X.
    Page().Clear();
    // 乙 is the second 12-point character, so its box runs from X + 100 to X + 200 dots and from Y
    // to Y + 100 dots.
    Draw({"甲乙丙", "SEL;乙"});
    const auto ellipses = OpsOf(MetafileOp::Polyline);
    ASSERT_EQ(ellipses.size(), 1u);
    const TRect b = Bounds(*ellipses[0]);
    EXPECT_NEAR(b.left, Dots(10) + 100, 1);
    EXPECT_NEAR(b.right, Dots(10) + 200, 1);
    EXPECT_NEAR(b.top, Dots(20), 1);
    EXPECT_NEAR(b.bottom, Dots(20) + 100, 1);
    EXPECT_EQ(ellipses[0]->pen.width, 5);
    EXPECT_EQ(ellipses[0]->pen.color, 0u);
}

// A list with chosen values prints its text exactly as the same list with none chosen: drawn
// once (a second pass over antialiased glyphs prints them bolder); only the marks are added.
TEST_F(DataValue, AChoiceAddsItsMarksAndLeavesTheListsTextAsWithoutOne) {
    struct Case {
        const char *what, *list, *chosen, *none;
        const char *h = "LEFT", *v = "TOP", *size = "*";
        size_t wantMarks = 1;  // ellipses, or tick strokes
    };
    const Case cases[] = {
        {"circled", "男　・　女", "SEL;女", "SEL;", "CENTER", "MIDDLE"},
        {"two values in two lines", "有\\r無", "SEL;有,無", "SEL;", "LEFT", "TOP", "*", 2},
        {"even spacing", "明大昭平令", "SEL;昭,令", "SEL;", "LEFT", "MIDDLE", "KINTO", 2},
        {"ticked", "甲　乙　丙", "RETEN;乙", "RETEN;", "RIGHT", "BOTTOM", "*", 2},
    };
    for (const Case& c : cases) {
        // Clears the page, draws the list at (15, 35) with the case's alignment, and keeps only
        // the display-list lines that begin with "text ".
        const auto TextsFor = [&](const char* kind) {
            Page().Clear();
            Data d{c.list, kind, 0, 15, 35, 60, 20, c.h, c.v, c.size};
            Draw(d);
            std::vector<std::string> out;
            for (const std::string& l : Lines())
                if (l.rfind("text ", 0) == 0) out.push_back(l);
            return out;
        };
        const std::vector<std::string> plain = TextsFor(c.none);
        const std::vector<std::string> chosen = TextsFor(c.chosen);
        // The chosen list is drawn last, so the page still holds its marks; a tick counts as two
        // line strokes.
        EXPECT_EQ(OpsOf(MetafileOp::Polyline).size() + OpsOf(MetafileOp::Line).size(), c.wantMarks) << c.what;
        EXPECT_FALSE(plain.empty()) << c.what;
        EXPECT_EQ(chosen, plain) << c.what;
    }
}

// The value 乙 starts at x = 10 mm + 100 dots, and the tick is placed one character width to the
// left of it.
TEST_F(DataValue, TicksStandInFrontOfTheChosenValue) {
    Draw({"甲乙丙", "RETEN;乙"});
    const auto lines = OpsOf(MetafileOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    // From (x - wb, y + 0.1 hb) by (wb / 2, hb / 2), then by (0.45 wb, -0.9 hb); wb = hb = 100 dots.
    const double x = 10 + 100 * kDot, y = 20, wb = 100 * kDot;
    EXPECT_EQ(lines[0]->points[0], (TPoint{Dots(x - wb), Dots(y + 0.1 * wb)}));
    EXPECT_EQ(lines[0]->points[1], (TPoint{Dots(x - wb / 2), Dots(y + 0.6 * wb)}));
    // The second stroke ends at (x - wb / 2 + 0.45 wb, y + 0.6 wb - 0.9 wb), which is (x - 0.05
    // wb, y - 0.3 wb).
    EXPECT_EQ(lines[1]->points[1], (TPoint{Dots(x - 0.05 * wb), Dots(y - 0.3 * wb)}));
    EXPECT_EQ(lines[0]->pen.width, 4);
}

TEST_F(DataValue, EvenSpacingMarksTheWordWithItsGaps) {
    // "乙丙" is one chosen word, so a single circle spans both characters and the gap between them.
    Data d{"甲乙丙", "SEL;乙丙"};
    d.size = "KINTO";
    d.W = 30;
    Draw(d);
    const auto ellipses = OpsOf(MetafileOp::Polyline);
    ASSERT_EQ(ellipses.size(), 1u);
    const TRect b = Bounds(*ellipses[0]);
    // Characters at 10, 10 + w + gap, 40 - w with gap = (30 - 3 w) / 2: the word 乙 to 丙.
    const double w = 100 * kDot, gap = (30 - 3 * w) / 2;
    EXPECT_NEAR(b.left, Dots(10 + w + gap), 1);
    EXPECT_NEAR(b.right, Dots(40), 1);
    EXPECT_EQ(ellipses[0]->pen.width, 0);
}

// Each bad input is drawn on a cleared page, so each check counts only the ops of that one input.
TEST_F(DataValue, BadInputDrawsNothingOrTheMark) {
    Draw({"", "SEL;甲"});
    EXPECT_TRUE(Page().Ops().empty()) << "an empty list draws nothing, not even the red box";
    Data d{"甲乙", "SEL;甲"};
    d.fontSize = 0;
    Draw(d);
    EXPECT_EQ(OpsOf(MetafileOp::FillRect).size(), 2u) << "red box of the choices and of the text";
    Page().Clear();
    d = Data{"甲乙", "SEL;甲"};
    d.h = "SIDE";
    Draw(d);
    // The same bad alignment is drawn twice, yet only one message is expected.
    Draw(d);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Hz=SIDE は不適切"});
    Page().Clear();
    d = Data{"甲乙", "SEL;甲"};
    // A negative width leaves no circle.
    d.W = -3;
    Draw(d);
    EXPECT_TRUE(OpsOf(MetafileOp::Polyline).empty());
}

TEST_F(DataValue, DataPageMatchesItsReference) {
    struct B {
        Data d;
    };
    std::vector<Data> items;
    Data d{"`1234567`円", "NC", 0, 15, 15, 60, 10, "RIGHT", "MIDDLE"};
    items.push_back(d);
    items.push_back({"12.5", "", 2, 105, 15, 60, 10, "RIGHT", "MIDDLE"});
    items.push_back({"男　・　女", "SEL;女", 0, 15, 35, 60, 10, "CENTER", "MIDDLE"});
    items.push_back({"有\\r無", "SEL;有", 0, 105, 35, 30, 20, "LEFT", "TOP"});
    items.push_back({"甲　乙　丙", "RETEN;乙", 0, 15, 65, 60, 10, "CENTER", "MIDDLE"});
    Data k{"明大昭平令", "SEL;昭,令", 0, 105, 65, 60, 10, "LEFT", "MIDDLE"};
    k.size = "KINTO";
    items.push_back(k);
    for (const Data& it : items) {
        // Each item's box is outlined before the item is drawn, so the reference page shows where
        // each value lies in its box.
        GuideFrame(it.X, it.Y, it.W, it.H);
        Draw(it);
    }
    // The whole page is compared with the stored reference named "data_page".
    drawref::ExpectPageMatches(Page(), "data_page");
}
