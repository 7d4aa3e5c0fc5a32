// The state one print job of Pavisk shares between the preview program and the form program
// interpreter (unit Gloval_Unit): the program being run, the data file being read, the page
// list, the table definitions, the MRT3 table data, the points-to-millimetre table.
// Process-wide module state (one TPrintRun, PrintRun), GUI thread only. Reset_PrintRun starts a
// print run afresh: this state, the interpreter's per-page state and the drawing library's
// state, for Pavisk between jobs, the render tool and every test fixture alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- records

// The table of the form program the interpreter works on (filled by Get_TblStructure and
// Get_Table_Type).
struct TTblStructure {
    std::int16_t StartLine = 0;  // index in Prog_Lines of its "Reset_Table..." line
    std::int16_t EndLine = 0;    // index of its end-marker line
    double Org_X = 0;
    double Org_Y = 0;
    double Width = 0;     // last value of V_List
    double Height = 0;    // last value of H_List
    std::string H_List;   // row positions relative to Org_Y, blank-separated mm
    std::string V_List;   // column positions relative to Org_X
    std::string Frame;    // field 4 of the Prt_Table line before the "`"
    std::string Section;  // the word after the "`"
    std::int16_t TableNo = 0;
    std::int16_t H_Count = 0;
    std::int16_t V_Count = 0;
    double MaxField24 = 0;
    double MaxField25 = 0;
    std::uint8_t MaxFontPt = 0;
    double MaxSpacingPct = 0;
    std::int16_t MRT_Cells = 0;
};

// One page of the print job.
struct TPrintFiles {
    std::string FormFile;
    std::string DataFile;
    std::int16_t PageInFile = 0;
    std::int16_t PagesInFile = 0;
    std::string RecordType;
    std::string PaperSize;    // "A4" when empty
    std::string Orientation;  // "V" when empty, "H" landscape
    std::int32_t Rows = 0;
};

// The 13 fields of a form file's first line. Field 3 is the orientation, 9 the paper size,
// 10 the record type; the others are kept and not interpreted.
struct TBasicInfoStructure {
    std::string Field1, Field2, Orientation, Field4, Field5, Field6, Field7, Field8, PaperSize, RecordType;
    std::int16_t Field11 = 0;
    std::int16_t Field12 = 0;
    std::string Field13;
};

// ---------------------------------------------------------------- capacities

constexpr int Max_Prog_Lines = 5000;    // entries of Prog_Lines; index 0 unused
constexpr int Max_Page_Entries = 1000;  // job pages
constexpr int Max_MRT3_Lists = 10;
constexpr int Data_Padding = 1000;  // empty records appended after the last record

// ---------------------------------------------------------------- state

struct TMRT3Paging;  // formprog/PageLoad.cpp

extern std::string Program_Dir;  // folder of the program file (no trailing "/")
extern std::string Exe_Name;
// The program folder holds "Debug.Dat": the page run and the MRT3 pagination leave debug
// copies of the program they ran.
bool Debug_Kept();

// The state of one print run, each item with the value a new run starts from.
struct TPrintRun {
    std::string DataFile;  // the data file of the current page
    bool Data_Scrambled = false;
    bool Form_Scrambled = false;

    std::vector<std::string> Prog_Lines = std::vector<std::string>(Max_Prog_Lines);  // from index 1
    std::int32_t Prog_Count = 0;

    std::vector<std::string> Tbl_List;  // one definition per Prt_Table line
    std::uint8_t Tbl_Count = 0;
    // Tables without a section word, FATHER, MOTHER, CHILD, HEADER and FOOTER tables.
    std::array<std::uint8_t, 6> Section_Counts{};
    double Header_Bottom = 0;
    double Footer_Top = 9999;   // 9999 when there is no FOOTER table
    std::string Table_Numbers;  // " 1 2 10 "
    double Tables_Top = 9999;   // 9999 when there is no numbered table

    TTblStructure TblStructure;
    std::vector<double> Col_X;  // 0..V_Count
    std::vector<double> Row_Y;  // 0..H_Count

    // MRT3: list k (1..10) holds the path of the k-th table-data file, then its lines.
    std::array<std::vector<std::string>, Max_MRT3_Lists + 1> MRT3_Lists;
    std::int32_t MRT3_Pages = 0;
    std::vector<std::string> MRT3_PageTexts;  // entry p: the program of page p, CR LF joined
    std::vector<std::string> MRT3_SavedLines;
    int MRT3_ListNo = 0;  // the list the cells of the current table read (its table number)
    // The MRT3 pagination made last and what it was made from, for the next page load of the
    // same program and table data (Make_MRT3_Pages).
    std::shared_ptr<const TMRT3Paging> MRT3_Paging;

    std::vector<TPrintFiles> PrintFiles;  // from index 1
    std::array<std::string, Max_Page_Entries> Page_Entries;
    std::int32_t Job_Pages = 0;
    std::int32_t Job_Page = 0;
    std::int16_t Page_No = 0;  // page of the current data file being shown or printed
    std::int32_t PageField_No = 0;
    std::int32_t PageField_Total = -9999;  // -9999: none

    TBasicInfoStructure BasicInfo;   // header of the current page's form
    TBasicInfoStructure BasicInfo2;  // the interpreter's copy (record type only)

    // The data of the current data file: lines 2 to 5 and the records (line 6 on), the record
    // list padded with Data_Padding empty records by the page loading.
    std::vector<std::string> Data_Header, Data_Footer, Data_Father, Data_Mother, Data_Records;
    std::int32_t Data_LineCount = 0;  // lines of the five lists before the padding
    std::int32_t DataFile_Pages = 0;  // the interpreter's page count of the data file
    std::string FormHeader_Line;      // first line of the form file
    std::string FormFile;             // the form file of the current data file

    // Set by the preview program, read by the page run.
    bool NoPage_Flag = false;   // hide page numbers
    bool FieldNo_View = false;  // show "@" + field number in place of values
    bool Bar3D_Drawn = false;   // the page drew a 3-D chart
    // The main window's progress bar: (maximum, position); empty when there is none.
    std::function<void(int, int)> Progress_Hook;
};
extern TPrintRun PrintRun;

extern std::array<double, 101> Pt2mm;  // 1..100; read once, kept across runs

// ---------------------------------------------------------------- routines

void Init_Pt2mm_Table();
// Pt2mm entry for a point size, 0 outside 1..100 (the table has no other entries).
double Pt2mm_At(int Points);

// The prefix occurs in the text at position 1, both compared upper-cased.
bool Begins_NoCase(std::string_view Text, std::string_view Prefix);

// One cell of the MRT3 table data; errors come back as the answer text.
std::string Get_MRT3_DATA(int ListNo, int Row, int Column);

// Prog_Lines := Max_Prog_Lines empty lines, each line emptied where it stands (no empty line
// copied into each of the 5000).
void Blank_ProgLines();

// The one reset of a print run, before every job (Pavisk's window at its creation, the render
// tool, every test fixture): a fresh PrintRun (Program_Dir, Exe_Name and Pt2mm stay), the
// remembered data files (DataFileLines.h), the interpreter's per-page state
// (Reset_PageRunState, U_9_99.h) and the drawing library's state (Reset_DrawState,
// formdraw/MTFile_Lib.h).
void Reset_PrintRun();
