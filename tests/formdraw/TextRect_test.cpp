// Text in a box: alignment, automatic sizes and gaps, cutting and breaking, even spacing,
// guide rules, mode words and bad input, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Text.h"

#include "DrawRefPage.h"
#include "TextFixture.h"
#include "formdraw/MTFile_Lib_Fit.h"
#include "formdraw/MTFile_Lib_Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace platform;

namespace {

TTextInRectArgs Box(double X, double Y, double W, double H, std::string Text) {
    return TextBoxArgs(X, Y, W, H, std::move(Text), "LEFT", "TOP", "Solid");
}

const double kH12 = 100 * 25.4 / 600;  // line height at 12 points, mm

}  // namespace

class TextRect : public TextFixture {};

TEST_F(TextRect, AlignsTheLineInTheInnerBox) {
    struct Case {
        const char* h;
        const char* v;
        double wantX, wantY;  // mm of the first character
    };
    // "ABC" is 150 dots (6.35 mm) by 100 dots; box 10,60 100 x 10 with margins 2, 3, 1, 0.5.
    const double X = 12, Y = 61, W = 95, H = 8.5, w = 150 * 25.4 / 600;
    const Case cases[] = {
        {"LEFT", "TOP", X, Y},
        {"center", "middle", X + (W - w) / 2, Y + (H - kH12) / 2},
        {"Right", "Bottom", X + W - w, Y + H - kH12},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 60, 100, 10, "ABC");
        a.HAlign = c.h, a.VAlign = c.v;
        a.Margin_Left = 2, a.Margin_Right = 3, a.Margin_Top = 1, a.Margin_Bottom = 0.5;
        EXPECT_EQ(Prt_Text_in_Rect(a), 12) << c.h;
        const auto t = Texts();
        ASSERT_EQ(t.size(), 3u) << c.h;
        EXPECT_EQ(t[0].x, Dots(c.wantX)) << c.h;
        EXPECT_EQ(t[0].y, Dots(c.wantY)) << c.v;
        EXPECT_EQ(t[2].x, Dots(c.wantX + Dot2MM_X(100))) << c.h;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TextRect, AutomaticSizeFitsTheHeightThenTheWidestLine) {
    struct Case {
        const char* what;
        std::string text;
        double W, H;
        std::int32_t gapMin, gapMax;
        std::int32_t wantSize;
        int wantSecondLineDown;  // dots from the first line to the second, 0 for one line
    };
    const Case cases[] = {
        {"fits as asked", "ABC", 100, 10, 0, 0, 12, 0},
        // 3 mm = 70.9 dots: 8 points are 67 dots high, 9 points 75.
        {"too low", "ABC", 100, 3, 0, 0, 8, 0},
        // 20 mm = 472 dots: ten letters of 46 dots at 11 points, 50 at 12.
        {"too narrow", "ABCDEFGHIJ", 20, 10, 0, 0, 11, 0},
        {"widest line decides", "AB\r\nABCDEFGHIJ", 20, 20, 0, 0, 11, 92},
        {"tall box takes the largest gap", "AB\r\nCD", 50, 40, 20, 80, 12, 180},
        {"the gap that still fits", "AB\r\nCD", 50, 2.2 * kH12 + 0.01, 20, 80, 12, 120},
        {"gap max below min is raised", "AB\r\nCD", 50, 40, 30, 10, 12, 130},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, c.W, c.H, c.text);
        a.LineGapMin = c.gapMin, a.LineGapMax = c.gapMax;
        EXPECT_EQ(Prt_Text_in_Rect(a), c.wantSize) << c.what;
        const auto t = Texts();
        ASSERT_FALSE(t.empty()) << c.what;
        EXPECT_EQ(t[0].size, c.wantSize) << c.what;
        if (c.wantSecondLineDown) {
            EXPECT_EQ(t.back().y - t[0].y, c.wantSecondLineDown) << c.what;
        }
    }
}

TEST_F(TextRect, FixedSizeCutsLongLinesAndLetsLinesRunBelowTheBox) {
    TTextInRectArgs a = Box(10, 20, 20, 5, "ABCDEFGHIJKL\r\nXY\r\nZ");
    a.SizeWord = "FIX";
    EXPECT_EQ(Prt_Text_in_Rect(a), 12);
    EXPECT_EQ(Joined(), "ABCDEFGHIXYZ");  // 9 letters of 50 dots fit 472 dots
    const auto t = Texts();
    EXPECT_EQ(t.back().y, Dots(20) + 200);  // the third line, below the 5 mm box
}

