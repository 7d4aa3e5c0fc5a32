// The form drawing library's shared state and its base routines: the page recorder and the
// printer geometry the routines draw against, page offsets, output and monochrome switches,
// font names, millimetre <-> dot conversion, text measuring, the named keep and load of the
// canvas tools, colours and monochrome, paper size and printer status.
// Texts are code-page-932 byte strings. The drawing routines (lines, shapes, tables,
// pictures, texts, charts) are declared in their own headers of this folder.
// All of this state belongs to one print run: Reset_DrawState puts it back as a new run finds
// it (Reset_PrintRun of the interpreter calls it); the interpreter changes the table state
// through the routines of MTFile_Lib_Table.h, and Pavisk's angle panel sets the 3-D view
// angles through Set_ViewAngles.
#pragma once

#include "common/Y_Utility2.h"
#include "formdraw/PrintPreview.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------- module state

// The recorder whose canvas every drawing routine paints on (the page canvas).
extern TPrintPreview* Preview_Obj;

struct TPrinterDPI {
    std::int32_t X = 600;  // LOGPIXELSX
    std::int32_t Y = 600;  // LOGPIXELSY
};
extern TPrinterDPI Printer_DPI;

// Added to every X and Y position (never to sizes) before conversion to dots, in mm.
extern double Offset_X, Offset_Y;
extern std::uint8_t Mono_Flag;       // 1 = monochrome output
extern std::string Output_Mode;      // "PRINTER" while pages are printed, else empty
extern std::string Block_Mode;       // "NORMAL"
extern std::uint8_t FrameDraw_Flag;  // 1 = guide frames round boxes, cells and charts
extern std::int32_t LineWidth_Div;   // 60000 div LOGPIXELSX (Set_LineWidthScale)

extern std::string Font_Mincho, Font_Gothic, Font_PMincho, Font_PGothic, Font_VPMincho, Font_VPGothic;
extern std::string Title_Font, Data_Font;

extern std::string Paper_Name;      // "A5", "A4", "A3", "B5", "B4" or "葉書"
extern std::uint8_t Printer_Ready;  // 1 when the last Get_PrinterStatus found it ready
extern std::uint8_t Debug_Flag;

// View angles of the 3-D bar chart in degrees: the chart parameter file's, or the preview's
// angle pair View3D_HAngle, View3D_VAngle when it chose one (-9999 in either: not chosen).
extern double Chart3D_HAngle, Chart3D_VAngle;
extern std::int32_t View3D_HAngle, View3D_VAngle;

// The upper-cased keep names, separated by single blanks; slot n is the n-th word. There is
// no fixed number of names: every distinct name gets its own slot for the whole run.
extern std::string KeepFont_List;

// Height in mm of "あ" in Font_Mincho at 1..100 points (index 0 unused).
extern double FontHeight_Table[101];

// The view angles of the 3-D bar chart in degrees: the ones the chart draws with, and the
// ones the preview's angle panel chose (-9999: none chosen, the chart parameter file's).
extern double Chart3D_HAngle, Chart3D_VAngle;
extern std::int32_t View3D_HAngle, View3D_VAngle;
// The angle panel's choice: the preview's pair, and the chart's when both are chosen.
void Set_ViewAngles(std::int32_t H, std::int32_t V);

// The drawing state of a new print run: no recorder, offsets 0, colour, no output mode, the
// default fonts and keep slots emptied, font heights unmeasured, the table parameters, the
// fitting and text-box state and the view angles as at program start. Part of
// Reset_PrintRun (formprog/Gloval_Unit.h), which every new job goes through.
void Reset_DrawState();

// ---------------------------------------------------------------- units

std::int32_t MM2Dot_X(double MM);
std::int32_t MM2Dot_Y(double MM);
double Dot2MM_X(std::int32_t Dots);
double Dot2MM_Y(std::int32_t Dots);

// A line width in 1/600 inch as pen width in dots: Width x 100 div LineWidth_Div (so 10 is
// 10 dots at 600 dpi and 5 at 300; 0 stays 0, the thinnest pen).
std::int32_t LineWidth2Dot(std::int32_t Width);

// The line width scale of the current printer's resolution (LOGPIXELSX), or of Dpi dots per
// inch (a page recorded without a printer, formdraw/RecordingPage.h).
void Set_LineWidthScale();
inline void Set_LineWidthScale(int Dpi) {
    LineWidth_Div = Dpi > 0 ? 60000 / Dpi : 100;
    if (LineWidth_Div <= 0) LineWidth_Div = 1;
}

// ---------------------------------------------------------------- fonts and measuring

// The page canvas (Preview_Obj's open canvas). Raises EPrintPreviewError "not Printing"
// when nothing is being recorded (also when Preview_Obj is not set).
platform::Canvas& PageCanvas();

// Width of Text and height of "@" in FontName at Size points with the style words, in mm,
// measured on the page canvas (which is left as it was).
double Calc_Width(std::string_view Text, std::string_view FontName, double Size, std::string_view StyleWords);
double Calc_Height(std::string_view Text, std::string_view FontName, double Size, std::string_view StyleWords);

// Style words. Decided once for the whole library: the words "Bold", "Italic", "Underline"
// and "StrikeOut" are recognised in ANY letter case ("BOLD", "bold", "Bold" alike), anywhere
// in the text, in any order; text and words are both upper-cased (ASCII letters only, the
// double-byte characters untouched) before the search. Every routine that takes style words
// goes through Str2FontStyle.
platform::FontStyles Str2FontStyle(std::string_view StyleWords);
void Set_FontStyle(std::string_view StyleWords);

// Mode "SET" (any case) sets the page font's charset from FontName; other modes do nothing.
void Set_FontCharset(std::string_view Caller, std::string_view Mode, std::string_view FontName);

// Mode "KEEP" copies the page canvas's font (size, colour, name, style), pen (width, style,
// colour) and brush (colour, style) into the slot of Name; "LOAD" puts them back (and gives
// up a logical font: height, width and escapement return to the plain font). Any case; a
// blank Name is the shared slot; names compare upper-cased. Other modes do nothing.
void KeepLoad_Font(std::string_view Name, std::string_view Mode);

void Swap_Data_Title_Font(std::string_view Arg1 = {}, std::string_view Arg2 = {});
void Make_FontHeightTable();

// ---------------------------------------------------------------- colours

// A number text or one of the 18 colour names; Mono <> 0 gives the name's grey.
platform::TColor Str2Color(const VariantText& Value, std::uint8_t Mono);
// Black when Mono_Flag is 1, except the marker value 0x1FFFF.
platform::TColor Mono_Color(platform::TColor Color);

// ---------------------------------------------------------------- paper and printer status

// "READY " or "NOTREADY " + the current printer's name; sets Printer_Ready.
std::string Get_PrinterStatus();
// "A5", "A4", "A3", "B5", "B4" (exact); any other name: the message, then A4. Then Print_Info.
void Set_PaperSize(std::string_view PaperName);
// Reads the printer's paper back into Paper_Name.
void Print_Info();
