// Page counting by record type (unit U_Common).
#include <algorithm>
#include <cmath>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formprog/DataFileLines.h"
#include "formprog/FP_Text.h"
#include "formprog/PageLoad.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"

namespace {

// A quotient truncated toward zero, kept inside the int range (a NaN gives 0).
int Trunc_Rows(double Q) {
    // Q == Q is false only for NaN. Clamping before TruncToInt64 keeps the int cast in range.
    // Examples: 16.67 gives 16 and -2.5 gives -2.
    if (!(Q == Q)) return 0;
    if (Q > 1e9) return 1000000000;
    if (Q < -1e9) return -1000000000;
    return static_cast<int>(TruncToInt64(Q));
}

// Rounds up for a positive A. Example: 10 records at 4 rows give (10 + 3) / 4 = 3. A zero or
// negative divisor gives 0 instead of dividing by zero.
int Ceil_Div(long long A, long long B) { return B <= 0 ? 0 : static_cast<int>((A + B - 1) / B); }

std::string Last_Word(std::string_view S) {
    const int n = WordCount(S);
    return n > 0 ? GetWord(S, n) : std::string();
}

// The cell address c1,r1,c2,r2 of a repeated cell (field 21).
void Cell_Address(std::string_view Field21, int& C1, int& R1, int& C2, int& R2) {
    // Commas become spaces, so "2,3,2,10" and "2 3 2 10" both give C1 = 2, R1 = 3, C2 = 2, R2 =
    // 10.
    const std::string A = ReplaceAll(std::string(Field21), ",", " ");
    C1 = Str2Int(GetWord(A, 1));
    R1 = Str2Int(GetWord(A, 2));
    C2 = Str2Int(GetWord(A, 3));
    R2 = Str2Int(GetWord(A, 4));
}

}  // namespace

// Lines are scanned in order, and Make_TablePoints runs on each non-empty one so Grid always holds
// the points of the latest Prt_Table line before the current line. Only H_Point lines, Prt_Table
// lines and lines containing "MRT" go further. The last section line of each kind and the last MRT
// cell seen decide the result. To is clipped to the last line and From to 0.
TRowsInfo Calc_Rows_Of(const std::vector<std::string>& Lines, int From, int To, std::string_view RecordType,
                       bool ShowMessages) {
    TRowsInfo R;
    TGrid Grid;
    std::string LastH;
    double Avail = 0, Pitch = 0;
    To = std::min<int>(To, static_cast<int>(Lines.size()) - 1);
    for (int i = std::max(From, 0); i <= To; ++i) {
        const std::string& L = Lines[i];
        if (L.empty()) continue;
        Make_TablePoints(L, Grid);
        const bool IsH = Begins_NoCase(L, "H_Point");
        const bool IsTable = UpperAscii(L).find("PRT_TABLE") != std::string::npos;
        if (!IsH && !IsTable && L.find("MRT") == std::string::npos) continue;
        const TFields F = Split_Fields(L);
        if (IsH) LastH = Fld(F, 2);
        if (IsTable) {
            const double Y = Str2Float(Fld(F, 3));
            // H is the last word of the latest H_Point list, which is the table's last row
            // position.
            const double H = Str2Float(Last_Word(LastH));
            if (L.find("`FATHER") != std::string::npos) R.FatherTop = Y;
            if (L.find("`MOTHER") != std::string::npos) {
                R.MotherTop = Y;
                R.MotherHeight = H;
            }
            if (L.find("`CHILD") != std::string::npos) {
                R.ChildTop = Y;
                R.ChildHeight = H;
            }
            if (L.find("`FOOTER") != std::string::npos) R.FooterTop = Y;
        }
        const std::string& F26 = Fld(F, 26);
        if (GetWord(F26, 1) != "MRT") continue;  // a repeated cell names MRT first in field 26
        int C1, R1, C2, R2;
        Cell_Address(Fld(F, 21), C1, R1, C2, R2);
        // The usable height of the repeated cell: the y of its far corner minus the y of its near
        // corner, less fields 24 and 25. Because Grid holds positions relative to the origin, the
        // origin cancels out. An address outside the grid reads as 0.
        Avail = Grid_At(Grid, C2, R2).second - Grid_At(Grid, C1, R1).second -
                (Str2Float(Fld(F, 24)) + Str2Float(Fld(F, 25)));
        const std::string W3 = GetWord(F26, 3);
        // Word 3 of field 26 is either the row pitch itself or, after an F, a pitch taken from the
        // font size in field 8 and widened by the percentage in word 4. Example: 10 per cent on a
        // 4 mm font gives 4.4.
        if (IsFloatText(W3))
            Pitch = Str2Float(W3);
        else if (!W3.empty() && W3[0] == 'F')
            Pitch = (1 + Str2Float(GetWord(F26, 4)) / 100) * Pt2mm_At(Str2Int(Fld(F, 8)));
        else if (ShowMessages)
            ShowInfo("MRT での iy の指定が不正です。\r\n" + F26);
    }
    // ChildTop2 is ChildTop moved up by the father-to-mother gap. Example: FatherTop 20, MotherTop
    // 50 and ChildTop 80 give 50.
    R.ChildTop2 = R.ChildTop - (R.MotherTop - R.FatherTop);
    R.HasPitch = Pitch != 0;
    if (Pitch != 0) {
        // Example: Avail 100 and Pitch 6 give 16 rows, and R1 is never below 1. For MRT2, R2 gains
        // the father-to-mother gap: with a gap of 30 it is 130 / 6, which truncates to 21.
        R.R1 = std::max(1, Trunc_Rows(Avail / Pitch));
        R.R2 = RecordType == "MRT2" ? Trunc_Rows((Avail + R.MotherTop - R.FatherTop) / Pitch) : R.R1;
    }
    // GRT2 ignores the pitch. With FooterTop 260, ChildHeight 10 and the tops above, R1 = 18 and
    // R2 = 21. A zero child height leaves both at 1.
    if (RecordType == "GRT2") {
        R.R1 = R.R2 = 1;
        if (R.ChildHeight > 0) {
            R.R1 = Trunc_Rows((R.FooterTop - R.ChildTop) / R.ChildHeight);
            R.R2 = Trunc_Rows((R.FooterTop - R.ChildTop2) / R.ChildHeight);
        }
    }
    return R;
}

