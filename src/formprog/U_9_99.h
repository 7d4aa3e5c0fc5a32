// The form program interpreter of the general-purpose form kind 9-99 (unit U_9_99): the page
// run, the table expansion and the command handlers.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"

// ---------------------------------------------------------------- per-page state

// The interpreter's state of the page being run, each item with the value it has before the
// first page.
struct TPageRun {
    int Cur_Record = 1;  // = Page_No, 1 when Page_No is 0
    TFields Record_Fields, Header_Fields, Footer_Fields, Father_Fields, Mother_Fields;
    int Pass_Flag = 1;                   // 0 in the first of two passes, else 1
    std::string Cur_Section = "NORMAL";  // section word of the last Prt_Table line seen
    std::string Guide_Rows;              // Y positions of empty CHILD rows
    double Child_X0 = 0;
    std::string Child_VList;
    double Guide_Offset = 0;
    std::string Table_Rows;  // answer of Calc_Table_Rows
    std::vector<std::string> Moved_Lines, Tail_Lines;
    // Tops and heights of the FATHER, MOTHER and CHILD tables, kept by Calc_Table_Rows.
    double Father_Top = 0, Mother_Top = 0, Mother_Height = 0, Child_Top = 0, Child_Top2 = 0, Child_Height = 0;
    int Table_R1 = 1, Table_R2 = 1;
    bool Told_Full = false;  // the notice that a page's program is full was shown

    // Tells which handler took each line (name, line index); empty in the programs.
    std::function<void(const char*, int)> Handler_Trace;
    // Tells the value each data line draws, after binding (line index, value).
    std::function<void(int, const std::string&)> Data_Trace;
    // The clock of DATE fields (tests set a fixed time).
    std::function<std::time_t()> Date_Clock;
};
extern TPageRun PageRun;

// A data file is loaded: one of its line lists holds a line.
bool Have_Data();

// A fresh PageRun: the state as before the first page, no trace hooks, no fixed clock (part of
// Reset_PrintRun, Gloval_Unit.h).
void Reset_PageRunState();

// ---------------------------------------------------------------- the page run

void Exec_9_99();
void Exec_FormProgram();

// Appends one generated line (fields 1..Count, each quoted where needed) to the output lists.
void Add_TableLine(const TFields& Row, int Count, bool ToMainList, int RowNo);

// ---------------------------------------------------------------- command handlers

bool Do_Prt_Rect(int i, int Pass, int Passes);
bool Do_Prt_Chart_Radar(int i);
bool Do_Prt_Chart_Bar3D(int i);
bool Do_Prt_Chart_BarV(int i);
bool Do_Prt_Chart_BarH(int i);
bool Do_Prt_Chart_Pie(int i);
bool Do_Prt_Data_in_Rect(int i);
bool Do_Prt_Text_in_Rect(int i);
bool Do_Prt_Triangle(int i);
bool Do_Prt_Line(int i);
bool Do_Prt_DoubleLine(int i);
bool Do_Prt_Ellipse(int i);
bool Do_Prt_Circle(int i);
bool Do_Prt_Image_in_Rect(int i);
bool Do_Prt_Text(int i);
bool Do_Prt_RevText(int i);
bool Do_Prt_FillRect_in_Table(int i);
bool Do_Prt_FillRect_in_Aria(int i);
bool Do_Prt_UketukeIn(int i);
bool Do_Swap_Data_Title_Font(int i);
bool Do_Set_PaperSize(int i);

// Offers line i to the handlers in their fixed order; true when one took it.
bool Dispatch_Line(int i, int Pass, int Passes);

// SEL and RETEN: appends ";" + the chosen value to field 30 of the line being handled.
void Set_SelData(TFields& F, std::string_view Value);
// Field 6 of a Prt_Data_in_Rect line bound to the data of the page (field list changed in
// place).
void Bind_DataValue(TFields& F);
