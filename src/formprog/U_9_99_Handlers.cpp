// The command handlers of the page run and the dispatcher. Each handler recognises its
// command word, splits the line into field slot 1, converts the fields its drawing routine
// needs and calls it. The chart handlers draw their charts from the chart parameter file of the
// data file, in the drawing pass; the 3-D bar chart's also tells the preview to show its angle
// controls.
#include <algorithm>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Chart.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formprog/FP_Text.h"
#include "formprog/U_9_99.h"
#include "formprog/U_Common.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Picture.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "formdraw/MTFile_Lib_Data.h"
#include "formdraw/MTFile_Lib_VText.h"

namespace {

// Shared by every handler. Each Split_Line overwrites it, so t, f and i_ read only the line split
// last. Adjust_Line may replace it with the adjusted line.
TFields L_;  // the fields of the line being handled (a copy of field slot 1)

// These accessors read field n of L_ as text, floating-point number or integer.
const std::string& t(int n) { return Fld(L_, n); }
double f(int n) { return Str2Float(Fld(L_, n)); }
int i_(int n) { return Str2Int(Fld(L_, n)); }

// Splits line i into field slot 1 and keeps the fields.
void Split_Line(int i) { L_ = Split_Fields(PrintRun.Prog_Lines[i]); }

// Handlers that return false outside this pass leave the line to the handlers after them in
// Dispatch_Line. Do_Prt_Text_in_Rect instead takes the line without drawing.
bool Drawing_Pass() { return PageRun.Pass_Flag == 1; }

// F: the FATHER section of an MRT2 form is drawn on the first page only.
bool Father_Skipped() {
    // A FATHER line on a later MRT2 page makes its handler return false, so Dispatch_Line goes on
    // to the next handlers.
    return PrintRun.BasicInfo2.RecordType == "MRT2" && PageRun.Cur_Section == "FATHER" && PageRun.Cur_Record > 1;
}

// A: on later MRT2 pages the line goes through Adjust_FatherMother and is split again.
void Adjust_Line(int i) {
    if (PrintRun.BasicInfo2.RecordType == "MRT2" && PageRun.Cur_Record > 1)
        L_ = Split_Fields(Adjust_FatherMother(PageRun.Cur_Section, PrintRun.Prog_Lines[i], PageRun.Cur_Record));
}

// R: the two characters "\r" stand for a line break.
std::string Breaks(const std::string& S) { return MarkToLineBreaks(S); }

// The command word test; the line's first field must begin with it.
bool Is(int i, const char* Word) { return Begins_NoCase(PrintRun.Prog_Lines[i], Word); }

}  // namespace

// This handler takes its line in every pass; only the drawing moment varies. A hatch (field 16
// beginning "AMI") is drawn in pass 1. Anything else is drawn in pass 2, or in the only pass when
// Passes is 1. For example, with Passes 2 a plain rectangle is skipped in pass 1 and drawn in pass
// 2.
bool Do_Prt_Rect(int i, int Pass, int Passes) {
    if (!Is(i, "Prt_Rect") || Father_Skipped()) return false;
    Split_Line(i);
    Adjust_Line(i);
    const bool Hatch = t(16).rfind("AMI", 0) == 0;
    const bool Now = Hatch ? Pass == 1 : (Passes == 1 || Pass == 2);
    // This trace fires only when the rectangle is actually drawn. The dispatcher's "Do_Prt_Rect"
    // trace fires whenever the line is taken.
    if (Now && PageRun.Handler_Trace) PageRun.Handler_Trace("Prt_Rect drawn", i);
    if (Now)
        Prt_Rect(i_(7), i_(8), i_(9), f(2), f(3), f(4), f(5), f(6), t(10), t(11), t(12), i_(13), i_(14), i_(15), t(16),
                 static_cast<std::uint8_t>(i_(17)));
    return true;
}

bool Do_Prt_Chart_Radar(int i) {
    if (!Is(i, "Prt_Chart_Radar") || !Drawing_Pass()) return false;
    Split_Line(i);
    Prt_Chart_Radar(f(2), f(3), f(4), f(5), i_(6), t(7));
    return true;
}

bool Do_Prt_Chart_Bar3D(int i) {
    if (!Is(i, "Prt_Chart_Bar3D") || !Drawing_Pass()) return false;
    Split_Line(i);
    // Set on each drawing pass that reaches this line, before the chart is drawn.
    PrintRun.Bar3D_Drawn = true;
    Prt_Chart_Ver3D(f(2), f(3), f(4), f(5), t(6));
    return true;
}

bool Do_Prt_Chart_BarV(int i) {
    if (!Is(i, "Prt_Chart_BarV") || !Drawing_Pass()) return false;
    Split_Line(i);
    Prt_Chart_BarV(f(2), f(3), f(4), f(5), t(6));
    return true;
}

bool Do_Prt_Chart_BarH(int i) {
    if (!Is(i, "Prt_Chart_BarH") || !Drawing_Pass()) return false;
    Split_Line(i);
    Prt_Chart_BarH(f(2), f(3), f(4), f(5), t(6));
    return true;
}

