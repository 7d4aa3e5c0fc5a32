// The page run of form kind 9-99: page preparation, table expansion and the two passes.
#include "formprog/U_9_99.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Chart.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/PrinterUtils.h"
#include "formprog/DataFileLines.h"
#include "formprog/U_Common.h"
#include "platform/Environment.h"
#include "platform/Files.h"

// The state of one page run, shared by the expansion and the two passes; Reset_PageRunState
// replaces it with a fresh TPageRun.
TPageRun PageRun;

// Records on demand count as data even while every in-memory list is empty.
bool Have_Data() {
    return !PrintRun.Data_Header.empty() || !PrintRun.Data_Footer.empty() || !PrintRun.Data_Father.empty() ||
           !PrintRun.Data_Mother.empty() || !PrintRun.Data_Records.empty() || Records_OnDemand();
}

namespace {

// The record type that Exec_9_99 copies from BasicInfo after turning SRT2 or an empty type into
// SRT.
const std::string& RecType() { return PrintRun.BasicInfo2.RecordType; }

int Real_Records() { return static_cast<int>(Data_RecordCount()); }

// Record n (from 1) of the record list; empty past the list, padding included.
const std::string& Record_Line(long long n) { return Data_Record(n); }

// A cell is a repeated one when the first word of field 26 is MRT.
bool Is_Repeated_Cell(const TFields& F) { return GetWord(Fld(F, 26), 1) == "MRT"; }

// Generated lines of one page are bounded by the program's capacity.
bool Room_Left() {
    // Generated lines are later copied into Prog_Lines[1..Max_Prog_Lines - 1], so together they
    // stay below that count.
    return static_cast<int>(PageRun.Moved_Lines.size() + PageRun.Tail_Lines.size()) < Max_Prog_Lines - 1;
}

void Tell_Full() {
    // Shown once per page; Expand_Tables clears Told_Full before each expansion.
    if (PageRun.Told_Full) return;
    PageRun.Told_Full = true;
    ShowInfo("1 ページのプログラムが 4999 行を越えました。越えた行は印刷しません。[ Pavisk ]");
}

void Copy_Line(const std::string& L) {
    if (!Room_Left()) return Tell_Full();
    PageRun.Moved_Lines.push_back(L);
}

// Field 29 of a generated row: the value framed by the template's field 6 parts.
std::string Framed_Value(const std::string& Field6, const std::string& Value) {
    // Pre is field 6 up to its first backquote (all of it when there is none), and Post is what
    // follows the second backquote. Example: "(`0`)" and "12" give "\x01(`12`)".
    const auto a = Field6.find('`');
    const std::string Pre = Field6.substr(0, a);
    std::string Post;
    if (a != std::string::npos) {
        const auto b = Field6.find('`', a + 1);
        if (b != std::string::npos) Post = Field6.substr(b + 1);
    }
    return "\x01" + Pre + "`" + Value + "`" + Post;
}

// GRT2: a Prt_Table line's table is copied, moved or repeated per the page.
void Expand_GRT2_Table(int i, int R1, int R2, int N) {
    // Get_Table_Type must answer three words (section, first line, last line); otherwise nothing
    // is copied, and the Prt_Table line itself is dropped because Expand_Tables moves on after
    // this call.
    const std::string T = Get_Table_Type(i);
    const int W = WordCount(T);
    if (W != 3) return;
    const std::string Sec = GetWord(T, 1);
    const int Start = Str2Int(GetWord(T, 2)), End = Str2Int(GetWord(T, 3));
    const double Shift = PageRun.Mother_Top - PageRun.Father_Top;
    const double Height = PrintRun.TblStructure.Height;
    const auto Block = [&](auto&& Each) {
        for (int j = Start; j <= End && j <= PrintRun.Prog_Count; ++j) Each(PrintRun.Prog_Lines[j]);
    };
    // Page 0 copies every section. FATHER is drawn only on page 1, and on later pages the MOTHER's
    // Prt_ lines move up by Shift to take its place.
    if (Sec == "HEADER" || Sec == "FOOTER") {
        Block([](const std::string& L) { Copy_Line(L); });
    } else if (PrintRun.Page_No == 0) {
        if (Sec == "FATHER" || Sec == "MOTHER" || Sec == "CHILD") Block([](const std::string& L) { Copy_Line(L); });
    } else if (Sec == "FATHER") {
        if (PrintRun.Page_No == 1) Block([](const std::string& L) { Copy_Line(L); });
    } else if (Sec == "MOTHER") {
        Block([&](const std::string& L) {
            if (PrintRun.Page_No == 1 || !Begins_NoCase(L, "Prt_")) return Copy_Line(L);
            TFields F = Split_Fields(L);
            Set_Fld(F, 3, CvtFloatToStr(Str2Float(Fld(F, 3)) - Shift));
            Copy_Line(Join_Quoted(F, Fld_Count(F)));
        });
    } else if (Sec == "CHILD") {
        // Rows of this page: page 1 takes R1 records from the first, and later pages take R2 each.
        // Example: R1 = 10, R2 = 15, page 3 gives First = 25 and records 26..40, capped at N. Each
        // row's Prt_ lines are lowered by (k - 1) * Height.
        const long long First = PrintRun.Page_No == 1 ? 0 : R1 + static_cast<long long>(R2) * (PrintRun.Page_No - 2);
        const long long Rows = PrintRun.Page_No == 1 ? std::min(N, R1) : std::min<long long>(R2, N - First);
        for (long long k = 1; k <= Rows && Room_Left(); ++k) {
            const TFields Rec = Split_Padded(Record_Line(First + k));
            Block([&](const std::string& L) {
                if (!Begins_NoCase(L, "Prt_")) return Copy_Line(L);
                TFields F = Split_Fields(L);
                const double Y = Str2Float(Fld(F, 3)) - (PrintRun.Page_No > 1 ? Shift : 0) + (k - 1) * Height;
                Set_Fld(F, 3, CvtFloatToStr(Y));
                // The value is the record's field whose number the template holds in field 29.
                if (Begins_NoCase(L, "Prt_Data")) Set_Fld(F, 29, "\x01" + Fld(Rec, Str2Int(Fld(F, 29))));
                Copy_Line(Join_Quoted(F, Fld_Count(F)));
            });
        }
    } else {
        Block([](const std::string& L) { Copy_Line(L); });
    }
    // The block's lines from the Prt_Table line on are blanked, so the main loop, which skips
    // empty lines for GRT2, does not copy them again.
    for (int j = Start; j <= End && j <= PrintRun.Prog_Count; ++j)
        if (j > i || j == i) PrintRun.Prog_Lines[j].clear();
}

// MRT1: the repeated cell laid on the rows of the NORMAL table.
void Expand_MRT1_Cell(const TFields& T, int Rows, double NormalY, const std::string& RowList) {
    // Row k takes rows r1 + k - 1 and r2 + k - 1 of the NORMAL table's address and record Rows *
    // (Page - 1) + k. Its Y is NormalY plus entry Rows + k - 2 of the last H_Point list (0 outside
    // that list); e.g. Rows = 3, k = 1 reads entry 2.
    int C1, R1, C2, R2;
    {
        const std::string A = ReplaceAll(Fld(T, 21), ",", " ");
        C1 = Str2Int(GetWord(A, 1));
        R1 = Str2Int(GetWord(A, 2));
        C2 = Str2Int(GetWord(A, 3));
        R2 = Str2Int(GetWord(A, 4));
    }
    const int Page = std::max<int>(1, PrintRun.Page_No);
    const int n = Str2Int(Fld(T, 29));
    for (int k = 1; k <= Rows && Room_Left(); ++k) {
        TFields F = T;
        const int Entry = Rows + k - 2;
        const double Pos = Entry >= 1 && Entry <= WordCount(RowList) ? Str2Float(GetWord(RowList, Entry)) : 0.0;
        Set_Fld(F, 3, CvtFloatToStr(NormalY + Pos));
        Set_Fld(F, 26, "NORMAL");
        Set_Fld(F, 21,
                std::to_string(C1) + "," + std::to_string(R1 + k - 1) + "," + std::to_string(C2) + "," +
                    std::to_string(R2 + k - 1));
        const TFields Rec = Split_Padded(Record_Line(static_cast<long long>(Rows) * (Page - 1) + k));
        const std::string& V = Fld(Rec, n);
        // An empty value still gets the framing mark with empty backquotes.
        Set_Fld(F, 29, V.empty() ? std::string("\x01``") : Framed_Value(Fld(T, 6), V));
        Add_TableLine(F, Fld_Count(F), true, k);
    }
}

// The records of the page split into their fields, each once for all the repeated cells of
// the page (a split of a record makes a thousand fields).
using TSplitRecords = std::unordered_map<long long, TFields>;

// MRT, MRT2, MRT3: a repeated cell of the CHILD or NORMAL section, one row per record.
void Expand_Repeated_Cell(const TFields& T, int R1, int R2, long long First, bool WithData, TSplitRecords& Records) {
    // Field 26 reads "MRT dx dy spacing rest...". dy is either a number or, when it starts with F,
    // the font height of field 8's point size times (1 + spacing / 100); e.g. spacing 20 gives 1.2
    // heights. Without data one copy is laid, with no value.
    const std::string& F26 = Fld(T, 26);
    const bool RowSection = PageRun.Cur_Section == "CHILD" || PageRun.Cur_Section == "NORMAL";
    long long Rows = (RowSection && WithData) ? (PrintRun.Page_No <= 1 ? R1 : R2) : 1;
    // Rows past the last record are empty and skipped; do not walk them.
    if (WithData) Rows = std::min<long long>(Rows, std::max<long long>(0, Real_Records() - First));
    const double dx = Str2Float(GetWord(F26, 2));
    const std::string W3 = GetWord(F26, 3);
    double dy = 0;
    if (!W3.empty() && W3[0] == 'F') {
        const int Pt = Str2Int(Fld(T, 8));
        const double H = (Pt >= 1 && Pt <= 100) ? DrawState.FontHeight_Table[Pt] : 0.0;
        dy = (1 + Str2Float(GetWord(F26, 4)) / 100) * H;
    } else if (IsFloatText(W3)) {
        dy = Str2Float(W3);
    } else {
        ShowInfo("MRT での iy の指定が不正です。\r\n" + F26);
    }
    const std::string Rest = ExtractWords(F26, 5, 0);
    const int n = Str2Int(Fld(T, 29));
    const double X0 = Str2Float(Fld(T, 2)), Y0 = Str2Float(Fld(T, 3));
    for (long long k = 1; k <= Rows && Room_Left(); ++k) {
        TFields F = T;
        Set_Fld(F, 2, CvtFloatToStr(X0 + (k - 1) * dx));
        Set_Fld(F, 3, CvtFloatToStr(Y0 + (k - 1) * dy));
        Set_Fld(F, 26, Rest.empty() ? std::string("MRT") : "MRT " + Rest);
        if (WithData) {
            const std::string& Line = Record_Line(First + k);
            // An empty record still takes its row position, since k advances, but it gets no line.
            if (Line.empty()) continue;
            auto Split = Records.find(First + k);
            if (Split == Records.end()) Split = Records.emplace(First + k, Split_Padded(Line)).first;
            const TFields& Rec = Split->second;
            Set_Fld(F, 29, Framed_Value(Fld(T, 6), Fld(Rec, n)));
        }
        // With data, every copy goes to the main list. Without data there is one copy, which
        // counts as row 1 and also goes there.
        Add_TableLine(F, Fld_Count(F), WithData, static_cast<int>(k));
    }
}

// R2 differs from R1 only for MRT2 and GRT2, and both are at least 1. First is the number of
// records before this page: 0 on pages 0 and 1, otherwise R1 + R2 * (page - 2). Example: R1 = 20,
// R2 = 30, page 3 gives 50, so the page starts at record 51.
void Expand_Tables() {
    PageRun.Table_Rows = Calc_Table_Rows();
    int R1 = Str2Int(GetWord(PageRun.Table_Rows, 1));
    int R2 = (RecType() == "MRT2" || RecType() == "GRT2") ? Str2Int(GetWord(PageRun.Table_Rows, 2)) : R1;
    if (R1 <= 0) R1 = 1;
    if (R2 <= 0) R2 = 1;
    PageRun.Table_R1 = R1;
    PageRun.Table_R2 = R2;
    const int N = Real_Records();
    const long long First = PrintRun.Page_No <= 1 ? 0 : R1 + static_cast<long long>(R2) * (PrintRun.Page_No - 2);
    const bool WithData = Have_Data();
    PageRun.Moved_Lines.clear();
    PageRun.Tail_Lines.clear();
    PageRun.Told_Full = false;

    int MRT1_Rows = 0;
    double NormalY = 0;
    std::string LastRows;
    // NormalY is field 3 of the last Prt_Table line naming `NORMAL.
    if (RecType() == "MRT1") {
        const std::string A = Get_MRT1_Info();
        MRT1_Rows = GetWord(A, 1) == "OK" ? Str2Int(GetWord(A, 2)) : 0;
        for (int i = 1; i <= PrintRun.Prog_Count; ++i)
            if (Begins_NoCase(PrintRun.Prog_Lines[i], "Prt_Table") &&
                PrintRun.Prog_Lines[i].find("`NORMAL") != std::string::npos)
                NormalY = Str2Float(Fld(Split_Fields(PrintRun.Prog_Lines[i]), 3));
    }
    PageRun.Cur_Section = "NORMAL";
    TSplitRecords Records;
    for (int i = 1; i <= PrintRun.Prog_Count; ++i) {
        const std::string L = PrintRun.Prog_Lines[i];
        // Every line goes through Do_TableParameter with flag 0 before it is expanded or copied.
        Do_TableParameter(L, 0);
        // The most recent H_Point row list, read by the next MRT1 cell.
        if (Begins_NoCase(L, "H_Point")) LastRows = Fld(Split_Fields(L), 2);
        if (RecType() == "GRT2" && Begins_NoCase(L, "Prt_Table")) {
            Expand_GRT2_Table(i, R1, R2, N);
            continue;
        }
        if (L.find("MRT") != std::string::npos) {
            const TFields F = Split_Fields(L);
            if (Is_Repeated_Cell(F)) {
                if (RecType() == "MRT1" && Begins_NoCase(L, "Prt_Data")) {
                    Expand_MRT1_Cell(F, MRT1_Rows, NormalY, LastRows);
                    continue;
                }
                if ((RecType() == "MRT" || RecType() == "MRT2" || RecType() == "MRT3") &&
                    (PageRun.Cur_Section == "CHILD" || PageRun.Cur_Section == "NORMAL")) {
                    Expand_Repeated_Cell(F, R1, R2, First, WithData, Records);
                    continue;
                }
            }
        }
        // GRT2 drops every remaining line on page 0, plus empty lines and the table-parameter and
        // point lines on other pages.
        if (RecType() == "GRT2") {
            if (PrintRun.Page_No < 1 || L.empty()) continue;
            bool Skip = false;
            for (const char* W : {"Reset_TableParameter", "Disp_H_Point", "Disp_V_Point", "H_Point", "V_Point"})
                Skip = Skip || Pos_NoCase(W, L) > 0;
            if (Skip) continue;
        }
        Copy_Line(L);
    }
    // Moved lines come first and the tail lines (rows 2 and later of secondary rows) after them,
    // clamped to the program's capacity.
    Blank_ProgLines();
    int n = 0;
    for (auto& L : PageRun.Moved_Lines)
        if (n < Max_Prog_Lines - 1) PrintRun.Prog_Lines[++n] = std::move(L);
    for (auto& L : PageRun.Tail_Lines)
        if (n < Max_Prog_Lines - 1) PrintRun.Prog_Lines[++n] = std::move(L);
    PrintRun.Prog_Count = n;
    PageRun.Moved_Lines.clear();
    PageRun.Tail_Lines.clear();
}

// MRT2: the CHILD table's column list and X origin for the guide lines.
void Prepare_MRT2() {
    // The backward scan pairs each CHILD Prt_Table with the nearest V_Point line above it. With
    // several CHILD tables, the earliest one's values remain. The column list is the text after
    // the first comma.
    std::string VList;
    bool Want = false;
    for (int i = PrintRun.Prog_Count; i >= 1; --i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        if (Begins_NoCase(L, "Prt_Table") && L.find("`CHILD") != std::string::npos) {
            PageRun.Child_X0 = Str2Float(Fld(Split_Fields(L), 2));
            Want = true;
        } else if (Want && Begins_NoCase(L, "V_Point")) {
            const auto c = L.find(',');
            PageRun.Child_VList = c == std::string::npos ? std::string() : L.substr(c + 1);
            Want = false;
        }
    }
}

}  // namespace

