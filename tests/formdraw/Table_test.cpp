// Table frames and cells: the layout of the current table and its drawing, checked on the
// display list in dots.
#include "formdraw/MTFile_Lib_Table.h"

#include "DrawRefPage.h"
#include "FormDrawFixture.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines_t = std::vector<std::string>;

// A dumped line op taken apart.
struct LineOp {
    TPoint a, b;
    int width = -1;
    std::string style, color;
};

bool ParseLine(const std::string& s, LineOp& op) {
    char style[32] = {}, color[16] = {};
    if (std::sscanf(s.c_str(), "line %d,%d %d,%d pen %d %31s %15s", &op.a.x, &op.a.y, &op.b.x, &op.b.y, &op.width,
                    style, color) != 7)
        return false;
    op.style = style;
    op.color = color;
    return true;
}

class TableTest : public FormDrawFixture {
protected:
    void SetUp() override {
        FormDrawFixture::SetUp();
        TableState.Table_OriginX = 10;
        TableState.Table_OriginY = 20;
    }
    std::vector<LineOp> LineOps() {
        std::vector<LineOp> ops;
        for (const std::string& l : Lines()) {
            LineOp op;
            if (ParseLine(l, op)) ops.push_back(op);
        }
        return ops;
    }
    // The inner lines: everything after the four sides of the frame.
    std::vector<LineOp> InnerLines() {
        std::vector<LineOp> ops = LineOps();
        return ops.size() > 4 ? std::vector<LineOp>(ops.begin() + 4, ops.end()) : std::vector<LineOp>{};
    }
};

}  // namespace

TEST_F(TableTest, LayoutPutsAZeroInFrontAndFillsTheGrid) {
    struct Case {
        std::string v, h;
        std::string vAfter;
        std::vector<double> cols;  // Col_Pos entries 1..nV
    };
    const std::vector<Case> cases = {
        {"0 20 40", "0 10", "0 20 40", {0, 20, 40}},
        {"20 40", "0 10", "0 20 40", {0, 20, 40}},
        {"0.0 20", "0 10", "0 0.0 20", {0, 0, 20}},
        {"", "", "0 ", {0}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        TableState.V_Point = c.v;
        TableState.H_Point = c.h;
        Prt_Table("FRAME`NORMAL", 6, "0000", 0, "", "", false, 1);
        EXPECT_TRUE(Page().Ops().empty()) << "Draw false draws nothing";
        EXPECT_EQ(TableState.V_Point, c.vAfter);
        const int nV = static_cast<int>(c.cols.size());
        ASSERT_EQ(TableState.Col_Pos.size(), static_cast<std::size_t>(nV) + 11) << c.v;
        EXPECT_EQ(TableState.Col_Pos[0], nV);
        for (int i = 1; i <= nV; ++i) EXPECT_EQ(TableState.Col_Pos[i], c.cols[i - 1]) << c.v << " entry " << i;
        for (std::size_t i = nV + 1; i < TableState.Col_Pos.size(); ++i) EXPECT_EQ(TableState.Col_Pos[i], 0);
        EXPECT_EQ(Table_ColLineCount(), nV);
        const int nH = static_cast<int>(TableState.Row_Pos[0]);
        ASSERT_EQ(TableState.Table_Grid.size(), static_cast<std::size_t>(nV) + 10);
        ASSERT_EQ(TableState.Table_Grid[0].size(), static_cast<std::size_t>(nH) + 10);
        EXPECT_EQ(TableState.Table_Grid[0][0].X, 10);
        EXPECT_EQ(TableState.Table_Grid[0][0].Y, 20);
        EXPECT_EQ(TableState.Table_Grid[nV][nH].X, c.cols.back());
        EXPECT_EQ(TableState.Table_Grid[nV][nH].Y, TableState.Row_Pos[nH]);
        EXPECT_EQ(TableState.Table_Grid[nV + 1][1].X, 0);  // spare entries stay (0, 0)
    }
}

TEST_F(TableTest, FrameWithOuterAndInnerWidths) {
    TableState.V_Point = "0 20 40 60";
    TableState.H_Point = "0 10 20 30 40";
    Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "255", "", true, 1);
    // Origin (10, 20) = (236, 472); the table is 60 x 40 mm: (70, 60) = (1654, 1417).
    const Lines_t frame = {"line 236,472 1654,472 pen 6 solid 0000FF", "line 1654,472 1654,1417 pen 6 solid 0000FF",
                           "line 1654,1417 236,1417 pen 6 solid 0000FF", "line 236,1417 236,472 pen 6 solid 0000FF"};
    const Lines_t inner = {"line 236,709 1654,709 pen 3 solid 000000", "line 236,945 1654,945 pen 3 solid 000000",
                           "line 236,1181 1654,1181 pen 3 solid 000000", "line 709,472 709,1417 pen 3 solid 000000",
                           "line 1181,472 1181,1417 pen 3 solid 000000"};
    Lines_t want = frame;
    want.insert(want.end(), inner.begin(), inner.end());
    EXPECT_EQ(Lines(), want);

    // At 300 dpi the widths halve; in monochrome output both colours are black.
    TearDown();
    SetUpAt(300);  // a new print run: the table is given again
    TableState.V_Point = "0 20 40 60";
    TableState.H_Point = "0 10 20 30 40";
    DrawState.Mono_Flag = 1;
    Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "255", "255", true, 1);
    for (const LineOp& op : LineOps()) EXPECT_EQ(op.color, "000000");
    const std::vector<LineOp> ops = LineOps();
    ASSERT_EQ(ops.size(), 9u);
    EXPECT_EQ(ops[0].width, 3);
    EXPECT_EQ(ops[4].width, 1);
}

