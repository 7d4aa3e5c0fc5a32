// The 3-D bar chart: square prisms on a floor of Ｘ分割数 x Ｙ分割数 cells seen from a
// horizontal and a vertical view angle, coloured by column, with dashed guides through the
// rows and columns, a value scale on the back walls and the row and column labels. The floor
// grows until the drawing no longer fits the box; the chart is drawn at the last size that
// fitted, centred in the box.
#include "formdraw/MTFile_Lib_Chart.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib_Lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

std::int32_t Bar3D_Face[8] = {};

namespace {

constexpr double kPi = 3.14159265358979323846;

// The largest floor size tried: a box larger than any sheet stops the growth there.
constexpr int kMaxFloorSize = 1000;
// Cells per axis the floor holds.
constexpr int kMaxDivisions = 50;

struct TFaceColors {
    platform::TColor Dark, Middle, Light;
};

// By the column's distance from the last column; monochrome output has one grey set.
TFaceColors Column_Colors(int FromLast) {
    static const TFaceColors Sets[] = {
        {0x009696, 0x00C8C8, 0x00FFFF}, {0x404096, 0x4040C8, 0x4040FF}, {0x006400, 0x009600, 0x00FF00},
        {0xFF3232, 0xFF6464, 0xFF8080}, {0x646464, 0x969696, 0xC8C8C8}, {0x969696, 0xC8C8C8, 0xFFFFFF},
    };
    if (DrawState.Mono_Flag == 1) return Sets[4];
    return Sets[std::clamp(FromLast, 0, 5)];
}

struct TPt {
    double X = 0, Y = 0;
};

class TBar3D {
public:
    double X = 0, Y = 0;  // the floor's back corner
    int XDiv = 2, YDiv = 2;
    double V = 0;  // vertical angle, radians
    double MaxKey = 0, TopMax = 1;
    std::int32_t GuideWidth = 2, LS = 10, ShowValues = 1;
    platform::TColor GuideColor = 0, LabelColor = 0;
    std::string LF;
    std::vector<std::string> Cells, XLabels;
    std::vector<std::vector<std::string>> YLabels;
    double CharW = 0, CharH = 0;
    double OX = 0, OY = 0;

    // Steps of one pass at floor size S: the measuring pass grows the extent by every line
    // and label box, the drawing pass draws them and the bars.
    void Pass(double S, bool Draw);

private:
    bool Draw_ = false;
    double b_ = 0, ZH_ = 0, CellX_ = 0, CellY_ = 0;

    TPt P(double x, double y) const {
        Rotate3D(x, y, DrawState.Chart3D_HAngle, V);
        return {X - x, Y - y};
    }
    // A floor point lifted by the height z: page Y goes up by z cos v.
    TPt Up(TPt p, double z) const { return Raised(p, z * std::cos(V)); }
    // A page point raised by a page distance (the scale's pitch is one already).
    static TPt Raised(TPt p, double Dist) { return {p.X, p.Y - Dist}; }
    double GX(int i) const { return (i - 1) * CellX_; }
    double GY(int j) const { return (j - 1) * CellY_; }