bool Do_Prt_Chart_Pie(int i) {
    if (!Is(i, "Prt_Chart_Pie") || !Drawing_Pass()) return false;
    Split_Line(i);
    Prt_Chart_Pie(f(2), f(3), f(4), f(5), t(6));
    return true;
}

// This handler has no pass test, so binding and the Data_Trace call happen in every pass.
bool Do_Prt_Data_in_Rect(int i) {
    if (!Is(i, "Prt_Data_in_Rect") || Father_Skipped()) return false;
    Split_Line(i);
    Bind_DataValue(L_);
    // The trace sees field 6 after binding, so it reports blanks, page texts and "@" field numbers
    // as they will be drawn.
    if (PageRun.Data_Trace) PageRun.Data_Trace(i, t(6));
    Prt_Data_in_Rect(f(2), f(3), f(4), f(5), t(6), t(7), i_(8), i_(9), t(10), t(11), t(12), t(13), f(14), f(15), i_(16),
                     i_(17), i_(18), i_(19), t(20), t(21), f(22), f(23), f(24), f(25), t(26),
                     static_cast<std::uint8_t>(i_(27)), i_(28), t(29), t(30), i_(31), static_cast<std::uint8_t>(i_(32)),
                     i_(33), t(34), t(35));
    return true;
}

bool Do_Prt_Text_in_Rect(int i) {
    if (!Is(i, "Prt_Text_in_Rect") || Father_Skipped()) return false;
    // Outside the drawing pass the line counts as taken but nothing is drawn.
    if (!Drawing_Pass()) return true;
    Split_Line(i);
    Adjust_Line(i);
    // Line-break marks are turned into breaks before an IMAGE field (any letter case) is turned
    // into a path under Program_Dir.
    std::string Text = Breaks(t(6));
    if (UpperAscii(t(26)) == "IMAGE") Text = FixDrivePath(Program_Dir + Text);
    Prt_Text_in_Rect(f(2), f(3), f(4), f(5), Text, t(7), i_(8), i_(9), t(10), t(11), t(12), t(13), f(14), f(15), i_(16),
                     i_(17), i_(18), i_(19), t(20), t(21), f(22), f(23), f(24), f(25), t(26),
                     static_cast<std::uint8_t>(i_(27)), i_(28));
    return true;
}