TEST_F(TableTest, FrameWidthsFromTheFrameTextAndTheDefaults) {
    TableState.V_Point = "0 20 40";
    TableState.H_Point = "0 10 20";
    struct Case {
        std::string frame;
        int width;
        int outer;
        std::vector<int> inner;  // widths of the inner lines drawn, rows first
    };
    const std::vector<Case> cases = {
        // Without an inner width the row lines are the thinnest pen and column lines go.
        {"FRAME 6`NORMAL", 6, 6, {0}}, {"FRAME`NORMAL", 6, 6, {0}},
        {"frame 8 2`", 6, 8, {2, 2}},  {"FRAME`NORMAL", 0, 10, {0}},  // width 0: the bold width
        {"FRAME 0 4", 6, 0, {4, 4}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Prt_Table(c.frame, c.width, "0000", 0, "", "", true, 1);
        const std::vector<LineOp> ops = LineOps();
        ASSERT_EQ(ops.size(), 4 + c.inner.size()) << c.frame;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(ops[k].width, c.outer) << c.frame;
        for (std::size_t k = 0; k < c.inner.size(); ++k) EXPECT_EQ(ops[4 + k].width, c.inner[k]) << c.frame;
    }
}

TEST_F(TableTest, BoldLeftOutAndShortenedLinesApplyToTheListedLineAlone) {
    TableState.V_Point = "0 10 20 30 40 50";  // six column lines
    TableState.H_Point = "0 10 20 30 40 50";  // six row lines
    struct Case {
        std::string* list;
        std::string value;
        double* len;
        double lenValue;
        // Inner lines in order: row lines 2..5, then column lines 2..5, by position in mm
        // from the origin and width; -1 = left out.
        std::vector<int> rowWidths, colWidths;
    };
    const std::vector<Case> cases = {
        {&TableState.H_BoldLine, "3", nullptr, 0, {3, 10, 3, 3}, {3, 3, 3, 3}},
        {&TableState.V_BoldLine, "2 5", nullptr, 0, {3, 3, 3, 3}, {10, 3, 3, 10}},
        {&TableState.V_DoubleLine, "3", nullptr, 0, {3, 3, 3, 3}, {3, -1, 3, 3}},
        {&TableState.H_DoubleLine, "2 5", nullptr, 0, {-1, 3, 3, -1}, {3, 3, 3, 3}},
        {&TableState.Short_HeightPos, "4", &TableState.Short_HeightLen, 0, {3, 3, 3, 3}, {3, 3, -1, 3}},
        {&TableState.Short_HeightPos, "4", &TableState.Short_HeightLen, -1, {3, 3, 3, 3}, {3, 3, 3, 3}},
        {&TableState.Short_WidthPos, "4", &TableState.Short_WidthLen, -1, {3, 3, -1, 3}, {3, 3, 3, 3}},
        {&TableState.Short_WidthPos, "4", &TableState.Short_WidthLen, 0, {3, 3, 3, 3}, {3, 3, 3, 3}},
        // A number listed as a whole word only: "34" does not list 3 or 4.
        {&TableState.H_DoubleLine, "34", nullptr, 0, {3, 3, 3, 3}, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        *c.list = c.value;
        if (c.len) *c.len = c.lenValue;
        Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "", "", true, 1);
        *c.list = "";
        TableState.Short_HeightLen = TableState.Short_WidthLen = 0;
        std::vector<int> rows, cols;
        const std::vector<LineOp> inner = InnerLines();
        std::size_t k = 0;
        for (int i = 2; i <= 5; ++i) {
            const int y = MM2Dot_Y(20 + 10 * (i - 1));
            if (k < inner.size() && inner[k].a.y == y && inner[k].b.y == y)
                rows.push_back(inner[k++].width);
            else
                rows.push_back(-1);
        }
        for (int i = 2; i <= 5; ++i) {
            const int x = MM2Dot_X(10 + 10 * (i - 1));
            if (k < inner.size() && inner[k].a.x == x && inner[k].b.x == x)
                cols.push_back(inner[k++].width);
            else
                cols.push_back(-1);
        }
        EXPECT_EQ(k, inner.size()) << "unexpected lines for " << c.value;
        EXPECT_EQ(rows, c.rowWidths) << c.value << " len " << c.lenValue;
        EXPECT_EQ(cols, c.colWidths) << c.value << " len " << c.lenValue;
    }
    // A line listed bold and double is left out; bold column lines show without inner width.
    Page().Clear();
    TableState.V_BoldLine = "2 3";
    TableState.V_DoubleLine = "3";
    Prt_Table("FRAME 6`NORMAL", 6, "0000", 0, "", "", true, 1);
    const std::vector<LineOp> inner = InnerLines();
    ASSERT_EQ(inner.size(), 4u + 1u);
    EXPECT_EQ(inner[4].a.x, MM2Dot_X(20));
    EXPECT_EQ(inner[4].width, 10);
}

TEST_F(TableTest, FrameWordsAndTheSplitCornerCell) {
    TableState.V_Point = "0 20 40";
    TableState.H_Point = "0 10 20";
    struct Case {
        std::string frame;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {"FRAME 6 3`NORMAL", 4 + 2},
        {"NONFRAME 6 3`NORMAL", 4},
        {"nonframe`", 4},
        {"XFRAME 6 3`NORMAL", 0},
        {"HFRAME`NORMAL", 0},
        {"VFRAME", 0},
        {"FRAMES", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Prt_Table(c.frame, 6, "0000", 0, "", "", true, 1);
        EXPECT_EQ(Page().Ops().size(), c.lines) << c.frame;
    }
    // The split cell is drawn for every frame word: a diagonal over the first cell, the first
    // text at its lower left and the second at its upper right, in Title_Font at 8 points.
    for (const char* frame : {"FRAME 6 3`NORMAL", "XFRAME`NORMAL"}) {
        Page().Clear();
        TableState.Closs_Text = "\x94\x4E,\x8C\x8E";  // 年,月
        Prt_Table(frame, 6, "0000", 0, "", "", true, 1);
        const Lines_t lines = Lines();
        ASSERT_GE(lines.size(), 3u) << Dump();
        const std::string diagonal = "line 236,472 709,709 pen 0 solid 000000";
        EXPECT_NE(std::find(lines.begin(), lines.end(), diagonal), lines.end()) << Dump();
        std::vector<const MetafileOp*> texts;
        for (const MetafileOp& op : Page().Ops())
            if (op.kind == MetafileOp::Text) texts.push_back(&op);
        ASSERT_EQ(texts.size(), 2u) << Dump();
        EXPECT_EQ(texts[0]->text, "\x94\x4E");
        EXPECT_EQ(texts[1]->text, "\x8C\x8E");
        for (const MetafileOp* t : texts) {
            EXPECT_EQ(t->font.name, DrawState.Title_Font);
            EXPECT_EQ(t->font.size, 8);
            EXPECT_EQ(t->font.color, 0u);
        }
        const double h = Calc_Height("", DrawState.Title_Font, 8, "");
        const double wb = Calc_Width("\x8C\x8E", DrawState.Title_Font, 8, "");
        // Lower left: 1 mm from the left and bottom edges of the 20 x 10 mm cell.
        EXPECT_EQ(texts[0]->points[0].x, MM2Dot_X(10 + 1));
        EXPECT_NEAR(texts[0]->points[0].y, MM2Dot_Y(20 + 10 - h - 1), 2);
        // Upper right: 1 mm from the right and top edges.
        EXPECT_NEAR(texts[1]->points[0].x, MM2Dot_X(10 + 20 - 1 - wb), 1);
        EXPECT_NEAR(texts[1]->points[0].y, MM2Dot_Y(20 + 1), 2);
        TableState.Closs_Text.clear();
    }
}

TEST_F(TableTest, RoundedCornersByTheMask) {
    TableState.V_Point = "0 40";
    TableState.H_Point = "0 20";
    Prt_Table("NONFRAME 6`NORMAL", 6, "1001", 3, "", "", true, 1);
    const Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 4u + 2u) << Dump();
    // Sides shortened at the two left corners only: 3 mm = 71 dots.
    EXPECT_EQ(lines[0], "line 307,472 1181,472 pen 6 solid 000000");   // top from X + 3
    EXPECT_EQ(lines[1], "line 1181,472 1181,945 pen 6 solid 000000");  // right, square
    EXPECT_EQ(lines[2], "line 1181,945 307,945 pen 6 solid 000000");   // bottom to X + 3
    EXPECT_EQ(lines[3], "line 236,874 236,543 pen 6 solid 000000");    // left, both ends
    // Then the arcs: bottom left (from 180 to 270 degrees), top left (90 to 180).
    EXPECT_EQ(lines[4].rfind("polyline 91: 236,874 ", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find(" 307,945 pen 6 solid 000000"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5].rfind("polyline 91: 307,472 ", 0), 0u) << lines[5];
    EXPECT_NE(lines[5].find(" 236,543 pen 6 solid 000000"), std::string::npos) << lines[5];

    // A mask character other than 0 and 1 (or a short mask) shortens without an arc; the
    // radius is at most half the box.
    Page().Clear();
    Prt_CellFrame("1x", 6, 0, 10, 20, 40, 20, 50, 0);
    const Lines_t l2 = Lines();
    ASSERT_EQ(l2.size(), 5u) << Dump();
    EXPECT_EQ(l2[0], "line 472,472 945,472 pen 6 solid 000000");  // R = 10 at both top corners
    EXPECT_EQ(l2[4].rfind("polyline 91:", 0), 0u);
}

TEST_F(TableTest, BadNumbersDrawNothingAndPutTheToolsBack) {
    // A table laid out first: its layout must survive a table whose positions are no numbers.
    TableState.V_Point = "0 20 40";
    TableState.H_Point = "0 10 20";
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "", "", false, 1);
    struct Case {
        std::string v, frame, outer, inner;
        bool layoutReplaced;
    };
    const std::vector<Case> cases = {
        {"0 10 x 30", "FRAME 6 3`NORMAL", "0", "0", false},    {"0 10 20 30", "FRAME 6 3`NORMAL", "red", "0", true},
        {"0 10 20 30", "FRAME 6 3`NORMAL", "0", "1.5", true},  {"0 10 20 30", "FRAME x 3`NORMAL", "0", "0", true},
        {"0 10 20 30", "FRAME 6 thin`NORMAL", "0", "0", true},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Canvas().pen = Pen{7, psDot, 0x123456};
        Canvas().brush = Brush{0x654321, bsClear};
        Canvas().font.name = "IPAGothic";
        TableState.V_Point = c.v;
        TableState.H_Point = "0 10 20";
        TableState.Closs_Text = "a,b";
        Prt_Table(c.frame, 6, "1111", 2, c.outer, c.inner, true, 1);
        EXPECT_TRUE(Page().Ops().empty()) << c.v << " " << c.frame << " " << c.outer << " " << c.inner << "\n"
                                          << Dump();
        EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x123456}));
        EXPECT_EQ(Canvas().brush, (Brush{0x654321, bsClear}));
        EXPECT_EQ(Canvas().font.name, "IPAGothic");
        EXPECT_EQ(Table_ColLineCount(), c.layoutReplaced ? 4 : 3) << c.v;
        EXPECT_TRUE(Messages().empty());
    }
    // A drawn table with its split cell also leaves the tools as they were, a turned font too.
    Page().Clear();
    Canvas().pen = Pen{7, psDot, 0x123456};
    Canvas().font.escapement = 900;
    const Font before = Canvas().font;
    TableState.V_Point = "0 10 20 30";
    Prt_Table("FRAME 6 3`NORMAL", 6, "1111", 2, "255", "255", true, 1);
    EXPECT_FALSE(Page().Ops().empty());
    EXPECT_EQ(Canvas().pen, (Pen{7, psDot, 0x123456}));
    EXPECT_EQ(Canvas().font, before);
}