TEST_F(TextRect, FixedWrapBreaksByCharacterAndDropsLinesBelowTheBox) {
    struct Case {
        const char* what;
        std::string text;
        double W, H;
        std::vector<std::pair<std::string, int>> want;  // first and last output: text, line
    };
    const Case cases[] = {
        {"break at the width", "ABCDEFGHIJ", 20, 20, {{"A", 0}, {"J", 1}}},
        {"lines past the height dropped", "ABCDEFGHIJABCDEFGHIJ", 20, 2 * kH12 + 0.1, {{"A", 0}, {"H", 1}}},
        // A character wider than the box: the empty line is closed before it.
        {"wide character", "あい", 3, 50, {{"あ", 1}, {"い", 2}}},
        {"empty paragraph", "AB\r\n\r\nCD", 20, 50, {{"A", 0}, {"D", 2}}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, c.W, c.H, c.text);
        a.WrapWord = "wrap";
        a.SizeWord = "FIX";
        Prt_Text_in_Rect(a);
        const auto t = Texts();
        ASSERT_FALSE(t.empty()) << c.what;
        EXPECT_EQ(t.front().text, c.want.front().first) << c.what;
        EXPECT_EQ(t.front().y, Dots(20) + 100 * c.want.front().second) << c.what;
        EXPECT_EQ(t.back().text, c.want.back().first) << c.what;
        EXPECT_EQ(t.back().y, Dots(20) + 100 * c.want.back().second) << c.what;
    }
}

TEST_F(TextRect, AutomaticWrapBreaksAndShrinksUntilTheLinesFit) {
    // 20 full-width characters in a box 10 characters wide: two lines at 12 points.
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    TTextInRectArgs a = Box(10, 20, 42.4, 50, twenty);
    a.WrapWord = "WORDWRAP";
    EXPECT_EQ(Prt_Text_in_Rect(a), 12);
    auto t = Texts();
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[10].text, "さ");
    EXPECT_EQ(t[10].x, Dots(10));
    EXPECT_EQ(t[10].y, Dots(20) + 100);
    // Only one line high: the size goes down until the broken lines fit the height.
    Page().Clear();
    a.H = 1.2 * kH12;
    const double s = Prt_Text_in_Rect(a);
    EXPECT_LT(s, 12);
    t = Texts();
    const int lineH = static_cast<int>(std::lround(s * 600 / 72.0));
    int lines = 1;
    for (const TextOp& op : t) lines = std::max(lines, 1 + (op.y - Dots(20)) / lineH);
    EXPECT_LE(lines * lineH, Dots(1.2 * kH12) + 1);
    EXPECT_EQ(Joined(), twenty);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TextRect, EvenSpacingSpreadsTheCharactersOverTheWidth) {
    TTextInRectArgs a = Box(10, 20, 30, 10, "ABC");
    a.SizeWord = "KINTO";
    Prt_Text_in_Rect(a);
    auto t = Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].x, Dots(10));
    EXPECT_EQ(t[2].x, Dots(40 - Dot2MM_X(50)));  // the last one ends at the right edge
    EXPECT_NEAR(t[1].x, (t[0].x + t[2].x) / 2.0, 1);
    Page().Clear();
    a.Text = "A";
    Prt_Text_in_Rect(a);
    EXPECT_EQ(Texts().at(0).x, Dots(10 + (30 - Dot2MM_X(50)) / 2));  // one character centred
}

