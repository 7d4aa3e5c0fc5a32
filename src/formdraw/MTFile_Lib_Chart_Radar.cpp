// The radar chart: N spokes, concentric polygon rings as the scale, a label at each outer
// corner and the data polygon with a small square at each value, at the largest radius whose
// labels still fit the box, centred there.
#include "formdraw/MTFile_Lib_Chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kRoutine = "Prt_Chart_Radar";

struct TCorner {
    double T = 0;  // corner angle, radians
    std::string Label;
    TLabelAnchor Anchor;
    double LabelW = 0, LabelH = 0;  // 0 and 0 for an empty label
    // The words the extent rules look for in the anchor.
    bool Right = false, Left = false, Center = false, Top = false, Bottom = false;
};

// The corner at radius r around the working centre (100, 100).
double CornerX(const TCorner& C, double r) { return 100 + r * std::cos(C.T); }
double CornerY(const TCorner& C, double r) { return 100 - r * std::sin(C.T); }

// The extent of the labels at trial radius r.
void Grow_ByLabels(const std::vector<TCorner>& Corners, double r) {
    Reset_ChartExtent();
    for (const TCorner& C : Corners) {
        const double x = CornerX(C, r), y = CornerY(C, r);
        if (C.Right) ChartState.Chart_MinX = std::min(ChartState.Chart_MinX, x - C.LabelW);
        if (C.Left) ChartState.Chart_MaxX = std::max(ChartState.Chart_MaxX, x + C.LabelW);
        if (C.Bottom && C.Center) ChartState.Chart_MinY = std::min(ChartState.Chart_MinY, y - C.LabelH);
        if (C.Top && (C.Left || C.Center || C.Right))
            ChartState.Chart_MaxY = std::max(ChartState.Chart_MaxY, y + C.LabelH);
    }
    // A side that no label reached (corners that all share one anchor) is the corners' own
    // bound, so that the chart is centred on itself and never moved off the page.
    double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
    for (const TCorner& C : Corners) {
        MinX = std::min(MinX, CornerX(C, r)), MaxX = std::max(MaxX, CornerX(C, r));
        MinY = std::min(MinY, CornerY(C, r)), MaxY = std::max(MaxY, CornerY(C, r));
    }
    if (ChartState.Chart_MinX == 10000) ChartState.Chart_MinX = MinX;
    if (ChartState.Chart_MaxX == -10000) ChartState.Chart_MaxX = MaxX;
    if (ChartState.Chart_MinY == 10000) ChartState.Chart_MinY = MinY;
    if (ChartState.Chart_MaxY == -10000) ChartState.Chart_MaxY = MaxY;
}

}  // namespace