    void Seg(TPt A, TPt B, bool Dashed, std::int32_t PenStyle = 0) {
        if (!Draw_) {
            Update_ChartExtent(A.X, A.Y, B.X - A.X, B.Y - A.Y);
            return;
        }
        if (Dashed)
            Chart_DashLine(GuideWidth, GuideColor, A.X + OX, A.Y + OY, B.X - A.X, B.Y - A.Y);
        else
            Chart_Line(GuideWidth, PenStyle, GuideColor, A.X + OX, A.Y + OY, B.X - A.X, B.Y - A.Y);
    }
    // A text in the box (L, T, W, H); the extent grows by the text's own size EW x EH.
    void Label(double L, double T, double W, double H, double EW, double EH, const std::string& Text, const char* HA,
               const char* VA) {
        if (Text.empty()) return;
        if (!Draw_) {
            Update_ChartExtent(L, T, EW, EH);
            return;
        }
        Chart_Text(L + OX, T + OY, W, H, Text, LF, LS, LabelColor, HA, VA);
    }
    void Scale(const std::string& AS, TPt From, TPt To, bool Labels);
    // Text widths kept over the passes: the growth measures the same texts at every size.
    double Width(const std::string& Text) {
        auto it = Widths_.find(Text);
        if (it == Widths_.end()) it = Widths_.emplace(Text, Calc_Width(Text, LF, LS, "")).first;
        return it->second;
    }
    std::map<std::string, double> Widths_;
    void Bar(int i, int j, double d);
};

void TBar3D::Scale(const std::string& AS, TPt From, TPt To, bool Labels) {
    const double Step = Str2Float(GetWord(AS, 1));
    const int Count = Str2Int(GetWord(AS, 2));
    const double Pitch = Str2Float(GetWord(AS, 3));
    const TPt O = P(0, 0);
    const TPt Vec{To.X - From.X, To.Y - From.Y};
    for (int k = 0; k <= Count; ++k) {
        const TPt A = Raised(O, k * Pitch);
        const TPt B{A.X + Vec.X, A.Y + Vec.Y};
        if (k > 0) Seg(A, B, true);
        if (!Labels) continue;
        const std::string t = k == 0 ? "0" : CvtFloatToStr(k * Step);
        if (t.find(".25") != std::string::npos || t.find(".5") != std::string::npos) continue;
        const double w = Width(t);
        Label(B.X - w - 1, B.Y - CharH / 2, w, CharH, w, CharH, t, "Left", "Top");
    }
}

void TBar3D::Bar(int i, int j, double d) {
    const double h = d * ZH_ / TopMax;
    if (h < 0) return;
    const double x0 = GX(i), y0 = GY(j);
    const TPt K[4] = {P(x0, y0), P(x0, y0 + b_), P(x0 + b_, y0 + b_), P(x0 + b_, y0)};
    TPt T[4];
    for (int k = 0; k < 4; ++k) T[k] = Up(K[k], h);
    const auto Edge = [&](TPt A, TPt B) { Chart_Line(0, 0, 0, A.X + OX, A.Y + OY, B.X - A.X, B.Y - A.Y); };
    for (int k = 0; k < 4; ++k) Edge(K[k], K[(k + 1) % 4]);
    for (int k = 0; k < 4; ++k) Edge(T[k], T[(k + 1) % 4]);
    for (int k = 0; k < 4; ++k) Edge(K[k], T[k]);
    const TFaceColors C = Column_Colors(XDiv - i);
    const auto Face = [&](TPt A, TPt B, TPt Cc, TPt D, platform::TColor Color) {
        const TPt Q[4] = {A, B, Cc, D};
        for (int k = 0; k < 4; ++k) {
            Bar3D_Face[2 * k] = Float2Int(Q[k].X * 100);
            Bar3D_Face[2 * k + 1] = Float2Int(Q[k].Y * 100);
        }
        Prt_Bar3DFace(Color, OX, OY);
    };
    Face(K[1], K[2], T[2], T[1], C.Dark);
    Face(K[2], K[3], T[3], T[2], C.Middle);
    Face(T[0], T[1], T[2], T[3], C.Light);
    if (ShowValues == 1) {
        const TPt Mid = Up(TPt{(K[1].X + K[3].X) / 2, (K[1].Y + K[3].Y) / 2}, h);
        Chart_Text(Mid.X - 5 + OX, Mid.Y - CharH / 2 + OY, 10, 10, Cells[static_cast<size_t>((i - 1) * YDiv + j - 1)],
                   LF, LS, LabelColor, "Center", "Top");
    }
}

void TBar3D::Pass(double S, bool Draw) {
    Draw_ = Draw;
    CellX_ = S / XDiv, CellY_ = S / YDiv;
    b_ = 0.7 * std::min(CellX_, CellY_);
    ZH_ = 0.7 * S;
    const double Lift = ZH_;
    const double E = GX(XDiv) + b_, F = GY(YDiv) + b_;
    const std::string AS = Calc_AxisStep3D(MaxKey, ZH_ * std::cos(V), 2 * CharH);
    const double cw = CharW + 0.001;

    for (int j = 1; j <= YDiv; ++j) {
        const double y = GY(j) + b_ / 2;
        Seg(P(0, y), P(E, y), true);
        Scale(AS, P(0, b_ / 2), P(E, b_ / 2), true);
        const TPt End = P(E, y);
        if (j <= static_cast<int>(YLabels.size())) {
            const std::vector<std::string>& Lines = YLabels[static_cast<size_t>(j - 1)];
            const int KL = static_cast<int>(Lines.size());
            for (int l = 1; l <= KL; ++l) {
                const std::string& Line = Lines[static_cast<size_t>(l - 1)];
                const int n = Text_CharCount(Line);
                std::string Vert;
                for (const std::string& Ch : Text_Chars(Line)) Vert += (Vert.empty() ? "" : "\r\n") + Ch;
                Label(End.X + (KL / 2.0 - l) * cw, End.Y + 1.5, cw, n * CharH + 0.01, cw, n * CharH, Vert, "Center",
                      "Top");
            }
        }
        Seg(End, TPt{End.X, End.Y + 1}, false, 2);
    }
    for (int j = 1; j <= YDiv; ++j) {
        const TPt A = P(0, GY(j) + b_ / 2);
        Seg(A, Up(A, Lift), true);
    }
    const TPt Rm = P(0, GY(YDiv)), R0 = P(0, 0);
    Seg(Rm, Up(Rm, Lift), false);
    Seg(R0, Up(R0, Lift), false);
    Seg(Up(Rm, Lift), Up(R0, Lift), false);
    Seg(Rm, P(E, F), false);
    Seg(R0, P(E, b_), false);

    for (int i = 1; i <= XDiv; ++i) {
        const double x = GX(i) + b_ / 2;
        Seg(P(x, F), P(x, 0), true);
        if (i <= static_cast<int>(XLabels.size())) {
            const TPt Front = P(x, F);
            const std::string& L = XLabels[static_cast<size_t>(i - 1)];
            Label(Front.X + 2, Front.Y - CharH / 2, 100, 100, Width(L), CharH, L, "Left", "Top");
        }
        Scale(AS, P(b_ / 2, 0), P(b_ / 2, F), false);
        const TPt Back = P(x, 0);
        Seg(Back, Up(Back, Lift), true);
    }
    const TPt E0 = P(E, 0);
    Seg(P(E, F), E0, false);
    Seg(R0, P(0, F), false);
    Seg(E0, Up(E0, Lift), false);
    Seg(R0, Up(R0, Lift), false);
    Seg(Up(E0, Lift), Up(R0, Lift), false);
    const std::string TopText = CvtFloatToStr(MaxKey);
    const double w = Width(TopText);
    const TPt TopEnd = Up(E0, Lift);
    Label(TopEnd.X - w - 1, TopEnd.Y - CharH / 2, w, CharH + 0.001, w, CharH, TopText, "Left", "Top");

    if (!Draw) return;
    for (int i = 1; i <= XDiv; ++i)
        for (int j = 1; j <= YDiv; ++j) {
            const std::string& Item = Cells[static_cast<size_t>((i - 1) * YDiv + j - 1)];
            if (!Item.empty()) Bar(i, j, Str2Float(Item));
        }
}

// The message for a key whose text cannot be used.
void Bad_Key(const char* Key, const std::string& Raw) {
    Show_PageInfo(std::string(Key) + "=" + Raw + " は誤りです。[ Prt_Chart_Ver3D ]");
}

}  // namespace

