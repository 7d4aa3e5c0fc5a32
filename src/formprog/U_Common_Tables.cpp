// Table definitions: the table-parameter handler, the table scans and the run-time row count
// (unit U_Common).
#include <algorithm>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formprog/FP_Text.h"
#include "formprog/U_9_99.h"
#include "formprog/U_Common.h"

namespace {

double F2f(const TFields& F, int N) { return Str2Float(Fld(F, N)); }

// The section word of a Prt_Table line's field 4 ("`" + word; the last match wins).
std::string Section_Of(std::string_view Field4) {
    // The last word of this list found in field 4 wins, whatever its place in the text, so
    // "`MOTHER`CHILD" and "`CHILD`MOTHER" both give CHILD. With no word found the answer is
    // NORMAL.
    std::string S = "NORMAL";
    for (const char* W : {"FATHER", "MOTHER", "CHILD", "NORMAL", "HEADER", "FOOTER"})
        if (Field4.find(std::string("`") + W) != std::string_view::npos) S = W;
    return S;
}

// The integer written after "Prt_Table" in field 1, or Missing.
int Table_Number_Of(std::string_view Field1, int Missing) {
    // "Prt_Table" has 9 characters, so the rest is the number. "Prt_Table12" gives 12, while
    // "Prt_Table" and "Prt_TableX" give Missing.
    if (Field1.size() <= 9) return Missing;
    const std::string T = TrimControls(Field1.substr(9));
    return IsIntegerText(T) ? Str2Int(T) : Missing;
}

std::string Last_Word(std::string_view S) {
    const int n = WordCount(S);
    return n > 0 ? GetWord(S, n) : std::string();
}

// Col_X / Row_Y from a list: index 0 is 0, index k is word k plus the origin.
// The counts and the size of the table in the structure, from its point lists.
void Measure_TblStructure() {
    auto& T = PrintRun.TblStructure;
    // Width and Height are the last words of the point lists. Example: "0 10 25" gives 3 lines and
    // a size of 25.
    T.V_Count = static_cast<std::int16_t>(WordCount(T.V_List));
    T.H_Count = static_cast<std::int16_t>(WordCount(T.H_List));
    T.Width = Str2Float(Last_Word(T.V_List));
    T.Height = Str2Float(Last_Word(T.H_List));
}

// Example: "0 10 25" with origin 5 gives {0, 5, 15, 30}. Slot 0 is always 0, and an empty list
// gives {0}.
std::vector<double> Positions(std::string_view List, double Origin) {
    const int n = WordCount(List);
    std::vector<double> P(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) P[k] = Str2Float(GetWord(List, k)) + Origin;
    return P;
}

}  // namespace

