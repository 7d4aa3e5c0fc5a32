// Page data loading and the MRT3 pagination.
#include "formprog/PageLoad.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formprog/DataFileLines.h"
#include "formprog/FP_Text.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"

// What an MRT3 pagination reads: the program, the line counts of the table-data lists (not
// their texts) and the data file's name (in its messages).
struct TMRT3PagingInput {
    std::vector<std::string> Program;  // Prog_Lines 1..Prog_Count
    // Indexed by list number 1..Max_MRT3_Lists, slot 0 staying 0; only the sizes are kept, because
    // Fill_MRT3_Table reads nothing of a list but its size.
    std::array<std::size_t, Max_MRT3_Lists + 1> ListLines{};
    std::string DataFile;
    bool operator==(const TMRT3PagingInput&) const = default;
};

// An MRT3 pagination and everything it leaves behind, so that using it again leaves the run
// as making it would: the page texts, the program put back, the table list and the table last
// looked up, the field slot its lines were split in, and the messages it showed.
struct TMRT3Paging {
    // The key that Make_MRT3_Pages compares with a fresh Paging_Input before it reuses this
    // pagination.
    TMRT3PagingInput Input;
    int Pages = 0;
    std::vector<std::string> MRT3_PageTexts, MRT3_SavedLines;
    std::vector<std::string> Tbl_List;
    std::uint8_t Tbl_Count = 0;
    std::array<std::uint8_t, 6> Section_Counts{};
    double Header_Bottom = 0, Footer_Top = 0, Tables_Top = 0;
    std::string Table_Numbers;
    TTblStructure TblStructure;
    std::vector<double> Col_X, Row_Y;
    // FieldSlot1 as it stood after the pagination; Use_Paging puts it back.
    TFieldSlot Slot1;
    // Filled through TPagingMessages while Paginate_MRT3 runs, and shown again by Use_Paging when
    // this pagination is reused.
    std::vector<std::string> Messages;
};

namespace {

// Out-of-range indexes answer 0.0 rather than reading past the vector, e.g. Row_Y index H_Count -
// 1 = -1 when H_Count is 0, or index 2 of a one-row table.
double At(const std::vector<double>& V, int i) { return (i >= 0 && i < static_cast<int>(V.size())) ? V[i] : 0.0; }

std::string Joined_Program() {
    std::string S;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    for (int i = 1; i <= Last; ++i) {
        if (i > 1) S += "\r\n";
        S += PrintRun.Prog_Lines[i];
    }
    return S;
}

// A position as the program lines hold it (15 digits), so that the pagination goes on from the
// Y that the table's "Prt_Table" line was given.
double As_LineText(double X) { return Str2Float(CvtFloatToStr(X)); }

// A job holds at most Max_Page_Entries pages: the pagination stops there.
constexpr int Max_MRT3_PageCount = Max_Page_Entries;

// The messages of the pagination being made (null when none is), to be shown again with it.
std::vector<std::string>* Paging_Messages = nullptr;

// Shows the text now and, while a pagination is collecting, also records it so a reuse can show it
// again.
void Tell_Paging(const std::string& Text) {
    ShowInfo(Text);
    if (Paging_Messages) Paging_Messages->push_back(Text);
}

// The messages of a pagination collected while it is made (a pagination made while a message
// box of another is open collects its own, and the other's go on afterwards).
struct TPagingMessages {
    // Saves the pointer that was active and redirects collection to Into; the destructor restores
    // it, so nested paginations each keep their own messages.
    explicit TPagingMessages(std::vector<std::string>& Into) : Outer(Paging_Messages) { Paging_Messages = &Into; }
    ~TPagingMessages() { Paging_Messages = Outer; }
    TPagingMessages(const TPagingMessages&) = delete;
    TPagingMessages& operator=(const TPagingMessages&) = delete;
    std::vector<std::string>* Outer;
};

// std::max(0, Last) keeps the copied range empty, not reversed, when Prog_Count is zero or
// negative.
TMRT3PagingInput Paging_Input() {
    TMRT3PagingInput In;
    const int Last = std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1);
    In.Program.assign(PrintRun.Prog_Lines.begin() + 1, PrintRun.Prog_Lines.begin() + 1 + std::max(0, Last));
    for (int k = 1; k <= Max_MRT3_Lists; ++k) In.ListLines[k] = PrintRun.MRT3_Lists[k].size();
    In.DataFile = PrintRun.DataFile;
    return In;
}