TEST_F(TextRect, GuideTextsDrawARuleAcrossTheOuterBox) {
    struct Case {
        const char* what;
        std::string text;
        bool rule;
        int width;
        int style;
        TColor colour;
    };
    const Case cases[] = {
        {"chr(1)", "\x01", true, 0, psSolid, 0},
        {"{-}", "{-}", true, 0, psSolid, 0},
        {"red dotted 5", "{赤 破線 5}", true, 5, psDot, 0x0000FF},
        {"defaults", "{実線}", true, 10, psSolid, 0},
        {"zero width keeps 10", "{緑 0}", true, 10, psSolid, 0x008000},
        {"two colours: the first of the list, the other is text", "{赤 青}", false, 0, 0, 0},
        {"another word makes it text", "{赤 何か}", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, 50, 10, c.text);
        a.Margin_Left = 2, a.Margin_Top = 1, a.Margin_Bottom = 3;
        Prt_Text_in_Rect(a);
        const auto lines = OpsOf(MetafileOp::Line);
        if (!c.rule) {
            EXPECT_TRUE(lines.empty()) << c.what;
            EXPECT_EQ(Joined(), c.text) << c.what;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_TRUE(Texts().empty()) << c.what;
        const MetafileOp& l = *lines[0];
        const int y = Dots(20 + (kH12 + 1 + 3) / 2);
        EXPECT_EQ(l.points[0], (TPoint{Dots(10), y})) << c.what;
        EXPECT_EQ(l.points[1], (TPoint{Dots(60), y})) << c.what;
        EXPECT_EQ(l.pen.width, c.width) << c.what;
        EXPECT_EQ(l.pen.style, c.style) << c.what;
        EXPECT_EQ(l.pen.color, c.colour) << c.what;
    }
}

TEST_F(TextRect, ModeWordsPickTheirRoutineInTheirOrder) {
    struct Case {
        const char* mode;
        MetafileOp::Kind shape;  // the mark of the mode
        bool shapeDrawn;
    };
    const Case cases[] = {
        {"REV MARU", MetafileOp::Polygon, true},  // REV comes first
        {"REV MARU", MetafileOp::Ellipse, false}, {"MARU", MetafileOp::Ellipse, true},
        {"KAKU", MetafileOp::Rect, true},         {"IMAGE", MetafileOp::Text, false},  // a picture, no text
        {"image", MetafileOp::Text, true},                                             // small letters are no picture
        {"Solid", MetafileOp::Text, true},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, 50, 10, "AB");
        a.Mode = c.mode;
        Prt_Text_in_Rect(a);
        EXPECT_EQ(!OpsOf(c.shape).empty(), c.shapeDrawn) << c.mode;
    }
}

TEST_F(TextRect, BadInputDrawsTheMarkOrNothingAndShowsEachMessageOncePerPage) {
    // An unknown wrap word or an empty one: nothing, no message.
    for (const char* wrap : {"", "SOMETIMES"}) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, 50, 10, "AB");
        a.WrapWord = wrap;
        EXPECT_EQ(Prt_Text_in_Rect(a), 12);
        EXPECT_TRUE(Page().Ops().empty()) << wrap;
    }
    // A requested size of 0 or less: the inner box filled red.
    Page().Clear();
    TTextInRectArgs a = Box(10, 20, 50, 10, "AB");
    a.FontSize = -3;
    EXPECT_EQ(Prt_Text_in_Rect(a), 0);
    const auto fills = OpsOf(MetafileOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->brush.color, 0x0000FFu);
    EXPECT_TRUE(Texts().empty());
    // A box with no room: nothing (the size never reaches 0).
    for (auto [w, h] : {std::pair{0.0, 10.0}, {50.0, -1.0}, {-5.0, -5.0}}) {
        Page().Clear();
        a = Box(10, 20, w, h, "AB");
        EXPECT_EQ(Prt_Text_in_Rect(a), 0);
        a.WrapWord = "WRAP";
        Prt_Text_in_Rect(a);
        EXPECT_TRUE(Page().Ops().empty()) << w << " x " << h;
    }
    // Unknown alignment words: drawn at offset 0, each message once on this page.
    Page().Clear();
    a = Box(10, 20, 50, 30, "AB\r\nCD\r\nEF");
    a.HAlign = "Middle";
    a.VAlign = "Centre";
    Prt_Text_in_Rect(a);
    Prt_Text_in_Rect(a);
    EXPECT_EQ(Texts().at(0).x, Dots(10));
    EXPECT_EQ(Texts().at(0).y, Dots(20));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Vert=CENTRE は不適切", "Hz=MIDDLE は不適切"}));
    preview_->NewPage();
    Prt_Text_in_Rect(a);
    EXPECT_EQ(Messages().size(), 4u) << "shown again on the next page";
}

TEST_F(TextRect, HugeAndBrokenTextsEndWithoutAFlood) {
    // A text of invalid Shift-JIS: lone lead bytes and a bad pair are drawn as they decode.
    TTextInRectArgs a = Box(10, 20, 50, 10, std::string("A\x82", 2) + "\xFF\xFE" + "\x81");
    EXPECT_EQ(Prt_Text_in_Rect(a), 12);
    EXPECT_FALSE(Texts().empty());
    // 100,000 characters in one box, in the layouts that fit them: never below 1 point.
    const std::string huge(100000, 'W');
    for (const char* wrap : {"NOTWRAP", "WRAP"}) {
        Page().Clear();
        sink_->Clear();
        a = Box(10, 20, 50, 20, huge);
        a.WrapWord = wrap;
        EXPECT_EQ(Prt_Text_in_Rect(a), 1) << wrap;
        EXPECT_LE(Messages().size(), 2u) << wrap;
        if (std::string(wrap) == "WRAP") {
            EXPECT_EQ(Texts().size(), 100000u) << wrap;  // broken into lines that stay on the page
            continue;
        }
        // One line far wider than the page: recorded up to the page's right edge, no further.
        int right = 0;
        for (const platform::MetafileOp& op : Page().Ops())
            if (op.kind == platform::MetafileOp::Text) right = std::max(right, op.points[0].x);
        EXPECT_LT(Texts().size(), 100000u / 10);
        EXPECT_GT(right, Page().WidthDots() - 20);
        EXPECT_LT(right, Page().WidthDots() + 120);
    }
}

