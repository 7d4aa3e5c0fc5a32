// Lines: plain, dashed, double, comb ticks and lines on table points, checked on the
// display list in exact dots.
#include "formdraw/MTFile_Lib_Lines.h"

#include "DrawRefPage.h"
#include "FormDrawFixture.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines_t = std::vector<std::string>;

// A plain call with the internal callers' defaults for the fields a case does not set.
struct LineArgs {
    int Width = 10;
    int PenStyle = 0;
    TColor Color = 0;
    double X = 10, Y = 20, DX = 30, DY = 0;
    int Count = 1;
    double PitchX = 0, PitchY = 0;
    std::string CellRef;
    std::string Kind = "Solid";
    double AdjX1 = 0, AdjX2 = 0, AdjY1 = 0, AdjY2 = 0;
};

void Draw(const LineArgs& a) {
    Prt_Line(a.Width, a.PenStyle, a.Color, a.X, a.Y, a.DX, a.DY, static_cast<std::int16_t>(a.Count), a.PitchX, a.PitchY,
             a.CellRef, a.Kind, 1, 0xC0C0C0, a.AdjX1, a.AdjX2, a.AdjY1, a.AdjY2);
}

class LinesTest : public FormDrawFixture {
protected:
    // A table of column lines at 0 20 50 and row lines at 0 10 20 30 40, origin (30, 40).
    void LayOutTable() {
        Reset_TableParameter();
        TableState.V_Point = "0 20 50";
        TableState.H_Point = "0 10 20 30 40";
        TableState.Table_OriginX = 30;
        TableState.Table_OriginY = 40;
        Prt_Table("FRAME`NORMAL", 6, "0000", 0, "0", "0", false, 1);
    }
};

}  // namespace

