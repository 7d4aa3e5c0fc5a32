// The vertical and the horizontal bar chart: one bar per value (per row label), a value axis
// with a step from a fixed list, dashed guide lines, labels and, optionally, each value at
// its bar.
#include "formdraw/MTFile_Lib_Chart.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib_Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string Fixed(double V, int Decimals) {
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.*f", Decimals, V);
    // Formats V with exactly Decimals digits after the point, e.g. Fixed(2.46, 0) gives "2" and
    // Fixed(0.5, 1) gives "0.5".
    return Buf;
}

// A colour number once more through the colour table, so that in monochrome output a colour
// equal to a named one becomes its grey.
platform::TColor Table_Color(platform::TColor C) {
    return Str2Color(static_cast<std::int64_t>(C), DrawState.Mono_Flag);
}

// A filled box of page mm (offsets added here).
void Fill(platform::TColor Color, double X1, double Y1, double X2, double Y2) {
    Prt_FillRect(Color, X1 + DrawState.Offset_X, Y1 + DrawState.Offset_Y, X2 + DrawState.Offset_X,
                 Y2 + DrawState.Offset_Y);
}

// Characters joined by CR LF: one character a line, the text set vertically.
std::string Vertical(const std::string& S) {
    std::string Out;
    for (const std::string& Ch : Text_Chars(S)) {
        // The separator goes only between characters, so there is no trailing CR LF, and an empty
        // text stays empty.
        if (!Out.empty()) Out += "\r\n";
        Out += Ch;
    }
    return Out;
}

}  // namespace

