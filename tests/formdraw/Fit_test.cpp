// Font fitting and line breaking: the two size routines, the breaking rule for the full stop
// and the comma, and the FIT mode's logical fonts.
#include "formdraw/MTFile_Lib_Fit.h"

#include "TextFixture.h"
#include "formdraw/MTFile_Lib_Text.h"

#include <gtest/gtest.h>

using namespace platform;

class Fit : public TextFixture {
protected:
    std::vector<std::string> WrapLines(int k) {
        return std::vector<std::string>(FitState.Wrap_Lines.begin() + 1, FitState.Wrap_Lines.begin() + 1 + k);
    }
};

namespace {
const double kChar12 = 100 * 25.4 / 600;  // a full-width character at 12 points, mm
}

TEST_F(Fit, AppropriateSizeIsTheLargestAtWhichTheWidestLineFits) {
    struct Case {
        const char* what;
        std::string text;
        double width;
        std::int32_t size;
        const char* want;
    };
    const Case cases[] = {
        {"one line that fits", "あいう", 20, 12, "1 12"},
        {"two lines", "あい\r\nあいうえお", 4 * kChar12, 12, "4 9"},
        {"no width", "あい", 0, 12, "0 12"},
        {"no size", "あい", 10, 0, "0 0"},
        // Wider than the box only because of its closing full stop: the size stays.
        {"closing full stop", "あいう。\r\nあ", 3 * kChar12, 12, "4 12"},
        {"every line empty", "\r\n", 5, 12, "4 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_AppropriateFontSize(c.text, 1, kMincho, c.width, c.size), c.want) << c.what;
    EXPECT_TRUE(Messages().empty());
    // Too wide even at 1 point: the message, and size 1.
    EXPECT_EQ(Get_AppropriateFontSize("あいうえお\r\nか", 1, kMincho, 0.5, 12), "4 1");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "あいうえお\r\nか 0.5\r\nFSize <= 0 in Get_AppropriateFontSize");
}

TEST_F(Fit, PittariBreaksKeepingMarksOffTheStartOfALine) {
    const std::string ten = "あいうえおかきくけこ";
    struct Case {
        const char* what;
        std::string text;
        double width;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"two lines", ten + ten, 10.2 * kChar12, {ten, ten}},
        // A quarter of the comma still fits: hung at the end, the next one begins line 2.
        {"hung comma", ten + "、さし", 10.3 * kChar12, {ten + "、", "さし"}},
        {"hung full stop, nothing after", ten + "。", 10.3 * kChar12, {ten + "。"}},
        // Not even a quarter: the comma begins the next line.
        {"comma not hung", ten + "、さし", 10.1 * kChar12, {ten, "、さし"}},
        {"empty paragraph", "あ\x02\x02い", 5 * kChar12, {"あ", "", "い"}},
        // A character wider than the box stands alone, after an empty line.
        {"wide character", "あい", 0.5 * kChar12, {"", "あ", "い"}},
    };
    for (const Case& c : cases) {
        const std::string answer = Get_PittariFontSize(c.text, kMincho, 12, 100, c.width, 1.0);
        EXPECT_EQ(answer, std::to_string(c.want.size()) + " 12") << c.what;
        EXPECT_EQ(WrapLines(static_cast<int>(c.want.size())), c.want) << c.what;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Fit, PittariShrinksUntilTheLinesFitAndStopsAtOnePoint) {
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    // A box 1020 dots wide and 5 mm (118 dots) high: at 7 points (58 dots) 17 characters a
    // line, two lines of 116 dots; at 8 points (67 dots) two lines of 134 dots do not fit.
    EXPECT_EQ(Get_PittariFontSize(twenty, kMincho, 12, 5, 10.2 * kChar12, 1.0), "2 7");
    EXPECT_EQ(WrapLines(2), (std::vector<std::string>{twenty.substr(0, 34), twenty.substr(34)}));
    // Line pitch 2 needs twice the height.
    EXPECT_EQ(Get_PittariFontSize(twenty, kMincho, 12, 5, 10.2 * kChar12, 2.0), "1 6");
}

TEST_F(Fit, PittariHasNoFixedLineLimit) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += (i ? "\x02" : "") + std::string("あ");
    EXPECT_EQ(Get_PittariFontSize(text, kMincho, 12, 3000 * kChar12 + 1, 5, 1.0), "3000 12");
    EXPECT_EQ(FitState.Wrap_Lines.at(3000), "あ");
    // Nothing fits even at 1 point: the message, and the lines of 1 point.
    EXPECT_EQ(Get_PittariFontSize(text, kMincho, 12, 1, 5, 1.0), "3000 1");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fz is Zero in Get_PittariFontSize"});
}