TEST_F(TextRect, AHugeAutomaticWrapRecordsWhatThePageShowsWhateverItsLength) {
    // Too long for the box even at 1 point: the lines run on below it and the page, and only
    // those on the page are recorded, so that twice the text records the same.
    const auto record = [&](size_t chars, const char* v) {
        preview_->NewPage();  // messages are shown once a page
        sink_->Clear();
        std::string text;
        for (size_t i = 0; i < chars; ++i) text += "あ";
        TTextInRectArgs a = Box(10, 20, 50, 20, text);
        a.WrapWord = "WRAP";
        a.VAlign = v;
        EXPECT_EQ(Prt_Text_in_Rect(a), 1) << v;
        const auto t = Texts();
        for (const TextOp& op : t) {
            EXPECT_GE(op.y, -20) << v;
            EXPECT_LE(op.y, Page().HeightDots()) << v;
        }
        return std::make_pair(t.size(), Messages());
    };
    for (const char* v : {"TOP", "MIDDLE", "BOTTOM"}) {
        const auto once = record(300000, v), twice = record(600000, v);
        EXPECT_GT(once.first, 10000u) << v << ": the page is filled";
        // The same lines; at the bottom the last line (its length the rest of the text) is seen.
        const size_t oneLine = Dots(50) / 8;  // characters of 8 dots (1 point) in the box
        EXPECT_LE(std::max(once.first, twice.first) - std::min(once.first, twice.first),
                  std::string(v) == "BOTTOM" ? oneLine : 0u)
            << v;
        EXPECT_EQ(once.second, twice.second) << v;
    }
}

TEST_F(TextRect, WildNumbersDrawNothingAndShowNoRangeMessages) {
    struct Case {
        const char* what;
        double X, W, margin;
    };
    const Case cases[] = {
        {"position past the range of dots", 1e20, 50, 0},
        {"width not a number", 10, std::nan(""), 0},
        {"margin infinite", 10, 50, HUGE_VAL},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TTextInRectArgs a = Box(c.X, 20, c.W, 10, "ABC");
        a.Margin_Left = c.margin;
        for (const char* mode : {"Solid", "VTEXT", "REV", "FIT"}) {
            a.Mode = mode;
            EXPECT_EQ(Prt_Text_in_Rect(a), 0) << c.what << " " << mode;
        }
        Prt_Text("ABC", kMincho, 12, c.X + c.W + c.margin, 20, 1, 0, "", 0, 0);
        EXPECT_TRUE(Page().Ops().empty()) << c.what;
    }
    EXPECT_TRUE(Messages().empty());
    // A wild size: the search starts at 1000 points and ends.
    TTextInRectArgs a = Box(10, 20, 2000, 2000, "ABC");
    a.FontSize = 2000000000;
    EXPECT_EQ(Prt_Text_in_Rect(a), 1000);
    a.WrapWord = "WRAP";
    EXPECT_LE(Prt_Text_in_Rect(a), 1000);
}

TEST_F(TextRect, FrameFlagDrawsTheGuideFrameAndTheToolsComeBack) {
    DrawState.FrameDraw_Flag = 1;
    Canvas().pen = Pen{7, psDot, 0x00FF00};
    Canvas().brush = Brush{0x00FFFF, bsSolid};
    const Font font = Canvas().font;
    TTextInRectArgs a = Box(10, 20, 50, 10, "AB");
    a.Margin_Left = 1;
    Prt_Text_in_Rect(a);
    bool frame = false;
    for (const MetafileOp& op : Page().Ops())
        if ((op.kind == MetafileOp::Line || op.kind == MetafileOp::Polyline) && op.pen.color == 0x0000FF &&
            Bounds(op).left == Dots(11))
            frame = true;
    EXPECT_TRUE(frame);
    EXPECT_EQ(Canvas().font, font);
    EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x00FF00}));
    EXPECT_EQ(Canvas().brush, (Brush{0x00FFFF, bsSolid}));
}