// Returns 1 when the line is a table command handled here and 0 otherwise, so callers can pass
// every program line through it. A Draw of 0 runs Prt_Table without drawing.
int Do_TableParameter(std::string_view Line, int Draw) {
    if (Begins_NoCase(Line, "Prt_Table")) {
        if (PrintRun.BasicInfo2.RecordType == "MRT3" || PrintRun.BasicInfo.RecordType == "MRT3") {
            const TFields F1 = Split_Fields(Line);
            // For MRT3 the list number is the table number, or 0 when none is written.
            PrintRun.MRT3_ListNo = Table_Number_Of(Fld(F1, 1), 0);
        }
        // The appended commas give short lines empty trailing fields.
        const TFields F = Split_Fields(std::string(Line) + ",,,,");
        Set_TableOrigin(F2f(F, 2), F2f(F, 3));
        // A table with more than Max_Table_Lines lines in either direction is reported and not
        // drawn, but its section still becomes the current one below.
        if (WordCount(TableState.V_Point) > Max_Table_Lines || WordCount(TableState.H_Point) > Max_Table_Lines)
            ShowInfo("表の罫線が " + std::to_string(Max_Table_Lines) + " 本を越えています。この表は描きません。\r\n" +
                     std::string(Line.substr(0, 60)));
        else
            Prt_Table(Fld(F, 4), 6, Fld(F, 7), F2f(F, 6), Fld(F, 8), Fld(F, 9), Draw != 0, 1);
        PageRun.Cur_Section = Section_Of(Fld(F, 4));
        return 1;
    }
    if (Begins_NoCase(Line, "Reset_TableParameter")) {
        Reset_TableParameter();
        return 1;
    }
    struct Param {
        const char* Name;
        TTableParam Which;
    };
    // Names match as line prefixes, tried in this order, and the first match wins. Prt_OffsetX and
    // Prt_OffsetY take priority over all of them.
    static const Param Params[] = {
        {"Closs_Text", TTableParam::Closs_Text},
        {"Short_HeightPos", TTableParam::Short_HeightPos},
        {"Short_HeightLen", TTableParam::Short_HeightLen},
        {"Short_WidthPos", TTableParam::Short_WidthPos},
        {"Short_WidthLen", TTableParam::Short_WidthLen},
        {"V_BoldLine", TTableParam::V_BoldLine},
        {"H_BoldLine", TTableParam::H_BoldLine},
        {"V_DoubleLine", TTableParam::V_DoubleLine},
        {"H_DoubleLine", TTableParam::H_DoubleLine},
        {"V_Point", TTableParam::V_Point},
        {"H_Point", TTableParam::H_Point},
    };
    const bool OffsetX = Begins_NoCase(Line, "Prt_OffsetX"), OffsetY = Begins_NoCase(Line, "Prt_OffsetY");
    const Param* Found = nullptr;
    for (const Param& P : Params)
        if (Begins_NoCase(Line, P.Name)) {
            Found = &P;
            break;
        }
    if (!OffsetX && !OffsetY && !Found) return 0;
    const TFields F = Split_Fields(Line);
    if (OffsetX)
        DrawState.Offset_X = F2f(F, 2);
    else if (OffsetY)
        DrawState.Offset_Y = F2f(F, 2);
    else
        Set_TableParameter(Found->Which, Fld(F, 2));
    return 1;
}

