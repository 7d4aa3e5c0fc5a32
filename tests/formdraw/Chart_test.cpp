// The charts: the chart parameter file and its value checks, the scaffolding helpers, and the
// radar, bar, 3-D bar and pie charts checked on the display list in dots.
#include "formdraw/MTFile_Lib_Chart.h"

#include "DrawRefPage.h"
#include "TextFixture.h"
#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

using Strings = std::vector<std::string>;

// A section of a chart parameter file: "[Name]" and the key lines, CR LF after each.
std::string Section(const std::string& Name, const Strings& Keys) {
    std::string S = "[" + Name + "]\r\n";
    for (const std::string& K : Keys) S += K + "\r\n";
    return S;
}

// "v1,v2,...": Count values 1, 2, ...
std::string Series(int Count, const std::string& Prefix = "") {
    std::string S;
    for (int i = 1; i <= Count; ++i) S += (i > 1 ? "," : "") + Prefix + std::to_string(i);
    return S;
}

class ChartTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        char Tmpl[] = "/tmp/chart_test_XXXXXX";
        Dir_ = mkdtemp(Tmpl);
        ChartState.PlotFile = Dir_ + "/chart.ini";
        DrawState.View3D_HAngle = DrawState.View3D_VAngle = -9999;
    }
    void TearDown() override {
        DeleteFileAt(ChartState.PlotFile);
        RemoveFolder(Dir_);
        ChartState.PlotFile.clear();
        TextFixture::TearDown();
    }
    // The chart parameter file of the test: one section "C" with the given keys and then the
    // font (so that an absent font key does not add its message; the first key of a name is
    // the one read).
    void Params(const Strings& Keys) {
        Strings All = Keys;
        All.push_back("ラベルフォント名=ＭＳ 明朝");
        ASSERT_GE(WriteTextFile(ChartState.PlotFile, Section("C", All)), 0);
    }
    std::vector<const MetafileOp*> Lines(int PenWidth) {
        std::vector<const MetafileOp*> Out;
        for (const MetafileOp* Op : OpsOf(MetafileOp::Line))
            if (Op->pen.width == PenWidth) Out.push_back(Op);
        return Out;
    }
    std::vector<TColor> Brushes(MetafileOp::Kind Kind) {
        std::vector<TColor> Out;
        for (const MetafileOp* Op : OpsOf(Kind)) Out.push_back(Op->brush.color);
        return Out;
    }
    // The first character drawn as Text (texts are drawn a character at a time); its text is
    // empty when there is none.
    TextOp TextOf(const std::string& Text) {
        for (const TextOp& T : Texts())
            if (T.text == Text) return T;
        return {};
    }
    static void DeleteFileAt(const std::string& P) { platform::DeleteFileAt(P); }
    static void RemoveFolder(const std::string& P) { platform::RemoveFolder(P); }
    std::string Dir_;
};

// The five charts called on one box and section.
struct TChart {
    const char* Name;
    std::function<void(double, double, double, double, const char*)> Draw;
};
const std::vector<TChart> kCharts = {
    {"Prt_Chart_Radar",
     [](double X, double Y, double W, double H, const char* S) { Prt_Chart_Radar(X, Y, W, H, 4, S); }},
    {"Prt_Chart_BarV", Prt_Chart_BarV},
    {"Prt_Chart_BarH", Prt_Chart_BarH},
    {"Prt_Chart_Ver3D", Prt_Chart_Ver3D},
    {"Prt_Chart_Pie", Prt_Chart_Pie},
};
// Keys with which every chart draws.
const Strings kDrawable = {"Ｙラベル=A,B", "Ｘ分割数=2", "Ｙ分割数=2", "水平角度=30", "垂直角度=30", "最大値=10"};

}  // namespace

// ---------------------------------------------------------------- the file and the checks

TEST_F(ChartTest, SectionsAndKeysAreFoundAsTheIniReaderFindsThem) {
    ASSERT_GE(WriteTextFile(ChartState.PlotFile,
                            "; comment\r\n[Radar1]\r\n  データ= 1,2,3 \r\nLabelSize=12\r\nＸラベル=x\r\n"
                            "Ｙラベル = y\r\nラベル=\"a,b\"\r\n色=\"赤\",\"青\"\r\n[radar1]\r\nデータ=9\r\n"
                            "[ Pie ]\nデータ=5\n色=赤\n[Empty]\r\n"),
              0);
    struct Case {
        const char *Section, *Key, *Want;
    };
    const Case Cases[] = {
        {"Radar1", "データ", "1,2,3"}, {"RADAR1", "データ", "1,2,3"},  // the first section of a name
        {"radar1", "labelsize", "12"}, {"Radar1", "Ｘラベル", "x"},   {"Radar1", "ｘラベル", ""},
        {"Radar1", "Ｙラベル", ""},    {"Radar1", "Ｙラベル ", "y"},   // a blank before "=" is the key's
        {"Radar1", "ラベル", "a,b"},   {"Radar1", "色", "赤\",\"青"},  // one pair of quotes round it all
        {"Pie", "データ", "5"},        {"pie", "色", "赤"},           {"Empty", "データ", ""},
        {"None", "データ", ""},        {"Pie", "ラベル", ""},
    };
    for (const Case& C : Cases) {
        TChartKeys K;
        ASSERT_TRUE(K.Open(C.Section));
        EXPECT_EQ(K.List(C.Key), C.Want) << C.Section << " " << C.Key;
    }
    ChartState.PlotFile = Dir_ + "/none.ini";
    TChartKeys Missing;
    EXPECT_FALSE(Missing.Open("Pie"));
    EXPECT_EQ(Missing.List("データ"), "");
    ChartState.PlotFile = Dir_ + "/chart.ini";
}