// Prog_Lines := the program as it was before the pagination (MRT3_SavedLines).
void Restore_SavedLines() {
    // Blanking first makes sure that lines past n, left over from a longer page program, do not
    // survive.
    Blank_ProgLines();
    const int n = std::min<int>(static_cast<int>(PrintRun.MRT3_SavedLines.size()), Max_Prog_Lines - 1);
    for (int i = 0; i < n; ++i) PrintRun.Prog_Lines[i + 1] = PrintRun.MRT3_SavedLines[i];
    PrintRun.Prog_Count = n;
}

// What a pagination leaves in the run besides the program: from the run into a kept
// pagination and back (the members have the same names).
template <class To, class From>
void Copy_PagingState(To& T, const From& F) {
    // Copies every member named here in either direction: from PrintRun into a kept TMRT3Paging
    // (Keep_Paging) or from a kept one into PrintRun (Use_Paging).
    T.MRT3_PageTexts = F.MRT3_PageTexts;
    T.MRT3_SavedLines = F.MRT3_SavedLines;
    T.Tbl_List = F.Tbl_List;
    T.Tbl_Count = F.Tbl_Count;
    T.Section_Counts = F.Section_Counts;
    T.Header_Bottom = F.Header_Bottom;
    T.Footer_Top = F.Footer_Top;
    T.Tables_Top = F.Tables_Top;
    T.Table_Numbers = F.Table_Numbers;
    T.TblStructure = F.TblStructure;
    T.Col_X = F.Col_X;
    T.Row_Y = F.Row_Y;
}

// Runs after Paginate_MRT3 returns, so it captures the state its last End_Page left, including the
// table list Scan_MRT3_Tables rebuilt.
void Keep_Paging(TMRT3Paging& K) {
    Copy_PagingState(K, PrintRun);
    K.Slot1 = FieldSlot1;
}

// Shows the recorded messages without collecting them again, copies the state back, and rebuilds
// Prog_Lines from MRT3_SavedLines, as the last Scan_MRT3_Tables of the original run did;
// Make_TableList is not run again because Tbl_List is copied.
int Use_Paging(const TMRT3Paging& K) {
    for (const std::string& M : K.Messages) ShowInfo(M);
    Copy_PagingState(PrintRun, K);
    Restore_SavedLines();
    FieldSlot1 = K.Slot1;
    return K.Pages;
}

int Paginate_MRT3(bool WorkFiles);

}  // namespace

void Read_DataLists(std::string_view F, bool RecordsOnDemand) {
    PrintRun.Data_Header.clear();
    PrintRun.Data_Footer.clear();
    PrintRun.Data_Father.clear();
    PrintRun.Data_Mother.clear();
    PrintRun.Data_Records.clear();
    // On demand the record lines stay in the file, so Data_RecordCount() replaces
    // Data_Records.size() in the line count.
    if (RecordsOnDemand && Use_RecordsOnDemand(F)) {
        PrintRun.Data_LineCount =
            static_cast<std::int32_t>(PrintRun.Data_Header.size() + PrintRun.Data_Footer.size() +
                                      PrintRun.Data_Father.size() + PrintRun.Data_Mother.size() + Data_RecordCount());
        return;
    }
    Drop_RecordsOnDemand();
    std::string Text;
    // A failed read counts as an empty file: all five lists stay empty and Data_LineCount becomes
    // 0.
    if (Read_DataText(F, Text) < 0) Text.clear();
    std::vector<std::string> Lines = SplitLines(Text);
    for (std::size_t k = 1; k < Lines.size(); ++k) {
        switch (k) {
        case 1: PrintRun.Data_Header.push_back(std::move(Lines[k])); break;
        case 2: PrintRun.Data_Footer.push_back(std::move(Lines[k])); break;
        case 3: PrintRun.Data_Father.push_back(std::move(Lines[k])); break;
        case 4: PrintRun.Data_Mother.push_back(std::move(Lines[k])); break;
        default: PrintRun.Data_Records.push_back(std::move(Lines[k])); break;
        }
    }
    PrintRun.Data_LineCount = static_cast<std::int32_t>(PrintRun.Data_Header.size() + PrintRun.Data_Footer.size() +
                                                        PrintRun.Data_Father.size() + PrintRun.Data_Mother.size() +
                                                        PrintRun.Data_Records.size());
}