// Builds one entry per Prt_Table line, sorted by top y, and returns the count. An entry is
// byte-01-separated: start line, end line, column list, row list, x, y, frame, section word and
// the whole line.
int Make_TableList() {
    PrintRun.Section_Counts.fill(0);
    PrintRun.Tbl_Count = 0;
    PrintRun.Header_Bottom = 0;
    PrintRun.Footer_Top = 9999;
    PrintRun.Tbl_List.clear();
    std::vector<int> Starts, Ends;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    for (int i = 1; i <= Last; ++i) {
        // The n-th table is paired with the n-th Reset_TableParameter line and the n-th end marker
        // by count, not by nearness. A missing one gives 0. The shorter marker text also matches
        // "-- End of Table --".
        if (Begins_NoCase(PrintRun.Prog_Lines[i], "Reset_TableParameter")) Starts.push_back(i);
        if (Pos_NoCase("- End of Table -", PrintRun.Prog_Lines[i]) > 0) Ends.push_back(i);
    }
    std::string Cols, Rows;
    for (int i = 1; i <= Last; ++i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        // Any line containing Reset_Table clears the point lists, so each table sees only points
        // set after its reset. "0 " is put in front so that position 1 is the table's edge.
        if (Pos_NoCase("Reset_Table", L) > 0) {
            Cols.clear();
            Rows.clear();
        }
        if (Begins_NoCase(L, "V_Point")) Cols = "0 " + Fld(Split_Fields(L), 2);
        if (Begins_NoCase(L, "H_Point")) Rows = "0 " + Fld(Split_Fields(L), 2);
        if (!Begins_NoCase(L, "Prt_Table")) continue;
        // Tables after the 255th are neither counted nor listed.
        if (PrintRun.Tbl_Count == 255) continue;  // the counter holds no more tables
        const TFields F = Split_Fields(L);
        const std::string& F4 = Fld(F, 4);
        const auto q = F4.find('`');
        const std::string Frame = F4.substr(0, q);
        const std::string Sec = q == std::string::npos ? std::string() : TrimControls(F4.substr(q + 1));
        // Slot 0 counts tables without a section word. NORMAL and unknown words are counted in no
        // slot, but those tables are still listed.
        if (Sec.empty())
            ++PrintRun.Section_Counts[0];
        else if (Sec == "FATHER")
            ++PrintRun.Section_Counts[1];
        else if (Sec == "MOTHER")
            ++PrintRun.Section_Counts[2];
        else if (Sec == "CHILD")
            ++PrintRun.Section_Counts[3];
        else if (Sec == "HEADER")
            ++PrintRun.Section_Counts[4];
        else if (Sec == "FOOTER")
            ++PrintRun.Section_Counts[5];
        ++PrintRun.Tbl_Count;
        const int S = PrintRun.Tbl_Count <= Starts.size() ? Starts[PrintRun.Tbl_Count - 1] : 0;
        const int E = PrintRun.Tbl_Count <= Ends.size() ? Ends[PrintRun.Tbl_Count - 1] : 0;
        const char Sep = '\x01';
        PrintRun.Tbl_List.push_back(std::to_string(S) + Sep + std::to_string(E) + Sep + Cols + Sep + Rows + Sep +
                                    Fld(F, 2) + Sep + Fld(F, 3) + Sep + Frame + Sep + Sec + Sep + L);
    }
    const auto Y_Of = [](const std::string& E) { return Str2Float(Fld(Split_Fields(E, '\x01'), 6)); };
    std::vector<double> Y(PrintRun.Tbl_List.size());
    for (std::size_t i = 0; i < PrintRun.Tbl_List.size(); ++i) Y[i] = Y_Of(PrintRun.Tbl_List[i]);
    // An exchange sort on y, which swaps each entry together with its Y so that Y[i] stays the y
    // of entry i.
    for (std::size_t i = 0; i + 1 < PrintRun.Tbl_List.size(); ++i)
        for (std::size_t j = i + 1; j < PrintRun.Tbl_List.size(); ++j)
            if (Y[i] > Y[j]) {
                std::swap(PrintRun.Tbl_List[i], PrintRun.Tbl_List[j]);
                std::swap(Y[i], Y[j]);
            }
    // Footer_Top is the smallest y of any FOOTER table, or 9999 when there is none. Header_Bottom
    // is the y plus last row position of the HEADER table that comes last in sorted order, or 0
    // when there is none.
    bool FooterSeen = false;
    for (std::size_t i = 0; i < PrintRun.Tbl_List.size(); ++i) {
        const TFields E = Split_Fields(PrintRun.Tbl_List[i], '\x01');
        if (Fld(E, 8) == "FOOTER" && !FooterSeen) {
            PrintRun.Footer_Top = Y[i];
            FooterSeen = true;
        }
        if (Fld(E, 8) == "HEADER") PrintRun.Header_Bottom = Y[i] + Str2Float(Last_Word(Fld(E, 4)));
    }
    return PrintRun.Tbl_Count;
}