bool Do_Prt_Triangle(int i) {
    if (!Is(i, "Prt_Triangle") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Prt_Triangle(i_(4), f(2), f(3));
    return true;
}

bool Do_Prt_Line(int i) {
    if (!Is(i, "Prt_Line") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    // Guide lines are for the preview only.
    if ((t(13) == "VERTICAL" || t(13) == "HORIZONTAL") && DrawState.Output_Mode == "PRINTER") return false;
    Prt_Line(i_(6), i_(7), static_cast<platform::TColor>(i_(8)), f(2), f(3), f(4), f(5),
             static_cast<std::int16_t>(i_(9)), f(10), f(11), t(12), t(13), static_cast<std::uint8_t>(i_(14)),
             static_cast<platform::TColor>(i_(15)), f(16), f(17), f(18), f(19));
    return true;
}

bool Do_Prt_DoubleLine(int i) {
    if (!Is(i, "Prt_DoubleLine") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    // Only fields 2 to 8 are read; the dash style, width and second colour are fixed here.
    Prt_DashLine(i_(6), i_(7), static_cast<platform::TColor>(i_(8)), f(2), f(3), f(4), f(5), 1, 0, 0, "", "Solid", 1,
                 0xC0C0C0);
    return true;
}

bool Do_Prt_Ellipse(int i) {
    if (!Is(i, "Prt_Ellipse") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Adjust_Line(i);
    Prt_Ellipse(i_(6), i_(7), static_cast<platform::TColor>(i_(8)), f(2), f(3), f(4), f(5), t(9), t(10), i_(11),
                i_(12));
    return true;
}

bool Do_Prt_Circle(int i) {
    if (!Is(i, "Prt_Circle") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Prt_Circle(i_(5), i_(6), static_cast<platform::TColor>(i_(7)), f(2), f(3), f(4));
    return true;
}

bool Do_Prt_Image_in_Rect(int i) {
    if (!Is(i, "Prt_Image_in_Rect") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    std::string File = Breaks(t(6));
    // With FieldNo_View the image file is replaced by "@" plus field 29.
    if (PrintRun.FieldNo_View) File = "@" + t(29);
    Prt_Image_in_Rect(f(2), f(3), f(4), f(5), File, t(7), i_(8), i_(9), t(10), t(11), t(12), t(13), f(14), f(15),
                      i_(16), i_(17), i_(18), i_(19), t(20), t(21), f(22), f(23), f(24), f(25), t(26),
                      static_cast<std::uint8_t>(i_(27)), i_(28));
    return true;
}

bool Do_Prt_Text(int i) {
    // "Prt_Text" is also a prefix of "Prt_Text_in_Rect". When Do_Prt_Text_in_Rect declines a
    // skipped FATHER line, this test keeps that line from being drawn as plain text.
    if (!Is(i, "Prt_Text") || Is(i, "Prt_Text_in_Rect") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Prt_Text(Breaks(t(4)), t(5), i_(6), f(2), f(3), i_(7), static_cast<platform::TColor>(i_(8)), t(9), 0, 0);
    return true;
}

bool Do_Prt_RevText(int i) {
    if (!Is(i, "Prt_RevText") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Prt_RevText(Breaks(t(5)), t(6), i_(7), f(2), f(3), f(4), i_(8), 0);
    return true;
}

// Neither fill handler tests the pass, so each one calls its drawing routine in every pass.
bool Do_Prt_FillRect_in_Table(int i) {
    if (!Is(i, "Prt_FillRect_in_Table") || Father_Skipped()) return false;
    Split_Line(i);
    Prt_FillRect_in_Table(i_(2), i_(3), i_(4), i_(5), static_cast<platform::TColor>(i_(6)));
    return true;
}

bool Do_Prt_FillRect_in_Aria(int i) {
    if (!Is(i, "Prt_FillRect_in_Aria") || Father_Skipped()) return false;
    Split_Line(i);
    Prt_FillRect_in_Aria(static_cast<platform::TColor>(i_(6)), f(2), f(3), f(4), f(5));
    return true;
}

bool Do_Prt_UketukeIn(int i) {
    if (!Is(i, "Prt_UketukeIn") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    // The colour is fixed by the code; only fields 2 to 6 come from the line.
    Prt_UketukeIn(i_(6), 0x008000, f(2), f(3), f(4), f(5));
    return true;
}

bool Do_Swap_Data_Title_Font(int i) {
    if (!Is(i, "Swap_Data_Title_Font") || !Drawing_Pass() || Father_Skipped()) return false;
    Split_Line(i);
    Swap_Data_Title_Font(t(2), t(3));
    return true;
}

// Unlike the drawing handlers, this handler ignores Father_Skipped, so the paper size is set on
// every page.
bool Do_Set_PaperSize(int i) {
    if (!Is(i, "Set_PaperSize") || !Drawing_Pass()) return false;
    Split_Line(i);
    Set_PaperSize(t(2));
    return true;
}

bool Dispatch_Line(int i, int Pass, int Passes) {
    // Prog_Lines is indexed from 1. An index outside 1..Prog_Count or an empty line is never
    // offered to a handler.
    if (i < 1 || i > PrintRun.Prog_Count || PrintRun.Prog_Lines[i].empty()) return false;
    using THandler = bool (*)(int);
    // Built once. The order matters because command words are matched as prefixes and the first
    // handler that returns true wins.
    static const std::pair<const char*, THandler> Handlers[] = {
        {"Do_Prt_Chart_Radar", Do_Prt_Chart_Radar},
        {"Do_Prt_Chart_Bar3D", Do_Prt_Chart_Bar3D},
        {"Do_Prt_Chart_BarV", Do_Prt_Chart_BarV},
        {"Do_Prt_Chart_BarH", Do_Prt_Chart_BarH},
        {"Do_Prt_Chart_Pie", Do_Prt_Chart_Pie},
        {"Do_Prt_Data_in_Rect", Do_Prt_Data_in_Rect},
        {"Do_Prt_Text_in_Rect", Do_Prt_Text_in_Rect},
        {"Do_Prt_Triangle", Do_Prt_Triangle},
        {"Do_Prt_Line", Do_Prt_Line},
        {"Do_Prt_DoubleLine", Do_Prt_DoubleLine},
        {"Do_Prt_Ellipse", Do_Prt_Ellipse},
        {"Do_Prt_Circle", Do_Prt_Circle},
        {"Do_Prt_Image_in_Rect", Do_Prt_Image_in_Rect},
        {"Do_Prt_Text", Do_Prt_Text},
        {"Do_Prt_RevText", Do_Prt_RevText},
        {"Do_Prt_FillRect_in_Table", Do_Prt_FillRect_in_Table},
        {"Do_Prt_FillRect_in_Aria", Do_Prt_FillRect_in_Aria},
        {"Do_Prt_UketukeIn", Do_Prt_UketukeIn},
        {"Do_Swap_Data_Title_Font", Do_Swap_Data_Title_Font},
        {"Do_Set_PaperSize", Do_Set_PaperSize},
    };
    // Do_Prt_Rect is tried before the table because it alone needs Pass and Passes.
    if (Do_Prt_Rect(i, Pass, Passes)) {
        if (PageRun.Handler_Trace) PageRun.Handler_Trace("Do_Prt_Rect", i);
        return true;
    }
    // A handler that declines, for example in the wrong pass, lets the line go on to the next
    // entry. If none takes the line, the answer is false.
    for (const auto& H : Handlers)
        if (H.second(i)) {
            if (PageRun.Handler_Trace) PageRun.Handler_Trace(H.first, i);
            return true;
        }
    return false;
}