TEST_F(LinesTest, PlainLinesInDotsWithPenWidthsAt600And300Dpi) {
    struct Case {
        int dpi;
        LineArgs args;
        double offX, offY;
        Lines_t want;
    };
    LineArgs repeated;
    repeated.Count = 3;
    repeated.PitchX = 1.27;
    repeated.PitchY = 2.54;
    LineArgs slanting;
    slanting.X = 25.4;
    slanting.Y = 25.4;
    slanting.DX = 25.4;
    slanting.DY = -12.7;
    slanting.Width = 3;
    const std::vector<Case> cases = {
        {600, {}, 0, 0, {"line 236,472 945,472 pen 10 solid 000000"}},
        {300, {}, 0, 0, {"line 118,236 472,236 pen 5 solid 000000"}},
        // The page offsets move the positions; the extent stays.
        {600, {}, 2.54, -2.54, {"line 296,412 1005,412 pen 10 solid 000000"}},
        {600,
         repeated,
         0,
         0,
         {"line 236,472 945,472 pen 10 solid 000000", "line 266,532 975,532 pen 10 solid 000000",
          "line 296,592 1005,592 pen 10 solid 000000"}},
        {600, slanting, 0, 0, {"line 600,600 1200,300 pen 3 solid 000000"}},
        {300, slanting, 0, 0, {"line 300,300 600,150 pen 1 solid 000000"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUpAt(c.dpi);
        DrawState.Offset_X = c.offX;
        DrawState.Offset_Y = c.offY;
        Draw(c.args);
        EXPECT_EQ(Lines(), c.want) << "dpi " << c.dpi << " offsets " << c.offX << "," << c.offY;
    }
}

TEST_F(LinesTest, PenStylesAndColoursInColourAndMonochrome) {
    struct Case {
        int penStyle;
        TColor color;
        int mono;
        std::string pen;
    };
    const std::vector<Case> cases = {
        {0, 0x0000FF, 0, "pen 10 solid 0000FF"}, {1, 0x0000FF, 0, "pen 10 dash 0000FF"},
        {2, 0x00FF00, 0, "pen 10 dot 00FF00"},   {3, 0, 0, "pen 10 dashdot 000000"},
        {4, 0, 0, "pen 10 dashdotdot 000000"},   {5, 0, 0, "pen 10 none 000000"},
        {6, 0, 0, "pen 10 insideframe 000000"},  {7, 0, 0, "pen 10 solid 000000"},
        {-1, 0, 0, "pen 10 solid 000000"},       {0, 0x0000FF, 1, "pen 10 solid 000000"},
        {2, 0xC0C0C0, 1, "pen 10 dot 000000"},
    };
    for (const Case& c : cases) {
        Page().Clear();
        DrawState.Mono_Flag = static_cast<std::uint8_t>(c.mono);
        LineArgs a;
        a.PenStyle = c.penStyle;
        a.Color = c.color;
        Draw(a);
        EXPECT_EQ(Lines(), Lines_t{"line 236,472 945,472 " + c.pen}) << "style " << c.penStyle;
    }
}

TEST_F(LinesTest, KindWordsChooseTheDrawing) {
    struct Case {
        std::string kind;
        std::size_t ops;  // a 2 mm line: two dashes, a double line two lines, plain one
    };
    const std::vector<Case> cases = {
        {"DASH", 2}, {"dash", 2},     {"Dash", 2},       {"DASHED", 1}, {"Solid", 1},
        {"", 1},     {"VERTICAL", 1}, {"HORIZONTAL", 1}, {"double", 2}, {"DOUBLES", 1},
    };
    for (const Case& c : cases) {
        Page().Clear();
        LineArgs a;
        a.DX = 2;
        a.Kind = c.kind;
        Draw(a);
        EXPECT_EQ(Page().Ops().size(), c.ops) << c.kind;
    }
}

TEST_F(LinesTest, CountBelowOneDrawsNothingForEveryKind) {
    for (const char* kind : {"Solid", "DASH", "DOUBLE", "H_COMB1^4^2", "V_COMB2^4^2"}) {
        for (int count : {0, -1}) {
            Page().Clear();
            LineArgs a;
            a.Kind = kind;
            a.Count = count;
            a.DY = 20;
            Draw(a);
            EXPECT_TRUE(Page().Ops().empty()) << kind << " count " << count;
        }
    }
}

TEST_F(LinesTest, CombTicksWithoutTheBaseLine) {
    struct Case {
        std::string kind;
        double dx, dy;
        Lines_t want;
    };
    // Base point (10, 20) = dots (236, 472); 10 mm = 236 dots, 2 mm = 47 dots.
    const std::vector<Case> cases = {
        {"H_COMB1^4^2",
         40,
         0,
         {"line 472,472 472,425 pen 10 solid 000000", "line 709,472 709,425 pen 10 solid 000000",
          "line 945,472 945,425 pen 10 solid 000000"}},
        {"H_COMB2^2^2", 40, 0, {"line 709,472 709,520 pen 10 solid 000000"}},
        {"V_COMB1^2^2", 0, 40, {"line 189,945 236,945 pen 10 solid 000000"}},
        {"V_COMB2^2^2", 0, 40, {"line 283,945 236,945 pen 10 solid 000000"}},
        {"H_COMB1TENSEN^2^2", 40, 0, {"line 709,472 709,425 pen 10 dot 000000"}},
        {"h_comb1TENSEN^2^2", 40, 0, {"line 709,472 709,425 pen 10 dot 000000"}},
        // TENSEN is compared as written: lower case gives solid ticks.
        {"H_COMB1tensen^2^2", 40, 0, {"line 709,472 709,425 pen 10 solid 000000"}},
        {"V_COMB2^1^3", 0, 40, {}},
        {"V_COMB2^0^3", 0, 40, {}},
        {"H_COMB1^-3^3", 40, 0, {}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        LineArgs a;
        a.Kind = c.kind;
        a.DX = c.dx;
        a.DY = c.dy;
        a.PenStyle = 5;  // the ticks set their own style
        Draw(a);
        EXPECT_EQ(Lines(), c.want) << c.kind;
    }
    // Repetitions move the base point by the pitches.
    Page().Clear();
    LineArgs a;
    a.Kind = "H_COMB1^2^2";
    a.DX = 40;
    a.Count = 2;
    a.PitchY = 10;
    Draw(a);
    EXPECT_EQ(Lines(),
              (Lines_t{"line 709,472 709,425 pen 10 solid 000000", "line 709,709 709,661 pen 10 solid 000000"}));
}

TEST_F(LinesTest, DashesOfHalfAMillimetreEndInsideTheLine) {
    struct Case {
        double dx, dy;
        Lines_t want;
    };
    // At 600 dpi 0.5 mm = 11.8 dots; start (10, 20) = (236, 472). Each dash is recorded as one
    // dash of a dashed line ("segment"), which keeps its gaps on small pictures.
    const std::vector<Case> cases = {
        {2.0,
         0,
         {"line 236,472 248,472 pen 10 solid 000000 segment", "line 260,472 272,472 pen 10 solid 000000 segment"}},
        {2.1,
         0,
         {"line 236,472 248,472 pen 10 solid 000000 segment", "line 260,472 272,472 pen 10 solid 000000 segment"}},
        {-1.2, 0, {"line 236,472 224,472 pen 10 solid 000000 segment"}},
        {0, 1.01, {"line 236,472 236,484 pen 10 solid 000000 segment"}},
        {0, -1.01, {"line 236,472 236,461 pen 10 solid 000000 segment"}},
        {0.5, 0, {}},  // the first dash would reach the end
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Prt_DashLine(10, 0, 0, 10, 20, c.dx, c.dy, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        EXPECT_EQ(Lines(), c.want) << c.dx << "," << c.dy;
    }
    // A slanting line of 3-4-5 proportions: dashes along it.
    Page().Clear();
    Prt_DashLine(10, 0, 0, 0, 0, 1.2, 1.6, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    EXPECT_EQ(Lines(),
              (Lines_t{"line 0,0 7,9 pen 10 solid 000000 segment", "line 14,19 21,28 pen 10 solid 000000 segment"}));
}

TEST_F(LinesTest, DashedLinesDrawSolidDashesWhateverPenStyleWasLeft) {
    // An earlier routine left an invisible pen; the double-line command passes its own style.
    for (int leftStyle : {psClear, psDot}) {
        for (int penStyle : {0, 2, 5}) {
            Page().Clear();
            Canvas().pen.style = leftStyle;
            Prt_DashLine(10, penStyle, 0xFF0000, 10, 20, 2, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
            ASSERT_EQ(Page().Ops().size(), 2u);
            for (const std::string& l : Lines()) EXPECT_NE(l.find("pen 10 solid FF0000"), std::string::npos) << l;
            // Through Prt_Line with the kind DASH and a dotted or invisible style.
            Page().Clear();
            LineArgs a;
            a.Kind = "DASH";
            a.DX = 2;
            a.PenStyle = penStyle;
            Draw(a);
            for (const std::string& l : Lines()) EXPECT_NE(l.find("pen 10 solid"), std::string::npos) << l;
        }
    }
    // Width 0 stays the thinnest pen; monochrome makes the dashes black.
    Page().Clear();
    DrawState.Mono_Flag = 1;
    Prt_DashLine(0, 0, 0x0000FF, 10, 20, 1.2, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    EXPECT_EQ(Lines(), Lines_t{"line 236,472 248,472 pen 0 solid 000000 segment"});
}

TEST_F(LinesTest, DoubleLinesLieZeroPointFourMillimetresEitherSide) {
    struct Case {
        double dx, dy;
        Lines_t want;
    };
    // 0.4 mm = 9.4 dots.
    const std::vector<Case> cases = {
        {30, 0, {"line 236,482 945,482 pen 10 solid 000000", "line 236,463 945,463 pen 10 solid 000000"}},
        {-5, 0, {"line 236,482 118,482 pen 10 solid 000000", "line 236,463 118,463 pen 10 solid 000000"}},
        {0, 10, {"line 227,472 227,709 pen 10 solid 000000", "line 246,472 246,709 pen 10 solid 000000"}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        LineArgs a;
        a.Kind = "DOUBLE";
        a.DX = c.dx;
        a.DY = c.dy;
        Draw(a);
        EXPECT_EQ(Lines(), c.want) << c.dx << "," << c.dy;
    }
}

TEST_F(LinesTest, LinesOnTablePoints) {
    LayOutTable();
    struct Case {
        std::string ref;
        double adjX1, adjX2, adjY1, adjY2;
        int count;
        Lines_t want;
    };
    // Origin (30, 40) mm; column lines at 0 20 50, row lines at 0 10 20 30 40.
    const std::vector<Case> cases = {
        // Column line 1 from row line 1 to 5, lengthened at the bottom by AdjY2.
        {"1,1,1,5", 0, 0, 0, 2, 1, {"line 709,945 709,1937 pen 10 solid 000000"}},
        // Horizontal on row line 2: AdjX1 at the start, AdjX2 at the end, AdjY1 for both.
        {"1,2,3,2", 1, -1, 0.5, 9, 1, {"line 732,1193 1866,1193 pen 10 solid 000000"}},
        {"2,1,3,3", 0, 0, 0, 0, 1, {"line 1181,945 1890,1417 pen 10 solid 000000"}},
        // The same line for every repetition.
        {"3,1,3,2",
         0,
         0,
         0,
         0,
         3,
         {"line 1890,945 1890,1181 pen 10 solid 000000", "line 1890,945 1890,1181 pen 10 solid 000000",
          "line 1890,945 1890,1181 pen 10 solid 000000"}},
        // One point: both the vertical and the horizontal case.
        {"2,2,2,2",
         0,
         0,
         0,
         0,
         1,
         {"line 1181,1181 1181,1181 pen 10 solid 000000", "line 1181,1181 1181,1181 pen 10 solid 000000"}},
        {" 1, 1, 1, 2", 0, 0, 0, 0, 1, {"line 709,945 709,1181 pen 10 solid 000000"}},
        {"1 ,1,1,2", 0, 0, 0, 0, 1, {}},
        // References outside the table or not four integers draw nothing.
        {"0,1,1,5", 0, 0, 0, 0, 1, {}},
        {"1,1,4,1", 0, 0, 0, 0, 1, {}},
        {"1,1,1,6", 0, 0, 0, 0, 1, {}},
        {"1,-1,1,2", 0, 0, 0, 0, 1, {}},
        {"1,1,1", 0, 0, 0, 0, 1, {}},
        {"a,1,1,2", 0, 0, 0, 0, 1, {}},
        {"1.5,1,1,2", 0, 0, 0, 0, 1, {}},
        {"99999999999,1,1,2", 0, 0, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        Page().Clear();
        LineArgs a;
        a.CellRef = c.ref;
        a.AdjX1 = c.adjX1;
        a.AdjX2 = c.adjX2;
        a.AdjY1 = c.adjY1;
        a.AdjY2 = c.adjY2;
        a.Count = c.count;
        Draw(a);
        EXPECT_EQ(Lines(), c.want) << "ref " << c.ref;
    }
    // Double lines on table points: shifted sideways in X (DX = DY = 0).
    Page().Clear();
    LineArgs d;
    d.Kind = "DOUBLE";
    d.CellRef = "1,1,1,2";
    d.DX = d.DY = 0;
    Draw(d);
    EXPECT_EQ(Lines(),
              (Lines_t{"line 699,945 699,1181 pen 10 solid 000000", "line 718,945 718,1181 pen 10 solid 000000"}));
    // After a reset of the parameters the grid of the last table still answers; a table of
    // fewer lines narrows what may be addressed.
    Reset_TableParameter();
    TableState.V_Point = "0 20";
    TableState.H_Point = "0 10";
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "0", "0", false, 1);
    Page().Clear();
    LineArgs e;
    e.CellRef = "3,1,3,2";
    Draw(e);
    EXPECT_TRUE(Page().Ops().empty());
}

TEST_F(LinesTest, CellReferencesBeforeAnyTableDrawNothing) {
    TableState.Table_Grid.clear();
    LineArgs a;
    a.CellRef = "1,1,1,1";
    Draw(a);
    a.Kind = "DOUBLE";
    Draw(a);
    EXPECT_TRUE(Page().Ops().empty());
}

TEST_F(LinesTest, PrtLinePutsTheToolsBackEvenWhenItCannotDraw) {
    struct Case {
        std::string kind;
        std::string ref;
    };
    const std::vector<Case> cases = {
        {"Solid", ""},         {"DASH", ""},      {"DOUBLE", ""},       {"H_COMB1^4^2", ""}, {"H_COMB1^x^2", ""},
        {"V_COMB2^4^2.5", ""}, {"H_COMB2^4", ""}, {"Solid", "x,1,1,1"}, {"DOUBLE", "1,1,1"}, {"V_COMB1^^", ""},
    };
    for (const Case& c : cases) {
        Canvas().pen = Pen{7, psDashDot, 0x123456};
        Canvas().brush = Brush{0x654321, bsClear};
        Canvas().font.name = "IPAGothic";
        Canvas().font.size = 14;
        Canvas().font.escapement = 900;  // a turned logical font stays turned
        Canvas().font.height = -120;
        const Font before = Canvas().font;
        Page().Clear();
        LineArgs a;
        a.Kind = c.kind;
        a.CellRef = c.ref;
        a.PenStyle = 2;
        a.Width = 30;
        a.Color = 0xFF;
        a.DY = 10;
        Draw(a);
        EXPECT_EQ(Canvas().pen, (Pen{7, psDashDot, 0x123456})) << c.kind << " " << c.ref;
        EXPECT_EQ(Canvas().brush, (Brush{0x654321, bsClear})) << c.kind;
        EXPECT_EQ(Canvas().font, before) << c.kind;
        // The next line draws with its own pen, not with one left by the failed line.
        Page().Clear();
        Draw(LineArgs{});
        EXPECT_EQ(Lines(), Lines_t{"line 236,472 945,472 pen 10 solid 000000"}) << c.kind;
    }
}

TEST_F(LinesTest, DashAndDoubleLinesCalledDirectlyLeaveThePenChanged) {
    Canvas().pen = Pen{7, psDot, 0x123456};
    Prt_Line_Double(20, 3, 0xFF, 10, 20, 10, 0, 1, 0, 0, "", "DOUBLE", 1, 0xC0C0C0);
    EXPECT_EQ(Canvas().pen, (Pen{20, psDashDot, 0xFF}));
    Prt_DashLine(30, 3, 0xFF00, 10, 20, 10, 0, 1, 0, 0, "", "DASH", 1, 0xC0C0C0);
    EXPECT_EQ(Canvas().pen, (Pen{30, psSolid, 0xFF00}));
}

TEST_F(LinesTest, HugeCountsAndFarPositionsStayBoundedWithoutMessages) {
    // 32767 repetitions of a dashed line 5 m long would be 300 million dashes.
    LineArgs a;
    a.Kind = "DASH";
    a.DX = 5000;
    a.Count = 32767;
    Draw(a);
    EXPECT_LE(Page().Ops().size(), 100000u);
    EXPECT_GT(Page().Ops().size(), 10000u);
    Page().Clear();
    a.Kind = "H_COMB1^2000000000^2";
    a.DX = 40;
    Draw(a);
    EXPECT_LE(Page().Ops().size(), 100000u);
    // Positions whose dots leave the 32-bit range draw nothing and raise no message per point.
    Page().Clear();
    LineArgs far;
    far.X = 1e12;
    far.Count = 100;
    Draw(far);
    far.X = std::nan("");
    far.Kind = "DASH";
    Draw(far);
    EXPECT_TRUE(Page().Ops().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinesTest, WholePageOfLines) {
    // Widths 1, 5, 10 and 20, and the five pen styles in three colours (styled pens are
    // dashed by the platform only when one dot wide).
    const int widths[] = {1, 5, 10, 20};
    for (int k = 0; k < 4; ++k) Prt_Line(widths[k], 0, 0, 15, 15 + 6 * k, 80, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    const TColor colours[] = {0x0000FF, 0xFF0000, 0x008000};
    for (int st = 0; st <= 4; ++st)
        Prt_Line(1, st, colours[st % 3], 110, 15 + 5 * st, 80, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    // Repeated lines by the pitches: a fan of slanting lines and a ladder.
    Prt_Line(2, 0, 0xFF0000, 15, 50, 30, 20, 8, 5, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_Line(4, 0, 0, 110, 50, 0, 25, 10, 8, 0, "", "Solid", 1, 0xC0C0C0);
    // Comb ticks each way, solid and dotted; their base lines drawn separately.
    const char* combs[] = {"H_COMB1^10^3", "H_COMB2^10^3", "H_COMB1TENSEN^8^4"};
    for (int k = 0; k < 3; ++k) {
        Prt_Line(5, 0, 0, 15, 95 + 12 * k, 80, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        Prt_Line(5, 0, 0x0000FF, 15, 95 + 12 * k, 80, 0, 1, 0, 0, "", combs[k], 1, 0xC0C0C0);
    }
    Prt_Line(5, 0, 0, 130, 90, 0, 40, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_Line(5, 0, 0xFF0000, 130, 90, 0, 40, 1, 0, 0, "", "V_COMB1^8^4", 1, 0xC0C0C0);
    Prt_Line(5, 0, 0, 160, 90, 0, 40, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_Line(5, 0, 0xFF0000, 160, 90, 0, 40, 1, 0, 0, "", "V_COMB2^8^4", 1, 0xC0C0C0);
    // Dashed lines: horizontal, vertical, slanting, and repeated, with an invisible style left over.
    Canvas().pen.style = psClear;
    Prt_DashLine(6, 5, 0, 15, 145, 80, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_DashLine(6, 0, 0x0000FF, 15, 150, 80, 30, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_DashLine(3, 0, 0, 110, 145, 0, 40, 5, 6, 0, "", "Solid", 1, 0xC0C0C0);
    Prt_Line(10, 2, 0x008000, 150, 145, 40, 0, 4, 0, 10, "", "DASH", 1, 0xC0C0C0);
    // Double lines: horizontal, vertical and slanting.
    Prt_Line(3, 0, 0, 15, 200, 80, 0, 1, 0, 0, "", "DOUBLE", 1, 0xC0C0C0);
    Prt_Line(3, 0, 0xFF0000, 100, 195, 0, 40, 1, 0, 0, "", "DOUBLE", 1, 0xC0C0C0);
    Prt_Line(3, 0, 0xFF0000, 15, 210, 80, 25, 1, 0, 0, "", "double", 1, 0xC0C0C0);
    // Lines on the points of a table laid out but not drawn.
    Reset_TableParameter();
    TableState.V_Point = "0 20 40 60";
    TableState.H_Point = "0 10 20 30";
    TableState.Table_OriginX = 120;
    TableState.Table_OriginY = 200;
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "0", "0", false, 1);
    Prt_Line(8, 0, 0, 0, 0, 0, 0, 1, 0, 0, "1,1,4,1", "Solid", 1, 0xC0C0C0);
    Prt_Line(8, 0, 0, 0, 0, 0, 0, 1, 0, 0, "1,4,4,4", "Solid", 1, 0xC0C0C0);
    Prt_Line(8, 0, 0, 0, 0, 0, 0, 1, 0, 0, "1,1,1,4", "Solid", 1, 0xC0C0C0, 0, 0, 0, 5);
    Prt_Line(8, 0, 0, 0, 0, 0, 0, 1, 0, 0, "4,1,4,4", "Solid", 1, 0xC0C0C0, 0, 0, -5, 0);
    Prt_Line(2, 0, 0x0000FF, 0, 0, 0, 0, 1, 0, 0, "1,1,4,4", "Solid", 1, 0xC0C0C0);
    Prt_Line(2, 0, 0x0000FF, 0, 0, 0, 0, 1, 0, 0, "2,1,2,4", "DOUBLE", 1, 0xC0C0C0);
    Prt_Line(2, 0, 0x0000FF, 0, 0, 0, 0, 1, 0, 0, "1,2,4,2", "Solid", 1, 0xC0C0C0, 2, -2, 0, 0);
    Prt_Line(2, 0, 0x0000FF, 0, 0, 0, 0, 1, 0, 0, "9,9,9,9", "Solid", 1, 0xC0C0C0);  // nothing
    drawref::ExpectPageMatches(Page(), "lines_page");
}