// Rows other than the first go to Tail_Lines, which Expand_Tables places after all other lines,
// unless ToMainList is set.
void Add_TableLine(const TFields& Row, int Count, bool ToMainList, int RowNo) {
    if (!Room_Left()) return Tell_Full();
    std::string L = Join_Quoted(Row, Count);
    if (ToMainList || RowNo <= 1)
        PageRun.Moved_Lines.push_back(std::move(L));
    else
        PageRun.Tail_Lines.push_back(std::move(L));
}

void Reset_PageRunState() { PageRun = TPageRun(); }

// Page 0 and page 1 both use record 1. The font height table is built when entry 10 is 0, before
// the expansion reads it for F spacings.
void Exec_FormProgram() {
    PageRun.Guide_Rows.clear();
    if (PrintRun.Prog_Count <= 0) return;
    PageRun.Cur_Record = PrintRun.Page_No <= 0 ? 1 : PrintRun.Page_No;
    PageRun.Record_Fields = Have_Data() ? Split_Padded(Record_Line(PageRun.Cur_Record)) : TFields();
    TempDir = GetTempDir();
    if (DrawState.FontHeight_Table[10] == 0) Make_FontHeightTable();
    if (RecType() == "MRT2") Prepare_MRT2();
    const std::string& T = RecType();
    if (T == "MRT" || T == "MRT1" || T == "MRT2" || T == "MRT3" || T == "GRT2") Expand_Tables();

    if (Debug_Kept()) {
        // The debug copy of the page's program goes to a folder of the user's own, never through
        // a link: a fixed name in the shared temporary folder could be one that another user planted.
        std::string All;
        for (int i = 1; i <= PrintRun.Prog_Count; ++i)
            All += PrintRun.Prog_Lines[i] + (i < PrintRun.Prog_Count ? "\r\n" : "");
        const std::string Own = platform::UserPrivateFolder();
        if (!Own.empty()) platform::ReplaceFileNoFollow(platform::JoinPath(Own, "QAZ111111"), All);
    }
    // The first Prt- of each line becomes Prt_. Two passes are run when any line holds ,AMI1, or
    // ,AMI2, in any case; the first of two passes uses flag 0, and a single pass uses 1.
    bool TwoPasses = false;
    for (int i = 1; i <= PrintRun.Prog_Count; ++i) {
        std::string& L = PrintRun.Prog_Lines[i];
        const auto d = L.find("Prt-");
        if (d != std::string::npos) L.replace(d, 4, "Prt_");
        if (!TwoPasses) {
            const std::string U = UpperAscii(L);
            TwoPasses = U.find(",AMI1,") != std::string::npos || U.find(",AMI2,") != std::string::npos;
        }
    }
    const int Passes = TwoPasses ? 2 : 1;
    if (PrintRun.Progress_Hook) PrintRun.Progress_Hook(PrintRun.Prog_Count * Passes, 0);
    PageRun.Cur_Section = "NORMAL";
    PrintRun.Bar3D_Drawn = false;
    const double Shift = PageRun.Mother_Top - PageRun.Father_Top;
    for (int p = 1; p <= Passes; ++p) {
        PageRun.Pass_Flag = (p == 1 && Passes == 2) ? 0 : 1;
        for (int i = 1; i <= PrintRun.Prog_Count; ++i) {
            std::string& L = PrintRun.Prog_Lines[i];
            while (!L.empty() && L.back() == ':') L.pop_back();
            if (PrintRun.Progress_Hook)
                PrintRun.Progress_Hook(PrintRun.Prog_Count * Passes, PrintRun.Prog_Count * (p - 1) + i - 1);
            int Taken = 0;
            // Record 1 passes the pass flag. On later records, MRT, MRT1, MRT3 and SRT lines and
            // HEADER or FOOTER lines use 1. The MRT2 MOTHER table moves to Father_Top and its
            // CHILD table moves up by Shift, with H_Point set first. Other MRT2 lines use 0.
            if (PageRun.Cur_Record == 1) {
                Taken = Do_TableParameter(L, PageRun.Pass_Flag);
            } else if (T == "MRT" || T == "MRT1" || T == "MRT3" || T == "SRT") {
                Taken = Do_TableParameter(L, 1);
            } else if (L.find("`HEADER") != std::string::npos || L.find("`FOOTER") != std::string::npos) {
                Taken = Do_TableParameter(L, 1);
            } else if (T == "MRT2") {
                if (L.find("`MOTHER") != std::string::npos && Begins_NoCase(L, "Prt_Table")) {
                    TFields F = Split_Fields(L);
                    Set_Fld(F, 3, CvtFloatToStr(PageRun.Father_Top));
                    Taken = Do_TableParameter(Join_Quoted(F, Fld_Count(F)), 1);
                } else if (L.find("`CHILD") != std::string::npos && Begins_NoCase(L, "Prt_Table")) {
                    TFields F = Split_Fields(L);
                    Set_Fld(F, 3, CvtFloatToStr(PageRun.Child_Top - Shift));
                    Set_TableParameter(TTableParam::H_Point, CvtFloatToStr(Shift + PageRun.Child_Height));
                    Taken = Do_TableParameter(Join_Quoted(F, Fld_Count(F)), 1);
                } else {
                    Taken = Do_TableParameter(L, 0);
                }
            } else {
                Taken = Do_TableParameter(L, 1);
            }
            // A line taken as a table parameter is not dispatched.
            if (Taken) continue;
            // On MRT2 records after the first, in the second or only pass, repeated cells and
            // MOTHER rectangles move up by Shift, and MOTHER ellipse lines are blanked.
            if (T == "MRT2" && PageRun.Cur_Record > 1 && PageRun.Pass_Flag == 1) {
                const bool Cell = L.find("MRT") != std::string::npos && Is_Repeated_Cell(Split_Fields(L));
                const bool Shape = PageRun.Cur_Section == "MOTHER" &&
                                   (Begins_NoCase(L, "Prt_Rect") || Begins_NoCase(L, "Prt_Ellipse"));
                if (Cell || Shape) {
                    TFields F = Split_Fields(L);
                    Set_Fld(F, 3, CvtFloatToStr(Str2Float(Fld(F, 3)) - Shift));
                    L = Begins_NoCase(L, "Prt_Ellipse") ? std::string() : Join_Quoted(F, Fld_Count(F));
                }
            }
            Dispatch_Line(i, p, Passes);
        }
    }
    // One gray guide line per Guide_Rows word, half a 12 pt height below it plus Guide_Offset,
    // running from the first column of the CHILD column list to its last plus Child_X0.
    const int Words = WordCount(PageRun.Guide_Rows);
    for (int w = 1; w <= Words; ++w) {
        const double Y = Str2Float(GetWord(PageRun.Guide_Rows, w)) + PageRun.Guide_Offset + Pt2mm_At(12) / 2;
        const int n = WordCount(PageRun.Child_VList);
        const double X1 = Str2Float(GetWord(PageRun.Child_VList, 1));
        const double X2 = Str2Float(GetWord(PageRun.Child_VList, n)) + PageRun.Child_X0;
        Prt_Line(1, 0, 0xC0C0C0, X1, Y, X2 - X1, 0, 1, 0, 0, "", "Solid", 0, 0, 0, 0, 0, 0);
    }
}

