// The chart scaffolding: the value checks of the chart parameter file, the label anchor, the
// running extent, the axis-step choosers and the pieces every chart draws with.
#include "formdraw/MTFile_Lib_Chart.h"

#include "common/HenkanJ.h"
#include "common/RXFuncs.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>

TChartState ChartState;

// ---------------------------------------------------------------- value checks

int MTFileGr_Lib::Pos_NoCase(std::string_view Sub, std::string_view S) { return ::Pos_NoCase(Sub, S); }

namespace {

// True when TypeWord begins with Word in any letter case, so "realNumber" counts as Real; the five
// type words are not prefixes of one another, so at most one check below applies.
bool IsType(std::string_view Word, std::string_view TypeWord) { return MTFileGr_Lib::Pos_NoCase(Word, TypeWord) == 1; }

// A font name as the printer's list compares it: upper case, half-width, no blanks.
std::string FontNameKey(std::string_view Name) { return RemoveSpaces(UpperAscii(ZenkakuToHankaku(Name))); }

}  // namespace

std::string Check_Assign(std::string_view Value, std::string_view TypeWord, const VariantText& Default) {
    const std::string V(Value);
    std::string Result = "ERROR [ " + std::string(TypeWord) + " ] in Check_Assign";
    if (IsType("Real", TypeWord)) Result = IsFloatText(V) ? V : Default.Text();
    if (IsType("Byte", TypeWord)) {
        if (IsIntegerText(V)) {
            Result = V;
            // There is no upper bound here; TChartKeys::Byte clamps values above 255.
            if (Str2Int(V) < 0) {
                Show_PageInfo("Error [ " + V + " ] is Minus   in Check_Assign");
                Result = Default.Text();
            }
        } else {
            Result = Default.Text();
        }
    }
    if (IsType("TColor", TypeWord)) {
        // An integer text is taken as a colour without further checks; any other text goes through
        // Str2Color, where a negative result means the name is unknown.
        if (IsIntegerText(V)) {
            Result = V;
        } else {
            const auto C = static_cast<std::int32_t>(Str2Color(V, DrawState.Mono_Flag));
            Result = CvtIntToStr(C);
            if (C < 0) {
                Show_PageInfo("Error [ " + V + " ] is Bad Color in Check_Assign");
                Result = Default.Text();
            }
        }
    }
    if (IsType("String", TypeWord)) Result = V.empty() ? Default.Text() : V;
    if (IsType("Font", TypeWord)) {
        // The printer's choice counts only when it equals V after folding case, width and blanks,
        // so "ms gothic" matches "MS Gothic".
        Result = ResolvePrinterFont(V);
        if (FontNameKey(Result) != FontNameKey(V)) {
            Show_PageInfo("Error [ " + V + " ] is Bad FontName in Check_Assign");
            Result = Default.Text();
        }
    }
    if (GetWord(Result, 1) == "ERROR") Show_PageInfo(Result);
    return Result;
}

// ---------------------------------------------------------------- label anchor and extent

TLabelAnchor Label_Anchor(double Angle, double A, double B) {
    // The fields start at Left, Bottom, DX 0, DY B, which stay in force for angles between 0 and
    // 90, for 0 itself and for any angle outside 0..360: Angle 45, A 20, B 5 gives "Left Bottom 0
    // 5", while 135 gives "Right Bottom 20 5".
    TLabelAnchor L;
    L.DY = B;
    const auto Set = [&L](const char* H, const char* V, double DX, double DY) {
        L.HAlign = H, L.VAlign = V, L.DX = DX, L.DY = DY;
    };
    if (Angle > 90 && Angle < 180) Set("Right", "Bottom", A, B);
    if (Angle > 180 && Angle < 270) Set("Right", "Top", A, 0);
    if (Angle > 270 && Angle < 360) Set("Left", "Top", 0, 0);
    if (Angle == 360) Set("Left", "Middle", 0, B / 2);
    if (Angle == 90) Set("Center", "Bottom", A / 2, B);
    if (Angle == 180) Set("Right", "Middle", A, B / 2);
    if (Angle == 270) Set("Center", "Top", A / 2, 0);
    return L;
}

