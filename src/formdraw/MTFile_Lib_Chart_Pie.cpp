// The pie chart: one slice per value from 3 o'clock counter-clockwise, each label outside the
// rim at the middle of its slice, joined to the rim by a short line and framed, at the
// largest whole-millimetre radius whose labels fit the box, centred there.
#include "formdraw/MTFile_Lib_Chart.h"

#include "common/RXFuncs.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMinRadius = 10, kMaxRadius = 1000;

struct TSlice {
    double A1 = 0, A2 = 0;  // degrees
    double M = 0, T = 0;    // mid-angle in degrees and radians
    platform::TColor Color = 0;
    std::string Text;  // " label ", or empty
    double W = 0, DX = 0, DY = 0;
};

struct TExtent {
    double MinX, MaxX, MinY, MaxY;
};

// The label offsets by the mid-angle.
void Place_Label(TSlice& S, double Ha) {
    const double m = S.M;
    if (m > 0 && m < 90) S.DX = 0;
    if (m > 90 && m < 270) S.DX = S.W;
    if (m > 270 && m < 360) S.DX = 0;
    if (m == 90 || m == 270) S.DX = S.W / 2;
    if (m == 180) S.DX = S.W;
    if (m == 0) S.DX = 0;
    if (m > 0 && m < 180) S.DY = -Ha;
    if (m > 180 && m < 360) S.DY = 0;
    if (m == 0 || m == 180 || m == 360) S.DY = -Ha / 2;
    if (S.Text.empty()) S.DY = 0;
}

// The extent of the label boxes round a pie of radius r in the square at (X, Y). A side no
// label reaches (a single slice has labels on one side only) is the pie's own rim there.
TExtent Label_Extent(const std::vector<TSlice>& Slices, double X, double Y, double r, double Lead, double Ha) {
    Reset_ChartExtent();
    const double cx = X + r, cy = Y + r;
    for (const TSlice& S : Slices) {
        const double px = cx + (r + Lead) * std::cos(S.T), py = cy - (r + Lead) * std::sin(S.T);
        const double m = S.M;
        if ((m > 0 && m < 90) || (m > 270 && m < 360))
            ChartState.Chart_MaxX = std::max(ChartState.Chart_MaxX, px - S.DX + S.W);
        if (m > 90 && m < 270) ChartState.Chart_MinX = std::min(ChartState.Chart_MinX, px - S.DX);
        if (m > 0 && m < 180) ChartState.Chart_MinY = std::min(ChartState.Chart_MinY, py + S.DY);
        if (m > 180 && m < 360) ChartState.Chart_MaxY = std::max(ChartState.Chart_MaxY, py + S.DY + Ha);
    }
    if (ChartState.Chart_MinX == 10000) ChartState.Chart_MinX = cx - r;
    if (ChartState.Chart_MaxX == -10000) ChartState.Chart_MaxX = cx + r;
    if (ChartState.Chart_MinY == 10000) ChartState.Chart_MinY = cy - r;
    if (ChartState.Chart_MaxY == -10000) ChartState.Chart_MaxY = cy + r;
    return {ChartState.Chart_MinX, ChartState.Chart_MaxX, ChartState.Chart_MinY, ChartState.Chart_MaxY};
}

// How far from the centre a slice's rays end (dots): on the rim of radius r, unless the rim
// points of a thin slice, or of a slice short of the whole disc by a little, would round to
// one dot or change places, and the pie primitive would read a whole disc or the rest of it.
// Such rays end farther out along the same angles, as far as the dots can hold them apart.
double Ray_Distance(int r, double Span) {
    constexpr double kMinChord = 8, kFarthest = 1 << 20;
    if (!(Span > 0 && Span < 360)) return r;
    const double Gap = std::min(Span, 360 - Span) * kPi / 180;
    if (r * Gap >= kMinChord) return r;
    return std::max(static_cast<double>(r), std::min(kMinChord / Gap, kFarthest));
}

bool Fits(const TExtent& E, double W, double H) { return !(E.MaxX - E.MinX > W || E.MaxY - E.MinY > H); }

}  // namespace

void Prt_PieSlice(platform::TColor Color, double X, double Y, double R, double A1, double A2) {
    // The pie primitive reads two equal rays as the whole disc: a slice of a value 0 is none.
    if (A1 == A2) return;
    platform::TPoint TL;
    if (!DotPoint(X + DrawState.Offset_X, Y + DrawState.Offset_Y, TL) || !std::isfinite(R) || std::fabs(R) > 1e6)
        return;
    const int left = TL.x, top = MM2Dot_X(Y + DrawState.Offset_Y), r = MM2Dot_X(R);
    const double Dist = Ray_Distance(r, A2 - A1);
    const auto Ray = [&](double A) {
        const double a = A * kPi / 180;
        return platform::TPoint{left + r + Float2Int(Dist * std::cos(a)), top + r - Float2Int(Dist * std::sin(a))};
    };
    platform::Canvas& C = PageCanvas();
    C.brush.color = Color;
    C.brush.style = platform::bsSolid;
    C.pen.width = 2;
    const platform::TPoint P1 = Ray(A1), P2 = Ray(A2);
    C.Pie(left, top, left + 2 * r, top + 2 * r, P1.x, P1.y, P2.x, P2.y);
}

