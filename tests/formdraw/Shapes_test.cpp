// Rectangles, circles, ellipses, triangles and fills, checked on the display list in dots.
#include "formdraw/MTFile_Lib_Shapes.h"

#include "DrawRefPage.h"
#include "FormDrawFixture.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Lines_t = std::vector<std::string>;

// A dumped polyline taken apart: its points and the pen part.
struct PolylineDump {
    std::vector<TPoint> pts;
    std::string pen;
};

PolylineDump ParsePolyline(const std::string& line) {
    PolylineDump d;
    std::istringstream in(line);
    std::string word;
    in >> word;  // "polyline"
    EXPECT_EQ(word, "polyline") << line;
    in >> word;  // "N:"
    const int n = std::stoi(word);
    for (int i = 0; i < n; ++i) {
        in >> word;
        TPoint p;
        std::sscanf(word.c_str(), "%d,%d", &p.x, &p.y);
        d.pts.push_back(p);
    }
    std::getline(in, d.pen);
    if (!d.pen.empty() && d.pen[0] == ' ') d.pen.erase(0, 1);
    return d;
}

struct RectArgs {
    int Width = 10;
    int PenStyle = 0;
    TColor Color = 0;
    double X = 10, Y = 20, W = 40, H = 30, R = 0;
    std::string Anchor;
    TColor FillColor = 0xC0C0C0;
    std::string Hatch;
    int FrameFlag = 1;
};

void Draw(const RectArgs& a) {
    Prt_Rect(a.Width, a.PenStyle, a.Color, a.X, a.Y, a.W, a.H, a.R, a.Anchor, "", "", 0, 0, a.FillColor, a.Hatch,
             static_cast<std::uint8_t>(a.FrameFlag));
}

class ShapesTest : public FormDrawFixture {};

}  // namespace