std::string Get_LabelAnchor(double Angle, double A, double B) {
    const TLabelAnchor L = Label_Anchor(Angle, A, B);
    return L.HAlign + " " + L.VAlign + " " + CvtFloatToStr(L.DX) + " " + CvtFloatToStr(L.DY);
}

// Only the TChartExtent base is reassigned, so PlotFile survives the reset.
void Reset_ChartExtent() { static_cast<TChartExtent&>(ChartState) = TChartExtent(); }

void Update_ChartExtent(double X, double Y, double DX, double DY) {
    // Both ends are taken, so a negative DX still widens the extent correctly: X 5 with DX -3
    // covers 2 to 5.
    ChartState.Chart_MinX = std::min(ChartState.Chart_MinX, std::min(X, X + DX));
    ChartState.Chart_MaxX = std::max(ChartState.Chart_MaxX, std::max(X, X + DX));
    ChartState.Chart_MinY = std::min(ChartState.Chart_MinY, std::min(Y, Y + DY));
    ChartState.Chart_MaxY = std::max(ChartState.Chart_MaxY, std::max(Y, Y + DY));
}

// ---------------------------------------------------------------- axis steps

std::string Calc_AxisStep(std::string_view Axis, std::uint8_t Decimals, std::string_view FontName, double MaxValue,
                          double Length, std::int32_t FontSize) {
    double Size = 0;
    // Any other Axis leaves Size at 0, so any step fits whenever Length is above 0.
    if (Axis == "Y") Size = 1.5 * Calc_Height("あ", FontName, FontSize, "");
    if (Axis == "X")
        Size = Calc_Width(CvtFloatToStr(MaxValue) + std::string(Decimals + 1u, ' '), FontName, FontSize, "");
    double Step = 1;
    for (const double s : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
        // The labels must take strictly less than Length. For MaxValue 10, Length 50 and Size 6,
        // steps 0.1 to 1 need 600, 300, 120 and 60 mm, and step 2 needs 30 mm, so the step is 2.
        if (Length - Size * RoundAway(MaxValue / s) > 0) {
            Step = s;
            break;
        }
    }
    return CvtFloatToStr(MaxValue) + " " + CvtFloatToStr(Step);
}

namespace {

// V = X F in [10, 100]; 0 and values that are no finite number stay with F = 1 (no power of
// ten brings them there).
void Decade(double X, double& V, double& F) {
    V = X, F = 1;
    if (X == 0 || !std::isfinite(X)) return;
    // Neither loop runs for values from 10 to 100. 3.7 gives V 37 with F 10, and 2500 gives V 25
    // with F 0.01; the second test reads X, so the first loop's result is never scaled back.
    if (std::fabs(X) < 10) do {
            V *= 10, F *= 10;
        } while (std::fabs(V) < 10);
    if (std::fabs(X) > 100) do {
            V /= 10, F /= 10;
        } while (std::fabs(V) > 100);
}

}  // namespace

std::string Normalize_Decade(double X) {
    double V, F;
    Decade(X, V, F);
    return CvtFloatToStr(V) + " " + CvtFloatToStr(F);
}

std::string Calc_AxisStep3D(double MaxValue, double Length, double LabelSize) {
    double V, F;
    Decade(MaxValue, V, F);
    // M is the number of whole labels of LabelSize that fit into Length.
    const std::int64_t M = TruncToInt64(Length / LabelSize);
    double s = 1;
    for (const double c : {100.0, 50.0, 25.0, 20.0, 10.0, 5.0, 2.5, 2.0, 1.0}) {
        if (c > V) continue;
        s = c;
        // The candidates fall from large to small; those above V are skipped, and the loop stops
        // at the first step where Length / c exceeds M. V 37, Length 100, LabelSize 5 (M 20)
        // passes 25, 20, 10 and 5 and stops at 2.5. With no stop, the last candidate not above V
        // remains, and 1 when none is.
        if (Length / c > M) break;
    }
    double Count = V / s;
    // One is taken off when the fraction of Count is below one half, whole counts included: 4
    // becomes 3, 14.3 becomes 13.3 (reported as 13), and 14.8 stays 14.
    if (TruncToInt64(Count) == RoundHalfAway(Count)) Count -= 1;
    return CvtFloatToStr(s / F) + " " + CvtIntToStr(TruncToInt64(Count)) + " " +
           CvtFloatToStr((s / F) * Length / MaxValue);
}