// Empty text means the row counts can be used. MRT2 is refused only when the records overflow the
// first page and later pages hold no row. GRT2 is refused in that case and also when the first
// page holds no row.
std::string Rows_Refusal(const TRowsInfo& Rows, std::string_view RecordType, int Records, std::string_view FormName) {
    bool Bad = false;
    if (RecordType == "MRT2") Bad = Records > Rows.R1 && Rows.R2 <= 0;
    if (RecordType == "GRT2") Bad = Rows.R1 <= 0 || (Records > Rows.R1 && Rows.R2 <= 0);
    if (!Bad) return std::string();
    return std::string(FormName) + " の" + "\r\n\r\n" + "1 ページの行数が 0 以下になります。[ Pavisk ]";
}

// The answer is "type pages R1 R2", or "ERROR" after a message.
std::string Get_PageInfo(std::string_view DataFileName) {
    const std::string Data(DataFileName);
    if (!platform::FileExists(Data)) {
        ShowInfo(Data + " が見つかりません。");
        return "ERROR";
    }
    std::string First;
    int DataLines = 0;
    if (!Data_FileSummary(Data, First, DataLines)) {
        ShowInfo(Msg_Unreadable(Data));
        return "ERROR";
    }
    const std::string Name = DataLines == 0 ? std::string() : TrimControls(Fld(Split_Fields(First), 1));
    std::string Form;
    const bool Found = Find_FormFile(Name, Form);
    Form = FixDrivePath(Form);
    std::vector<std::string> Lines;
    if (Name.empty() || !Found || !ReadTextLines(Form, Lines)) {
        ShowInfo("フォームファイル=\r\n\r\n" + Form + "\r\n\r\n" + " が見つかりません。");
        return "ERROR";
    }
    if (static_cast<int>(Lines.size()) >= Max_Prog_Lines) {
        ShowInfo("フォーム定義ファイル = \r\n\r\n" + Form + "\r\n\r\n" + "の行数が 4999 を越えています。[ Pavisk ]");
        return "ERROR";
    }
    const bool Scrambled = !Is_PlainForm(Lines);
    // Comment lines are blanked, not removed, so line indexes keep matching the file. The header
    // is only cut at its first byte 01.
    for (std::size_t k = 0; k < Lines.size(); ++k) {
        if (k > 0 && Scrambled) Lines[k] = UnscrambledCopy(Lines[k]);
        const auto p = Lines[k].find('\x01');
        if (p != std::string::npos) Lines[k].erase(p);
        if (k > 0 && !Lines[k].empty() && Lines[k][0] == ':') Lines[k].clear();  // comments
    }
    const std::string Type = Normal_RecordType(Fld(Split_Fields(Lines.empty() ? "" : Lines[0]), 10));
    if (!Is_Known_RecordType(Type)) {
        ShowInfo(Form + " の" + "\r\n\r\n" + "レコードタイプ= " + Type + " は不適切です。[ Pavisk ]");
        return "ERROR";
    }
    // Every line of the data file but five counts as a record, and the count never goes below 0.
    const int Records = std::max(0, DataLines - 5);
    const TRowsInfo Rows = Calc_Rows_Of(Lines, 1, static_cast<int>(Lines.size()) - 1, Type, true);
    int R1 = Rows.R1, R2 = Rows.R2, Pages = 0;
    const std::string Refusal = Rows_Refusal(Rows, Type, Records, Form);
    if (!Refusal.empty()) {
        ShowInfo(Refusal);
        return "ERROR";
    }
    if (Type == "SRT") {
        Pages = Records;
    } else if (Type == "MRT") {
        Pages = Ceil_Div(Records, R1);
    } else if (Type == "MRT2") {
        // MRT2 example with R1 10 and R2 20: 45 records give 1 + ceil(35 / 20) = 3 pages. GRT2
        // example with R1 18 and R2 21: 50 records give 2 + ceil(11 / 21) = 3 pages.
        Pages = Records <= R1 ? 1 : 1 + Ceil_Div(Records - R1, R2);
    } else if (Type == "GRT2") {
        if (Records <= R1)
            Pages = 1;
        else if (Records <= R1 + R2)
            Pages = 2;
        else
            Pages = 2 + Ceil_Div(static_cast<long long>(Records) - R1 - R2, R2);
    } else if (Type == "MRT1") {
        // MRT1 counts are read from Prog_Lines, so the form is loaded there first, which replaces
        // any program already loaded. Get_MRT1_FileInfo answers "OK rows pages" on success.
        Load_FormLines(Form);
        const std::string A = Get_MRT1_FileInfo(Data);
        if (GetWord(A, 1) == "OK") {
            R1 = R2 = Str2Int(GetWord(A, 2));
            Pages = Str2Int(GetWord(A, 3));
        } else if (A.rfind("NG Rows", 0) == 0) {
            ShowInfo(Form + " の" + "\r\n\r\n" + "1 ページの行数が 0 以下になります。[ Pavisk ]");
            return "ERROR";
        } else {
            R1 = R2 = Pages = 0;
        }
    } else if (Type == "MRT3") {
        // MRT3 returns its own page count with 1 for both row counts.
        const int P = Load_MRT3_Data(Data);
        if (P < 0) return "ERROR";
        return "MRT3 " + std::to_string(P) + " 1 1";
    }
    return Type + " " + std::to_string(Pages) + " " + std::to_string(R1) + " " + std::to_string(R2);
}