void Rotate3D(double& x, double& y, double HAngle, double VAngle) {
    const double Phi = (HAngle - 90) * kPi / 180;
    const double Xr = x * std::cos(Phi) + y * std::sin(Phi);
    const double Yr = (x * std::sin(Phi) - y * std::cos(Phi)) * std::sin(VAngle);
    x = Xr, y = Yr;
}

void Prt_Bar3DFace(platform::TColor Color, double OX, double OY) {
    std::vector<platform::TPoint> Pts(4);
    for (int k = 0; k < 4; ++k)
        if (!DotPoint(Bar3D_Face[2 * k] / 100.0 + OX + DrawState.Offset_X,
                      Bar3D_Face[2 * k + 1] / 100.0 + OY + DrawState.Offset_Y, Pts[static_cast<size_t>(k)]))
            return;
    // Both page coordinates with the horizontal resolution.
    for (int k = 0; k < 4; ++k)
        Pts[static_cast<size_t>(k)].y = MM2Dot_X(Bar3D_Face[2 * k + 1] / 100.0 + OY + DrawState.Offset_Y);
    platform::Canvas& C = PageCanvas();
    // The thinnest black pen, the colour of the bar's edges.
    C.pen.width = 0;
    C.pen.style = platform::psSolid;
    C.pen.color = 0;
    C.brush.color = Color;
    C.brush.style = platform::bsSolid;
    C.Polygon(Pts);
}

