// The charts of the form drawing library (unit MTFileGr_Lib): radar, vertical and horizontal
// bar, 3-D bar and pie. Each chart command names a section of the chart parameter file
// PlotFile, whose keys give the chart its data and its looks; each value is checked against
// its type word (Check_Assign) before the chart draws. Positions and sizes are mm on the page
// (the page offsets are added by the drawing routines); texts are code-page-932 bytes.
//
// Every chart starts the same way: no file PlotFile (an empty path included) draws nothing
// and says nothing; the keys are read and checked; the data list is split at ","; no item
// shows "Data is null [ <routine> ]", an item that is no number shows the whole list followed
// by "  <== Bad Data [ <routine> ]", and the chart is not drawn. Counts are never held in
// 8 bits: every value is drawn, up to kMaxChartItems (below). Messages are shown once per
// page, as the other drawing messages are. A chart leaves the canvas tools and the guide-frame
// flag FrameDraw_Flag as it found them.
#pragma once

#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- state

// The running extent (mm) that the radar, 3-D and pie charts grow while they try sizes, as
// each chart starts it (Reset_ChartExtent).
struct TChartExtent {
    double Chart_MinX = 10000, Chart_MaxX = -10000, Chart_MinY = 10000, Chart_MaxY = -10000;
};

struct TChartState : TChartExtent {
    std::string PlotFile;  // the chart parameter file of the page (set by the page run; empty: none)
};
extern TChartState ChartState;

// ---------------------------------------------------------------- scaffolding

// The value to use for one key: Value checked against the type word ("Real", "Byte",
// "TColor", "String", "Font"; the type word only has to begin with one of them, in any
// case). A value that does not pass gives Default as text, with a message where the type
// calls for one (a negative Byte, a bad colour, a font the printer lacks); an unknown type
// word answers and shows "ERROR [ <TypeWord> ] in Check_Assign".
std::string Check_Assign(std::string_view Value, std::string_view TypeWord, const VariantText& Default);

namespace MTFileGr_Lib {
// The 1-based byte position of Sub in S, both with their Latin letters of both widths
// upper-cased; 0 when absent, also for an empty Sub.
int Pos_NoCase(std::string_view Sub, std::string_view S);
}  // namespace MTFileGr_Lib

// Where a label stands seen from a centre at Angle degrees, for a label box A wide and B
// high: the alignment words and the offsets by which the box's top-left lies left of and
// above the point.
struct TLabelAnchor {
    std::string HAlign = "Left", VAlign = "Bottom";
    double DX = 0, DY = 0;
};
TLabelAnchor Label_Anchor(double Angle, double A, double B);
// The same as one text: "<HAlign> <VAlign> <DX> <DY>".
std::string Get_LabelAnchor(double Angle, double A, double B);

// The extent reset to 10000, -10000, 10000, -10000 (nothing in it yet).
void Reset_ChartExtent();
// Grows the extent by the rectangle from (X, Y) to (X + DX, Y + DY).
void Update_ChartExtent(double X, double Y, double DX, double DY);

// "<MaxValue> <Step>": the smallest step of 0.1 0.2 0.5 1 2 5 10 whose labels (Axis "Y": 1.5
// times the text height each, "X": the width of the maximum and Decimals + 1 blanks) fit
// into Length mm; 1 when none does.
std::string Calc_AxisStep(std::string_view Axis, std::uint8_t Decimals, std::string_view FontName, double MaxValue,
                          double Length, std::int32_t FontSize);
// "<V> <F>": X scaled by a power of ten F into [10, 100] (V = X F). 0 and values that are
// no finite number cannot be scaled and answer themselves with F = 1.
std::string Normalize_Decade(double X);
// "<Step> <Count> <Pitch>": the value step of a 3-D scale of Length mm for MaxValue with
// labels LabelSize high, the number of scale lines below the top and the length of a step.
// When no step of the list leaves room for its labels, the smallest one (1 of the decade).
std::string Calc_AxisStep3D(double MaxValue, double Length, double LabelSize);

// ---------------------------------------------------------------- the charts

