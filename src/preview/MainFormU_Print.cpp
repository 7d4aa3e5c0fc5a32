/*
 * Runs the print loop over a range of job pages and holds the print dialog's range rule and the
 * built-in PDF printer's file helpers. Print_PageRange cuts the range into documents with
 * Plan_PrintDocuments, sets each page's PAGE numbers with Set_PrintPageNumbers and drives a
 * TPrintTarget through begin, new page, print page and end. DrawState's output mode, set and
 * cleared by PrintingGuard, is the shared state that Printing_Now reads. The PDF helpers derive
 * the file name of each document of a job, find those already present and build the messages about
 * them.
 */
#include "preview/MainFormU_Print.h"

#include "formdraw/MTFile_Lib.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Files.h"
#include "platform/Messages.h"

#include <algorithm>

namespace {
// The output mode is where the page run and the program see that pages are printed.
struct PrintingGuard {
    PrintingGuard() { DrawState.Output_Mode = "PRINTER"; }
    // The destructor clears the mode on every return of Print_PageRange, whether done, stopped or
    // failed, so printing can start again afterwards.
    ~PrintingGuard() { DrawState.Output_Mode.clear(); }
};
}  // namespace

bool Printing_Now() { return DrawState.Output_Mode == "PRINTER"; }

std::vector<TPrintDocPlan> Plan_PrintDocuments(int From, int To) {
    std::vector<TPrintDocPlan> Docs;
    for (int P = From; P <= To; ++P) {
        const TPrintFiles& F = PrintRun.PrintFiles.at(static_cast<size_t>(P));
        // Anything but "H" counts as portrait, so "V" and an empty orientation on the same paper
        // share a document.
        const std::string Orientation = F.Orientation == "H" ? "H" : "V";
        // Only consecutive pages merge: pages 1-2 A4 V, 3 A4 H and 4 A4 V give three documents,
        // 1-2, 3-3 and 4-4.
        if (Docs.empty() || Docs.back().PaperSize != F.PaperSize || Docs.back().Orientation != Orientation)
            Docs.push_back({P, P, F.PaperSize, Orientation});
        else
            Docs.back().Last = P;
    }
    return Docs;
}

void Set_PrintPageNumbers(int P, int From, int To, bool EachPage, bool NoTotal) {
    if (EachPage) {
        const TPrintFiles& F = PrintRun.PrintFiles.at(static_cast<size_t>(P));
        PrintRun.PageField_No = F.PageInFile;
        PrintRun.PageField_Total = F.PagesInFile;
    } else {
        PrintRun.PageField_No = P - From + 1;
        PrintRun.PageField_Total = To - From + 1;
    }
    if (NoTotal) PrintRun.PageField_Total = -9999;
}

TPrintResult Print_PageRange(TPrintTarget& Target, int From, int To, bool EachPage, bool NoTotal,
                             const volatile std::uint8_t& Abort) {
    // Tested before the guard exists: a nested call's guard would otherwise clear the mode on
    // return while the outer run still prints.
    if (Printing_Now()) return TPrintResult::Failed;
    PrintingGuard Guard;
    if (From < 1 || To < From || To > PrintRun.Job_Pages) return TPrintResult::Failed;
    for (const TPrintDocPlan& Doc : Plan_PrintDocuments(From, To)) {
        if (!Target.BeginDocument(Doc)) return TPrintResult::Failed;
        for (int P = Doc.First; P <= Doc.Last; ++P) {
            // Events run before the Abort test, so a stop pressed while a page printed is seen
            // before the next page begins.
            Target.ProcessEvents();
            if (Abort) {
                Target.AbortDocument();
                return TPrintResult::Stopped;
            }
            Target.Progress({P, To});
            // A document's first page is the one BeginDocument opened; each later page asks the
            // target for a new one.
            if (P > Doc.First && !Target.NewPage()) {
                Target.AbortDocument();
                return TPrintResult::Failed;
            }
            // The PAGE numbers are set before PrintPage, since the page it loads for printing
            // keeps the numbers the loop set.
            Set_PrintPageNumbers(P, From, To, EachPage, NoTotal);
            if (!Target.PrintPage(P)) {
                Target.AbortDocument();
                return TPrintResult::Failed;
            }
        }
        if (!Target.EndDocument()) return TPrintResult::Failed;
    }
    // Done makes BarPosition equal BarMaximum, Last + 1, so the bars end full.
    Target.Progress({To, To, true});
    return TPrintResult::Done;
}

