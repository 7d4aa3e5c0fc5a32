/*
 * Checks the form-drawing print layer against a recording preview and the shared DrawState. It
 * covers the page recorder's call order and page tools, the conversion of millimetres and line
 * widths to printer dots, text line splitting, font style and charset parsing, and font measuring
 * with its height table. It also covers the keep and load slots of canvas tools, colour parsing
 * with the monochrome mapping, and paper and printer metrics. Most tests read the canvas and
 * message list of FormDrawFixture; LineWidth and the paper tests drive the Printer singleton
 * directly and set it back before they end.
 */
#include "formdraw/MTFile_Lib.h"

#include "FormDrawFixture.h"
#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib_TextUtil.h"
#include "formdraw/PrinterUtils.h"
#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

// ---------------------------------------------------------------- page recorder

TEST(PrintPreview, RefusesCallsOutOfOrderWithTheirTexts) {
    // A preview outside any fixture, given 600 dpi and the A4 size in dots that the paper tests
    // read back; before BeginDoc it holds no pages.
    TPrintPreview pp;
    pp.SetReferenceDevice(600, 600, 4961, 7016);
    EXPECT_EQ(pp.GetPageCount(), 0);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* text;
    };
    // Runs the call and demands an EPrintPreviewError with exactly this text; a call that returns
    // records a failure, and any other exception escapes and fails the test.
    auto expectError = [](const std::function<void()>& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << text;
        } catch (const EPrintPreviewError& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    // Idle.
    expectError([&] { pp.NewPage(); }, "TPrintPreview.NewPage: not Printing");
    expectError([&] { pp.EndDoc(); }, "TPrintPreview.EndDoc: not Printing");
    expectError([&] { pp.GetCanvas(); }, "TPrintPreview.GetCanvas: not Printing");
    expectError([&] { pp.GetPage(0); }, "TPrinterCanvas.GetPage: Index is out of Range");
    // Recording.
    pp.BeginDoc();
    // BeginDoc has already opened page 1, so a second BeginDoc and any GetPage are refused until
    // EndDoc.
    expectError([&] { pp.BeginDoc(); }, "TPrintPreview: BeginDoc: Already Printing");
    expectError([&] { pp.GetPage(0); }, "TPrinterPreview.GetPage: Pages cannot be used when printing");
    EXPECT_TRUE(pp.Printing);  // a refused call changes nothing
    EXPECT_EQ(pp.GetPageCount(), 1);
    // One rectangle on the canvas is exactly one recorded op on page 0 once EndDoc closes the
    // document.
    pp.GetCanvas()->Rectangle(0, 0, 10, 10);
    pp.EndDoc();
    EXPECT_EQ(pp.GetPage(0)->Ops().size(), 1u);
    // After EndDoc only indexes 0 to GetPageCount()-1 are readable, so with one page both 1 and -1
    // are refused.
    expectError([&] { pp.GetPage(1); }, "TPrinterCanvas.GetPage: Index is out of Range");
    expectError([&] { pp.GetPage(-1); }, "TPrinterCanvas.GetPage: Index is out of Range");
    // A second document starts from empty pages.
    pp.BeginDoc();
    pp.EndDoc();
    EXPECT_EQ(pp.GetPageCount(), 1);
    EXPECT_TRUE(pp.GetPage(0)->Ops().empty());
}

TEST(PrintPreview, NewPageCarriesTheToolsAndStartsAtNinePointsOfThePrinter) {
    // Two resolutions check the rounding of the 9-point cell: 9/72 inch is 75 dots at 600 dpi and
    // 37.5 at 300, which must come out as 38.
    for (int dpi : {600, 300}) {
        TPrintPreview pp;
        pp.SetReferenceDevice(dpi, dpi, 100, 100);
        pp.BeginDoc();
        Canvas* c = pp.GetCanvas();
        EXPECT_EQ(c->font.size, 9);
        EXPECT_EQ(c->font.pixelsPerInch, dpi);
        // 9 points of an MS face: an em-high cell of 9/72 inch in printer dots.
        c->font.name = "ＭＳ 明朝";
        EXPECT_EQ(c->TextHeight("@"), dpi == 600 ? 75 : 38);
        // Every tool is moved away from its start so the copy to the next page shows in each
        // field.
        c->pen.width = 7;
        c->brush.color = 0x123456;
        c->font.color = 0xFF;
        c->font.SetSize(14);
        pp.NewPage();
        Canvas* c2 = pp.GetCanvas();
        EXPECT_NE(c, c2);
        EXPECT_EQ(c2->pen.width, 7);
        EXPECT_EQ(c2->brush.color, 0x123456u);
        EXPECT_EQ(c2->font.color, 0xFFu);
        EXPECT_EQ(c2->font.name, "ＭＳ 明朝");
        EXPECT_EQ(c2->font.size, 14);  // the previous page's font wins over the 9 points
        pp.EndDoc();
        EXPECT_EQ(pp.GetPageCount(), 2);
    }
}

