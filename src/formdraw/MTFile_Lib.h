// The form drawing library's shared state and its base routines: the page recorder and the
// printer geometry the routines draw against, page offsets, output and monochrome switches,
// font names, millimetre <-> dot conversion, text measuring, the named keep and load of the
// canvas tools, colours and monochrome, paper size and printer status.
// Texts are code-page-932 byte strings. The drawing routines (lines, shapes, tables,
// pictures, texts, charts) are declared in their own headers of this folder.
// All of this state (DrawState) belongs to one print run: Reset_DrawState puts it back as a new
// run finds it (Reset_PrintRun of the interpreter calls it); the interpreter changes the table state
// through the routines of MTFile_Lib_Table.h, and Pavisk's angle panel sets the 3-D view
// angles through Set_ViewAngles.
#pragma once

#include "common/Y_Utility2.h"
#include "formdraw/PrintPreview.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- module state

struct TPrinterDPI {
    std::int32_t X = 600;  // LOGPIXELSX
    std::int32_t Y = 600;  // LOGPIXELSY
};

// The canvas tools KeepLoad_Font keeps under one name.
struct TKeepSlot {
    double fontSize = 0;
    int fontHeight = 0;
    platform::TColor fontColor = 0;
    std::string fontName;
    platform::FontStyles fontStyle = 0;
    int penWidth = 0;
    int penStyle = platform::psSolid;
    platform::TColor penColor = 0;
    platform::TColor brushColor = 0;
    int brushStyle = platform::bsSolid;
};

// The drawing state of one print run, each item with the value a new run starts from.
struct TDrawState {
    // The recorder whose canvas every drawing routine paints on (the page canvas).
    TPrintPreview* Preview_Obj = nullptr;
    TPrinterDPI Printer_DPI;

    // Added to every X and Y position (never to sizes) before conversion to dots, in mm.
    double Offset_X = 0, Offset_Y = 0;
    std::uint8_t Mono_Flag = 0;  // 1 = monochrome output
    std::string Output_Mode;     // "PRINTER" while pages are printed, else empty
    std::string Block_Mode = "NORMAL";
    std::uint8_t FrameDraw_Flag = 0;   // 1 = guide frames round boxes, cells and charts
    std::int32_t LineWidth_Div = 100;  // 60000 div LOGPIXELSX (Set_LineWidthScale)

    std::string Font_Mincho = "ＭＳ 明朝";
    std::string Font_Gothic = "ＭＳ ゴシック";
    std::string Font_PMincho = "ＭＳ Ｐ明朝";
    std::string Font_PGothic = "ＭＳ Ｐゴシック";
    std::string Font_VPMincho = "@" + Font_PMincho;
    std::string Font_VPGothic = "@" + Font_PGothic;
    std::string Title_Font = Font_Gothic;
    std::string Data_Font = Font_Mincho;

    std::string Paper_Name = "A4";   // "A5", "A4", "A3", "B5", "B4" or "葉書"
    std::uint8_t Printer_Ready = 0;  // 1 when the last Get_PrinterStatus found it ready

    // The view angles of the 3-D bar chart in degrees: the ones the chart draws with, and the
    // ones the preview's angle panel chose (-9999 in either: none chosen, the chart parameter
    // file's).
    double Chart3D_HAngle = 30, Chart3D_VAngle = 30;
    std::int32_t View3D_HAngle = -9999, View3D_VAngle = -9999;

    // The upper-cased keep names, separated by single blanks; slot n is the n-th word. There
    // is no fixed number of names: every distinct name gets its own slot for the whole run.
    std::string KeepFont_List;
    std::vector<TKeepSlot> Keep_Slots;  // slot n is Keep_Slots[n - 1]
    TKeepSlot Shared_Slot;              // the blank name's

    // Height in mm of "あ" in Font_Mincho at 1..100 points (index 0 unused; 0: unmeasured).
    double FontHeight_Table[101] = {};
};
extern TDrawState DrawState;

// Set by Pavisk's window when the program folder holds "Debug.Dat"; kept across runs.
extern std::uint8_t Debug_Flag;

// The angle panel's choice: the preview's pair, and the chart's when both are chosen.
void Set_ViewAngles(std::int32_t H, std::int32_t V);

// A fresh DrawState and the table, chart, fitting and text-box state as at program start.
// Part of Reset_PrintRun (formprog/Gloval_Unit.h), which every new job goes through.
void Reset_DrawState();

// ---------------------------------------------------------------- units

// Inline: a text converts once per character.
inline double DpiOr600(std::int32_t Dpi) { return Dpi > 0 ? Dpi : 600; }
inline std::int32_t MM2Dot_X(double MM) { return Float2Int(DpiOr600(DrawState.Printer_DPI.X) * MM / 25.4); }
inline std::int32_t MM2Dot_Y(double MM) { return Float2Int(DpiOr600(DrawState.Printer_DPI.Y) * MM / 25.4); }
inline double Dot2MM_X(std::int32_t Dots) { return Dots * 25.4 / DpiOr600(DrawState.Printer_DPI.X); }
inline double Dot2MM_Y(std::int32_t Dots) { return Dots * 25.4 / DpiOr600(DrawState.Printer_DPI.Y); }

// A line width in 1/600 inch as pen width in dots: Width x 100 div LineWidth_Div (so 10 is
// 10 dots at 600 dpi and 5 at 300; 0 stays 0, the thinnest pen).
std::int32_t LineWidth2Dot(std::int32_t Width);

// The line width scale of the current printer's resolution (LOGPIXELSX), or of Dpi dots per
// inch (a page recorded without a printer, formdraw/RecordingPage.h).
void Set_LineWidthScale();
inline void Set_LineWidthScale(int Dpi) {
    DrawState.LineWidth_Div = Dpi > 0 ? 60000 / Dpi : 100;
    if (DrawState.LineWidth_Div <= 0) DrawState.LineWidth_Div = 1;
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