void Exec_9_99() {
    // SRT2 and an empty record type both run as SRT; BasicInfo2 then carries the type that RecType
    // reads.
    if (PrintRun.BasicInfo.RecordType == "SRT2" || PrintRun.BasicInfo.RecordType.empty())
        PrintRun.BasicInfo.RecordType = "SRT";
    PrintRun.BasicInfo2.RecordType = PrintRun.BasicInfo.RecordType;
    DrawState.Block_Mode = "NORMAL";
    Print_Info();
    DrawState.Offset_X = 0;
    DrawState.Offset_Y = 0;
    // Physical offsets in dots become negative mm. Example: 100 dots at 600 dpi give -4.233 mm. If
    // reading the metrics throws, both offsets stay 0.
    if (DrawState.Output_Mode == "PRINTER") {
        // Paper positions: the printable area starts at the printer's physical offsets.
        try {
            TPrinterMetrics M;
            Get_PrinterMetrics(M);
            if (M.DpiX > 0) DrawState.Offset_X = -(M.OffsetLeft * 25.4 / M.DpiX);
            if (M.DpiY > 0) DrawState.Offset_Y = -(M.OffsetTop * 25.4 / M.DpiY);
        } catch (const std::exception&) {}
    }
    // Each section's fields come from the first line of its list, or from an empty line when the
    // list has none.
    if (Have_Data()) {
        PageRun.Header_Fields = Split_Padded(PrintRun.Data_Header.empty() ? std::string() : PrintRun.Data_Header[0]);
        PageRun.Footer_Fields = Split_Padded(PrintRun.Data_Footer.empty() ? std::string() : PrintRun.Data_Footer[0]);
        PageRun.Father_Fields = Split_Padded(PrintRun.Data_Father.empty() ? std::string() : PrintRun.Data_Father[0]);
        PageRun.Mother_Fields = Split_Padded(PrintRun.Data_Mother.empty() ? std::string() : PrintRun.Data_Mother[0]);
    } else {
        PageRun.Header_Fields = PageRun.Footer_Fields = PageRun.Father_Fields = PageRun.Mother_Fields = TFields();
    }
    // Slots 0..Prog_Count are kept, because Exec_FormProgram rewrites the program through
    // expansion and edits. Restoring them afterwards lets the next page start from the form as
    // loaded.
    std::vector<std::string> Saved(
        PrintRun.Prog_Lines.begin(),
        PrintRun.Prog_Lines.begin() + std::min<int>(PrintRun.Prog_Count + 1, Max_Prog_Lines));
    const int SavedCount = PrintRun.Prog_Count;
    ChartState.PlotFile.clear();
    if (!PrintRun.DataFile.empty() && platform::FileExists(PrintRun.DataFile)) {
        std::string First;
        ReadFirstLine(PrintRun.DataFile, First);
        // Field 2 of the data file's first line names a plot file: a name holding ":\" or an
        // absolute path is taken as given, anything else is taken from Program_Dir. A missing plot
        // file stops the page before the program is changed.
        const std::string Chart = TrimControls(Fld(Split_Fields(First), 2));
        if (!Chart.empty()) {
            ChartState.PlotFile = (Chart.find(":\\") != std::string::npos || platform::IsAbsolutePath(Chart))
                                      ? Chart
                                      : Program_Dir + "/" + Chart;
            if (!platform::FileExists(ChartState.PlotFile)) {
                ShowInfo("次の PlotFile が見つかりません。\r\n\r\n( " + ChartState.PlotFile + " )");
                return;
            }
        }
    }
    Exec_FormProgram();
    Blank_ProgLines();
    for (std::size_t i = 0; i < Saved.size(); ++i) PrintRun.Prog_Lines[i] = std::move(Saved[i]);
    PrintRun.Prog_Count = SavedCount;
    // A progress of 0 of 0 marks the run as ended.
    if (PrintRun.Progress_Hook) PrintRun.Progress_Hook(0, 0);
}