// ---------------------------------------------------------------- units

class UnitsTest : public FormDrawFixture {};

TEST_F(UnitsTest, MillimetresAndDotsAt600And300Dpi) {
    struct Case {
        int dpi;
        double mm;
        int dots;
    };
    const Case cases[] = {
        {600, 25.4, 600}, {600, 0.04, 1}, {600, 0.02, 0},  {600, -0.04, -1}, {600, 210, 4961},
        {300, 25.4, 300}, {300, 0.04, 0}, {300, 0.085, 1}, {300, 297, 3508},
    };
    for (const Case& c : cases) {
        DrawState.Printer_DPI.X = DrawState.Printer_DPI.Y = c.dpi;
        EXPECT_EQ(MM2Dot_X(c.mm), c.dots) << c.dpi << " dpi " << c.mm << " mm";
        EXPECT_EQ(MM2Dot_Y(c.mm), c.dots) << c.dpi << " dpi " << c.mm << " mm";
    }
    // Different X and Y resolutions show that Dot2MM_Y reads the Y dpi: 600 dots at 300 dpi is two
    // inches, 50.8 mm.
    DrawState.Printer_DPI.X = 600;
    DrawState.Printer_DPI.Y = 300;
    EXPECT_DOUBLE_EQ(Dot2MM_X(600), 25.4);
    EXPECT_DOUBLE_EQ(Dot2MM_Y(600), 50.8);
}

// 1e12 mm is far beyond any dot count; the conversion returns 0 and posts exactly one message.
TEST_F(UnitsTest, OutOfRangeMillimetresGiveZeroWithTheRangeMessage) {
    EXPECT_EQ(MM2Dot_X(1e12), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("範囲外"), std::string::npos);
}

// Set_LineWidthScale derives LineWidth_Div from the printer's resolution: 100 at 600 dpi gives one
// dot per unit, and 200 at 300 dpi gives half a dot with the fraction dropped, so 3 gives 1 and 1
// gives 0.
TEST(LineWidth, OneUnitIsOneDotAt600AndHalfAt300) {
    Printer& p = Printer::Instance();
    ASSERT_TRUE(p.IsBuiltInPdf() || p.GetDeviceCaps(LOGPIXELSX) > 0);
    struct Case {
        int dpi, div, width, dots;
    };
    const Case cases[] = {{600, 100, 10, 10}, {600, 100, 1, 1}, {600, 100, 0, 0},
                          {300, 200, 10, 5},  {300, 200, 1, 0}, {300, 200, 3, 1}};
    if (!p.IsBuiltInPdf()) GTEST_SKIP() << "a real printer decides its own resolution";
    for (const Case& c : cases) {
        p.SetPdfResolution(c.dpi);
        Set_LineWidthScale();
        EXPECT_EQ(DrawState.LineWidth_Div, c.div);
        EXPECT_EQ(LineWidth2Dot(c.width), c.dots) << c.dpi << " dpi width " << c.width;
    }
    // The printer and the scale are put back to 600 dpi, because later tests share the singleton.
    p.SetPdfResolution(600);
    Set_LineWidthScale();
}

// ---------------------------------------------------------------- fonts