TEST_F(TableTest, EmptyListsGiveAPointAndHugeListsAreRefused) {
    Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "", "", true, 1);
    const Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& l : lines) EXPECT_EQ(l, "line 236,472 236,472 pen 6 solid 000000");
    // 20000 column and row lines would need 400 million grid points.
    std::string many;
    for (int i = 0; i < 20000; ++i) many += std::to_string(i) + " ";
    TableState.V_Point = many;
    TableState.H_Point = many;
    Page().Clear();
    Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "", "", true, 1);
    EXPECT_TRUE(Page().Ops().empty());
    EXPECT_EQ(Table_ColLineCount(), 1);  // the layout before stays
}

TEST_F(TableTest, ResetClearsTheParametersButKeepsOriginAndGrid) {
    TableState.V_Point = "0 20";
    TableState.H_Point = "0 10";
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "", "", false, 1);
    TableState.V_BoldLine = TableState.H_BoldLine = TableState.V_DoubleLine = TableState.H_DoubleLine = "2";
    TableState.Short_HeightPos = TableState.Short_WidthPos = "2";
    TableState.Short_HeightLen = TableState.Short_WidthLen = 5;
    TableState.Closs_Text = "a,b";
    Reset_TableParameter();
    for (const std::string* s : {&TableState.V_Point, &TableState.H_Point, &TableState.V_BoldLine,
                                 &TableState.H_BoldLine, &TableState.V_DoubleLine, &TableState.H_DoubleLine,
                                 &TableState.Short_HeightPos, &TableState.Short_WidthPos, &TableState.Closs_Text})
        EXPECT_TRUE(s->empty());
    EXPECT_EQ(TableState.Short_HeightLen, 0);
    EXPECT_EQ(TableState.Short_WidthLen, 0);
    EXPECT_EQ(TableState.Col_Pos.size(), 1u);
    EXPECT_EQ(TableState.Row_Pos.size(), 1u);
    EXPECT_EQ(TableState.Table_OriginX, 10);
    TTablePoint p;
    EXPECT_TRUE(Table_GridPoint(2, 2, p));
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, 10);
    EXPECT_FALSE(Table_GridPoint(3, 1, p));
}