bool Print_RangeOf(TPrintChoice Choice, int DialogFrom, int DialogTo, int CurrentPage, int JobPages, int& From,
                   int& To) {
    switch (Choice) {
    case TPrintChoice::AllPages:
        From = 1;
        To = JobPages;
        break;
    case TPrintChoice::CurrentPage: From = To = CurrentPage; break;
    case TPrintChoice::PageRange:
        From = std::max(1, DialogFrom);
        To = std::min(JobPages, DialogTo <= 0 ? JobPages : DialogTo);
        break;
    }
    return From >= 1 && To >= From && To <= JobPages;
}

std::string Pdf_DefaultFile(std::string_view DataFile, std::string_view Folder) {
    std::string Name = platform::NameOfPath(platform::NormalizeSeparators(DataFile));
    const auto Dot = Name.find_last_of('.');
    // Dot > 0 keeps a name such as ".dat" whole; a name that ends up empty becomes "Pavisk".
    if (Dot != std::string::npos && Dot > 0) Name.erase(Dot);
    if (Name.empty()) Name = "Pavisk";
    return platform::JoinPath(Folder, Name + ".pdf");
}

std::string Pdf_DocumentFile(std::string_view File, int N) {
    const std::string F(File);
    // Example: "C:/out/job.pdf" with N 3 gives "C:/out/job-3.pdf"; in "C:/out.d/job" the last dot
    // lies before the slash, so "-3" goes at the end.
    if (N <= 1) return F;
    const auto Slash = F.find_last_of('/');
    const auto Dot = F.find_last_of('.');
    const bool HasExt = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash + 1);
    const std::string Tail = "-" + std::to_string(N);
    return HasExt ? F.substr(0, Dot) + Tail + F.substr(Dot) : F + Tail;
}

std::vector<std::string> Pdf_ExistingFiles(std::string_view File, int Documents) {
    std::vector<std::string> Found;
    for (int N = 1; N <= Documents; ++N) {
        const std::string F = Pdf_DocumentFile(File, N);
        if (platform::PathExists(F)) Found.push_back(F);
    }
    return Found;
}

bool Pdf_MayWrite(std::string_view File, int Documents) {
    const std::vector<std::string> Existing = Pdf_ExistingFiles(File, Documents);
    // The question is asked only when some file exists, and its message lists each existing one.
    return Existing.empty() || platform::AskYesNo(Msg_PdfExists(Existing));
}

namespace {
std::string FileLines(const std::vector<std::string>& Files) {
    std::string S;
    for (const std::string& F : Files) S += "\r\n" + F;
    return S;
}
}  // namespace

std::string Msg_PdfExists(const std::vector<std::string>& Files) {
    return std::string("次のファイルは既にあります。") + "\r\n" + FileLines(Files) + "\r\n\r\n" + "上書きしますか？" +
           "\r\n\r\n" + "（「いいえ」で別の名前を選べます。）";
}

std::string Msg_PdfNotWritable(std::string_view File) {
    return "ファイル " + std::string(File) + " に" + "\r\n" + "書き込めません。" + "\r\n\r\n" +
           "フォルダーがあるか、書き込みが許されているかを" + "\r\n" + "確認して下さい。" + "\r\n\r\n" +
           "<<<<< 印刷を中止します >>>>>";
}

std::string Msg_PdfWritten(const std::vector<std::string>& Files) {
    return std::string("次のファイルに印刷しました。") + "\r\n" + FileLines(Files);
}