// Example: 3 records with a Data_Padding of P give 3 + P entries; Load_DataFile counts the lines
// before calling this, so the padding never enters Data_LineCount.
void Pad_DataRecords() {
    if (!Records_OnDemand())
        PrintRun.Data_Records.resize(PrintRun.Data_Records.size() + Data_Padding);  // else past the file is empty
}

// Each record k names a table-data file, and its contents go into list k as the resolved path
// followed by the file's lines. A file of 5 lines thus gives a list of size 6, and
// Fill_MRT3_Table's Left = 6 - R (R starting at 1) gives 5 rows. Blank records, or records naming
// a missing file, leave their list empty but keep their number.
void Fill_MRT3_Lists() {
    for (auto& L : PrintRun.MRT3_Lists) L.clear();
    const std::string Folder = platform::FolderOfPath(platform::NormalizeSeparators(PrintRun.DataFile));
    bool Told = false;
    const int Records = static_cast<int>(PrintRun.Data_Records.size());  // called before the padding
    for (int k = 1; k <= Records; ++k) {
        const std::string& Rec = PrintRun.Data_Records[k - 1];
        if (TrimControls(Rec).empty()) continue;
        // The table-data file lies in the data file's folder; a name leading out of it is
        // taken as missing.
        std::string Path;
        if (!platform::ResolveInsideFolder(Folder, Rec, Path) || !platform::FileExists(Path)) continue;
        // The limit is checked only after a file is found to exist, and the message is shown once
        // per call however many extra files follow.
        if (k > Max_MRT3_Lists) {
            // Only ten lists exist; further table-data files are named and left out.
            if (!Told)
                ShowInfo(PrintRun.DataFile + " の" + "\r\n\r\n" + "表データファイルは 10 個までです。" +
                         "11 個目以降 ( " + Rec + " ... ) は使いません。[ Pavisk ]");
            Told = true;
            continue;
        }
        std::string Text;
        ReadTextFile(Path, Text);
        auto& List = PrintRun.MRT3_Lists[k];
        List.push_back(Path);
        for (auto& L : SplitLines(Text)) List.push_back(std::move(L));
    }
}

// The form program is loaded first, and any Answer from it ends the load before the data is read.
void Load_DataFile(std::string_view F, std::string& Answer) {
    Answer.clear();
    PrintRun.FormFile.clear();
    Load_FormProgram(F, Answer);
    if (!Answer.empty()) return;
    // Get_BasicInfo rewrites BasicInfo; the record type set while loading the program is saved
    // here and put back afterwards.
    const std::string Type = PrintRun.BasicInfo.RecordType;
    Get_BasicInfo(PrintRun.FormHeader_Line);
    PrintRun.BasicInfo.RecordType = Type;
    // An MRT3 page paginates from all the records; the others read only the records they draw.
    Read_DataLists(F, Type != "MRT3");
    // Get_PageInfo may change Prog_Lines, so the program and its count are saved and restored
    // around it; the page count is word 2 of its answer.
    if (Type == "SRT" || Type == "MRT" || Type == "GRT2" || Type == "MRT2") {
        // Count the pages without disturbing the program just loaded.
        std::vector<std::string> Saved(PrintRun.Prog_Lines);
        const int SavedCount = PrintRun.Prog_Count;
        PrintRun.DataFile_Pages = Str2Int(GetWord(Get_PageInfo(F), 2));
        PrintRun.Prog_Lines = std::move(Saved);
        PrintRun.Prog_Count = SavedCount;
    }
    // The lists must be filled before the pagination, since it reads their sizes. The page texts
    // come back with slot 0 empty and one entry per page; slot 0 then receives the whole program,
    // which Make_MRT3_Pages leaves restored. For MRT3 the page count of the file is its record
    // count.
    if (Type == "MRT3") {
        Fill_MRT3_Lists();
        PrintRun.MRT3_Pages = Make_MRT3_Pages(0);
        PrintRun.MRT3_PageTexts.resize(static_cast<std::size_t>(PrintRun.MRT3_Pages) + 1);
        PrintRun.MRT3_PageTexts[0] = Joined_Program();
        PrintRun.DataFile_Pages = static_cast<std::int32_t>(PrintRun.Data_Records.size());
    }
    PrintRun.Data_LineCount = static_cast<std::int32_t>(
        PrintRun.Data_Header.size() + PrintRun.Data_Footer.size() + PrintRun.Data_Father.size() +
        PrintRun.Data_Mother.size() + (Records_OnDemand() ? Data_RecordCount() : PrintRun.Data_Records.size()));
    Pad_DataRecords();
}