TEST_F(ShapesTest, RectangleSidesAreSolidWhateverThePenStyle) {
    struct Case {
        int dpi;
        RectArgs args;
        Lines_t want;
    };
    RectArgs dotted;
    dotted.PenStyle = 2;
    dotted.Color = 0xFF0000;
    RectArgs centred;
    centred.Anchor = "center";
    centred.X = 30;
    centred.Y = 35;
    // (10, 20) = (236, 472) dots, (50, 50) = (1181, 1181).
    const Lines_t square600 = {
        "line 236,472 1181,472 pen 10 solid 000000", "line 1181,472 1181,1181 pen 10 solid 000000",
        "line 1181,1181 236,1181 pen 10 solid 000000", "line 236,1181 236,472 pen 10 solid 000000"};
    const std::vector<Case> cases = {
        {600, {}, square600},
        {600, centred, square600},
        {600,
         dotted,
         {"line 236,472 1181,472 pen 10 solid FF0000", "line 1181,472 1181,1181 pen 10 solid FF0000",
          "line 1181,1181 236,1181 pen 10 solid FF0000", "line 236,1181 236,472 pen 10 solid FF0000"}},
        {300,
         {},
         {"line 118,236 591,236 pen 5 solid 000000", "line 591,236 591,591 pen 5 solid 000000",
          "line 591,591 118,591 pen 5 solid 000000", "line 118,591 118,236 pen 5 solid 000000"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUpAt(c.dpi);
        Draw(c.args);
        EXPECT_EQ(Lines(), c.want) << "dpi " << c.dpi << " anchor " << c.args.Anchor;
    }
}

TEST_F(ShapesTest, CornerArcsAreDrawnWithoutTheFrameInThePenInForce) {
    RectArgs a;
    a.FrameFlag = 0;
    a.R = 3;
    a.PenStyle = 1;
    a.Color = 0xFF;
    Draw(a);
    const Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Top right, bottom right, bottom left, top left; 3 mm = 70.9 dots.
    struct Arc {
        TPoint first, last;
    };
    const Arc want[4] = {
        {{1110, 472}, {1181, 543}},    // centre (47, 23): from the top down to the right edge
        {{1110, 1181}, {1181, 1110}},  // centre (47, 47): from the bottom to the right edge
        {{236, 1110}, {307, 1181}},    // centre (13, 47): from the left edge to the bottom
        {{307, 472}, {236, 543}},      // centre (13, 23): from the top to the left edge
    };
    for (int k = 0; k < 4; ++k) {
        const PolylineDump d = ParsePolyline(lines[k]);
        ASSERT_EQ(d.pts.size(), 91u) << lines[k];
        EXPECT_EQ(d.pts.front(), want[k].first) << "arc " << k;
        EXPECT_EQ(d.pts.back(), want[k].last) << "arc " << k;
        EXPECT_EQ(d.pen, "pen 10 dash 0000FF");
    }
}

TEST_F(ShapesTest, FilledRoundedRectangle) {
    RectArgs a;
    a.R = 5;
    a.Hatch = "AMI1";
    a.FillColor = 0xC0C0C0;
    a.Color = 0xFF;
    a.PenStyle = 5;
    Draw(a);
    const Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 2u + 4u + 4u + 4u) << Dump();
    // The two crossing rectangles and the four corner circles, pen and brush in the fill colour.
    EXPECT_EQ(lines[0], "rect 354,472 1063,1181 pen 10 none C0C0C0 brush C0C0C0");
    EXPECT_EQ(lines[1], "rect 236,591 1181,1063 pen 10 none C0C0C0 brush C0C0C0");
    EXPECT_EQ(lines[2], "ellipse 236,472 472,709 pen 10 none C0C0C0 brush C0C0C0");
    EXPECT_EQ(lines[3], "ellipse 945,472 1181,709 pen 10 none C0C0C0 brush C0C0C0");
    EXPECT_EQ(lines[4], "ellipse 945,945 1181,1181 pen 10 none C0C0C0 brush C0C0C0");
    EXPECT_EQ(lines[5], "ellipse 236,945 472,1181 pen 10 none C0C0C0 brush C0C0C0");
    // Then the sides and the arcs, solid in the outline colour.
    EXPECT_EQ(lines[6], "line 354,472 1063,472 pen 10 solid 0000FF");
    for (int k = 10; k < 14; ++k) EXPECT_EQ(ParsePolyline(lines[k]).pen, "pen 10 solid 0000FF");
    EXPECT_EQ(Canvas().brush.color, 0xC0C0C0u);  // the brush keeps the fill colour

    // The hatch word is exact: ami1 gives no fill; AMI2 fills like AMI1.
    for (const char* hatch : {"ami1", "AMI", "AMI2"}) {
        Page().Clear();
        a.Hatch = hatch;
        Draw(a);
        const bool filled = Page().Ops().size() == 14u;
        EXPECT_EQ(filled, std::string(hatch) == "AMI2") << hatch;
    }
    // In monochrome output the outline turns black and the fill keeps its colour.
    Page().Clear();
    DrawState.Mono_Flag = 1;
    a.Hatch = "AMI1";
    a.FillColor = 0x00FFFF;
    Draw(a);
    EXPECT_EQ(Lines()[0], "rect 354,472 1063,1181 pen 10 none 00FFFF brush 00FFFF");
    EXPECT_EQ(Lines()[6], "line 354,472 1063,472 pen 10 solid 000000");
}

TEST_F(ShapesTest, CornerRadiusIsAtMostHalfTheBox) {
    struct Case {
        double w, h, r;
        double usedR;  // mm
    };
    const std::vector<Case> cases = {
        {40, 30, 3, 3}, {40, 10, 50, 5}, {6, 30, 4, 3}, {40, 30, -2, 0}, {40, 30, std::nan(""), 0},
    };
    for (const Case& c : cases) {
        Page().Clear();
        RectArgs a;
        a.X = 0;
        a.Y = 0;
        a.W = c.w;
        a.H = c.h;
        a.R = c.r;
        Draw(a);
        const Lines_t lines = Lines();
        // The top side runs from R to W - R.
        const std::string top = "line " + std::to_string(MM2Dot_X(c.usedR)) + ",0 " +
                                std::to_string(MM2Dot_X(c.w - c.usedR)) + ",0 pen 10 solid 000000";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], top) << "r " << c.r;
        EXPECT_EQ(lines.size(), c.usedR > 0 ? 8u : 4u) << "r " << c.r;
        if (c.usedR > 0) {
            // Every arc point lies on the box.
            for (std::size_t k = 4; k < lines.size(); ++k)
                for (const TPoint& p : ParsePolyline(lines[k]).pts) {
                    EXPECT_GE(p.x, 0);
                    EXPECT_LE(p.x, MM2Dot_X(c.w));
                    EXPECT_GE(p.y, 0);
                    EXPECT_LE(p.y, MM2Dot_Y(c.h));
                }
        }
    }
}