// Rebuilds the table list, then fills TblStructure, Col_X and Row_Y for the table numbered
// TableNo. A negative TableNo, or a number written after no Prt_Table, gives NotFound and leaves
// the structure reset with both position lists {0}.
TTableLookup Get_TblStructure(int TableNo) {
    Make_TableList();
    PrintRun.TblStructure = TTblStructure();
    PrintRun.Col_X.assign(1, 0.0);
    PrintRun.Row_Y.assign(1, 0.0);
    const TFields* Found = nullptr;
    // E lives outside the loop so that Found still points at the matching entry after the break.
    TFields E;
    for (const auto& Entry : PrintRun.Tbl_List) {
        E = Split_Fields(Entry, '\x01');
        const TFields Line = Split_Fields(Fld(E, 9));
        if (Table_Number_Of(Fld(Line, 1), -1) == TableNo && TableNo >= 0) {
            Found = &E;
            break;
        }
    }
    if (!Found) return TTableLookup::NotFound;
    PrintRun.TblStructure.TableNo = static_cast<std::int16_t>(TableNo);
    PrintRun.TblStructure.StartLine = static_cast<std::int16_t>(Str2Int(Fld(E, 1)));
    PrintRun.TblStructure.EndLine = static_cast<std::int16_t>(Str2Int(Fld(E, 2)));
    PrintRun.TblStructure.V_List = Fld(E, 3);
    PrintRun.TblStructure.H_List = Fld(E, 4);
    PrintRun.TblStructure.Org_X = Str2Float(Fld(E, 5));
    PrintRun.TblStructure.Org_Y = Str2Float(Fld(E, 6));
    PrintRun.TblStructure.Frame = Fld(E, 7);
    PrintRun.TblStructure.Section = Fld(E, 8);
    Measure_TblStructure();
    PrintRun.Col_X = Positions(PrintRun.TblStructure.V_List, PrintRun.TblStructure.Org_X);
    PrintRun.Row_Y = Positions(PrintRun.TblStructure.H_List, PrintRun.TblStructure.Org_Y);
    PrintRun.Col_X[0] = PrintRun.Row_Y[0] = 0;
    // Only lines from the table's reset to its end marker are read, clipped to the program. Each
    // MRT cell in a Prt_Data_in_Rect line adds to the cell count and can raise the maxima.
    const int From = std::max<int>(1, PrintRun.TblStructure.StartLine);
    const int To =
        std::min<int>({static_cast<int>(PrintRun.TblStructure.EndLine), PrintRun.Prog_Count, Max_Prog_Lines - 1});
    for (int i = From; i <= To; ++i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        if (Pos_NoCase("Prt_Data_in_Rect", L) == 0) continue;
        const TFields F = Split_Fields(L);
        const std::string& F26 = Fld(F, 26);
        if (GetWord(F26, 1) != "MRT") continue;
        ++PrintRun.TblStructure.MRT_Cells;
        const std::string W3 = GetWord(F26, 3);
        // An F or f word gives a font size, such as 12 from "F12". Sizes above 100 are ignored.
        if (!W3.empty() && (W3[0] == 'F' || W3[0] == 'f')) {
            const int Pt = Str2Int(W3.substr(1));
            if (Pt > PrintRun.TblStructure.MaxFontPt && Pt <= 100)
                PrintRun.TblStructure.MaxFontPt = static_cast<std::uint8_t>(Pt);
        }
        PrintRun.TblStructure.MaxField24 = std::max(PrintRun.TblStructure.MaxField24, F2f(F, 24));
        PrintRun.TblStructure.MaxField25 = std::max(PrintRun.TblStructure.MaxField25, F2f(F, 25));
        PrintRun.TblStructure.MaxSpacingPct = std::max(PrintRun.TblStructure.MaxSpacingPct, Str2Float(GetWord(F26, 4)));
    }
    return TTableLookup::Found;
}

void Delete_TableLines(int TableNo) {
    if (Get_TblStructure(TableNo) != TTableLookup::Found) return;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    for (int i = std::max<int>(1, PrintRun.TblStructure.StartLine);
         i <= std::min<int>(PrintRun.TblStructure.EndLine, Last); ++i)
        PrintRun.Prog_Lines[i].clear();
    int n = 0;
    for (int i = 1; i <= Last; ++i)
        if (!PrintRun.Prog_Lines[i].empty() && ++n != i) PrintRun.Prog_Lines[n] = std::move(PrintRun.Prog_Lines[i]);
    for (int i = n + 1; i <= Last; ++i) PrintRun.Prog_Lines[i].clear();
    PrintRun.Prog_Count = n;
}

void Get_TableNumbers() {
    // Table_Numbers gets the sorted numbers with a space before and after, such as " 1 3 " for
    // tables 3 and 1, so " 3 " finds table 3 but not 13. With no numbered table it is two spaces.
    // Tables_Top is the smallest numeric y in field 3, or 9999 when there is none.
    PrintRun.Tables_Top = 9999;
    PrintRun.Table_Numbers.clear();
    std::vector<int> Numbers;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    for (int i = 1; i <= Last; ++i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        if (!Begins_NoCase(L, "Prt_Table")) continue;
        const auto c = L.find(',');
        // The number is the text between "Prt_Table" and the first comma, or the rest of the line
        // when there is no comma.
        const std::string T = TrimControls(L.substr(9, c == std::string::npos ? std::string::npos : c - 9));
        if (!IsIntegerText(T)) continue;
        Numbers.push_back(Str2Int(T));
        const std::string Y = Fld(Split_Fields(L), 3);
        if (IsFloatText(Y) && Str2Float(Y) < PrintRun.Tables_Top) PrintRun.Tables_Top = Str2Float(Y);
    }
    std::sort(Numbers.begin(), Numbers.end());
    std::string S = " ";
    for (std::size_t k = 0; k < Numbers.size(); ++k) S += (k ? " " : "") + std::to_string(Numbers[k]);
    PrintRun.Table_Numbers = S + " ";
}