namespace {
// Rows and pages of an MRT1 form in Prog_Lines for a number of records.
std::string MRT1_Answer(bool HaveData, int Records) {
    // Rows = H + 2 - R2, where H is the word count of the last line containing H_Point and R2 is
    // the bottom row of the last MRT cell. Example: H 30 and R2 12 give 20 rows, and 45 records
    // then need 3 pages. A program without a NORMAL section is refused as if it had no data file.
    int H = 0, Rows = 0;
    bool Normal = false, Cell = false;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    for (int i = 1; i <= Last; ++i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        if (Pos_NoCase("H_Point", L) > 0) H = WordCount(L);
        if (L.find("`NORMAL") != std::string::npos) Normal = true;
        if (L.find("MRT") == std::string::npos || !Begins_NoCase(L, "Prt_")) continue;
        const TFields F = Split_Fields(L);
        if (GetWord(Fld(F, 26), 1) != "MRT") continue;
        int C1, R1, C2, R2;
        Cell_Address(Fld(F, 21), C1, R1, C2, R2);
        Rows = H + 2 - R2;
        Cell = true;
    }
    if (!HaveData || !Normal) return "NG DataFile not Assign.";
    if (!Cell || Rows <= 0) return "NG Rows per page not positive.";
    return "OK " + std::to_string(Rows) + " " + std::to_string(Ceil_Div(Records, Rows));
}
}  // namespace

std::string Get_MRT1_FileInfo(std::string_view DataFileName) {
    std::string First;
    int Lines = 0;
    // An empty name counts as no data. The record count is every line but five.
    const bool Have = !DataFileName.empty() && Data_FileSummary(DataFileName, First, Lines);
    return MRT1_Answer(Have, std::max(0, Lines - 5));
}

std::string Get_MRT1_Info() {
    // Only answers while the loaded form's record type is MRT1. The record count comes from
    // Data_RecordCount.
    if (PrintRun.BasicInfo.RecordType != "MRT1") return "NG";
    return MRT1_Answer(!PrintRun.DataFile.empty(), static_cast<int>(Data_RecordCount()));
}

int Load_MRT3_Data(std::string_view DataFileName) {
    // The steps run in order: read the data lists, check that the form is MRT3, and load it into
    // Prog_Lines with RecordType set to MRT3 while the lists are filled and paged. After that the
    // lists are emptied and the saved record type is put back. Any failure returns -1.
    PrintRun.DataFile = std::string(DataFileName);
    Read_DataLists(PrintRun.DataFile);
    const std::string Form = FormFile_Of(PrintRun.DataFile);
    std::vector<std::string> Lines;
    if (Form.empty() || !platform::FileExists(Form) || !ReadTextLines(Form, Lines) || Lines.empty()) return -1;
    if (Normal_RecordType(Fld(Split_Fields(Lines[0]), 10)) != "MRT3") return -1;
    const std::string Saved = PrintRun.BasicInfo.RecordType;
    PrintRun.BasicInfo.RecordType = "MRT3";
    if (!Load_FormLines(Form)) return -1;
    Fill_MRT3_Lists();
    PrintRun.MRT3_Pages = Make_MRT3_Pages(0);
    for (auto& L : PrintRun.MRT3_Lists) L.clear();
    PrintRun.BasicInfo.RecordType = Saved;
    return PrintRun.MRT3_Pages;
}
