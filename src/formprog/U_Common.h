// The form loaders, page counting and table definitions of the interpreter (unit U_Common).
// Routines answer in words: "OK ...", "NG ...", "ERROR", "ERROR CLOSE" (a load that ends the
// program); the table lookup answers TTableLookup.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formprog/Gloval_Unit.h"

// ---------------------------------------------------------------- form loaders

// Fills BasicInfo from a form file's first line.
void Get_BasicInfo(std::string_view HeaderLine);

// The form file named by a data file's first line: Program_Dir + "/" + field 1, trimmed.
// Empty when the data file cannot be read, names no form file or a name that leads out of the
// program folder.
std::string FormFile_Of(std::string_view DataFileName);
// The form file of a name from a data file: Path := Program_Dir + "/" + Name; false when the
// name leads out of the program folder (platform::ResolveInsideFolder) or the file is not
// there, which callers report as a missing form file.
bool Find_FormFile(std::string_view Name, std::string& Path);
// Line 1 of a text file without its break, read only as far as that line (a data file's
// records may run to hundreds of megabytes); false when the file cannot be read.
bool Read_FirstLine(std::string_view FileName, std::string& Line);
// The message for a data file that exists but cannot be read.
std::string Msg_Unreadable(std::string_view DataFileName);

// True when a form file's lines (line 1 the header) are plain text: one line from line 2 on
// holds a command word written in any letter case ("PRT_", "V_POINT", "H_POINT",
// "RESET_TABLE", "SET_PAPERSIZE", "SWAP_DATA_TITLE_FONT") or an end-of-table marker. A
// scrambled file has none of these. All three readers judge with this one test.
bool Is_PlainForm(const std::vector<std::string>& Lines);

// Record-type word of a form header field 10: "" and "SRT2" become "SRT".
std::string Normal_RecordType(std::string_view Field10);
bool Is_Known_RecordType(std::string_view Type);

// Loads the form of a data file into Prog_Lines (comments dropped, cut at byte 01);
// Answer "" or "ERROR CLOSE" after the message.
void Load_FormProgram(std::string_view DataFileName, std::string& Answer);
// Loads a form file's lines 2 on into Prog_Lines[2..] (byte 01 removed, comments kept);
// answers false when the file cannot be read.
bool Load_FormLines(std::string_view FormFileName);

// ---------------------------------------------------------------- page counting

// "<type> <pages> <R1> <R2>" or "ERROR".
std::string Get_PageInfo(std::string_view DataFileName);
std::string Get_MRT1_FileInfo(std::string_view DataFileName);
std::string Get_MRT1_Info();
int Load_MRT3_Data(std::string_view DataFileName);

// ---------------------------------------------------------------- table definitions

using TGridPoint = std::pair<double, double>;
// The point grid of a table: entry [c][r] is (column word c, row word r), [0][0] the origin;
// kept as its two position lists, since every entry is made of one column and one row.
struct TGrid {
    double OrgX = 0, OrgY = 0;
    std::vector<double> Xs, Ys;  // index 0 unused
};

int Do_TableParameter(std::string_view Line, int Draw);
int Make_TableList();
enum class TTableLookup { Found, NotFound };
TTableLookup Get_TblStructure(int TableNo);
void Delete_TableLines(int TableNo);
void Get_TableNumbers();
std::string Get_Table_Type(int LineIndex);
int Make_TablePoints(std::string_view Line, TGrid& Grid);
std::string Calc_Table_Rows();
std::string Adjust_FatherMother(std::string_view Section, std::string_view Line, int Record);

// Column and row lines a table may have (a form with more is refused line by line).
constexpr int Max_Table_Lines = 1000;

// The grid point [c][r]: the origin for [0][0], (0, 0) outside the grid.
TGridPoint Grid_At(const TGrid& Grid, int C, int R);

// Rows per page of a program, the one computation that the page counting and the page run
// share so that both lay the same records on each page. Lines[From..To] are program lines.
struct TRowsInfo {
    int R1 = 1, R2 = 1;
    double FatherTop = 0, MotherTop = 0, ChildTop = 0, ChildTop2 = 0, FooterTop = 0;
    double MotherHeight = 0, ChildHeight = 0;
    bool HasPitch = false;
};
TRowsInfo Calc_Rows_Of(const std::vector<std::string>& Lines, int From, int To, std::string_view RecordType,
                       bool ShowMessages);
// The refusal text for rows per page that come to 0 or less ("" when the rows are usable
// for Records records).
std::string Rows_Refusal(const TRowsInfo& Rows, std::string_view RecordType, int Records, std::string_view FormName);