std::string Get_Table_Type(int LineIndex) {
    // Answers only once a page number is set, and only for a line inside the program. The answer
    // is "section start end", or empty.
    if (PrintRun.Page_No == 0) return std::string();
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    if (LineIndex < 1 || LineIndex > Last) return std::string();
    const std::string& L = PrintRun.Prog_Lines[LineIndex];
    std::string Sec;
    for (const char* W : {"HEADER", "FOOTER", "FATHER", "MOTHER", "CHILD", "NORMAL"})
        if (L.find(std::string("`") + W + ",") != std::string::npos) Sec = W;
    if (Sec.empty()) return std::string();
    int Start = 0, End = 0;
    // Start is the nearest Reset_Table line at or above the line, and End is the nearest end
    // marker at or below it. Each is 0 when not found.
    for (int i = LineIndex; i >= 1; --i)
        if (Begins_NoCase(PrintRun.Prog_Lines[i], "Reset_Table")) {
            Start = i;
            break;
        }
    for (int i = LineIndex; i <= Last; ++i)
        if (Pos_NoCase("-- End of Table --", PrintRun.Prog_Lines[i]) > 0) {
            End = i;
            break;
        }
    // An end that does not come after the start is reported and the section is cleared, but the
    // structure below is still filled from the lines between them.
    if (Start >= End) {
        ShowInfo("Illegal Table " + L + " " + "Get_Table_Type");
        Sec.clear();
    }
    PrintRun.TblStructure.TableNo = 0;
    PrintRun.TblStructure.StartLine = static_cast<std::int16_t>(Start);
    PrintRun.TblStructure.EndLine = static_cast<std::int16_t>(End);
    for (int i = std::max(Start, 1); i <= End; ++i) {
        const std::string& T = PrintRun.Prog_Lines[i];
        if (Begins_NoCase(T, "H_Point"))
            PrintRun.TblStructure.H_List = "  " + Fld(Split_Fields(T), 2);
        else if (Begins_NoCase(T, "V_Point"))
            PrintRun.TblStructure.V_List = "  " + Fld(Split_Fields(T), 2);
        else if (Begins_NoCase(T, "Prt_Table")) {
            const TFields F = Split_Fields(T);
            PrintRun.TblStructure.Org_X = F2f(F, 2);
            PrintRun.TblStructure.Org_Y = F2f(F, 3);
            // Measure runs at the Prt_Table line, so it measures the point lists seen before that
            // line.
            Measure_TblStructure();
            const std::string& F4 = Fld(F, 4);
            const auto q = F4.find('`');
            PrintRun.TblStructure.Frame = F4.substr(0, q);
            PrintRun.TblStructure.Section = q == std::string::npos ? std::string() : F4.substr(q + 1);
        }
    }
    PrintRun.Col_X = Positions(PrintRun.TblStructure.V_List, PrintRun.TblStructure.Org_X);
    PrintRun.Row_Y = Positions(PrintRun.TblStructure.H_List, PrintRun.TblStructure.Org_Y);
    return Sec + " " + std::to_string(Start) + " " + std::to_string(End);
}

