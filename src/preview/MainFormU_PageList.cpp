/*
 * Builds the job's page list in the print-run state and reads its entries back. Build_PageList
 * checks that every data file exists, asks the interpreter for each file's page info, then writes
 * one comma-separated text entry per page into Page_Entries and one TPrintFiles record per page
 * into PrintFiles from index 1. Page_EntryField and Set_PageFieldNumbers later parse those entries
 * to set the PAGE numbers the page run shows. The list is cleared at the start and on every
 * failure after counting begins, so a failed build leaves Job_Pages at 0.
 */
#include "preview/MainFormU_PageList.h"

#include "common/RXFuncs.h"
#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"

// Uses at(), so a page of 0 or past the vector's size throws std::out_of_range instead of reading
// outside it.
std::string& Page_Entry(int Page) { return PrintRun.Page_Entries.at(static_cast<size_t>(Page - 1)); }

std::string Msg_NoParameter() { return "このプログラムはパラメータを引き渡さないと動作しません。[ Pavisk ]"; }
std::string Msg_BadParameter(std::string_view Param) {
    return "引き渡されたパラメータが正しくない。[ Pavisk ]\r\n\r\n" + std::string(Param);
}
std::string Msg_Missing(std::string_view File) { return std::string(File) + " が見つかりません。"; }
std::string Msg_PageInfoError() { return "エラーが発生しました。\r\n\r\n処理できませんので、処理を中止します。"; }
std::string Msg_ZeroPages(std::string_view File) {
    return "データファイル=" + std::string(File) + "が、６レコード未満か、" + "\r\n\r\n" +
           "６レコード目がヌルデータです。" + "\r\n\r\n" + "処理できませんので、処理を中止します。";
}
std::string Msg_TooManyPages() {
    return "頁数が " + std::to_string(Max_Page_Entries) +
           " を越えています。\r\n\r\n処理できませんので、処理を中止します。";
}

namespace {

// Entries are emptied in place rather than erased, so Page_Entries keeps its size and Page_Entry
// can still index every slot.
void ClearPageList() {
    PrintRun.PrintFiles.clear();
    for (auto& E : PrintRun.Page_Entries) E.clear();
    PrintRun.Job_Pages = 0;
    PrintRun.Job_Page = 0;
}

}  // namespace

bool Build_PageList(const std::vector<std::string>& Files, std::vector<std::string>& DataFiles,
                    std::vector<std::string>& PageInfos) {
    ClearPageList();
    DataFiles = Files;
    PageInfos.clear();
    Init_Pt2mm_Table();
    for (const std::string& F : DataFiles) {
        if (!platform::FileExists(F)) {
            ShowInfo(Msg_Missing(F));
            return false;
        }
    }
    // Entries are gathered locally first, so a failure on a later file never leaves a half-written
    // Page_Entries.
    std::vector<std::string> Entries;
    for (const std::string& F : DataFiles) {
        const std::string Info = Get_PageInfo(F);
        // The info is read as words: word 1 the record type, word 2 the page count, word 3 the
        // Rows of a file's first page, word 4 the Rows of every later page.
        if (Info == "ERROR" || WordCount(Info) < 2) {
            ShowInfo(Msg_PageInfoError());
            ClearPageList();
            return false;
        }
        const int N = Str2Int(GetWord(Info, 2));
        if (N <= 0) {
            ShowInfo(Msg_ZeroPages(F));
            ClearPageList();
            return false;
        }
        // Checked before appending, so the running total never passes Max_Page_Entries; the cast
        // keeps the sum out of unsigned arithmetic.
        if (static_cast<long>(Entries.size()) + N > Max_Page_Entries) {
            ShowInfo(Msg_TooManyPages());
            ClearPageList();
            return false;
        }
        // For a file F of record type T with 3 pages this adds "T,F,1,3", "T,F,2,3" and "T,F,3,3".
        for (int J = 1; J <= N; ++J)
            Entries.push_back(GetWord(Info, 1) + "," + F + "," + std::to_string(J) + "," + std::to_string(N));
        PageInfos.push_back(Info);
    }
    const int Total = static_cast<int>(Entries.size());
    // The job total is known only after every file is counted; with files of 3 and 2 pages, all
    // five entries get ",5" appended.
    for (int K = 1; K <= Total; ++K) Page_Entry(K) = Entries[K - 1] + "," + std::to_string(Total);
    PrintRun.Job_Pages = Total;
    // Index 0 stays unused so that PrintFiles[k] belongs to job page k.
    PrintRun.PrintFiles.assign(static_cast<size_t>(Total) + 2, TPrintFiles{});
    int K = 0;
    for (size_t FI = 0; FI < DataFiles.size(); ++FI) {
        const std::string& Info = PageInfos[FI];
        const int N = Str2Int(GetWord(Info, 2));
        // The data file's first line and the form's header are read once per file: a data
        // file may be hundreds of megabytes, and its pages all share them.
        TPrintFiles File;
        File.FormFile = FormFile_Of(DataFiles[FI]);
        File.DataFile = DataFiles[FI];
        File.PagesInFile = static_cast<std::int16_t>(N);
        File.RecordType = GetWord(Info, 1);
        const TFields H = Split_Fields(ReadFirstLine(File.FormFile));
        // Header fields 9 and 3 give the paper and orientation; blank ones default to "A4" and
        // "V".
        File.PaperSize = TrimHalfSpaces(Fld(H, 9)).empty() ? "A4" : TrimHalfSpaces(Fld(H, 9));
        File.Orientation = TrimHalfSpaces(Fld(H, 3)).empty() ? "V" : TrimHalfSpaces(Fld(H, 3));
        for (int J = 1; J <= N; ++J) {
            // K runs on across files, so PrintFiles[K] and Page_Entry(K) always describe the same
            // page.
            TPrintFiles& P = PrintRun.PrintFiles[static_cast<size_t>(++K)];
            P = File;
            P.PageInFile = static_cast<std::int16_t>(J);
            P.Rows = Str2Int(GetWord(Info, J == 1 ? 3 : 4));
        }
    }
    PrintRun.Job_Page = 1;
    PrintRun.DataFile = DataFiles.front();
    return true;
}

// Pages outside 1..Job_Pages answer an empty string rather than throwing through Page_Entry.
std::string Page_EntryField(int Page, int N) {
    if (Page < 1 || Page > PrintRun.Job_Pages) return {};
    const TFields F = Split_Fields(Page_Entry(Page));
    return Fld(F, N);
}

// Example: job page 4 that is page 1 of 2 in its file, in a job of 5: EachPage gives 1 and 2,
// otherwise 4 and 5; NoTotal puts -9999 in the total.
void Set_PageFieldNumbers(int Page, bool EachPage, bool NoTotal) {
    if (EachPage) {
        PrintRun.PageField_No = Str2Int(Page_EntryField(Page, 3));
        PrintRun.PageField_Total = Str2Int(Page_EntryField(Page, 4));
    } else {
        PrintRun.PageField_No = Page;
        PrintRun.PageField_Total = Str2Int(Page_EntryField(Page, 5));
    }
    if (NoTotal) PrintRun.PageField_Total = -9999;
}
