// Loading one page's data file and form program into the print-run state, widget-free, so
// that the preview program and the render tool load pages alike; the MRT3 pagination.
#pragma once

#include <string>
#include <string_view>

// Loads data file F and its form for the page about to render: the five data lists (records
// padded with Data_Padding empty ones), the form header, BasicInfo (record type normalised),
// Prog_Lines, the paper size and, for MRT3, the page texts. Answer "" or "ERROR CLOSE". The
// printer orientation is the caller's (BasicInfo.Orientation "H" means landscape).
void Load_DataFile(std::string_view F, std::string& Answer);

// The five data lists from a data file (line 1 skipped, no padding); Data_LineCount set.
// RecordsOnDemand: when the file is remembered (formprog/DataFileLines.h), the records stay in
// the file and are read as the page asks for them (Data_Record); Data_Records stays empty.
void Read_DataLists(std::string_view F, bool RecordsOnDemand = false);
// Appends the Data_Padding empty records (records on demand: nothing to append).
void Pad_DataRecords();
// MRT3_Lists[k] := path and lines of the k-th record's table-data file (first 10 records).
void Fill_MRT3_Lists();

// MRT3 pagination of the loaded program; answers the page count and fills MRT3_PageTexts.
// What it reads is the program and the line counts of the table-data lists (the data file's
// name in its messages): when they are those of the pagination made last (PrintRun.MRT3_Paging),
// that one is used again, its messages shown again, and the run state is left as making it
// would leave it. Made afresh at every call while "Debug.Dat" asks for its work files.
int Make_MRT3_Pages(int Mode);
// What filling table N from its row R at Y answers the pagination: whether the table goes on
// on the next page, the rows placed on this one, the Y below them and the lowest Y a table may
// take (the footer's top less 4).
enum class TMRT3Fill { Stop, Continue };
struct TMRT3Table {
    TMRT3Fill Status = TMRT3Fill::Stop;
    int Rows = 0;
    double Y = 0;
    double LimitY = 0;
};
TMRT3Table Fill_MRT3_Table(int N, int R, double Y);
void Locate_MRT3_Cell(std::string_view Line, std::string& Result);
void Drop_MRT3_Tables(std::string_view PageTables, std::string_view AllTables);
void Scan_MRT3_Tables();

// Prog_Lines := the program text of MRT3 page p (as the page rendering does); false when
// there is no such page.
bool Use_MRT3_Page(int Page);