TEST_F(ChartTest, CheckAssignTakesTheValueOrTheDefaultWithTheTypesMessages) {
    struct Case {
        const char* Value;
        const char* Type;
        VariantText Default;
        int Mono;
        const char* Want;
        Strings Messages;
    };
    const std::vector<Case> Cases = {
        {"1.5", "Real", 0, 0, "1.5", {}},
        {"abc", "Real", 30, 0, "30", {}},
        {"", "Real", 0, 0, "0", {}},
        {"12", "Byte", 2, 0, "12", {}},
        {"300", "Byte", 2, 0, "300", {}},
        {"-3", "Byte", 2, 0, "2", {"Error [ -3 ] is Minus   in Check_Assign"}},
        {"1.5", "byte", 2, 0, "2", {}},  // the type word in any case
        {"255", "TColor", 0, 0, "255", {}},
        {"赤", "TColor", 0, 0, "255", {}},
        {"赤", "TColor", 0, 1, "5000268", {}},  // 0x4C4C4C
        {"なし", "TColor", 0, 0, "0", {}},
        {"", "String", "dflt", 0, "dflt", {}},
        {"abc", "Strings", "dflt", 0, "abc", {}},  // a type word that begins with one
        {"ＭＳ 明朝", "Font", "x", 0, "ＭＳ 明朝", {}},
        {"NoSuchFace", "Font", "ＭＳ 明朝", 0, "ＭＳ 明朝", {"Error [ NoSuchFace ] is Bad FontName in Check_Assign"}},
        {"", "Font", "ＭＳ 明朝", 0, "ＭＳ 明朝", {"Error [  ] is Bad FontName in Check_Assign"}},
        {"5", "XByte", 2, 0, "ERROR [ XByte ] in Check_Assign", {"ERROR [ XByte ] in Check_Assign"}},
    };
    for (const Case& C : Cases) {
        sink_->Clear();
        Page().Clear();
        ++preview_->PageSerial;  // each case on a page of its own: its messages are shown anew
        DrawState.Mono_Flag = static_cast<std::uint8_t>(C.Mono);
        EXPECT_EQ(Check_Assign(C.Value, C.Type, C.Default), C.Want) << C.Value << " " << C.Type;
        EXPECT_EQ(Messages(), C.Messages) << C.Value << " " << C.Type;
    }
}

TEST(ChartHelpersTest, PosNoCaseFoldsLettersOfBothWidths) {
    EXPECT_EQ(MTFileGr_Lib::Pos_NoCase("byte", "BYTE"), 1);
    EXPECT_EQ(MTFileGr_Lib::Pos_NoCase("Right", "TopRight"), 4);
    EXPECT_EQ(MTFileGr_Lib::Pos_NoCase("ｂｙｔｅ", "ＢＹＴＥ"), 1);
    EXPECT_EQ(MTFileGr_Lib::Pos_NoCase("Left", "Center"), 0);
    EXPECT_EQ(MTFileGr_Lib::Pos_NoCase("", "Real"), 0);
}

TEST(ChartHelpersTest, LabelAnchorByAngle) {
    const std::pair<double, const char*> Cases[] = {
        {120, "Right Bottom 100 4"}, {270, "Center Top 50 0"},    {0, "Left Bottom 0 4"},   {45, "Left Bottom 0 4"},
        {90, "Center Bottom 50 4"},  {180, "Right Middle 100 2"}, {200, "Right Top 100 0"}, {300, "Left Top 0 0"},
        {360, "Left Middle 0 2"},    {400, "Left Bottom 0 4"},
    };
    for (const auto& C : Cases) EXPECT_EQ(Get_LabelAnchor(C.first, 100, 4), C.second) << C.first;
}

TEST(ChartHelpersTest, ExtentGrowsByRectanglesOfEitherDirection) {
    Reset_ChartExtent();
    EXPECT_EQ(ChartState.Chart_MinX, 10000);
    EXPECT_EQ(ChartState.Chart_MaxY, -10000);
    Update_ChartExtent(10, 20, -4, 5);
    Update_ChartExtent(12, 30, 1, -15);
    EXPECT_EQ(ChartState.Chart_MinX, 6);
    EXPECT_EQ(ChartState.Chart_MaxX, 13);
    EXPECT_EQ(ChartState.Chart_MinY, 15);
    EXPECT_EQ(ChartState.Chart_MaxY, 30);
}

TEST_F(ChartTest, AxisStepIsTheFirstOfTheListWhoseLabelsFit) {
    // 10-point Mincho: "あ" is 83 dots (3.514 mm) high, a Y label 5.27 mm.
    ASSERT_EQ(MM2Dot_Y(Calc_Height("あ", kMincho, 10, "")), 83);
    struct Case {
        double Max, Length;
        const char* Want;
    };
    const Case Cases[] = {
        {100, 80, "100 10"},  // 5 needs 20 labels (105 mm), 10 needs 10 (53 mm)
        {100, 120, "100 5"}, {100, 600, "100 1"}, {2, 50, "2 0.5"},
        {2, 200, "2 0.1"},   {100, 10, "100 1"},  // none fits: 1
        {0, 10, "0 0.1"},
    };
    for (const Case& C : Cases) EXPECT_EQ(Calc_AxisStep("Y", 0, kMincho, C.Max, C.Length, 10), C.Want) << C.Max;
    // X labels are the width of the maximum and Decimals + 1 blanks: "100 " is 7.1 mm.
    EXPECT_EQ(Calc_AxisStep("X", 0, kMincho, 100, 80, 10), "100 10");
    EXPECT_EQ(Calc_AxisStep("X", 0, kMincho, 100, 150, 10), "100 5");
    EXPECT_EQ(Calc_AxisStep("X", 0, kMincho, 100, 60, 10), "100 1");
}

TEST(ChartHelpersTest, NormalizeDecadeScalesIntoTenToAHundredAndEndsForEveryValue) {
    const std::pair<double, const char*> Cases[] = {
        {0.035, "35 1000"}, {1234, "12.34 0.01"}, {50, "50 1"},   {-0.5, "-50 100"},
        {0, "0 1"},         {INFINITY, "INF 1"},  {NAN, "NAN 1"},
    };
    for (const auto& C : Cases) EXPECT_EQ(Normalize_Decade(C.first), C.second) << C.first;
}