TEST_F(Fit, FitModeChoosesTheCellHeightAndCharacterWidth) {
    struct Case {
        const char* what;
        std::string text;
        double W, H;
        int wantHeight, wantWidth;  // of the drawn font, dots
        int secondLineDown;         // dots, 0 for one line
    };
    const Case cases[] = {
        // Short: the page font with 12 points as its cell height (100 dots), natural width.
        {"short line", "ABC", 50, 10, 100, 0, 0},
        // Too long: condensed to the box, 20 mm = 472 dots over 20 bytes = 23.6 -> 24.
        {"long line", "ABCDEFGHIJABCDEFGHIJ", 20, 10, 100, 24, 0},
        // Too high and too long: the box height, the width cut to half the height.
        {"low box", "ABCDEFGHIJABCDEFGHIJ", 200, 2, 47, 0, 0},
        {"low and narrow", "ABCDEFGHIJABCDEFGHIJ", 20, 2, 47, 23, 0},
        // Three lines in half the height they need: line height halves, width cut to half.
        {"three lines", "AAAA\r\nBBBB\r\nCCCC", 200, 1.5 * kChar12, 50, 25, 50},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a;
        a.X = 10, a.Y = 20, a.W = c.W, a.H = c.H;
        a.Text = c.text;
        a.FontName = kMincho;
        a.FontSize = 12;
        a.WrapWord = "notWordWrap";
        a.HAlign = "LEFT", a.VAlign = "TOP";
        a.Mode = "FIT";
        const Font before = Canvas().font;
        EXPECT_EQ(Prt_Text_in_Rect(a), 12) << c.what;
        const auto t = Texts();
        ASSERT_FALSE(t.empty()) << c.what;
        EXPECT_EQ(t[0].height, c.wantHeight) << c.what;
        EXPECT_EQ(t[0].width, c.wantWidth) << c.what;
        EXPECT_EQ(t[0].x, Dots(10)) << c.what;
        EXPECT_EQ(t[0].text, c.text.substr(0, c.text.find('\r'))) << c.what;
        if (c.secondLineDown) {
            EXPECT_EQ(t[1].y - t[0].y, c.secondLineDown) << c.what;
        }
        EXPECT_EQ(Canvas().font, before) << c.what << ": the ordinary font comes back";
        EXPECT_FALSE(FitState.Fit_LogFont.Selected) << c.what;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Fit, FitModeRightBottomAndWrapRefused) {
    TTextInRectArgs a;
    a.X = 10, a.Y = 20, a.W = 50, a.H = 10;
    a.Text = "ABC";
    a.FontName = kMincho;
    a.FontSize = 12;
    a.WrapWord = "NOTWORDWRAP";
    a.HAlign = "RIGHT", a.VAlign = "BOTTOM";
    a.Mode = "FIT";
    Prt_Text_in_Rect(a);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].x, Dots(60 - Dot2MM_X(150)));
    EXPECT_EQ(Texts()[0].y, Dots(30 - Dot2MM_X(100)));
    Page().Clear();
    a.WrapWord = "WRAP";
    Prt_Text_in_Rect(a);
    EXPECT_TRUE(Page().Ops().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"(Prt_PittariText_in_Rect) Mode 'WRAP' not Supported"});
}