TEST_F(ShapesTest, CirclePenStylesAndPoints) {
    struct Case {
        int penStyle;
        std::string style;
    };
    const std::vector<Case> cases = {
        {0, "solid"}, {1, "dot"},  {2, "dash"}, {3, "dashdot"}, {4, "dashdotdot"},
        {5, "none"},  {6, "none"}, {7, "none"}, {256, "solid"}, {257, "dot"},
    };
    for (const Case& c : cases) {
        Page().Clear();
        Prt_Circle(3, c.penStyle, 0xFF, 50, 60, 20);
        const Lines_t lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        const PolylineDump d = ParsePolyline(lines[0]);
        EXPECT_EQ(d.pen, "pen 3 " + c.style + " 0000FF") << c.penStyle;
        ASSERT_EQ(d.pts.size(), 361u);
        // Centre (50, 60) = (1181, 1417); radius 10 mm = 236 dots; a = 0 at the right,
        // 90 at the top (page Y downwards), 360 back at the start.
        EXPECT_EQ(d.pts[0], (TPoint{1417, 1417}));
        EXPECT_EQ(d.pts[90], (TPoint{1181, 1181}));
        EXPECT_EQ(d.pts[180], (TPoint{945, 1417}));
        EXPECT_EQ(d.pts[270], (TPoint{1181, 1654}));
        EXPECT_EQ(d.pts[360], d.pts[0]);
    }
    // Width 0 is the thinnest pen; in monochrome output a red circle is black; D = 0 puts every
    // point on the centre; the offsets move the centre.
    Page().Clear();
    DrawState.Mono_Flag = 1;
    DrawState.Offset_X = 2.54;
    Prt_Circle(0, 0, 0xFF, 50, 60, 0);
    const PolylineDump d = ParsePolyline(Lines().at(0));
    EXPECT_EQ(d.pen, "pen 0 solid 000000");
    for (const TPoint& p : d.pts) EXPECT_EQ(p, (TPoint{1241, 1417}));
}

TEST_F(ShapesTest, EllipsePenStylesAndPoints) {
    struct Case {
        int penStyle;
        std::string style;
    };
    const std::vector<Case> cases = {{0, "solid"}, {1, "dash"},  {2, "dot"},   {4, "dashdotdot"},
                                     {5, "solid"}, {6, "solid"}, {-1, "solid"}};
    for (const Case& c : cases) {
        Page().Clear();
        Prt_Ellipse(10, c.penStyle, 0x00FF00, 10, 20, 50, 40, "", "", 0, 0);
        const PolylineDump d = ParsePolyline(Lines().at(0));
        EXPECT_EQ(d.pen, "pen 10 " + c.style + " 00FF00") << c.penStyle;
        ASSERT_EQ(d.pts.size(), 361u);
        // Centre (30, 30) = (709, 709); half axes 20 and 10 mm.
        EXPECT_EQ(d.pts[0], (TPoint{1181, 709}));
        EXPECT_EQ(d.pts[90], (TPoint{709, 945}));
        EXPECT_EQ(d.pts[180], (TPoint{236, 709}));
        EXPECT_EQ(d.pts[270], (TPoint{709, 472}));
    }
}