// A sink whose box fails, as a window system might: the routine stops part-way.
class ThrowingSink : public MessageSink {
public:
    void Show(MessageKind, std::string_view, std::string_view) override { throw std::runtime_error("no box"); }
    bool AskYesNo(MessageKind, std::string_view, std::string_view) override { return false; }
};

TEST_F(TextRect, ARoutineStoppedPartWayStillPutsTheToolsBack) {
    Canvas().pen = Pen{7, psDot, 0x00FF00};
    Canvas().brush = Brush{0x00FFFF, bsSolid};
    const Font font = Canvas().font;
    DrawState.FrameDraw_Flag = 1;  // the guide frame changes the pen before the message comes
    ThrowingSink throwing;
    ScopedMessageSink scoped(throwing);
    for (const char* mode : {"Solid", "VTEXT", "FIT"}) {
        TTextInRectArgs a = Box(10, 20, 50, 10, "AB");
        a.Mode = mode;
        a.HAlign = std::string("SIDE-") + mode;  // a new message each time
        a.WrapWord = std::string(mode) == "FIT" ? "WRAP" : "NOTWRAP";
        EXPECT_THROW(Prt_Text_in_Rect(a), std::runtime_error) << mode;
        EXPECT_EQ(Canvas().font, font) << mode;
        EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x00FF00})) << mode;
        EXPECT_EQ(Canvas().brush, (Brush{0x00FFFF, bsSolid})) << mode;
    }
}

TEST_F(TextRect, MonochromeBlackensEveryLayout) {
    DrawState.Mono_Flag = 1;
    for (const char* size : {"*", "FIX", "KINTO"}) {
        Page().Clear();
        TTextInRectArgs a = Box(10, 20, 50, 10, "AB\r\nCD");
        a.SizeWord = size;
        a.Colour = 0x0000FF;
        Prt_Text_in_Rect(a);
        ASSERT_EQ(Texts().size(), 4u) << size;
        for (const TextOp& t : Texts()) EXPECT_EQ(t.colour, 0u) << size;
    }
}

TEST_F(TextRect, TextPageMatchesItsReference) {
    Prt_Text("Prt_Text: 年次有給休暇", kMincho, 12, 15, 15, 1, 0, "", 0, 0);
    Prt_Text("Bold, pitch 30", kGothic, 12, 15, 25, 1, 0x0000FF, "Bold", 30, 30);
    Prt_RevText("反転文字", kGothic, 12, 110, 15, 2, 1, 0);
    struct B {
        double x, y, w, h;
        const char* text;
        const char* wrap;
        const char* size;
        const char* h_;
        const char* v;
    };
    const B boxes[] = {
        {15, 40, 80, 15, "左上", "NOTWRAP", "*", "LEFT", "TOP"},
        {105, 40, 80, 15, "中央", "NOTWRAP", "*", "CENTER", "MIDDLE"},
        {15, 60, 80, 15, "右下", "NOTWRAP", "*", "RIGHT", "BOTTOM"},
        {105, 60, 80, 15, "均等割付", "NOTWRAP", "KINTO", "LEFT", "MIDDLE"},
        {15, 80, 80, 30, "折り返しの文章です。長い文は箱の幅で折り返され、箱に収まる大きさになります。", "WRAP", "*",
         "LEFT", "TOP"},
        {105, 80, 80, 30, "一行目\r\n二行目\r\n三行目", "NOTWRAP", "*", "CENTER", "MIDDLE"},
        {15, 120, 40, 8, "とても長い一行の文字列を小さな箱へ", "NOTWRAP", "*", "LEFT", "MIDDLE"},
        {105, 120, 80, 10, "{赤 破線 5}", "NOTWRAP", "*", "LEFT", "TOP"},
    };
    for (const B& b : boxes) {
        Prt_Rect(1, 0, 0xC0C0C0, b.x, b.y, b.w, b.h, 0, "TopLeft", "", "", 0, 0, 0, "", 1);
        TTextInRectArgs a = Box(b.x, b.y, b.w, b.h, b.text);
        a.WrapWord = b.wrap, a.SizeWord = b.size, a.HAlign = b.h_, a.VAlign = b.v;
        a.FontSize = 14;
        a.LineGapMin = 10, a.LineGapMax = 50;
        Prt_Text_in_Rect(a);
    }
    drawref::ExpectPageMatches(Page(), "text_page");
}