// A kept pagination is reused only when work files are not being written and the program, the list
// sizes and the data file name all equal those it was made from. Otherwise it is made afresh and
// replaces the kept one.
int Make_MRT3_Pages(int Mode) {
    // The work files of "Debug.Dat" are written by every pagination: none is used again then.
    const bool WorkFiles = Debug_Kept();
    TMRT3PagingInput In = Paging_Input();
    if (!WorkFiles && PrintRun.MRT3_Paging && PrintRun.MRT3_Paging->Input == In)
        return Use_Paging(*PrintRun.MRT3_Paging);
    auto Made = std::make_shared<TMRT3Paging>();
    Made->Input = std::move(In);
    {
        const TPagingMessages Collect(Made->Messages);
        Made->Pages = Paginate_MRT3(WorkFiles);
    }
    Keep_Paging(*Made);
    PrintRun.MRT3_Paging = std::move(Made);
    return PrintRun.MRT3_Paging->Pages;
}

namespace {

// Saves the program as MRT3_SavedLines, then fills tables in Table_Numbers order page by page.
// Fill_MRT3_Table rewrites Prog_Lines in place, End_Page stores that rewritten program as the page
// text, and Scan_MRT3_Tables restores the saved program for the next page.
int Paginate_MRT3(bool WorkFiles) {
    PrintRun.MRT3_SavedLines.assign(
        PrintRun.Prog_Lines.begin() + 1,
        PrintRun.Prog_Lines.begin() + 1 + std::min<int>(PrintRun.Prog_Count, Max_Prog_Lines - 1));
    PrintRun.MRT3_PageTexts.assign(1, std::string());
    Get_TableNumbers();
    const std::string T = PrintRun.Table_Numbers;
    const int Tables = WordCount(T);
    int page = 0;
    // Deletes the lines of every table not placed on this page, stores the remaining program as
    // the next page text, optionally writes it as Tmp_MRT3.<page>, and then restores the full
    // program.
    const auto End_Page = [&](const std::string& PageTables) {
        Drop_MRT3_Tables(PageTables, T);
        ++page;
        PrintRun.MRT3_PageTexts.push_back(Joined_Program());
        if (WorkFiles) WriteTextFile(Program_Dir + "/Tmp_MRT3." + std::to_string(page), PrintRun.MRT3_PageTexts.back());
        Scan_MRT3_Tables();
    };
    // With no tables there is one page: the program unchanged, since an empty table list drops
    // nothing.
    if (Tables == 0) {
        End_Page(std::string());
        return page;
    }
    int k = 1;
    int N = Str2Int(GetWord(T, k));
    int R = 1;
    double Y = PrintRun.Tables_Top;
    std::string PageTables;
    while (true) {
        // Stopping at Max_MRT3_PageCount - 1 leaves room for the End_Page after the loop, so at
        // most Max_MRT3_PageCount pages are made.
        if (page >= Max_MRT3_PageCount - 1) {
            Tell_Paging(PrintRun.DataFile + " の" + "\r\n\r\n" + "MRT3 のページ数が " +
                        std::to_string(Max_MRT3_PageCount) + " を越えます。以降の行は印刷しません。[ Pavisk ]");
            break;
        }
        const TMRT3Table Filled = Fill_MRT3_Table(N, R, Y);
        PageTables += " " + std::to_string(N);
        const double LimitY = Filled.LimitY;
        Y = Filled.Y;
        // The table ran past the page: the next page starts the same table at the row after those
        // just placed, from Tables_Top.
        if (Filled.Status == TMRT3Fill::Continue) {
            R += Filled.Rows;
            End_Page(PageTables);
            PageTables.clear();
            Y = PrintRun.Tables_Top;
            continue;
        }
        if (k >= Tables) break;
        N = Str2Int(GetWord(T, ++k));
        Get_TblStructure(N);
        R = 1;
        // Room the next table needs to start here: its first fixed row (Row_Y[2] - Row_Y[1]), one
        // data row p * (1 + g / 100), and the field 24 and 25 maxima. If that passes LimitY, the
        // next table starts on a new page.
        const double p = Pt2mm_At(PrintRun.TblStructure.MaxFontPt);
        const double g = PrintRun.TblStructure.MaxSpacingPct;
        const double Need = (At(PrintRun.Row_Y, 2) - At(PrintRun.Row_Y, 1)) + p * (1 + g / 100) +
                            PrintRun.TblStructure.MaxField24 + PrintRun.TblStructure.MaxField25;
        if (Y + Need > LimitY) {
            End_Page(PageTables);
            PageTables.clear();
            Y = PrintRun.Tables_Top;
        }
    }
    End_Page(PageTables);
    return page;
}

}  // namespace

