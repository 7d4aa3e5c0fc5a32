// The form program interpreter of the general-purpose form kind 9-99 (unit U_9_99): the page
// run, the table expansion and the command handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"

// ---------------------------------------------------------------- per-page state

extern int Cur_Record;  // = Page_No, 1 when Page_No is 0
extern TFields Record_Fields, Header_Fields, Footer_Fields, Father_Fields, Mother_Fields;
extern int Pass_Flag;            // 0 in the first of two passes, else 1
extern std::string Cur_Section;  // section word of the last Prt_Table line seen
extern std::string Guide_Rows;   // Y positions of empty CHILD rows
extern double Child_X0;
extern std::string Child_VList;
extern double Guide_Offset;
extern std::string Table_Rows;  // answer of Calc_Table_Rows
extern std::vector<std::string> Moved_Lines, Tail_Lines;
// Tops and heights of the FATHER, MOTHER and CHILD tables, kept by Calc_Table_Rows.
extern double Father_Top, Mother_Top, Mother_Height, Child_Top, Child_Top2, Child_Height;
extern int Table_R1, Table_R2;

// A data file is loaded: one of its line lists holds a line.
bool Have_Data();

// The state above as before the first page, and no trace hooks or fixed clock (part of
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

// Tells which handler took each line (name, line index); empty in the programs.
#include <functional>
extern std::function<void(const char*, int)> Handler_Trace;
// Tells the value each data line draws, after binding (line index, value).
extern std::function<void(int, const std::string&)> Data_Trace;
// The clock of DATE fields (tests set a fixed time).
#include <ctime>
extern std::function<std::time_t()> Date_Clock;