TEST(ChartHelpersTest, AxisStep3DTakesTheFirstStepThatLeavesRoomForItsLabels) {
    struct Case {
        double Max, Length, Label;
        const char* Want;
    };
    const Case Cases[] = {
        // 60 of the decade, 8 labels fit: 5 is the first step with 60 / 5 = 12 lines > 8.
        {6, 60, 7, "0.5 11 5"},
        {100, 80, 10, "5 19 4"},
        {7.5, 60, 10, "0.5 14 4"},
        // no room at all: the smallest step
        {6, 60, 0, "0.1 59 1"},
        // a maximum of 0 answers without scaling
        {0, 60, 7, "1 -1 INF"},
    };
    for (const Case& C : Cases) EXPECT_EQ(Calc_AxisStep3D(C.Max, C.Length, C.Label), C.Want) << C.Max;
}

// ---------------------------------------------------------------- radar

TEST_F(ChartTest, RadarDrawsRingsSpokesLabelsAndTheDataPolygon) {
    Params({"データ=80,60,100", "ラベル=A,B,C", "外枠線太さ=7", "補助線色=255", "ラベルフォントサイズ=10"});
    Prt_Chart_Radar(20, 30, 100, 80, 5, "C");
    EXPECT_TRUE(Messages().empty());
    const auto Outer = Lines(7);
    const auto Poly = Lines(10);
    const auto Markers = Lines(5);
    ASSERT_EQ(Outer.size(), 3u);
    ASSERT_EQ(Poly.size(), 3u);
    EXPECT_EQ(Markers.size(), 12u);
    for (const MetafileOp* Op : Poly) EXPECT_EQ(Op->pen.color, 0x0000FFu);
    for (const MetafileOp* Op : Markers) EXPECT_EQ(Op->pen.color, 0x0000FFu);
    // Corner 1 points straight up, the next ones follow counter-clockwise.
    const TPoint C1 = Outer[0]->points[0], C2 = Outer[1]->points[0], C3 = Outer[2]->points[0];
    EXPECT_LT(C1.y, C2.y);
    EXPECT_LT(C2.x, C1.x);
    EXPECT_GT(C3.x, C1.x);
    EXPECT_NEAR(C2.y, C3.y, 1);
    // The value 100 touches the outer ring.
    EXPECT_NEAR(Poly[2]->points[0].x, C3.x, 1);
    EXPECT_NEAR(Poly[2]->points[0].y, C3.y, 1);
    // Labels: A centred above corner 1, B right-aligned at corner 2, C left-aligned at 3.
    const TextOp A = TextOf("A"), B = TextOf("B"), C = TextOf("C");
    ASSERT_TRUE(!A.text.empty() && !B.text.empty() && !C.text.empty());
    const int W = Dots(Calc_Width("A", kMincho, 10, ""));
    const int Hh = Dots(Calc_Height("A", kMincho, 10, ""));
    EXPECT_NEAR(A.x + W / 2.0, C1.x, 2);
    EXPECT_NEAR(A.y + Hh, C1.y, 2);
    EXPECT_NEAR(B.x + W, C2.x, 2);
    EXPECT_NEAR(B.y, C2.y, 2);
    EXPECT_NEAR(C.x, C3.x, 2);
    EXPECT_NEAR(C.y, C3.y, 2);
    // The four inner rings are dashed: short pieces in the outline colour.
    EXPECT_GT(Lines(2).size(), 30u);
}

TEST_F(ChartTest, RadarRefusesTooFewValuesAndTooManyLabels) {
    Params({"データ=1,2"});
    Prt_Chart_Radar(20, 30, 100, 80, 5, "C");
    Params({"データ=1,2,3", "ラベル=a,b,c,d"});
    Prt_Chart_Radar(20, 30, 100, 80, 5, "C");
    EXPECT_EQ(Messages(), (Strings{"レーダーチャートは\r\n\r\n少なくとも３点以上のデータが必要です。\r\n\r\n"
                                   "現在のデータ数は 2ヶ です。",
                                   "  ラベルの個数が データの個数より多い [ Prt_Chart_Radar ]"}));
    EXPECT_TRUE(Page().Ops().empty());
}