// Fits rows of table N below Y, writes the table height and Y into its H_Point and Prt_Table
// lines, then rebuilds the program with each Prt_Data template repeated once per placed row.
TMRT3Table Fill_MRT3_Table(int N, int R, double Y) {
    // The point-to-mm table must be ready before Pt2mm_At is used below.
    Init_Pt2mm_Table();
    TMRT3Fill Status = TMRT3Fill::Stop;
    int Rows = 0;
    double p = 0, g = 0;
    // n rows take n * p + (n - 1) * p * g / 100 = n * Step - p * g / 100, which gives Fit.
    // Example: p = 4, g = 25 gives Step = 5; with Avail = 23, (1 + 23) / 5 = 4.8, which truncates
    // to 4 rows needing 19 mm. The clamp keeps the int conversion in range, and a table with no
    // MRT cells counts as fitting one row.
    if (Get_TblStructure(N) == TTableLookup::Found) {
        p = Pt2mm_At(PrintRun.TblStructure.MaxFontPt);
        g = PrintRun.TblStructure.MaxSpacingPct;
        const double M = PrintRun.TblStructure.MaxField24 + PrintRun.TblStructure.MaxField25;
        const double FixedH = At(PrintRun.Row_Y, PrintRun.TblStructure.H_Count - 1) - At(PrintRun.Row_Y, 1);
        const double Avail = PrintRun.Footer_Top - Y - 4.0 - M - FixedH;
        const double Step = p * g / 100 + p;
        int Fit = 1;
        if (PrintRun.TblStructure.MRT_Cells >= 1)
            Fit = Step > 0 ? static_cast<int>(std::clamp((p * g / 100 + Avail) / Step, -1e9, 1e9)) : 1;
        const int ListLines = (N >= 1 && N <= Max_MRT3_Lists) ? static_cast<int>(PrintRun.MRT3_Lists[N].size()) : 0;
        const int Left = std::max(0, ListLines - R);
        // All remaining rows fit: they are placed and the table stops here. Between 1 and Left - 1
        // rows fit: Fit rows are placed and the table continues on the next page.
        if (Fit >= Left) {
            Rows = Left;
        } else if (Fit < 1) {
            // Not one row fits below Y: the rest of the table cannot be printed.
            Tell_Paging(PrintRun.DataFile + " の" + "\r\n\r\n" + "表 " + std::to_string(N) + " の " +
                        std::to_string(R) + " 行目以降が 1 ページに入りません。[ Pavisk ]");
            Rows = 0;
        } else {
            Rows = Fit;
            Status = TMRT3Fill::Continue;
        }
        // Height = fixed rows + Rows data rows with Rows - 1 gaps + M. It replaces the last word
        // of H_Point field 2, and Prt_Table field 3 gets Y, only within the table's
        // StartLine..EndLine.
        const double TableH = FixedH + ((Rows - 1) * g / 100 + Rows) * p + M;
        for (int i = std::max<int>(1, PrintRun.TblStructure.StartLine);
             i <= std::min<int>(PrintRun.TblStructure.EndLine, PrintRun.Prog_Count); ++i) {
            std::string& L = PrintRun.Prog_Lines[i];
            if (L.rfind("H_Point,", 0) == 0) {
                TFields F = Split_Fields(L);
                std::string List = Fld(F, 2);
                const int n = WordCount(List);
                List = n > 1 ? ExtractWords(List, 1, n - 1) + " " + CvtFloatToStr(TableH) : CvtFloatToStr(TableH);
                Set_Fld(F, 2, List);
                L = Join_Quoted(F, Fld_Count(F));
            } else if (L.find("Prt_Table") != std::string::npos) {
                TFields F = Split_Fields(L);
                Set_Fld(F, 3, CvtFloatToStr(Y));
                L = Join_Quoted(F, Fld_Count(F));
            }
        }
    }
    // When the table is not found, the answer is Stop with no rows and Y unchanged, and Prog_Lines
    // is not rebuilt.
    if (Get_TblStructure(N) != TTableLookup::Found)
        return {TMRT3Fill::Stop, 0, As_LineText(Y), As_LineText(PrintRun.Footer_Top - 4.0)};
    const double M24 = PrintRun.TblStructure.MaxField24;
    // y0 is the top of the first data row; the answered Y lies 5 mm below the last placed row, and
    // LimitY is 4 mm above the footer.
    const double y0 = At(PrintRun.Row_Y, PrintRun.TblStructure.H_Count - 1) + M24;
    const double Step = p * g / 100 + p;
    const double Bottom = Step * Rows + y0;
    const TMRT3Table Filled{Status, Rows, As_LineText(Bottom + 5.0), As_LineText(PrintRun.Footer_Top - 4.0)};

    std::vector<std::string> New;
    New.emplace_back();  // index 0 unused
    const int Start = std::max<int>(1, PrintRun.TblStructure.StartLine);
    const int End = std::min<int>(PrintRun.TblStructure.EndLine, PrintRun.Prog_Count);
    for (int i = 1; i < Start; ++i) New.push_back(PrintRun.Prog_Lines[i]);
    // Lines other than Prt_Data get their cell addresses turned into positions. A Prt_Data line
    // starting at column 0 becomes Rows copies, each one Step lower. Lines holding Prt_Data
    // elsewhere are dropped. Line End itself is copied by the tail loop below.
    for (int i = Start; i < End; ++i) {
        const std::string& L = PrintRun.Prog_Lines[i];
        const auto pd = L.find("Prt_Data");
        if (pd == std::string::npos) {
            std::string Out;
            Locate_MRT3_Cell(L, Out);
            New.push_back(Out);
            continue;
        }
        if (pd != 0) continue;
        const TFields T = Split_Fields(L);
        for (int r = 1; r <= Rows; ++r) {
            TFields F = T;
            Set_Fld(F, 3, CvtFloatToStr(Step * (r - 1) + y0));
            Set_Fld(F, 13, "Top");
            Set_Fld(F, 21, std::string());
            Set_Fld(F, 24, "0");
            Set_Fld(F, 25, "0");
            Set_Fld(F, 26, GetWord(Fld(T, 26), 5));
            // The bound cell: byte 02, the row of the table data, a blank and the column.
            Set_Fld(F, 29, "\x02" + std::to_string(R - 1 + r) + " " + TrimControls(Fld(T, 29)));
            New.push_back(Join_Quoted(F, Fld_Count(F)));
        }
    }
    for (int i = std::max(End, Start); i <= PrintRun.Prog_Count && i < Max_Prog_Lines; ++i)
        New.push_back(PrintRun.Prog_Lines[i]);
    const int Count = static_cast<int>(New.size()) - 1;
    // On overflow, New keeps slots 0..Max_Prog_Lines - 1, so Prog_Count becomes Max_Prog_Lines -
    // 1. The resize that follows pads the vector so Prog_Lines always has Max_Prog_Lines entries.
    if (Count >= Max_Prog_Lines) {
        Tell_Paging("MRT3 の 1 ページのプログラムが 4999 行を越えました。[ Pavisk ]");
        New.resize(Max_Prog_Lines);
    }
    PrintRun.Prog_Count = static_cast<int>(New.size()) - 1;
    New.resize(Max_Prog_Lines);
    PrintRun.Prog_Lines = std::move(New);
    return Filled;
}