// Box X, Y, W, H; Rings scale rings (less than 1: the outer ring only; at most 255).
void Prt_Chart_Radar(double X, double Y, double W, double H, std::int32_t Rings, std::string_view Section);
// The bar charts draw nothing when the box leaves no room for the plot beside and above its
// labels, when the axis maximum is not above 0, and (BarH) without row labels (Ｙラベル).
// BarH without 最大値 scales to the largest value.
void Prt_Chart_BarV(double X, double Y, double W, double H, std::string_view Section);
void Prt_Chart_BarH(double X, double Y, double W, double H, std::string_view Section);
// X, Y: the floor's back corner before centring; W, H the box the chart must fit. Ｘ分割数
// and Ｙ分割数 of 1 to 50 and a 最大値 above 0 are needed: other values are reported like
// angles that are no number ("<key>=<text> は誤りです。[ Prt_Chart_Ver3D ]").
void Prt_Chart_Ver3D(double X, double Y, double W, double H, std::string_view Section);
// Values that sum to 0 draw nothing; a box too small for a radius of 10 mm takes the largest
// smaller one that fits (at least 1 mm).
void Prt_Chart_Pie(double X, double Y, double W, double H, std::string_view Section);

// ---------------------------------------------------------------- 3-D pieces

// The view angles Chart3D_HAngle, Chart3D_VAngle and the preview's View3D_HAngle,
// View3D_VAngle are drawing state (formdraw/MTFile_Lib.h).

// Floor point (x, y) projected in place: HAngle in degrees, VAngle in radians.
void Rotate3D(double& x, double& y, double HAngle, double VAngle);
// The corners (x1, y1, ..., x4, y4) in 1/100 mm of the next bar face.
extern std::int32_t Bar3D_Face[8];
// Fills the face Bar3D_Face moved by (OX, OY) mm in Color, outlined with the thinnest black
// pen (the colour of the bars' edges).
void Prt_Bar3DFace(platform::TColor Color, double OX, double OY);

// ---------------------------------------------------------------- pie pieces

// One slice of the circle in the square at X, Y (top-left, mm) of side 2R, counter-clockwise
// from A1 to A2 degrees, filled in Color with a pen 2 wide (the pen colour as it is).
void Prt_PieSlice(platform::TColor Color, double X, double Y, double R, double A1, double A2);

// ---------------------------------------------------------------- shared by the charts

// The keys of one section of PlotFile, each read through Check_Assign and converted. The file
// is read by the system's ini reader (platform/IniFile.h): names match with Latin letters in
// either case, a blank before "=" belongs to the key, one pair of quotes round a whole value
// is removed, and of a name given twice the first is read.
class TChartKeys {
public:
    // False when the file PlotFile does not exist (nothing is said: the page run reported it).
    bool Open(std::string_view Section);
    std::string List(std::string_view Key) const;                         // the raw text
    std::int32_t Byte(std::string_view Key, std::int32_t Default) const;  // 0-255 (above: 255)
    platform::TColor Color(std::string_view Key, platform::TColor Default) const;
    double Real(std::string_view Key, double Default) const;
    // The label font; Font_Mincho when the check leaves no name.
    std::string Font(std::string_view Key) const;

private:
    std::string Section_;
    std::optional<platform::IniFile> Params_;
};

// Values (and row labels) a chart takes: far more than a box can show, few enough that a
// page of dashed guides stays small. A longer list is refused with
// "  データの個数が 1000 より多い [ <routine> ]".
inline constexpr int kMaxChartItems = 1000;

// The data list split at ",": false after the null, bad-data or too-many message of Routine.
bool Chart_Values(const std::string& Data, std::string_view Routine, std::vector<double>& Values);
// A list split at "," (quotes protect commas and are removed); an empty text has no items.
std::vector<std::string> Chart_Items(std::string_view List);

// A chart text: Prt_Text_in_Rect in the box without wrapping at its own size.
void Chart_Text(double X, double Y, double W, double H, std::string_view Text, std::string_view Font, std::int32_t Size,
                platform::TColor Colour, std::string_view HAlign, std::string_view VAlign);
// A plain line and a dashed one (Prt_Line, Prt_DashLine) from (X, Y) by (DX, DY).
void Chart_Line(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                double DY);
void Chart_DashLine(std::int32_t Width, platform::TColor Color, double X, double Y, double DX, double DY);

// Keeps the canvas tools and FrameDraw_Flag for the life of a chart routine.
class TChartGuard {
public:
    explicit TChartGuard(std::string_view Name) : tools_(Name), frame_(DrawState.FrameDraw_Flag) {}
    ~TChartGuard() { DrawState.FrameDraw_Flag = frame_; }
    TChartGuard(const TChartGuard&) = delete;
    TChartGuard& operator=(const TChartGuard&) = delete;

private:
    TKeepTools tools_;
    std::uint8_t frame_;
};