void Prt_Chart_Radar(double X, double Y, double W, double H, std::int32_t Rings, std::string_view Section) {
    TChartKeys K;
    if (!K.Open(Section)) return;
    const std::string Data = K.List("データ");
    const std::string Labels = K.List("ラベル");
    const std::int32_t OuterWidth = K.Byte("外枠線太さ", 2);
    platform::TColor OuterColor = K.Color("外枠線色", 0);
    platform::TColor PolyColor = K.Color("補助線色", 0);
    const std::string LF = K.Font("ラベルフォント名");
    const std::int32_t LS = K.Byte("ラベルフォントサイズ", 10);
    platform::TColor LabelColor = K.Color("ラベルフォント色", 0);
    if (DrawState.Mono_Flag == 1) OuterColor = PolyColor = LabelColor = 0;

    std::vector<double> Values;
    if (!Chart_Values(Data, kRoutine, Values)) return;
    const int N = static_cast<int>(Values.size());
    if (N < 3) {
        Show_PageInfo("レーダーチャートは\r\n\r\n少なくとも３点以上のデータが必要です。\r\n\r\n現在のデータ数は " +
                      CvtIntToStr(N) + "ヶ です。");
        return;
    }
    const std::vector<std::string> LabelItems = Chart_Items(Labels);
    if (static_cast<int>(LabelItems.size()) > N) {
        Show_PageInfo("  ラベルの個数が データの個数より多い [ Prt_Chart_Radar ]");
        return;
    }
    TChartGuard Guard("Chart_Radar");

    const double CharW = Calc_Width("あ", LF, LS, "");
    std::vector<TCorner> Corners(static_cast<size_t>(N));
    for (int i = 1; i <= N; ++i) {
        TCorner& C = Corners[static_cast<size_t>(i - 1)];
        C.T = kPi / 2 + (i - 1) * 2 * kPi / N;
        if (i <= static_cast<int>(LabelItems.size())) C.Label = LabelItems[static_cast<size_t>(i - 1)];
        C.Anchor = Label_Anchor(90 + (i - 1) * (360 / N), 100, CharW);
        using MTFileGr_Lib::Pos_NoCase;
        C.Right = Pos_NoCase("Right", C.Anchor.HAlign) > 0;
        C.Left = Pos_NoCase("Left", C.Anchor.HAlign) > 0;
        C.Center = Pos_NoCase("Center", C.Anchor.HAlign) > 0;
        C.Top = Pos_NoCase("Top", C.Anchor.VAlign) > 0;
        C.Bottom = Pos_NoCase("Bottom", C.Anchor.VAlign) > 0;
        if (!C.Label.empty()) {
            C.LabelW = Calc_Width(C.Label, LF, LS, "");
            C.LabelH = Calc_Height(C.Label, LF, LS, "");
        }
    }

    // The fit: the chart radius is two less than the first trial radius that does not fit.
    double R = 1;
    for (int e = 1; e <= 1000; ++e) {
        Grow_ByLabels(Corners, e + 1);
        if (ChartState.Chart_MaxX - ChartState.Chart_MinX > W || ChartState.Chart_MaxY - ChartState.Chart_MinY > H) {
            R = e - 1;
            break;
        }
    }
    const double OX = X - ChartState.Chart_MinX + (W - (ChartState.Chart_MaxX - ChartState.Chart_MinX)) / 2;
    const double OY = Y - ChartState.Chart_MinY + (H - (ChartState.Chart_MaxY - ChartState.Chart_MinY)) / 2;
    const auto PX = [&](const TCorner& C, double r) { return CornerX(C, r) + OX; };
    const auto PY = [&](const TCorner& C, double r) { return CornerY(C, r) + OY; };

    // Rings: the inner ones dashed, the outer one solid with the labels at its corners.
    const int RingCount = std::clamp(Rings, 1, 255);
    const double D = R / RingCount;
    for (int j = 1; j <= RingCount; ++j) {
        const double r = j * D;
        for (int i = 0; i < N; ++i) {
            const TCorner& A = Corners[static_cast<size_t>(i)];
            const TCorner& B = Corners[static_cast<size_t>((i + 1) % N)];
            const double x = PX(A, r), y = PY(A, r);
            if (j < RingCount) {
                Chart_DashLine(2, OuterColor, x, y, PX(B, r) - x, PY(B, r) - y);
                continue;
            }
            Chart_Line(OuterWidth, 0, OuterColor, x, y, PX(B, r) - x, PY(B, r) - y);
            Chart_Text(x - A.Anchor.DX, y - A.Anchor.DY, 100, Calc_Height(A.Label, LF, LS, ""), A.Label, LF, LS,
                       LabelColor, A.Anchor.HAlign, A.Anchor.VAlign);
        }
    }
    DrawState.FrameDraw_Flag = 0;

    for (const TCorner& C : Corners)
        Chart_DashLine(2, OuterColor, 100 + OX, 100 + OY, PX(C, R) - 100 - OX, PY(C, R) - 100 - OY);

    std::vector<double> Px(static_cast<size_t>(N)), Py(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        const double r = Values[static_cast<size_t>(i)] * R / 100;
        Px[static_cast<size_t>(i)] = PX(Corners[static_cast<size_t>(i)], r);
        Py[static_cast<size_t>(i)] = PY(Corners[static_cast<size_t>(i)], r);
    }
    // The markers: a 2 mm square round each value, all four sides in the polygon's colour.
    for (int i = 0; i < N; ++i) {
        const double x = Px[static_cast<size_t>(i)], y = Py[static_cast<size_t>(i)];
        Chart_Line(5, 0, PolyColor, x - 1, y - 1, 2, 0);
        Chart_Line(5, 0, PolyColor, x + 1, y - 1, 0, 2);
        Chart_Line(5, 0, PolyColor, x + 1, y + 1, -2, 0);
        Chart_Line(5, 0, PolyColor, x - 1, y + 1, 0, -2);
    }
    for (int i = 0; i < N; ++i) {
        const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % N);
        Chart_Line(10, 0, PolyColor, Px[a], Py[a], Px[b] - Px[a], Py[b] - Py[a]);
    }
}