TEST_F(ChartTest, RadarWithoutRingsOrRoomDrawsTheOuterRingAtTheCentre) {
    Params({"データ=50,50,50,50", "外枠線太さ=7"});
    Prt_Chart_Radar(20, 30, 100, 80, 0, "C");
    EXPECT_EQ(Lines(7).size(), 4u);
    Page().Clear();
    // A box of 1 mm: radius 0, everything at the centre of the box.
    Prt_Chart_Radar(20, 30, 1, 1, 3, "C");
    ASSERT_EQ(Lines(7).size(), 4u);
    for (const MetafileOp* Op : Lines(7)) {
        EXPECT_NEAR(Op->points[0].x, Dots(20.5), 2);
        EXPECT_NEAR(Op->points[0].y, Dots(30.5), 2);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartTest, TypedKeysFallBackToTheirDefaultsAndBarColoursTurnGreyInMonochrome) {
    Params({"データ=50,50,50", "外枠線太さ=-3", "ラベルフォントサイズ=abc"});
    Prt_Chart_Radar(20, 30, 100, 80, 1, "C");
    EXPECT_EQ(Messages(), Strings{"Error [ -3 ] is Minus   in Check_Assign"});
    // The outer ring in the default width 2: three long lines among the dashes of the spokes.
    int Long = 0;
    for (const MetafileOp* Op : Lines(2))
        if (std::abs(Op->points[1].x - Op->points[0].x) + std::abs(Op->points[1].y - Op->points[0].y) > 100) ++Long;
    EXPECT_EQ(Long, 3);
    struct Case {
        const char* Key;
        int Mono;
        TColor Want;
    };
    const Case Cases[] = {
        {"棒グラフ色=赤", 0, 0x0000FF},  {"棒グラフ色=255", 0, 0x0000FF}, {"棒グラフ色=赤", 1, 0x4C4C4C},
        {"棒グラフ色=255", 1, 0x4C4C4C}, {"棒グラフ色=1234", 1, 1234},
    };
    for (const Case& C : Cases) {
        Page().Clear();
        DrawState.Mono_Flag = static_cast<std::uint8_t>(C.Mono);
        Params({"データ=1,2", "値表示=0", C.Key});
        Prt_Chart_BarV(20, 20, 100, 70, "C");
        EXPECT_EQ(Brushes(MetafileOp::FillRect), (std::vector<TColor>{C.Want, C.Want})) << C.Key << " " << C.Mono;
    }
}

// ---------------------------------------------------------------- bars

TEST_F(ChartTest, BarVScalesToTheDataMaximumWithStepsThatFit) {
    Params({"データ=30,70,45", "棒グラフ色=赤"});
    Prt_Chart_BarV(20, 20, 100, 70, "C");
    EXPECT_TRUE(Messages().empty());
    // Values over the bars, then the scale below the top (step 10 for a plot 66.7 mm high)
    // and the top label.
    EXPECT_EQ(Joined(),
              "307045"
              "0102030405060"
              "70");
    std::vector<const MetafileOp*> Bars;
    for (const MetafileOp* Op : OpsOf(MetafileOp::FillRect))
        if (Op->brush.color == 0x0000FF) Bars.push_back(Op);
    ASSERT_EQ(Bars.size(), 3u);
    const double Base = 20 + 70 - 1.5;
    const double PlotH = 70 - 1.5 - Calc_Width("あ", kMincho, 10, "") / 2;
    EXPECT_EQ(Bars[1]->points[0].y, Dots(Base - PlotH));  // the maximum reaches the top
    EXPECT_EQ(Bars[0]->points[0].y, Dots(Base - PlotH * 30 / 70));
    EXPECT_EQ(Bars[0]->points[1].y, Dots(Base));
}

TEST_F(ChartTest, BarVWithHalfStepsWritesOneDecimal) {
    Params({"データ=1,2", "値表示=0"});
    Prt_Chart_BarV(20, 20, 100, 50, "C");
    EXPECT_EQ(Joined(),
              "0.00.51.01.5"
              "2.0");
}

TEST_F(ChartTest, BarVLabelLinesStandSideBySideFromTheRight) {
    Params({"データ=10", "Ｘラベル=春夏\\r秋冬", "値表示=0"});
    Prt_Chart_BarV(20, 20, 100, 70, "C");
    const TextOp First = TextOf("春"), Second = TextOf("秋");
    ASSERT_TRUE(!First.text.empty() && !Second.text.empty());
    const MetafileOp* Bar = OpsOf(MetafileOp::FillRect).at(0);
    const double Centre = (Bar->points[0].x + Bar->points[1].x) / 2.0;
    const int cw = Dots(Calc_Width("あ", kMincho, 10, "") + 0.001);
    EXPECT_NEAR(First.x, Centre, 2);
    EXPECT_NEAR(First.x - Second.x, cw, 1);
    EXPECT_GT(TextOf("夏").y, First.y);  // written downwards
    Params({"データ=10", "Ｘラベル=a,b"});
    Prt_Chart_BarV(20, 20, 100, 70, "C");
    EXPECT_EQ(Messages(), Strings{"  Ｘラベルの個数が データの個数より多い [ Prt_Chart_BarV ]"});
}

TEST_F(ChartTest, BarHRowsFromTheBottomOnAScaleToTheMaximum) {
    // At 36 points "あ" is 12.7 mm high: rows of 20 mm above a label row of 14.2 mm; "A" is
    // 6.35 mm wide, so the plot starts 8.35 mm right of the box and is 40 mm wide.
    Params({"データ=10,20,30", "Ｙラベル=A,B,C", "最大値=40", "値表示=0", "ラベルフォントサイズ=36", "棒グラフ色=255"});
    Prt_Chart_BarH(10, 20, 48.35, 74.2, "C");
    std::vector<TRect> Bars;
    for (const MetafileOp* Op : OpsOf(MetafileOp::FillRect))
        if (Op->brush.color == 0x0000FF)
            Bars.push_back({Op->points[0].x, Op->points[0].y, Op->points[1].x, Op->points[1].y});
    const std::vector<TRect> Want = {
        {Dots(18.35), Dots(63), Dots(28.35), Dots(77)},
        {Dots(18.35), Dots(43), Dots(38.35), Dots(57)},
        {Dots(18.35), Dots(23), Dots(48.35), Dots(37)},
    };
    EXPECT_EQ(Bars, Want);
    // 最大値 40: ticks every 5 below the maximum.
    const auto Ticks = Lines(4);
    ASSERT_EQ(Ticks.size(), 8u);
    for (size_t k = 0; k < Ticks.size(); ++k) {
        EXPECT_EQ(Ticks[k]->points[0].x, Dots(18.35 + 5.0 * static_cast<double>(k)));
        EXPECT_EQ(Ticks[k]->points[0].y, Dots(80));
    }
}

TEST_F(ChartTest, BarHWithOneRowHasACentreGuide) {
    Params({"データ=10", "Ｙラベル=A", "最大値=40", "ラベルフォントサイズ=36"});
    Prt_Chart_BarH(10, 20, 48.35, 34.2, "C");
    // The row is 20 mm high: its centre guide at 30 mm.
    int AtCentre = 0;
    for (const MetafileOp* Op : Lines(2))
        if (Op->points[0].y == Dots(30) && Op->points[1].y == Dots(30)) ++AtCentre;
    EXPECT_GT(AtCentre, 10);
    const TextOp A = TextOf("A");
    ASSERT_FALSE(A.text.empty());
    EXPECT_NEAR(A.y + Dots(12.7) / 2.0, Dots(30), 2);  // the label centred on the whole row
}

// ---------------------------------------------------------------- 3-D bars

TEST_F(ChartTest, Bar3DColoursEachColumnAndScalesTheBarsToTheMaximum) {
    Params({"データ=1,2,3,4,5,6", "Ｘ分割数=3", "Ｙ分割数=2", "最大値=6", "水平角度=30", "垂直角度=30", "値表示=0"});
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    EXPECT_TRUE(Messages().empty());
    const std::vector<TColor> Green = {0x006400, 0x009600, 0x00FF00}, Red = {0x404096, 0x4040C8, 0x4040FF},
                              Yellow = {0x009696, 0x00C8C8, 0x00FFFF};
    std::vector<TColor> Want;
    for (const auto* Set : {&Green, &Green, &Red, &Red, &Yellow, &Yellow})
        Want.insert(Want.end(), Set->begin(), Set->end());
    EXPECT_EQ(Brushes(MetafileOp::Polygon), Want);
    // The dark side of each bar is as high as its value.
    const auto Faces = OpsOf(MetafileOp::Polygon);
    const auto Height = [&](int Bar) {
        const MetafileOp* Dark = Faces[static_cast<size_t>(3 * Bar)];
        return Dark->points[1].y - Dark->points[2].y;
    };
    EXPECT_NEAR(Height(5), 2.0 * Height(2), 2);
    EXPECT_NEAR(Height(5), 6.0 * Height(0), 6);

    Page().Clear();
    DrawState.Mono_Flag = 1;
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    for (TColor C : Brushes(MetafileOp::Polygon)) EXPECT_TRUE(C == 0x646464 || C == 0x969696 || C == 0xC8C8C8) << C;
}

// A scale label stands as high above the label "0" as a bar of its value stands on the floor,
// whatever the vertical angle: both are lifted once by cos v.
TEST_F(ChartTest, Bar3DScaleLabelsStandAtTheHeightOfBarsOfTheirValue) {
    for (const char* Angle : {"30", "60"}) {
        SCOPED_TRACE(Angle);
        Page().Clear();
        Params({"データ=1,2,3,4,5,6", "Ｘ分割数=3", "Ｙ分割数=2", "最大値=6", "水平角度=30",
                std::string("垂直角度=") + Angle, "値表示=0"});
        Prt_Chart_Ver3D(60, 100, 120, 100, "C");
        ASSERT_TRUE(Messages().empty());
        const auto Faces = OpsOf(MetafileOp::Polygon);
        ASSERT_EQ(Faces.size(), 18u);
        // The dark side of the bar of value d (the d-th bar).
        const auto BarHeight = [&](int d) {
            const MetafileOp* Dark = Faces[static_cast<size_t>(3 * (d - 1))];
            return Dark->points[1].y - Dark->points[2].y;
        };
        const TextOp Zero = TextOf("0");
        ASSERT_FALSE(Zero.text.empty());
        int Checked = 0;
        for (int d = 1; d < 6; ++d) {  // the top label "6" stands on another edge
            const TextOp L = TextOf(std::to_string(d));
            if (L.text.empty()) continue;
            EXPECT_NEAR(Zero.y - L.y, BarHeight(d), 3) << "label " << d;
            ++Checked;
        }
        EXPECT_GE(Checked, 2);
    }
}

TEST_F(ChartTest, Bar3DPreviewAnglesOverrideTheFilesUntilMinus9999) {
    Params({"データ=1,2,3,4", "最大値=4", "水平角度=30", "垂直角度=30", "Ｘ分割数=2", "Ｙ分割数=2"});
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    const std::string FileAngles = Dump();
    ASSERT_FALSE(FileAngles.empty());
    Page().Clear();
    DrawState.View3D_HAngle = 45, DrawState.View3D_VAngle = 20;
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    EXPECT_EQ(DrawState.Chart3D_HAngle, 45);
    EXPECT_EQ(DrawState.Chart3D_VAngle, 20);
    EXPECT_NE(Dump(), FileAngles);
    Page().Clear();
    DrawState.View3D_VAngle = -9999;
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    EXPECT_EQ(DrawState.Chart3D_HAngle, 30);
    EXPECT_EQ(Dump(), FileAngles);
}

TEST_F(ChartTest, Bar3DRefusesKeysItCannotUse) {
    struct Case {
        Strings Keys;
        Strings Want;
    };
    const Strings Base = {"データ=1,2,3,4", "水平角度=30", "Ｘ分割数=2", "Ｙ分割数=2", "最大値=4"};
    const auto With = [&](const Strings& More) {
        Strings K = Base;
        K.insert(K.end(), More.begin(), More.end());
        return K;
    };
    const std::vector<Case> Cases = {
        {With({"垂直角度=abc"}), {"垂直角度=abc は誤りです。[ Prt_Chart_Ver3D ]"}},
        {{"データ=1"},
         {"水平角度= は誤りです。[ Prt_Chart_Ver3D ]", "垂直角度= は誤りです。[ Prt_Chart_Ver3D ]",
          "Ｘ分割数= は誤りです。[ Prt_Chart_Ver3D ]", "Ｙ分割数= は誤りです。[ Prt_Chart_Ver3D ]"}},
        {{"データ=1", "水平角度=0", "垂直角度=0", "Ｘ分割数=0", "Ｙ分割数=51", "最大値=0"},
         {"Ｘ分割数=0 は誤りです。[ Prt_Chart_Ver3D ]", "Ｙ分割数=51 は誤りです。[ Prt_Chart_Ver3D ]",
          "最大値=0 は誤りです。[ Prt_Chart_Ver3D ]"}},
        {With({"垂直角度=30", "Ｘラベル=a,b,c"}), {"  Ｘラベルの個数が Ｘ分割数より多い [ Prt_Chart_Ver3D ]"}},
        {With({"垂直角度=30", "Ｙラベル=a,b,c"}), {"  Ｙラベルの個数が Ｙ分割数より多い [ Prt_Chart_Ver3D ]"}},
        {With({"垂直角度=30", "データ=1,x"}), {}},  // the first データ is the one read: it draws
    };
    for (const Case& C : Cases) {
        sink_->Clear();
        Page().Clear();
        ++preview_->PageSerial;
        Params(C.Keys);
        Prt_Chart_Ver3D(60, 100, 120, 100, "C");
        EXPECT_EQ(Messages(), C.Want) << C.Keys[0];
        EXPECT_EQ(Page().Ops().empty(), !C.Want.empty()) << C.Keys[0];
    }
}

TEST_F(ChartTest, Bar3DLeavesOutHalfStepLabelsAndEmptyCells) {
    Params({"データ=7.5,,3", "最大値=7.5", "水平角度=30", "垂直角度=30", "Ｘ分割数=2", "Ｙ分割数=2", "値表示=0"});
    Prt_Chart_Ver3D(60, 100, 120, 100, "C");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(OpsOf(MetafileOp::Polygon).size(), 6u);  // two bars: the empty cells stand bare
    // Only the top label has a fraction: the scale's 2.5, 5 ... lines stand without "2.5".
    const std::string All = Joined();
    EXPECT_EQ(std::count(All.begin(), All.end(), '.'), 1) << All;
    EXPECT_NE(All.find("7.5"), std::string::npos);
}

// ---------------------------------------------------------------- pie

TEST_F(ChartTest, PieSlicesRunCounterClockwiseFromThreeOClock) {
    Params({"データ=1,1,2", "色=赤,青,黄", "ラベル=春,夏,秋", "外枠線色=255"});
    Prt_Chart_Pie(20, 20, 100, 80, "C");
    EXPECT_TRUE(Messages().empty());
    const auto Pies = OpsOf(MetafileOp::Pie);
    ASSERT_EQ(Pies.size(), 3u);
    EXPECT_EQ(Brushes(MetafileOp::Pie), (std::vector<TColor>{0x0000FF, 0xFF0000, 0x00FFFF}));
    const TPoint TL = Pies[0]->points[0], BR = Pies[0]->points[1];
    const int r = (BR.x - TL.x) / 2;
    const TPoint East{TL.x + 2 * r, TL.y + r}, North{TL.x + r, TL.y}, West{TL.x, TL.y + r};
    EXPECT_EQ(Pies[0]->points[2], East);
    EXPECT_EQ(Pies[0]->points[3], North);
    EXPECT_EQ(Pies[1]->points[2], North);
    EXPECT_EQ(Pies[1]->points[3], West);
    EXPECT_EQ(Pies[2]->points[2], West);
    EXPECT_EQ(Pies[2]->points[3], East);
    // The third label (mid-angle 270) is centred under the pie.
    const TextOp Autumn = TextOf("秋");
    ASSERT_FALSE(Autumn.text.empty());
    EXPECT_NEAR(Autumn.x + Dots(Calc_Width("秋", kMincho, 10, "")) / 2.0, TL.x + r, 2);
    EXPECT_GT(Autumn.y, BR.y);
    // Three leader lines, three frames of four sides in the frame colour.
    EXPECT_EQ(Lines(2).size(), 3u);
    const auto Frames = Lines(4);
    EXPECT_EQ(Frames.size(), 12u);
    for (const MetafileOp* Op : Frames) EXPECT_EQ(Op->pen.color, 0x0000FFu);
}

// A value of 0 has no slice; a tiny value keeps a thin one and a single value the whole disc.
// The pie primitive takes two equal rays for a whole disc, so each slice is checked as it is
// recorded (the counter-clockwise span its rays stand for) and as it shows on the page.
TEST_F(ChartTest, PieSlicesOfZeroDrawNothingAndThinOrWholeSlicesKeepTheirSpan) {
    const TColor Red = 0x0000FF, Blue = 0xFF0000, Yellow = 0x00FFFF;
    struct Case {
        const char *Data, *Colors;
        std::vector<TColor> Slices;  // the slices recorded, by brush
        std::vector<double> Spans;   // their spans in degrees, as the rays read
        // Points inside the disc (angle in degrees, at half the radius) and the colour there.
        std::vector<std::pair<double, TColor>> Shown;
    };
    const Case Cases[] = {
        {"データ=1,0,2", "色=赤,青,黄", {Red, Yellow}, {120, 240}, {{60, Red}, {240, Yellow}}},
        {"データ=1,2,0", "色=赤,青,黄", {Red, Blue}, {120, 240}, {{60, Red}, {240, Blue}}},
        {"データ=0,1", "色=赤,青", {Blue}, {360}, {{90, Blue}, {270, Blue}}},
        {"データ=5", "色=赤", {Red}, {360}, {{90, Red}, {270, Red}}},
        {"データ=1,0.00001", "色=赤,青", {Red, Blue}, {360, 0.0036}, {{90, Red}, {180, Red}, {270, Red}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Data);
        Page().Clear();
        Params({C.Data, C.Colors});
        Prt_Chart_Pie(20, 20, 100, 80, "C");
        ASSERT_TRUE(Messages().empty());
        const auto Pies = OpsOf(MetafileOp::Pie);
        EXPECT_EQ(Brushes(MetafileOp::Pie), C.Slices);
        ASSERT_FALSE(Pies.empty());
        const TPoint TL = Pies[0]->points[0], BR = Pies[0]->points[1];
        const double cx = (TL.x + BR.x) / 2.0, cy = (TL.y + BR.y) / 2.0, r = (BR.x - TL.x) / 2.0;
        for (size_t i = 0; i < std::min(Pies.size(), C.Spans.size()); ++i) {
            const auto Angle = [&](const TPoint& P) { return std::atan2(cy - P.y, P.x - cx) * 180 / M_PI; };
            double Span = Angle(Pies[i]->points[3]) - Angle(Pies[i]->points[2]);
            while (Span <= 0) Span += 360;  // equal rays: the whole disc
            EXPECT_NEAR(Span, C.Spans[i], C.Spans[i] < 1 ? 0.001 : 0.5) << "slice " << i;
        }
        const QImage Shown = Page().Render(drawref::kWidthPx, drawref::kHeightPx);
        const double px = static_cast<double>(drawref::kWidthPx) / Page().WidthDots();
        for (const auto& [A, Want] : C.Shown) {
            const double a = A * M_PI / 180;
            const QRgb Got = Shown.pixel(static_cast<int>((cx + r / 2 * std::cos(a)) * px),
                                         static_cast<int>((cy - r / 2 * std::sin(a)) * px));
            EXPECT_EQ(Got & 0xFFFFFF, qRgb(Want & 0xFF, (Want >> 8) & 0xFF, Want >> 16) & 0xFFFFFF) << "at " << A;
        }
    }
}

TEST_F(ChartTest, PieColoursInMonochromeAndMissingColours) {
    Params({"データ=1,1,2", "色=赤,青,黄", "ラベル=春,夏,秋", "外枠線色=255", "ラベルフォント色=255"});
    DrawState.Mono_Flag = 1;
    Prt_Chart_Pie(20, 20, 100, 80, "C");
    EXPECT_EQ(Brushes(MetafileOp::Pie), (std::vector<TColor>{0x4C4C4C, 0x1C1C1C, 0xE2E2E2}));
    for (const TextOp& T : Texts()) EXPECT_EQ(T.colour, 0u);
    for (const MetafileOp* Op : Lines(4)) EXPECT_EQ(Op->pen.color, 0u);
    Page().Clear();
    DrawState.Mono_Flag = 0;
    Params({"データ=1,1,2", "色=赤"});
    Prt_Chart_Pie(20, 20, 100, 80, "C");
    EXPECT_EQ(Brushes(MetafileOp::Pie), (std::vector<TColor>{0x0000FF, 0, 0}));
    // No labels: no leader lines and no frames.
    EXPECT_TRUE(OpsOf(MetafileOp::Line).empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ChartTest, PieRefusesBadListsAndValuesWithoutASum) {
    const std::vector<std::pair<Strings, Strings>> Cases = {
        {{"データ=1,2", "ラベル=a,b,c"}, {"  ラベルの個数が データの個数より多い [ Prt_Chart_Pie ]"}},
        {{"データ=1,2", "色=赤,青,黄"}, {"  色の個数が データの個数より多い [ Prt_Chart_Pie ]"}},
        {{"データ=1,2", "色=赤,-5"}, {"赤,-5 <==  色の指定が間違っている [ Prt_Chart_Pie ]"}},
        {{"データ=0,0"}, {}},
        {{"データ=1,-1"}, {}},
    };
    for (const auto& C : Cases) {
        sink_->Clear();
        Params(C.first);
        Prt_Chart_Pie(20, 20, 100, 80, "C");
        EXPECT_EQ(Messages(), C.second) << C.first[0];
        EXPECT_TRUE(Page().Ops().empty()) << C.first[0];
    }
}

// ---------------------------------------------------------------- every chart

TEST_F(ChartTest, EveryChartReportsMissingAndBadDataOncePerPage) {
    for (const TChart& C : kCharts) {
        const std::string Name = C.Name;
        struct Case {
            Strings Keys;
            std::string Want;
        };
        const std::vector<Case> Cases = {
            {{"データ="}, "Data is null [ " + Name + " ]"},
            {{"データ=10,abc,30"}, "10,abc,30  <== Bad Data [ " + Name + " ]"},
            {{"データ=1,2,3,4", "ラベルフォント名=NoSuchFace"}, "Error [ NoSuchFace ] is Bad FontName in Check_Assign"},
        };
        for (const Case& K : Cases) {
            sink_->Clear();
            Page().Clear();
            ++preview_->PageSerial;
            Strings Keys = kDrawable;
            Keys.insert(Keys.end(), K.Keys.begin(), K.Keys.end());
            Keys.insert(Keys.begin(), K.Keys.begin(), K.Keys.end());  // the first of a name is read
            Params(Keys);
            C.Draw(20, 20, 100, 80, "C");
            C.Draw(20, 20, 100, 80, "C");
            EXPECT_EQ(Messages(), Strings{K.Want}) << Name;
        }
    }
    // The 3-D chart accepts empty cells but not words.
    sink_->Clear();
    ++preview_->PageSerial;
    Params({"データ=10, ,abc", "水平角度=30", "垂直角度=30", "Ｘ分割数=2", "Ｙ分割数=2", "最大値=10"});
    Prt_Chart_Ver3D(20, 20, 100, 80, "C");
    EXPECT_EQ(Messages(), Strings{"10, ,abc  <== Bad Data [ Prt_Chart_Ver3D ]"});
}

TEST_F(ChartTest, EveryChartIsSilentWithoutItsFileAndTellsOfAMissingSection) {
    for (const TChart& C : kCharts) {
        sink_->Clear();
        Page().Clear();
        ++preview_->PageSerial;
        ChartState.PlotFile = Dir_ + "/none.ini";
        C.Draw(20, 20, 100, 80, "C");
        ChartState.PlotFile.clear();
        C.Draw(20, 20, 100, 80, "C");
        EXPECT_TRUE(Messages().empty()) << C.Name;
        ChartState.PlotFile = Dir_ + "/chart.ini";
        Params({"データ=1,2,3"});
        C.Draw(20, 20, 100, 80, "Other");
        ASSERT_FALSE(Messages().empty()) << C.Name;
        EXPECT_EQ(Messages()[0], "Error [  ] is Bad FontName in Check_Assign") << C.Name;
        EXPECT_TRUE(Page().Ops().empty()) << C.Name;
    }
}

TEST_F(ChartTest, EveryChartDrawsHundredsOfValuesAndTenThousandWithoutHanging) {
    // 300 values: every one is drawn, none cut to 8 bits.
    const std::string Many = "データ=" + Series(300);
    Params({Many, "Ｙラベル=" + Series(300, "r"), "値表示=0", "外枠線太さ=7"});
    Prt_Chart_Radar(20, 20, 170, 170, 2, "C");
    EXPECT_EQ(Lines(10).size(), 300u);
    Page().Clear();
    Prt_Chart_Pie(20, 20, 170, 170, "C");
    EXPECT_EQ(OpsOf(MetafileOp::Pie).size(), 300u);
    Page().Clear();
    Prt_Chart_BarV(20, 20, 170, 170, "C");
    EXPECT_EQ(OpsOf(MetafileOp::FillRect).size(), 300u);
    Page().Clear();
    Prt_Chart_BarH(20, 20, 170, 170, "C");
    EXPECT_EQ(OpsOf(MetafileOp::FillRect).size(), 300u);
    EXPECT_TRUE(Messages().empty());

    // 10,000 values are refused with a message; the 3-D chart fills its 2,500 cells.
    Params({"データ=" + Series(10000), "Ｙラベル=" + Series(10000, "r"), "値表示=0", "水平角度=30", "垂直角度=30",
            "Ｘ分割数=50", "Ｙ分割数=50", "最大値=10000"});
    for (const TChart& C : kCharts) {
        sink_->Clear();
        Page().Clear();
        ++preview_->PageSerial;
        if (std::string(C.Name) == "Prt_Chart_Ver3D") {
            Params({"データ=" + Series(10000), "値表示=0", "水平角度=30", "垂直角度=30", "Ｘ分割数=50", "Ｙ分割数=50",
                    "最大値=10000"});
            C.Draw(20, 20, 170, 170, "C");
            EXPECT_EQ(OpsOf(MetafileOp::Polygon).size(), 3u * 2500u);
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        C.Draw(20, 20, 170, 170, "C");
        EXPECT_TRUE(Page().Ops().empty()) << C.Name;
        EXPECT_EQ(Messages(), Strings{"  データの個数が 1000 より多い [ " + std::string(C.Name) + " ]"});
    }
}

// The bar charts draw nothing in a box without room for their plot; the others draw at their
// smallest size, centred on the box.
TEST_F(ChartTest, EveryChartInABoxOfAFewMillimetresOrNoneStaysOnThePage) {
    Params({"データ=1,2,3,4", "ラベル=a,b,c,d", "Ｘラベル=a,b", "Ｙラベル=a,b", "水平角度=30", "垂直角度=30",
            "Ｘ分割数=2", "Ｙ分割数=2", "最大値=4"});
    for (const TChart& C : kCharts)
        for (const double Size : {3.0, 0.0}) {
            Page().Clear();
            C.Draw(100, 100, Size, Size, "C");
            const bool Bars = std::string(C.Name).find("Bar") != std::string::npos;
            EXPECT_EQ(Page().Ops().empty(), Bars) << C.Name;
            for (const MetafileOp& Op : Page().Ops())
                for (const TPoint& P : Op.points) {
                    EXPECT_TRUE(P.x > 0 && P.x < Dots(210) && P.y > 0 && P.y < Dots(297))
                        << C.Name << " " << Size << " " << P.x << "," << P.y;
                }
        }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartTest, BarScalesThatCollapseDrawNothingOrScaleToTheirMaximum) {
    // A maximum below one half rounds to 0: the bars scale to the maximum itself.
    Params({"データ=0.1,0.2", "値表示=0", "棒グラフ色=255"});
    Prt_Chart_BarV(20, 20, 100, 70, "C");
    const auto Bars = OpsOf(MetafileOp::FillRect);
    ASSERT_EQ(Bars.size(), 2u);
    const double PlotH = 70 - 1.5 - Calc_Width("あ", kMincho, 10, "") / 2;
    EXPECT_EQ(Bars[1]->points[0].y, Dots(88.5 - PlotH));
    // Nothing to scale, or no rows: no chart.
    const std::vector<std::pair<Strings, void (*)(double, double, double, double, std::string_view)>> None = {
        {{"データ=0,0"}, Prt_Chart_BarV},
        {{"データ=-5,-1"}, Prt_Chart_BarV},
        {{"データ=10,20"}, Prt_Chart_BarH},
        {{"データ=0,0", "Ｙラベル=a,b"}, Prt_Chart_BarH},
        {{"データ=10,20", "Ｙラベル=a,b", "最大値=-40"}, Prt_Chart_BarH},
    };
    for (const auto& C : None) {
        Page().Clear();
        Params(C.first);
        C.second(20, 20, 100, 70, "C");
        EXPECT_TRUE(Page().Ops().empty()) << C.first[0];
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartTest, EveryChartLeavesTheToolsAndTheFrameFlagAsItFoundThem) {
    Params({"データ=1,2,3,4", "ラベル=a,b,c,d", "Ｘラベル=a,b", "Ｙラベル=a,b", "水平角度=30", "垂直角度=30",
            "Ｘ分割数=2", "Ｙ分割数=2", "最大値=4", "色=赤,青", "外枠線色=255"});
    for (const TChart& C : kCharts) {
        Canvas().pen = Pen{3, psDot, 0x123456};
        Canvas().brush = Brush{0x654321, bsClear};
        Canvas().font.name = "X";
        Canvas().font.SetSize(7);
        DrawState.FrameDraw_Flag = 1;
        const Font F = Canvas().font;
        C.Draw(20, 20, 100, 80, "C");
        EXPECT_EQ(Canvas().pen, (Pen{3, psDot, 0x123456})) << C.Name;
        EXPECT_EQ(Canvas().brush, (Brush{0x654321, bsClear})) << C.Name;
        EXPECT_EQ(Canvas().font, F) << C.Name;
        EXPECT_EQ(DrawState.FrameDraw_Flag, 1) << C.Name;
    }
}

TEST_F(ChartTest, EachChartKindMatchesItsReferencePage) {
    struct Case {
        const char* Ref;
        Strings Keys;
        std::function<void(double, double, double, double, const char*)> Draw;
    };
    const Case Cases[] = {
        {"chart_radar",
         {"データ=80,60,100,45,70", "ラベル=国語,数学,英語,理科,社会", "外枠線太さ=6", "補助線色=赤",
          "ラベルフォントサイズ=12"},
         [](double X, double Y, double W, double H, const char* S) { Prt_Chart_Radar(X, Y, W, H, 5, S); }},
        {"chart_barv",
         {"データ=30,70,45,55", "Ｘラベル=春,夏,秋,冬\\r季節", "棒グラフ色=青", "補助線色=灰"},
         Prt_Chart_BarV},
        {"chart_barh",
         {"データ=10,20,30", "Ｙラベル=A支店,B支店,C支店", "最大値=40", "棒グラフ色=緑", "補助線色=灰"},
         Prt_Chart_BarH},
        {"chart_bar3d",
         {"データ=1,2,3,4,5,6", "Ｘラベル=一月,二月,三月", "Ｙラベル=東\\r京,大阪", "Ｘ分割数=3", "Ｙ分割数=2",
          "最大値=6", "水平角度=30", "垂直角度=30", "補助線色=灰"},
         Prt_Chart_Ver3D},
        {"chart_pie", {"データ=1,1,2", "ラベル=赤組,青組,黄組", "色=赤,青,黄"}, Prt_Chart_Pie},
    };
    DrawState.Mono_Flag = 0;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Ref);
        Page().Clear();
        Params(C.Keys);
        C.Draw(20, 20, 160, 120, "C");
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        drawref::ExpectPageMatches(Page(), C.Ref);
    }
}