// The address field (11 for Prt_Rect, 9 for Prt_Ellipse, 21 for Prt_Text and Prt_Data) must hold
// four integers c1 r1 c2 r2, separated by commas or blanks, that are valid indexes into Col_X and
// Row_Y. Otherwise the line comes back unchanged. Example: "1,2,3,4" with Col_X[1] = 10, Col_X[3]
// = 40, Row_Y[2] = 20 and Row_Y[4] = 35 sets fields 2..5 to 10, 20, 30, 15, while an ellipse gets
// its far corner 40, 35 instead.
void Locate_MRT3_Cell(std::string_view Line, std::string& Result) {
    Result = std::string(Line);
    int AddrField = 0;
    bool Ellipse = false;
    if (Begins_NoCase(Line, "Prt_Rect"))
        AddrField = 11;
    else if (Begins_NoCase(Line, "Prt_Ellipse"))
        AddrField = 9, Ellipse = true;
    else if (Begins_NoCase(Line, "Prt_Text") || Begins_NoCase(Line, "Prt_Data"))
        AddrField = 21;
    if (AddrField == 0) return;
    TFields F = Split_Fields(Line);
    const std::string A = ReplaceAll(Fld(F, AddrField), ",", " ");
    if (WordCount(A) != 4) return;
    int C[4];
    for (int k = 0; k < 4; ++k) {
        const std::string W = GetWord(A, k + 1);
        if (!IsIntegerText(W)) return;
        C[k] = Str2Int(W);
    }
    const auto InX = [](int c) { return c >= 0 && c < static_cast<int>(PrintRun.Col_X.size()); };
    const auto InY = [](int r) { return r >= 0 && r < static_cast<int>(PrintRun.Row_Y.size()); };
    if (!InX(C[0]) || !InX(C[2]) || !InY(C[1]) || !InY(C[3])) return;
    const double x = PrintRun.Col_X[C[0]], y = PrintRun.Row_Y[C[1]];
    const double x2 = PrintRun.Col_X[C[2]], y2 = PrintRun.Row_Y[C[3]];
    Set_Fld(F, 2, CvtFloatToStr(x));
    Set_Fld(F, 3, CvtFloatToStr(y));
    Set_Fld(F, 4, CvtFloatToStr(Ellipse ? x2 : x2 - x));
    Set_Fld(F, 5, CvtFloatToStr(Ellipse ? y2 : y2 - y));
    // The line is rebuilt with field 1 as it stands and every later field passed through
    // QuoteCsvField.
    Result = Fld(F, 1);
    for (int i = 2; i <= Fld_Count(F); ++i) Result += "," + QuoteCsvField(Fld(F, i));
}