TEST_F(ShapesTest, TriangleIsBlackAndSizedAfterTheDataFont) {
    DrawState.Data_Font = "ＭＳ ゴシック";
    Canvas().pen = Pen{2, psSolid, 0xFF};
    Prt_Triangle(10, 20, 30);
    const double h = Calc_Height("", DrawState.Data_Font, 10, "") / 2;
    ASSERT_GT(h, 0.5);
    const std::string want = "polygon 3: " + std::to_string(MM2Dot_X(20)) + "," +
                             std::to_string(MM2Dot_Y(30 + 1.5 * h)) + " " + std::to_string(MM2Dot_X(20 + 0.7 * h)) +
                             "," + std::to_string(MM2Dot_Y(30 + 1.5 * h)) + " " +
                             std::to_string(MM2Dot_X(20 + 0.35 * h)) + "," +
                             std::to_string(MM2Dot_Y(30 + 1.5 * h - 0.866 * h)) + " pen 2 solid 0000FF brush 000000";
    EXPECT_EQ(Lines(), Lines_t{want});
    EXPECT_EQ(Canvas().brush, (Brush{clBlack, bsSolid}));
}

TEST_F(ShapesTest, FillsKeepTheirColourAndLeaveAWhiteBrush) {
    DrawState.Mono_Flag = 1;
    DrawState.Offset_X = 2.54;
    DrawState.Offset_Y = 1.27;
    Canvas().brush = Brush{0x123456, bsClear};
    Prt_FillRect_in_Aria(0xFF, 10, 20, 40, 30);
    // Positions move by the offsets, the size stays.
    EXPECT_EQ(Lines(), Lines_t{"fillrect 296,502 1241,1211 brush 0000FF"});
    EXPECT_EQ(Canvas().brush, (Brush{clWhite, bsSolid}));
    // Prt_FillRect takes page corners with the offsets already added.
    Page().Clear();
    Prt_FillRect(0xFF00, 25.4, 25.4, 50.8, 50.8);
    EXPECT_EQ(Lines(), Lines_t{"fillrect 600,600 1200,1200 brush 00FF00"});
}

TEST_F(ShapesTest, FillsByTableLinesAreCheckedAgainstTheTable) {
    Reset_TableParameter();
    TableState.V_Point = "0 20 50";
    TableState.H_Point = "0 10 20";
    TableState.Table_OriginX = 30;
    TableState.Table_OriginY = 40;
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "0", "0", false, 1);
    struct Case {
        int c1, r1, c2, r2;
        Lines_t want;
    };
    const std::vector<Case> cases = {
        // From the first column line to the third, the first row line to the second.
        {1, 1, 3, 2, {"fillrect 709,945 1890,1181 brush C0C0C0"}},
        {2, 2, 3, 3, {"fillrect 1181,1181 1890,1417 brush C0C0C0"}},
        {0, 1, 3, 2, {}},
        {1, 1, 4, 2, {}},
        {1, 1, 3, 4, {}},
        {1, -5, 3, 2, {}},
        {1, 1, 13, 2, {}},  // one of the spare entries after the last line
    };
    for (const Case& c : cases) {
        Page().Clear();
        Prt_FillRect_in_Table(c.c1, c.r1, c.c2, c.r2, 0xC0C0C0);
        EXPECT_EQ(Lines(), c.want) << c.c1 << "," << c.r1 << "," << c.c2 << "," << c.r2;
    }
    // After a reset the position lists are empty: nothing may be addressed.
    Reset_TableParameter();
    Page().Clear();
    Prt_FillRect_in_Table(1, 1, 1, 1, 0xC0C0C0);
    EXPECT_TRUE(Page().Ops().empty());
}

