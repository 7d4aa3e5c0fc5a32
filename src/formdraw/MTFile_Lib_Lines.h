// Lines of the form drawing library: the form command Prt_Line with its kinds (plain, dashed,
// double, comb ticks, dotted comb ticks, lines on the points of the current table) and the
// dashed line behind the form command Prt_DoubleLine. Positions and extents are mm on the
// page; the page offsets are added to positions only, and the conversion to dots comes last.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// Arguments in the order of the form line's fields 6, 7, 8, 2, 3, 4, 5, 9 ... 19:
//   Width      line width in 1/600 inch
//   PenStyle   0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside-frame;
//              any other value solid
//   Color      0xBBGGRR, black in monochrome output
//   X, Y       start, mm; DX, DY the extent (end = start + extent)
//   Count      repetitions (less than 1 draws nothing); PitchX, PitchY the step between them
//   CellRef    empty, or "c1,r1,c2,r2": column and row line numbers of the last table laid
//              out; the line then runs between those table points (moved by the Adj values)
//              and X, Y, DX, DY and the pitches are not used
//   Kind       "DASH" (any case): dashed; contains "H_COMB1", "H_COMB2", "V_COMB1" or
//              "V_COMB2" (written "H_COMB1^n^len"): the n - 1 inner ticks of a comb, len mm
//              long, dotted when Kind contains "TENSEN"; "DOUBLE": two lines 0.8 mm apart;
//              anything else a plain line
//   Flag, SpareColor  accepted, no effect (internal callers pass 1 and 0xC0C0C0)
// The canvas tools are as before the call afterwards, also when the line could not be drawn.
void Prt_Line(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
              double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
              std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor, double AdjX1 = 0, double AdjX2 = 0,
              double AdjY1 = 0, double AdjY2 = 0);

// The DOUBLE kind: two lines 0.4 mm either side of the given one. Leaves the pen changed.
void Prt_Line_Double(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                     double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
                     std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor);

// A dashed line of 0.5 mm dashes and 0.5 mm gaps, drawn by the library with a solid pen; it
// ends with the last whole dash inside the line. PenStyle, CellRef, Kind, Flag and
// SpareColor have no effect. Leaves the pen changed (solid, Width, Color).
void Prt_DashLine(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                  double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
                  std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor);

// ---------------------------------------------------------------- shared by the drawing routines

// The page point of a position in mm: the offsets added, converted with MM2Dot_X / MM2Dot_Y.
// False (and no message) when the position is not a finite number or lies so far off the page
// that its dots leave the 32-bit range: the caller then leaves that part out, so that one bad
// number cannot raise a message for every point of a curve.
bool PagePoint(double X, double Y, platform::TPoint& P);
// The same without the offsets (callers that added them already).
bool DotPoint(double X, double Y, platform::TPoint& P);

// A pen style of the form text: 0-6, anything else 0 (solid).
int Line_PenStyle(std::int32_t PenStyle);