// Each table number in AllTables that is not a word of PageTables has its lines deleted; a number
// listed twice is handled twice.
void Drop_MRT3_Tables(std::string_view PageTables, std::string_view AllTables) {
    const int n = WordCount(AllTables);
    for (int k = 1; k <= n; ++k) {
        const std::string W = GetWord(AllTables, k);
        bool On = false;
        for (int j = 1, m = WordCount(PageTables); j <= m && !On; ++j) On = GetWord(PageTables, j) == W;
        if (!On) Delete_TableLines(Str2Int(W));
    }
}

// The restore must come first so that the table list is built from the full program, not from the
// page just stored.
void Scan_MRT3_Tables() {
    Restore_SavedLines();
    Make_TableList();
}

bool Use_MRT3_Page(int Page) {
    // Slot 0, which holds the unpaginated program, is not a page and is rejected.
    if (Page < 1 || Page >= static_cast<int>(PrintRun.MRT3_PageTexts.size())) return false;
    std::vector<std::string> Lines = SplitLines(PrintRun.MRT3_PageTexts[Page]);
    Blank_ProgLines();
    const int n = std::min<int>(static_cast<int>(Lines.size()), Max_Prog_Lines - 1);
    for (int i = 0; i < n; ++i) PrintRun.Prog_Lines[i + 1] = std::move(Lines[i]);
    PrintRun.Prog_Count = n;
    return true;
}