// ---------------------------------------------------------------- keys and data

bool TChartKeys::Open(std::string_view Section) {
    if (ChartState.PlotFile.empty() || !platform::FileExists(ChartState.PlotFile)) return false;
    Section_ = std::string(Section);
    // The file is read at Open; before Open, Params_ is empty and List answers "".
    Params_.emplace(ChartState.PlotFile);
    return true;
}

std::string TChartKeys::List(std::string_view Key) const {
    return Params_ ? Params_->ReadString(Section_, Key, "") : std::string();
}

std::int32_t TChartKeys::Byte(std::string_view Key, std::int32_t Default) const {
    // The check turns a negative value into Default, and the clamp then caps it: "300" gives 255.
    return std::clamp(Str2Int(Check_Assign(List(Key), "Byte", Default)), 0, 255);
}

platform::TColor TChartKeys::Color(std::string_view Key, platform::TColor Default) const {
    const std::string C = Check_Assign(List(Key), "TColor", static_cast<std::int64_t>(Default));
    return static_cast<platform::TColor>(Str2Int(C));
}

double TChartKeys::Real(std::string_view Key, double Default) const {
    return Str2Float(Check_Assign(List(Key), "Real", Default));
}

std::string TChartKeys::Font(std::string_view Key) const {
    const std::string F = Check_Assign(List(Key), "Font", DrawState.Font_Mincho);
    return F.empty() ? DrawState.Font_Mincho : F;
}

std::vector<std::string> Chart_Items(std::string_view List) { return SplitToList(List, ",", 9); }

bool Chart_Values(const std::string& Data, std::string_view Routine, std::vector<double>& Values) {
    const std::vector<std::string> Items = Chart_Items(Data);
    // The list is cleared first, but a bad item found part-way leaves the values before it in
    // Values.
    Values.clear();
    if (Items.empty()) {
        Show_PageInfo("Data is null [ " + std::string(Routine) + " ]");
        return false;
    }
    // A list that is too long is refused before any item is converted.
    if (Items.size() > static_cast<size_t>(kMaxChartItems)) {
        Show_PageInfo("  データの個数が " + CvtIntToStr(kMaxChartItems) + " より多い [ " + std::string(Routine) + " ]");
        return false;
    }
    for (const std::string& It : Items) {
        if (!IsFloatText(It)) {
            Show_PageInfo(Data + "  <== Bad Data [ " + std::string(Routine) + " ]");
            return false;
        }
        Values.push_back(Str2Float(It));
    }
    return true;
}

// ---------------------------------------------------------------- drawing pieces

void Chart_Text(double X, double Y, double W, double H, std::string_view Text, std::string_view Font, std::int32_t Size,
                platform::TColor Colour, std::string_view HAlign, std::string_view VAlign) {
    // "notWordWrap" keeps each chart label on one line; the other fixed arguments are the same for
    // every chart text.
    Prt_Text_in_Rect(X, Y, W, H, Text, Font, Size, Colour, "notWordWrap", "*", HAlign, VAlign, 0, 0, 0, 0, 0, 0, "", "",
                     0, 0, 0, 0, "Solid", 1, 0xC0C0C0);
}

void Chart_Line(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                double DY) {
    Prt_Line(Width, PenStyle, Color, X, Y, DX, DY, 1, 0, 0, "", "Solid", 1, 0xC0C0C0, 0, 0, 0, 0);
}

void Chart_DashLine(std::int32_t Width, platform::TColor Color, double X, double Y, double DX, double DY) {
    Prt_DashLine(Width, 2, Color, X, Y, DX, DY, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
}