void Prt_Chart_BarV(double X, double Y, double W, double H, std::string_view Section) {
    TChartKeys K;
    if (!K.Open(Section)) return;
    const std::string Data = K.List("データ");
    const std::string XLabels = K.List("Ｘラベル");
    const platform::TColor BarColor = Table_Color(K.Color("棒グラフ色", 0));
    const std::int32_t GuideWidth = K.Byte("補助線太さ", 2);
    const platform::TColor GuideColor = Table_Color(K.Color("補助線色", 0));
    const std::string LF = K.Font("ラベルフォント名");
    const std::int32_t LS = K.Byte("ラベルフォントサイズ", 10);
    const platform::TColor LabelColor = Table_Color(K.Color("ラベルフォント色", 0));
    const std::int32_t ShowValues = K.Byte("値表示", 1);
    const double MaxKey = K.Real("最大値", 0);

    std::vector<double> V;
    if (!Chart_Values(Data, "Prt_Chart_BarV", V)) return;
    const int N = static_cast<int>(V.size());
    const std::vector<std::string> Labels = Chart_Items(XLabels);
    // Fewer labels than values is allowed; bars past the last label simply get no label text.
    if (static_cast<int>(Labels.size()) > N) {
        Show_PageInfo("  Ｘラベルの個数が データの個数より多い [ Prt_Chart_BarV ]");
        return;
    }
    TChartGuard Guard("Chart_BarV");

    std::vector<std::vector<std::string>> Lines;
    // Widest starts below any width, so the first line is always taken, even at width 0. nc is the
    // character count of the line with the greatest measured width. Because labels are set one
    // character per line, that count sets the label band's height.
    double Widest = -1;
    int nc = 0;
    for (const std::string& L : Labels) {
        Lines.push_back(Text_SplitPlain(L, LineBreakMark));
        for (const std::string& Line : Lines.back()) {
            const double w = Calc_Width(Line, LF, LS, "");
            if (w > Widest) Widest = w, nc = Text_CharCount(Line);
        }
    }
    const double CharW = Calc_Width("あ", LF, LS, "");
    const double CharH = Calc_Height("あ", LF, LS, "");
    // The band holds nc stacked characters plus 1.5 mm. For example, nc 4 and CharH 3.5 give 15.5
    // mm, and no labels give 1.5 mm.
    const double XLblH = nc * CharH + 1.5;
    // Half a character is kept above the plot for the top scale label. With H 80, XLblH 15.5 and
    // CharW 3.5, PlotH is 62.75.
    const double PlotH = H - XLblH - CharW / 2;
    const double M = MaxKey != 0 ? MaxKey : *std::max_element(V.begin(), V.end());
    // Word 1 of the returned text is the axis maximum and word 2 the step.
    const std::string AS = Calc_AxisStep("Y", 0, LF, M, PlotH, LS);
    const double AxisMax = Str2Float(GetWord(AS, 1));
    const double Step = Str2Float(GetWord(AS, 2));
    // Nothing to scale: a maximum of 0 or less (or no number) has no axis.
    if (!(AxisMax > 0) || !std::isfinite(AxisMax)) return;
    // A step written with a point makes every scale label carry one decimal.
    const bool Dec = GetWord(AS, 2).find('.') != std::string::npos;
    // The scale column is as wide as the top value with a leading space, plus ".0" when labels
    // carry a decimal.
    const double YLblW = Calc_Width(" " + CvtFloatToStr(AxisMax) + (Dec ? ".0" : ""), LF, LS, "");
    const double AxisX = X + YLblW;
    const double PlotW = W - YLblW;
    // A box without room for the plot beside and above its labels has no chart.
    if (!(PlotW > 0) || !(PlotH > 0)) return;
    // N bars sit one pitch apart with 0.7 pitch before the first and after the last. With PlotW
    // 100 and N 4, p is 22.73, c(1) is at AxisX+15.9 and c(4) at AxisX+84.1, leaving 15.9 to the
    // right edge.
    const double p = PlotW / (N - 1 + 1.4);
    const auto c = [&](int i) { return AxisX + 0.7 * p + (i - 1) * p; };
    // The bars scale to the maximum rounded to a whole number; a maximum below one half
    // (rounding to 0) scales to itself.
    const std::int64_t Rounded = RoundHalfAway(AxisMax);
    // u is mm per value unit. AxisMax 50 with PlotH 62.75 gives u 1.255, while AxisMax 0.4 rounds
    // to 0 and so scales to 0.4 itself.
    const double u = PlotH / (Rounded > 0 ? static_cast<double>(Rounded) : AxisMax);
    // Page Y grows downward, so a value v reaches up to Base - u*v.
    const double Base = Y + H - XLblH;
    const double Top = Base - PlotH;

    // Guides sit at every step below the top, with j 1 being the baseline. The top line itself is
    // drawn next, whether or not it falls on a step.
    for (int j = 1; j <= 100; ++j) {
        const double g = (j - 1) * Step;
        if (g * u < PlotH) Chart_DashLine(GuideWidth, GuideColor, AxisX, Base - g * u, PlotW, 0);
    }
    Chart_DashLine(GuideWidth, GuideColor, AxisX, Top, PlotW, 0);
    Chart_DashLine(GuideWidth, GuideColor, AxisX, Base, 0, -PlotH);
    // Vertical guides run through each bar's centre as well as along both plot edges.
    for (int i = 1; i <= N; ++i) Chart_DashLine(GuideWidth, GuideColor, c(i), Base, 0, -PlotH);
    Chart_DashLine(GuideWidth, GuideColor, AxisX + PlotW, Base, 0, -PlotH);

    // Each bar is 2p/3 wide, centred on c(i).
    for (int i = 1; i <= N; ++i) Fill(BarColor, c(i) - p / 3, Base - u * V[i - 1], c(i) + p / 3, Base);
    // Values show only when 値表示 is exactly 1.
    if (ShowValues == 1) {
        for (int i = 1; i <= N; ++i) {
            const std::string t = CvtFloatToStr(V[i - 1]);
            // Value texts use Mincho at size 10, not the label font.
            const double h = Calc_Height(t, DrawState.Font_Mincho, 10, "") + 0.01;
            const double y = Base - u * V[i - 1];
            // The white box sits 0.5 mm above the bar top and is drawn after the guides, so it
            // blanks them behind the text.
            Fill(platform::clWhite, c(i) - p / 3, y - h - 0.5, c(i) + p / 3, y - 0.5);
            Chart_Text(c(i) - p / 3, y - h - 0.2, 2 * p / 3, h, t, DrawState.Font_Mincho, 10, LabelColor, "Center",
                       "Bottom");
        }
    }
    const double cw = CharW + 0.001;
    for (size_t i = 0; i < Lines.size(); ++i) {
        const int KL = static_cast<int>(Lines[i].size());
        // Each line of a label is a vertical column. Column k starts at c + (KL/2 - k)·cw, so with
        // KL 2 the first line fills [c, c+cw] and the second [c-cw, c], running right to left. A
        // single line is centred on the bar.
        for (int k = 1; k <= KL; ++k)
            Chart_Text(c(static_cast<int>(i) + 1) + (KL / 2.0 - k) * cw, Base + 1.5, cw, 100,
                       Vertical(Lines[i][static_cast<size_t>(k - 1)]), LF, LS, LabelColor, "Center", "Top");
    }
    // The width and height of the last scale label drawn are kept for the top label below.
    double w = 0, h = 0;
    for (int j = 1; j <= 100; ++j) {
        const double g = (j - 1) * Step;
        if (!(g * u < PlotH)) continue;
        // With a decimal step such as 0.5, the labels read "0.0", "0.5", "1.0" and so on.
        const std::string t = Fixed(g, Dec ? 1 : 0);
        w = Calc_Width(t, LF, LS, "") + 0.01;
        h = Calc_Height(t, LF, LS, "") + 0.01;
        // Each label ends 1.5 mm left of the axis and is centred on its guide.
        Chart_Text(AxisX - w - 1.5, Base - g * u - h / 2, w, h, t, LF, LS, LabelColor, "Left", "Middle");
    }
    // The top value is placed in the box of the last step label, centred on the top line.
    Chart_Text(AxisX - w - 1.5, Top - h / 2, w, h, Dec ? Fixed(AxisMax, 1) : CvtFloatToStr(AxisMax), LF, LS, LabelColor,
               "Left", "Middle");
}