// The lines of a text in a box and the lines of a file follow two rules: a box keeps a break
// between double quotes inside its line and gets an empty last line from a closing break.
TEST(TextLines, BoxLinesAndFileLinesSplitByTheirOwnRules) {
    struct Case {
        std::string text;
        std::vector<std::string> box, file;
    };
    const Case cases[] = {
        {"", {""}, {}},
        {"a", {"a"}, {"a"}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}},
        {"a\r\n", {"a", ""}, {"a"}},
        {"\"a\r\nb\"\r\nc", {"\"a\r\nb\"", "c"}, {"\"a", "b\"", "c"}},
        {"a\nb", {"a\nb"}, {"a", "b"}},  // only CR LF breaks a line in a box
    };
    // Per the cases, an empty text is one empty box line but no file line, and a closing CR LF
    // adds an empty box line but no file line.
    for (const Case& c : cases) {
        EXPECT_EQ(Text_SplitLines(c.text), c.box) << c.text;
        EXPECT_EQ(SplitLines(c.text), c.file) << c.text;
    }
}

// Style words match in any case and order, with or without separators; Normal and non-ASCII words
// add no style.
TEST(Str2FontStyle, StyleWordsInAnyCaseAndOrder) {
    struct Case {
        const char* words;
        FontStyles style;
    };
    const Case cases[] = {
        {"", 0},
        {"BOLD", fsBold},
        {"Bold", fsBold},
        {"bold italic", fsBold | fsItalic},
        {"ITALIC BOLD", fsBold | fsItalic},
        {"Underline,StrikeOut", fsUnderline | fsStrikeOut},
        {"BoldItalicUnderlineStrikeOut", fsBold | fsItalic | fsUnderline | fsStrikeOut},
        {"Normal", 0},
        {"太字", 0},
        // A double-byte character whose trail byte is an ASCII letter is not a letter.
        {"\x83\x62old", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Str2FontStyle(c.words), c.style) << c.words;
}

class FontStateTest : public FormDrawFixture {};

// Each case first sets the charset to 77, so every expected value shows that Set_FontCharset wrote
// a charset chosen from the face name.
TEST_F(FontStateTest, SetFontCharsetFromTheFaceName) {
    struct Case {
        const char* mode;
        const char* name;
        int charset;
    };
    const Case cases[] = {
        {"set", "ＭＳ　ＵＩ　ＧＯＴＨＩＣ", DEFAULT_CHARSET},
        {"SET", "ｍｓ　ｕｉ　ｇｏｔｈｉｃ", SHIFTJIS_CHARSET},
        {"Set", "Arial", ANSI_CHARSET},
        {"SET", "ＭＳ 明朝", SHIFTJIS_CHARSET},
        {"SET", "ms ui gothic", DEFAULT_CHARSET},
        {"SET", "@Fixedsys", DEFAULT_CHARSET},
        {"SET", "Small Fonts", DEFAULT_CHARSET},
    };
    for (const Case& c : cases) {
        Canvas().font.charset = 77;
        Set_FontCharset("Test", c.mode, c.name);
        EXPECT_EQ(Canvas().font.charset, c.charset) << c.name;
    }
    Canvas().font.charset = 77;
    // With the mode "Reset" nothing is written and the 77 survives.
    Set_FontCharset("Test", "Reset", "Arial");
    EXPECT_EQ(Canvas().font.charset, 77);
}

TEST_F(FontStateTest, CalcWidthAndHeightMeasureTheIpaFacesInPrinterDots) {
    // 12 points at 600 dpi: an em of 100 dots. The fixed MS faces have full-width characters
    // one em wide and half-width ones half an em.
    EXPECT_NEAR(Calc_Width("あいう", "ＭＳ 明朝", 12, ""), Dot2MM_X(300), 1e-9);
    EXPECT_NEAR(Calc_Width("AB", "MS明朝", 12, ""), Dot2MM_X(100), 1e-9);
    EXPECT_NEAR(Calc_Width("あ", "ＭＳ ゴシック", 12, "Bold"), Dot2MM_X(100), 1e-9);
    EXPECT_EQ(Calc_Width("", "ＭＳ 明朝", 12, ""), 0);
    // The proportional face has narrow and wide letters.
    EXPECT_LT(Calc_Width("iiii", "ＭＳ Ｐ明朝", 12, ""), Calc_Width("WWWW", "ＭＳ Ｐ明朝", 12, ""));
    // The MS faces' cell is the em, whatever the text.
    EXPECT_NEAR(Calc_Height("あ", "ＭＳ 明朝", 12, ""), Dot2MM_Y(100), 1e-9);
    EXPECT_EQ(Calc_Height("", "ＭＳ 明朝", 12, ""), Calc_Height("WWW", "ＭＳ 明朝", 12, ""));
    // 9 points at 600 dpi is 75 dots, the same cell as the page recorder's first canvas, here for
    // a proportional face.
    EXPECT_NEAR(Calc_Height("x", "ＭＳ Ｐゴシック", 9, ""), Dot2MM_Y(75), 1e-9);
    // Measuring leaves the canvas as it was.
    Canvas().font.name = "Keep me";
    Canvas().font.SetSize(33);
    Calc_Width("abc", "ＭＳ 明朝", 12, "Bold");
    EXPECT_EQ(Canvas().font.name, "Keep me");
    EXPECT_EQ(Canvas().font.size, 33);
    EXPECT_EQ(Canvas().font.style, 0u);
}

// The table holds one millimetre height per point size: 12 points is 100 dots at 600 dpi, 72
// points is one inch (25.4 mm), and heights must rise strictly up to size 100.
TEST_F(FontStateTest, FontHeightTableAndTheFontSwap) {
    Make_FontHeightTable();
    EXPECT_NEAR(DrawState.FontHeight_Table[12], Dot2MM_Y(100), 1e-9);
    EXPECT_NEAR(DrawState.FontHeight_Table[72], 25.4, 1e-9);
    for (int s = 2; s <= 100; ++s) EXPECT_GT(DrawState.FontHeight_Table[s], DrawState.FontHeight_Table[s - 1]) << s;
    // Called with two empty names or with none, Swap_Data_Title_Font exchanges the title and data
    // faces, so two calls bring the title back.
    const std::string t = DrawState.Title_Font, d = DrawState.Data_Font;
    Swap_Data_Title_Font("", "");
    EXPECT_EQ(DrawState.Title_Font, d);
    EXPECT_EQ(DrawState.Data_Font, t);
    Swap_Data_Title_Font();
    EXPECT_EQ(DrawState.Title_Font, t);
}

// The table holds what Calc_Height measures for each size, and leaves the canvas, the keep
// list and Calc_Height's slot as a Calc_Height call does.
TEST_F(FontStateTest, FontHeightTableMeasuresAsCalcHeightAndLeavesItsState) {
    // The table is compared against Calc_Height on Font_Mincho, which is set here to a
    // proportional face.
    DrawState.Font_Mincho = "ＭＳ Ｐゴシック";
    const std::string List = DrawState.KeepFont_List;
    // Puts the keep list, the slots and several canvas font fields back to one start, so both runs
    // begin alike.
    const auto Start = [&] {
        DrawState.KeepFont_List = List;
        DrawState.Keep_Slots.clear();
        Canvas().font.name = "Keep me";
        Canvas().font.SetSize(33);
        Canvas().font.width = 7;
        Canvas().font.escapement = 900;
        Canvas().font.color = 0x123456;
    };
    Start();
    // One Calc_Height call records what a measurement leaves behind: the canvas font, the keep
    // list and the slot count.
    Calc_Height("", DrawState.Font_Mincho, 5, "");
    const platform::Font AfterCall = Canvas().font;
    const std::string ListAfterCall = DrawState.KeepFont_List;
    const std::size_t SlotsAfterCall = DrawState.Keep_Slots.size();

    Start();
    Make_FontHeightTable();
    EXPECT_EQ(Canvas().font, AfterCall);
    EXPECT_EQ(DrawState.KeepFont_List, ListAfterCall);
    EXPECT_EQ(DrawState.Keep_Slots.size(), SlotsAfterCall);
    for (int Size : {1, 9, 12, 72, 100})
        EXPECT_EQ(DrawState.FontHeight_Table[Size], Calc_Height("", DrawState.Font_Mincho, Size, "")) << Size;
}

// Measuring needs a recording preview: after EndDoc the canvas lookup in Calc_Width throws, and
// with no preview object KeepLoad_Font throws the same type.
TEST_F(FontStateTest, PageCanvasWithoutRecordingRaises) {
    preview_->EndDoc();
    EXPECT_THROW(Calc_Width("a", "ＭＳ 明朝", 9, ""), EPrintPreviewError);
    DrawState.Preview_Obj = nullptr;
    EXPECT_THROW(KeepLoad_Font("X", "Keep"), EPrintPreviewError);
}

// ---------------------------------------------------------------- keep and load

class KeepLoadTest : public FormDrawFixture {
protected:
    // Sets every tool field from n, so a single n marks a whole state; n & 15, n % 7 and n % 2
    // keep the style fields small.
    void SetTools(int n) {
        platform::Canvas& c = FormDrawFixture::Canvas();
        c.font.name = "F" + std::to_string(n);
        c.font.SetSize(n);
        c.font.color = static_cast<TColor>(n);
        c.font.style = static_cast<FontStyles>(n & 15);
        c.pen.width = n + 1;
        c.pen.style = n % 7;
        c.pen.color = static_cast<TColor>(0x100 * n);
        c.brush.color = static_cast<TColor>(0x10000 * n);
        c.brush.style = n % 2;
    }
    void ExpectTools(int n) {
        platform::Canvas& c = FormDrawFixture::Canvas();
        EXPECT_EQ(c.font.name, "F" + std::to_string(n));
        EXPECT_EQ(c.font.size, n);
        EXPECT_EQ(c.font.color, static_cast<TColor>(n));
        EXPECT_EQ(c.font.style, static_cast<FontStyles>(n & 15));
        EXPECT_EQ(c.pen.width, n + 1);
        EXPECT_EQ(c.pen.style, n % 7);
        EXPECT_EQ(c.pen.color, static_cast<TColor>(0x100 * n));
        EXPECT_EQ(c.brush.color, static_cast<TColor>(0x10000 * n));
        EXPECT_EQ(c.brush.style, n % 2);
    }
};

// Slot names compare upper-cased, so Line and LINE share a slot, and "" and " " share a separate
// blank slot; mode words match in any case.
TEST_F(KeepLoadTest, NamesCompareUpperCasedAndTheBlankSlotIsSeparate) {
    SetTools(3);
    KeepLoad_Font("Line", "Keep");
    SetTools(5);
    KeepLoad_Font("", "Keep");
    SetTools(8);
    KeepLoad_Font("LINE", "load");
    ExpectTools(3);
    KeepLoad_Font(" ", "LOAD");
    ExpectTools(5);
    // "Save" and other modes only register the name.
    SetTools(9);
    KeepLoad_Font("line", "Save");
    ExpectTools(9);
    KeepLoad_Font("Line", "Load");
    ExpectTools(3);
}

TEST_F(KeepLoadTest, EveryDistinctNameKeepsItsOwnSlotPastTen) {
    // The library itself uses more than ten names (its own and the line kinds); every one
    // must keep and load, without a message.
    const std::string before = DrawState.KeepFont_List;
    for (int i = 1; i <= 25; ++i) {
        SetTools(i);
        KeepLoad_Font("NAME" + std::to_string(i), "Keep");
    }
    for (int i = 25; i >= 1; --i) {
        // The tools are overwritten before each load, so only the slot can restore them.
        SetTools(0);
        KeepLoad_Font("Name" + std::to_string(i), "Load");
        ExpectTools(i);
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(DrawState.KeepFont_List.find(" NAME25"), std::string::npos);
}

// Load gives back the size-based font that was kept: the height, width and escapement set
// afterwards are cleared to 0.
TEST_F(KeepLoadTest, LoadGivesUpALogicalFontAndNeverKeptSlotsAreEmpty) {
    platform::Canvas& c = FormDrawFixture::Canvas();
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(10);
    KeepLoad_Font("LogicalTest", "Keep");
    c.font.height = 200;
    c.font.width = 30;
    c.font.escapement = 900;
    KeepLoad_Font("LogicalTest", "Load");
    EXPECT_EQ(c.font.height, 0);
    EXPECT_EQ(c.font.width, 0);
    EXPECT_EQ(c.font.escapement, 0);
    // A cell-height font (positive height, no width) comes back as it was kept.
    c.font.height = 83;
    KeepLoad_Font("CellHeight", "Keep");
    c.font.SetSize(20);
    KeepLoad_Font("CellHeight", "Load");
    EXPECT_EQ(c.font.height, 83);
    // A slot that was never kept loads as empty tools: no face, size 0, pen width 0, solid pen and
    // brush, and brush colour 0.
    KeepLoad_Font("NeverKept", "Load");
    EXPECT_EQ(c.font.size, 0);
    EXPECT_EQ(c.font.name, "");
    EXPECT_EQ(c.pen.width, 0);
    EXPECT_EQ(c.pen.style, psSolid);
    EXPECT_EQ(c.brush.color, 0u);
    EXPECT_EQ(c.brush.style, bsSolid);
    // A size-0 font still measures and draws (the smallest font), never crashes.
    EXPECT_GE(c.TextHeight("@"), 1);
    c.TextOut(0, 0, "x");
}

// ---------------------------------------------------------------- colours

TEST(Colors, Str2ColorByNumberAndName) {
    struct Case {
        const char* value;
        int mono;
        TColor color;
    };
    const Case cases[] = {
        {"赤", 0, 0x0000FF},
        {"赤", 1, 0x4C4C4C},
        {"255", 1, 0x4C4C4C},
        {"1234", 1, 1234},
        {"1234", 0, 1234},
        {"8421504", 0, 0x808080},
        {"8421504", 1, 0x808080},
        {"12632256", 1, 0xC0C0C0},
        {"空", 0, 0xFFFF00},
        {"空", 1, 0xB2B2B2},
        {"暗青緑", 1, 0x5B5B5B},
        {"白", 1, 0xFFFFFF},
        {"黄", 0, 0x00FFFF},
        {"ピンク", 0, 0},
        {"ピンク", 1, 0},
        {"", 0, 0},
        {"", 1, 0},
        {"赤 ", 0, 0},
        {"$FF", 0, 0x0000FF},
        {"0", 1, 0},
    };
    // Under mono 1 the first name and "255" both become 0x4C4C4C, while 1234 and the two greys
    // pass unchanged. A $ prefix reads hex, and an unknown name, an empty value or a trailing
    // space gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(Str2Color(c.value, static_cast<std::uint8_t>(c.mono)), c.color) << c.value << " mono " << c.mono;
    // The integer overload gives what the string "255" gives, 0x0000FF.
    EXPECT_EQ(Str2Color(255, 0), 0x0000FFu);
}

// Only Mono_Flag 1 blackens colours, turning 0x0000FF and white into 0 while 0x1FFFF passes
// through; flags 0 and 2 keep every colour.
TEST(Colors, MonoColorTurnsEverythingBlackButTheMarker) {
    struct Case {
        int mono;
        TColor in, out;
    };
    const Case cases[] = {{1, 0x0000FF, 0},      {0, 0x0000FF, 0x0000FF}, {1, 0x1FFFF, 0x1FFFF},
                          {0, 0x1FFFF, 0x1FFFF}, {1, 0xFFFFFF, 0},        {2, 0x0000FF, 0x0000FF}};
    // Mono_Flag is shared DrawState and this test has no fixture, so it is saved here and restored
    // at the end.
    const std::uint8_t saved = DrawState.Mono_Flag;
    for (const Case& c : cases) {
        DrawState.Mono_Flag = static_cast<std::uint8_t>(c.mono);
        EXPECT_EQ(Mono_Color(c.in), c.out) << c.mono << " " << c.in;
    }
    DrawState.Mono_Flag = saved;
}

// ---------------------------------------------------------------- paper and printer

class PaperTest : public ::testing::Test {
protected:
    // The sink is installed before the skip check, and the cases need the built-in PDF printer,
    // whose paper the test can set.
    void SetUp() override {
        scoped_ = std::make_unique<ScopedMessageSink>(sink_);
        if (!Printer::Instance().IsBuiltInPdf()) GTEST_SKIP() << "runs on the built-in PDF printer";
    }
    void TearDown() override { Printer::Instance().SetPaperCode(DMPAPER_A4); }
    RecordingMessageSink sink_;
    std::unique_ptr<ScopedMessageSink> scoped_;
};

TEST_F(PaperTest, SetPaperSizeReadsBackThePaper) {
    struct Case {
        const char* name;
        const char* paper;
        int w, h;  // physical dots at 600 dpi
        bool message;
    };
    // The five upper-case names change the paper silently, while lowercase a4, an unknown name and
    // an empty name fall back to A4 with one message that names the given value.
    const Case cases[] = {
        {"B4", "B4", 6071, 8598, false},  {"A3", "A3", 7016, 9921, false}, {"A5", "A5", 3496, 4961, false},
        {"B5", "B5", 4299, 6071, false},  {"A4", "A4", 4961, 7016, false}, {"a4", "A4", 4961, 7016, true},
        {"葉書", "A4", 4961, 7016, true}, {"", "A4", 4961, 7016, true},
    };
    Printer& p = Printer::Instance();
    for (const Case& c : cases) {
        sink_.Clear();
        // Each case starts from A3, so a name that changed nothing would read back A3's size.
        p.SetPaperCode(DMPAPER_A3);
        Set_PaperSize(c.name);
        EXPECT_EQ(DrawState.Paper_Name, c.paper) << c.name;
        EXPECT_EQ(p.GetDeviceCaps(PHYSICALWIDTH), c.w) << c.name;
        EXPECT_EQ(p.GetDeviceCaps(PHYSICALHEIGHT), c.h) << c.name;
        ASSERT_EQ(sink_.entries.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(sink_.entries[0].text, "PaperSize=" + std::string(c.name) +
                                                 " は誤りです。\r\n\r\nPaperSize=A4 に設定しました。\r\n\r\n( from "
                                                 "Set_PaperSize in PtintUtl2 )");
        }
    }
}

TEST_F(PaperTest, APostcardReadsAsHagakiAndThePrinterIsReady) {
    // Print_Info reads the printer's paper code into Paper_Name, and the postcard code gives the
    // postcard name checked below.
    Printer::Instance().SetPaperCode(DMPAPER_JAPANESE_POSTCARD);
    Print_Info();
    EXPECT_EQ(DrawState.Paper_Name, "葉書");
    // The ready flag is cleared first so the status call is seen to set it; the returned text is
    // READY followed by the printer's name.
    DrawState.Printer_Ready = 0;
    EXPECT_EQ(Get_PrinterStatus(), "READY " + Printer::Instance().PrinterName());
    EXPECT_EQ(DrawState.Printer_Ready, 1);
}

// The built-in PDF printer prints to the sheet's edge, so printable width equals physical width
// with zero offset and margin; at scale 100 the scaled size equals the physical one, and A4 at 600
// dpi is 4961 x 7016 dots, about 210 x 297 mm.
TEST_F(PaperTest, PrinterMetricsOfTheBuiltInPdfPrinter) {
    Printer& p = Printer::Instance();
    p.SetPaperCode(DMPAPER_A4);
    TPrinterMetrics m;
    Get_PrinterMetrics(m);
    EXPECT_EQ(m.DpiX, 600);
    EXPECT_EQ(m.DpiY, 600);
    EXPECT_EQ(m.PhysicalWidth, 4961);
    EXPECT_EQ(m.PhysicalHeight, 7016);
    EXPECT_EQ(m.PrintableWidth, 4961);
    EXPECT_EQ(m.OffsetLeft, 0);
    EXPECT_EQ(m.MarginRight, 0);
    EXPECT_NEAR(m.PhysicalWidthMM, 210.0, 0.05);
    EXPECT_NEAR(m.PhysicalHeightMM, 297.0, 0.05);
    EXPECT_EQ(m.Scale, 100);
    EXPECT_DOUBLE_EQ(m.ScaledPhysicalWidthMM, m.PhysicalWidthMM);
    // Landscape swaps the axes.
    ASSERT_TRUE(p.SetOrientation(Orientation::Landscape));
    Get_PrinterMetrics(m);
    EXPECT_EQ(m.PhysicalWidth, 7016);
    EXPECT_EQ(m.PhysicalHeight, 4961);
    p.SetOrientation(Orientation::Portrait);
}