void Prt_Chart_Ver3D(double X, double Y, double W, double H, std::string_view Section) {
    TChartKeys K;
    if (!K.Open(Section)) return;
    TBar3D B;
    const std::string Data = K.List("データ");
    const std::string XLabels = K.List("Ｘラベル");
    const std::string YLabels = K.List("Ｙラベル");
    const double HAngleKey = K.Real("水平角度", 30);
    const double VAngleKey = K.Real("垂直角度", 30);
    B.XDiv = K.Byte("Ｘ分割数", 2);
    B.YDiv = K.Byte("Ｙ分割数", 2);
    B.GuideWidth = K.Byte("補助線太さ", 2);
    B.GuideColor = K.Color("補助線色", 0);
    B.LF = K.Font("ラベルフォント名");
    B.LS = K.Byte("ラベルフォントサイズ", 10);
    B.LabelColor = K.Color("ラベルフォント色", 0);
    B.ShowValues = K.Byte("値表示", 1);
    B.MaxKey = K.Real("最大値", 0);
    if (DrawState.Mono_Flag == 1) B.GuideColor = B.LabelColor = 0;

    bool Bad = false;
    for (const char* Key : {"水平角度", "垂直角度", "Ｘ分割数", "Ｙ分割数"}) {
        const std::string Raw = K.List(Key);
        if (!IsFloatText(Raw)) Bad_Key(Key, Raw), Bad = true;
    }
    if (Bad) return;
    // A floor without cells, more cells than it holds, or a scale without a top have no
    // drawing: their keys are reported like the angles.
    if (B.XDiv < 1 || B.XDiv > kMaxDivisions) Bad_Key("Ｘ分割数", K.List("Ｘ分割数")), Bad = true;
    if (B.YDiv < 1 || B.YDiv > kMaxDivisions) Bad_Key("Ｙ分割数", K.List("Ｙ分割数")), Bad = true;
    if (!(B.MaxKey > 0) || !std::isfinite(B.MaxKey)) Bad_Key("最大値", K.List("最大値")), Bad = true;
    if (Bad) return;
    const bool Preview = DrawState.View3D_HAngle != -9999 && DrawState.View3D_VAngle != -9999;
    DrawState.Chart3D_HAngle = Preview ? DrawState.View3D_HAngle : HAngleKey;
    DrawState.Chart3D_VAngle = Preview ? DrawState.View3D_VAngle : VAngleKey;
    B.V = DrawState.Chart3D_VAngle * kPi / 180;

    const std::vector<std::string> Items = Chart_Items(Data);
    if (Items.empty()) {
        Show_PageInfo("Data is null [ Prt_Chart_Ver3D ]");
        return;
    }
    for (const std::string& It : Items) {
        const std::string T = TrimHalfSpaces(It);
        if (!T.empty() && !IsFloatText(T)) {
            Show_PageInfo(Data + "  <== Bad Data [ Prt_Chart_Ver3D ]");
            return;
        }
        B.Cells.push_back(T);
    }
    B.Cells.resize(std::max(B.Cells.size(), static_cast<size_t>(B.XDiv * B.YDiv)));
    B.XLabels = Chart_Items(XLabels);
    if (static_cast<int>(B.XLabels.size()) > B.XDiv) {
        Show_PageInfo("  Ｘラベルの個数が Ｘ分割数より多い [ Prt_Chart_Ver3D ]");
        return;
    }
    const std::vector<std::string> YItems = Chart_Items(YLabels);
    if (static_cast<int>(YItems.size()) > B.YDiv) {
        Show_PageInfo("  Ｙラベルの個数が Ｙ分割数より多い [ Prt_Chart_Ver3D ]");
        return;
    }
    for (const std::string& It : YItems) B.YLabels.push_back(Text_SplitPlain(It, LineBreakMark));
    TChartGuard Guard("Chart_Ver3D");

    const std::int64_t t = RoundHalfAway(B.MaxKey * 10);
    B.TopMax = t % 10 == 0 ? static_cast<double>(t / 10) : static_cast<double>(t / 10 + 1);
    // A maximum below 0.05 cuts to 0: the next whole number up is 1.
    if (B.TopMax < 1) B.TopMax = 1;
    B.X = X, B.Y = Y;
    B.CharW = Calc_Width("あ", B.LF, B.LS, "");
    B.CharH = Calc_Height("あ", B.LF, B.LS, "");

    for (int S = 41;; ++S) {
        Reset_ChartExtent();
        B.Pass(S, false);
        const double EW = ChartState.Chart_MaxX - ChartState.Chart_MinX,
                     EH = ChartState.Chart_MaxY - ChartState.Chart_MinY;
        const bool Fails = EW > W || EH > H;
        if (!Fails && S <= kMaxFloorSize) continue;
        B.OX = (X + W / 2) - (ChartState.Chart_MinX + EW / 2);
        B.OY = (Y + H / 2) - (ChartState.Chart_MinY + EH / 2);
        B.Pass(S - 1, true);
        break;
    }
}