void Prt_Chart_BarH(double X, double Y, double W, double H, std::string_view Section) {
    TChartKeys K;
    if (!K.Open(Section)) return;
    const std::string Data = K.List("データ");
    const std::string YLabels = K.List("Ｙラベル");
    const platform::TColor BarColor = Table_Color(K.Color("棒グラフ色", 0));
    const std::int32_t AxisWidth = K.Byte("軸線太さ", 2);
    const platform::TColor AxisColor = Table_Color(K.Color("軸線色", 0));
    const std::int32_t GuideWidth = K.Byte("補助線太さ", 2);
    const platform::TColor GuideColor = Table_Color(K.Color("補助線色", 0));
    const std::string LF = K.Font("ラベルフォント名");
    const std::int32_t LS = K.Byte("ラベルフォントサイズ", 10);
    const platform::TColor LabelColor = Table_Color(K.Color("ラベルフォント色", 0));
    const std::int32_t ShowValues = K.Byte("値表示", 1);
    const double MaxKey = K.Real("最大値", 0);

    std::vector<double> V;
    if (!Chart_Values(Data, "Prt_Chart_BarH", V)) return;
    const std::vector<std::string> Labels = Chart_Items(YLabels);
    // One row per row label: without labels there is no row to draw.
    const int KR = static_cast<int>(Labels.size());
    // Rows come from labels, and v gives 0 for rows past the last value, so a missing value draws
    // an empty row.
    if (KR == 0) return;
    if (KR > kMaxChartItems) {
        Show_PageInfo("  Ｙラベルの個数が " + CvtIntToStr(kMaxChartItems) + " より多い [ Prt_Chart_BarH ]");
        return;
    }
    TChartGuard Guard("Chart_BarH");

    double ValW = 0;
    // Value texts are measured from the raw data items, and that width is kept free right of the
    // plot.
    if (ShowValues == 1)
        for (const std::string& It : Chart_Items(Data)) ValW = std::max(ValW, Calc_Width(It, LF, LS, ""));
    double YLblW = 0;
    for (const std::string& L : Labels) YLblW = std::max(YLblW, Calc_Width(L, LF, LS, ""));
    // v is 1-based, and a row without a value reads as 0.
    const auto v = [&](int r) { return r <= static_cast<int>(V.size()) ? V[static_cast<size_t>(r - 1)] : 0.0; };

    const double XLblRowH = Calc_Height("あ", LF, LS, "") + 1.5;
    const double RowH = (H - XLblRowH) / KR;
    const double Base = Y + H - XLblRowH;
    // Rows count from the bottom, so with Base 100 and RowH 10, yr(1) is 95 and yr(2) is 85.
    const auto yr = [&](int r) { return Base - (r - 0.5) * RowH; };

    // The scale: 最大値, or without it the largest value, so that no bar runs past the plot.
    double M0 = MaxKey != 0 ? MaxKey : *std::max_element(V.begin(), V.end());
    if (!(M0 > 0) || !std::isfinite(M0)) return;
    double f = 1;
    while (M0 >= 100) M0 /= 10, f *= 10;
    // M0 is first cut by tens below 100 while f counts the factor. For example, 4300 becomes 43
    // with f 100, giving an AxisMax of 4300 and a tick spacing of 500, since 43 falls between 21
    // and 50.
    const std::int32_t m = RoundAway(M0);
    const double AxisMax = m * f;
    const double ts = f * (m <= 5 ? 1 : m <= 20 ? 2 : m <= 50 ? 5 : 10);

    const double PlotW = W - (YLblW + ValW + 2);
    // Maps a value to page X: the plot starts 2 mm right of the label column, and AxisMax lands on
    // the right edge.
    const auto x = [&](double Val) { return X + YLblW + 2 + Val * PlotW / AxisMax; };
    std::string AS = Calc_AxisStep("X", 0, LF, AxisMax, PlotW, LS);
    const bool Dec = GetWord(AS, 2).find('.') != std::string::npos;
    // The first call only detects a decimal step; the second asks for one decimal or none
    // accordingly, and its step is used.
    AS = Calc_AxisStep("X", Dec ? 1 : 0, LF, AxisMax, PlotW, LS);
    const double Step = Str2Float(GetWord(AS, 2));
    const double PlotH = H - XLblRowH;
    // A box without room for the plot beside and above its labels has no chart.
    if (!(PlotW > 0) || !(PlotH > 0)) return;

    // Draws KR+1 row boundaries, with r 0 being the base.
    for (int r = 0; r <= KR; ++r) Chart_DashLine(GuideWidth, GuideColor, x(0), Base - r * RowH, PlotW, 0);
    // Y + RowH/2 equals yr(1), so a sole row gets a guide through its middle.
    if (KR == 1) Chart_DashLine(GuideWidth, GuideColor, x(0), Y + RowH / 2, PlotW, 0);
    for (int j = 1; j <= 100; ++j) {
        const double g = (j - 1) * Step;
        // Uses <=, so a step landing exactly on the right edge is drawn too.
        if (g * PlotW / AxisMax <= PlotW) Chart_DashLine(GuideWidth, GuideColor, x(g), Base, 0, -PlotH);
    }
    Chart_DashLine(GuideWidth, GuideColor, x(0) + PlotW, Base, 0, -PlotH);
    for (int r = 1; r <= KR; ++r) Fill(BarColor, x(0), yr(r) - 0.35 * RowH, x(v(r)), yr(r) + 0.35 * RowH);
    // The solid axes come after the bars and so lie over their ends.
    Chart_Line(AxisWidth, 0, AxisColor, x(0), Base, PlotW, 0);
    Chart_Line(AxisWidth, 0, AxisColor, x(0), Base, 0, -PlotH);
    DrawState.FrameDraw_Flag = 0;
    if (ShowValues == 1) {
        for (int r = 1; r <= KR; ++r) {
            const std::string t = CvtFloatToStr(v(r));
            const double w = Calc_Width(t, LF, LS, "") + 0.01;
            const double h = Calc_Height(t, LF, LS, "") + 0.01;
            // Value texts start 1.5 mm past the bar end on a white box.
            Fill(platform::clWhite, x(v(r)) + 1.5, yr(r) - h / 2, x(v(r)) + 1.5 + w, yr(r) + h / 2);
            Chart_Text(x(v(r)) + 1.5, yr(r) - h / 2, w, h, t, LF, LS, LabelColor, "Left", "Middle");
        }
    }
    // Marks 1 mm long hang below the base at multiples of ts short of AxisMax: 0 to 4000 for an
    // axis of 4300 with ticks of 500.
    for (int k = 0; k * ts < AxisMax; ++k) Chart_Line(4, 0, 0, x(k * ts), Base, 0, 1);
    if (KR > 1) {
        const double q = RowH / 4;
        for (int r = 1; r <= KR; ++r) {
            const double yb = Base - r * RowH;
            // At each row's top edge there is a 1.5 mm mark left of the axis, and three 0.6 mm
            // marks at the row's quarters going down.
            Chart_Line(0, 0, 0, x(0), yb, -1.5, 0);
            for (int n = 1; n <= 3; ++n) Chart_Line(0, 0, 0, x(0), yb + n * q, -0.6, 0);
        }
    }
    for (int j = 1; j <= 100; ++j) {
        const double g = (j - 1) * Step;
        if (g * PlotW / AxisMax > PlotW) break;
        const std::string t = Dec ? Fixed(g, 1) : CvtFloatToStr(g);
        const double w = Calc_Width(t, LF, LS, "") + 0.001;
        // Each step label is centred under its guide, 1.5 mm below the base.
        Chart_Text(x(g) - w / 2, Base + 1.5, w, 100, t, LF, LS, LabelColor, "Center", "Top");
    }
    for (int r = 1; r <= KR; ++r) {
        const std::string& L = Labels[static_cast<size_t>(r - 1)];
        const double w = Calc_Width(L, LF, LS, "") + 0.01;
        if (KR == 1) {
            // A sole label is centred on the whole plot height from Y, and the loop ends.
            Chart_Text(x(0) - w - 1.5, Y, w, RowH, L, LF, LS, LabelColor, "Left", "Middle");
            break;
        }
        // The label's box is as high as its row's value text in the label font, centred on the
        // row, with the label at its bottom.
        const double h = Calc_Height(CvtFloatToStr(v(r)), LF, LS, "") + 0.01;
        Chart_Text(x(0) - w - 1.5, yr(r) - h / 2, w, h, L, LF, LS, LabelColor, "Left", "Bottom");
    }
}