// Returns 1 for a V_Point, H_Point or Prt_Table line and 0 otherwise. For Prt_Table it fills Grid
// from the current point lists, adding a leading 0 when missing so that index 1 is the table edge.
// Example: "10 30" becomes "0 10 30", giving Xs {0, 0, 10, 30}. Positions stay relative, and the
// origin is kept apart in OrgX and OrgY.
int Make_TablePoints(std::string_view Line, TGrid& Grid) {
    if (Begins_NoCase(Line, "V_Point")) {
        Set_TableParameter(TTableParam::V_Point, Fld(Split_Fields(Line), 2));
        return 1;
    }
    if (Begins_NoCase(Line, "H_Point")) {
        Set_TableParameter(TTableParam::H_Point, Fld(Split_Fields(Line), 2));
        return 1;
    }
    if (!Begins_NoCase(Line, "Prt_Table")) return 0;
    const TFields F = Split_Fields(std::string(Line) + ",,,,");
    Set_TableOrigin(F2f(F, 2), F2f(F, 3));
    if (GetWord(TableState.V_Point, 1) != "0") Set_TableParameter(TTableParam::V_Point, "0 " + TableState.V_Point);
    if (GetWord(TableState.H_Point, 1) != "0") Set_TableParameter(TTableParam::H_Point, "0 " + TableState.H_Point);
    // Only the first Max_Table_Lines points in each direction go into the grid.
    const int nV = std::min(WordCount(TableState.V_Point), Max_Table_Lines),
              nH = std::min(WordCount(TableState.H_Point), Max_Table_Lines);
    Grid.OrgX = TableState.Table_OriginX;
    Grid.OrgY = TableState.Table_OriginY;
    Grid.Xs.assign(static_cast<std::size_t>(nV) + 1, 0.0);
    Grid.Ys.assign(static_cast<std::size_t>(nH) + 1, 0.0);
    for (int c = 1; c <= nV; ++c) Grid.Xs[c] = Str2Float(GetWord(TableState.V_Point, c));
    for (int r = 1; r <= nH; ++r) Grid.Ys[r] = Str2Float(GetWord(TableState.H_Point, r));
    PageRun.Cur_Section = Section_Of(Fld(F, 4));
    return 1;
}

TGridPoint Grid_At(const TGrid& Grid, int C, int R) {
    // (0, 0) gives the origin. Any other address outside 1 to size - 1 in either direction gives
    // (0, 0).
    if (C == 0 && R == 0) return TGridPoint(Grid.OrgX, Grid.OrgY);
    if (C < 1 || R < 1 || C >= static_cast<int>(Grid.Xs.size()) || R >= static_cast<int>(Grid.Ys.size()))
        return TGridPoint(0, 0);
    return TGridPoint(Grid.Xs[C], Grid.Ys[R]);
}

std::string Calc_Table_Rows() {
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    // Every line is run through Do_TableParameter with Draw 0, so the table state and the current
    // section end as the program's last lines leave them. Calc_Rows_Of then rebuilds its own grid.
    for (int i = 1; i <= Last; ++i) Do_TableParameter(PrintRun.Prog_Lines[i], 0);
    const std::string Type =
        PrintRun.BasicInfo2.RecordType.empty() ? PrintRun.BasicInfo.RecordType : PrintRun.BasicInfo2.RecordType;
    const TRowsInfo R = Calc_Rows_Of(PrintRun.Prog_Lines, 1, Last, Type, true);
    PageRun.Father_Top = R.FatherTop;
    PageRun.Mother_Top = R.MotherTop;
    PageRun.Mother_Height = R.MotherHeight;
    PageRun.Child_Top = R.ChildTop;
    PageRun.Child_Top2 = R.ChildTop2;
    PageRun.Child_Height = R.ChildHeight;
    // The answer is "R1 R2 MotherTop FatherTop ChildTop ChildTop2 " and ends with a space.
    return std::to_string(R.R1) + " " + std::to_string(R.R2) + " " + CvtFloatToStr(R.MotherTop) + " " +
           CvtFloatToStr(R.FatherTop) + " " + CvtFloatToStr(R.ChildTop) + " " + CvtFloatToStr(R.ChildTop2) + " ";
}

std::string Adjust_FatherMother(std::string_view Section, std::string_view Line, int Record) {
    // Records below 2 pass unchanged. For later records a FATHER line loses field 6, and a MOTHER
    // line moves up by the father-to-mother gap. Example: y 50 with Father_Top 20 and Mother_Top
    // 50 becomes 20, so mother rows take the father's place. Lines of other sections pass
    // unchanged.
    if (Record < 2) return std::string(Line);
    if (Section == "FATHER") {
        TFields F = Split_Fields(Line);
        Set_Fld(F, 6, std::string());
        return Join_Quoted(F, Fld_Count(F));
    }
    if (Section == "MOTHER") {
        TFields F = Split_Fields(Line);
        Set_Fld(F, 3, CvtFloatToStr(Str2Float(Fld(F, 3)) + (PageRun.Father_Top - PageRun.Mother_Top)));
        return Join_Quoted(F, Fld_Count(F));
    }
    return std::string(Line);
}