TEST_F(ShapesTest, ZeroAndFarShapesDrawNoMessages) {
    // A zero box: degenerate sides, no corner arcs, no division.
    RectArgs a;
    a.W = 0;
    a.H = 0;
    a.R = 3;
    a.Hatch = "AMI1";
    Draw(a);
    Prt_Circle(10, 0, 0, 1e15, 10, 20);
    Prt_Ellipse(10, 0, 0, 0, 0, std::nan(""), 10, "", "", 0, 0);
    Prt_FillRect_in_Aria(0, 1e300, 0, 10, 10);
    EXPECT_TRUE(Messages().empty());
    for (const std::string& l : Lines()) EXPECT_EQ(l.rfind("polyline", 0), std::string::npos) << l;
}

TEST_F(ShapesTest, WholePageOfShapes) {
    // Fills first, as the form program draws them (pass 1), then the outlines.
    Prt_FillRect_in_Aria(0xE0E0FF, 120, 15, 70, 30);
    Prt_Rect(10, 0, 0, 15, 15, 40, 30, 0, "", "", "", 0, 0, 0, "", 1);
    Prt_Rect(10, 0, 0x0000FF, 65, 15, 40, 30, 6, "", "", "", 0, 0, 0, "", 1);
    Prt_Rect(6, 0, 0xFF0000, 155, 30, 40, 20, 4, "CENTER", "", "", 0, 0, 0xC0C0C0, "AMI1", 1);
    Prt_Rect(8, 1, 0x008000, 15, 55, 40, 30, 8, "", "", "", 0, 0, 0, "", 0);       // the corner arcs only
    Prt_Rect(4, 5, 0, 65, 55, 40, 30, 50, "", "", "", 0, 0, 0x80FFFF, "AMI2", 0);  // a filled stadium
    Prt_Rect(4, 0, 0, 120, 55, 70, 30, 15, "", "", "", 0, 0, 0xFFE0C0, "AMI1", 1);
    // Circles in the circle pen styles (1 dotted, 2 dashed, 6 nothing) and widths.
    for (int st = 0; st <= 6; ++st) Prt_Circle(1, st, 0xFF0000, 25 + 25 * st, 110, 20);
    Prt_Circle(20, 0, 0x0000FF, 40, 150, 30);
    Prt_Circle(0, 0, 0, 40, 150, 10);
    // Ellipses in their pen styles (5 and 6 solid).
    for (int st = 0; st <= 6; ++st) Prt_Ellipse(1, st, 0x008000, 70 + 18 * st, 135, 84 + 18 * st, 165, "", "", 0, 0);
    Prt_Ellipse(12, 0, 0, 15, 175, 100, 205, "", "", 0, 0);
    // Triangles after a text line of 8, 12 and 20 points.
    DrawState.Data_Font = "ＭＳ ゴシック";
    Prt_Triangle(8, 120, 180);
    Prt_Triangle(12, 135, 180);
    Prt_Triangle(20, 155, 180);
    // Fills by the lines of a table laid out and then framed.
    Reset_TableParameter();
    TableState.V_Point = "0 25 50 75 100";
    TableState.H_Point = "0 10 20 30";
    TableState.Table_OriginX = 15;
    TableState.Table_OriginY = 220;
    Prt_Table("FRAME`NORMAL", 6, "0000", 0, "0", "0", false, 1);
    Prt_FillRect_in_Table(1, 1, 5, 2, 0xC0C0C0);
    Prt_FillRect_in_Table(2, 2, 4, 4, 0xC0FFC0);
    Prt_FillRect_in_Table(1, 1, 6, 2, 0x0000FF);  // outside the table: nothing
    Prt_Table("FRAME 6 2`NORMAL", 6, "0000", 0, "0", "0", true, 1);
    drawref::ExpectPageMatches(Page(), "shapes_page");
}