TEST_F(TableTest, WholePageOfTables) {
    // A ruled table with a split first cell, bold and left-out lines and rounded corners.
    TableState.V_Point = "0 30 55 80 105 130 160";
    TableState.H_Point = "0 12 20 28 36 44 52 60";
    TableState.H_BoldLine = "2";
    TableState.V_BoldLine = "2";
    TableState.V_DoubleLine = "5";
    TableState.Closs_Text = "氏名,日付";
    TableState.Table_OriginX = 20;
    TableState.Table_OriginY = 20;
    // Laid out first, as the interpreter does, so that the fill by its lines lies under it.
    Prt_Table("FRAME 10 2`NORMAL", 6, "1111", 3, "0", "8421504", false, 1);
    Prt_FillRect_in_Table(2, 1, 7, 2, 0xD8D8D8);
    Prt_Table("FRAME 10 2`NORMAL", 6, "1111", 3, "0", "8421504", true, 1);
    // Lines on its points: a double line over the left-out column line 5, a dashed row line.
    Prt_Line(2, 0, 0, 0, 0, 0, 0, 1, 0, 0, "5,1,5,8", "DOUBLE", 1, 0xC0C0C0);
    Prt_Line(2, 0, 0xFF0000, 0, 0, 0, 0, 1, 0, 0, "1,5,7,5", "DASH", 1, 0xC0C0C0);
    // A table with the outer frame only, two rounded corners, in colour.
    Reset_TableParameter();
    TableState.V_Point = "0 40 80";
    TableState.H_Point = "0 15 30";
    TableState.Table_OriginX = 20;
    TableState.Table_OriginY = 100;
    Prt_Table("NONFRAME 12`NORMAL", 6, "1010", 6, "255", "0", true, 1);
    // Without an inner width: thin row lines, bold column lines only where listed.
    Reset_TableParameter();
    TableState.V_Point = "0 20 40 60 80";
    TableState.H_Point = "0 8 16 24 32";
    TableState.V_BoldLine = "3";
    TableState.Short_HeightPos = "4";
    TableState.Table_OriginX = 110;
    TableState.Table_OriginY = 100;
    Prt_Table("FRAME 8`NORMAL", 6, "0000", 0, "16711680", "16711680", true, 1);
    // Frame words that draw no frame still draw the split cell.
    Reset_TableParameter();
    TableState.V_Point = "0 30 60";
    TableState.H_Point = "0 12 24";
    TableState.Closs_Text = "A,B";
    TableState.Table_OriginX = 20;
    TableState.Table_OriginY = 150;
    Prt_Table("XFRAME`NORMAL", 6, "0000", 0, "0", "0", true, 1);
    // A table whose positions are no numbers draws nothing at all.
    Reset_TableParameter();
    TableState.V_Point = "0 30 x";
    TableState.H_Point = "0 12 24";
    TableState.Table_OriginX = 110;
    TableState.Table_OriginY = 150;
    Prt_Table("FRAME 6 3`NORMAL", 6, "0000", 0, "0", "0", true, 1);
    // A cell frame on its own with a radius far larger than the box.
    Prt_CellFrame("1111", 10, 0, 110, 200, 60, 30, 99, 0x008000);
    drawref::ExpectPageMatches(Page(), "tables_page");
}