void Prt_Chart_Pie(double X, double Y, double W, double H, std::string_view Section) {
    TChartKeys K;
    if (!K.Open(Section)) return;
    const std::string Data = K.List("データ");
    const std::string Labels = K.List("ラベル");
    const std::string Colors = K.List("色");
    platform::TColor FrameColor = K.Color("外枠線色", 0);
    const std::string LF = K.Font("ラベルフォント名");
    const std::int32_t LS = K.Byte("ラベルフォントサイズ", 10);
    platform::TColor LabelColor = K.Color("ラベルフォント色", 0);
    if (DrawState.Mono_Flag == 1) FrameColor = LabelColor = 0;

    std::vector<double> V;
    if (!Chart_Values(Data, "Prt_Chart_Pie", V)) return;
    const size_t N = V.size();
    double Total = 0;
    for (double v : V) Total += v;
    const std::vector<std::string> LabelItems = Chart_Items(Labels);
    if (LabelItems.size() > N) {
        Show_PageInfo("  ラベルの個数が データの個数より多い [ Prt_Chart_Pie ]");
        return;
    }
    const std::vector<std::string> ColorItems = Chart_Items(Colors);
    if (ColorItems.size() > N) {
        Show_PageInfo("  色の個数が データの個数より多い [ Prt_Chart_Pie ]");
        return;
    }
    std::vector<TSlice> Slices(N);
    for (size_t i = 0; i < N; ++i) {
        const std::string Item = i < ColorItems.size() ? ColorItems[i] : std::string();
        Slices[i].Color = Str2Color(Item, DrawState.Mono_Flag);
        if (static_cast<std::int32_t>(Slices[i].Color) < 0) {
            Show_PageInfo(Colors + " <==  色の指定が間違っている [ Prt_Chart_Pie ]");
            return;
        }
    }
    // Values that sum to 0 (or to no number) leave the slices without angles.
    if (Total == 0 || !std::isfinite(Total)) return;
    TChartGuard Guard("Chart_Pie");

    const double Ha = Calc_Height("あ", LF, LS, "");
    double A = 0, Prev = 0;
    bool AnyLabel = false;
    for (size_t i = 0; i < N; ++i) {
        TSlice& S = Slices[i];
        A += V[i] / Total * 360;
        // The angles are kept as text and read back, as the cumulative list holds them.
        const double Cur = Str2Float(CvtFloatToStr(A));
        S.A1 = Prev, S.A2 = Cur;
        Prev = Cur;
        S.M = (S.A2 - S.A1) / 2 + S.A1;
        S.T = S.M * kPi / 180;
        const std::string L = i < LabelItems.size() ? LabelItems[i] : std::string();
        if (!TrimHalfSpaces(L).empty()) S.Text = " " + L + " ", AnyLabel = true;
        S.W = Calc_Width(S.Text, LF, LS, "");
        Place_Label(S, Ha);
    }
    const double Lead = AnyLabel ? 2 : 0;

    // The fit: the largest radius from 10 mm whose extent fits; a box too small for 10 mm
    // takes the largest smaller radius that fits, at least 1 mm.
    int R = kMaxRadius;
    TExtent E = Label_Extent(Slices, X, Y, kMinRadius, Lead, Ha);
    if (!Fits(E, W, H)) {
        for (R = kMinRadius - 1; R > 1; --R)
            if (Fits(E = Label_Extent(Slices, X, Y, R, Lead, Ha), W, H)) break;
        if (R == 1) E = Label_Extent(Slices, X, Y, R, Lead, Ha);
    } else {
        for (int r = kMinRadius + 1; r <= kMaxRadius; ++r) {
            const TExtent Next = Label_Extent(Slices, X, Y, r, Lead, Ha);
            if (!Fits(Next, W, H)) {
                R = r - 1;
                break;
            }
            E = Next;
        }
    }
    ChartState.Chart_MinX = E.MinX, ChartState.Chart_MaxX = E.MaxX, ChartState.Chart_MinY = E.MinY,
    ChartState.Chart_MaxY = E.MaxY;
    const double OX = (X - E.MinX) + (W - (E.MaxX - E.MinX)) / 2;
    const double OY = (Y - E.MinY) + (H - (E.MaxY - E.MinY)) / 2;
    const double cx = X + OX + R, cy = Y + OY + R;

    // The slices' outlines in the frame colour (the colour the framed labels leave).
    PageCanvas().pen.color = Mono_Color(FrameColor);
    for (const TSlice& S : Slices) {
        Prt_PieSlice(S.Color, X + OX, Y + OY, R, S.A1, S.A2);
        if (S.Text.empty()) continue;
        const double px = cx + (R + Lead) * std::cos(S.T), py = cy - (R + Lead) * std::sin(S.T);
        Chart_Line(2, 0, 0, cx + R * std::cos(S.T), cy - R * std::sin(S.T), Lead * std::cos(S.T),
                   -Lead * std::sin(S.T));
        Chart_Text(px - S.DX, py + S.DY, 100, Ha + 0.1, S.Text, LF, LS, LabelColor, "Left", "Top");
        Prt_Rect(4, 0, FrameColor, px - S.DX, py + S.DY, S.W, Ha, 0, "TopLeft", "", "", 0, 0, 0, "", 1);
    }
}
