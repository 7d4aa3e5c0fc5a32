#include "preview/MainFormU_Print.h"

#include "formprog/Gloval_Unit.h"

#include <algorithm>

namespace {
bool Printing = false;

struct PrintingGuard {
    PrintingGuard() { Printing = true; }
    ~PrintingGuard() { Printing = false; }
};
}  // namespace

bool Printing_Now() { return Printing; }

std::vector<TPrintDocPlan> Plan_PrintDocuments(int From, int To) {
    std::vector<TPrintDocPlan> Docs;
    for (int P = From; P <= To; ++P) {
        const TPrintFiles& F = PrintFiles.at(static_cast<size_t>(P));
        const std::string Orientation = F.Orientation == "H" ? "H" : "V";
        if (Docs.empty() || Docs.back().PaperSize != F.PaperSize || Docs.back().Orientation != Orientation)
            Docs.push_back({P, P, F.PaperSize, Orientation});
        else
            Docs.back().Last = P;
    }
    return Docs;
}

void Set_PrintPageNumbers(int P, int From, int To, bool EachPage, bool NoTotal) {
    if (EachPage) {
        const TPrintFiles& F = PrintFiles.at(static_cast<size_t>(P));
        PageField_No = F.PageInFile;
        PageField_Total = F.PagesInFile;
    } else {
        PageField_No = P - From + 1;
        PageField_Total = To - From + 1;
    }
    if (NoTotal) PageField_Total = -9999;
}

TPrintResult Print_PageRange(TPrintTarget& Target, int From, int To, bool EachPage, bool NoTotal,
                             const volatile std::uint8_t& Abort) {
    if (Printing) return TPrintResult::Failed;
    PrintingGuard Guard;
    if (From < 1 || To < From || To > Job_Pages) return TPrintResult::Failed;
    for (const TPrintDocPlan& Doc : Plan_PrintDocuments(From, To)) {
        if (!Target.BeginDocument(Doc)) return TPrintResult::Failed;
        for (int P = Doc.First; P <= Doc.Last; ++P) {
            Target.ProcessEvents();
            if (Abort) {
                Target.AbortDocument();
                return TPrintResult::Stopped;
            }
            Target.Progress(P, To);
            if (P > Doc.First && !Target.NewPage()) {
                Target.AbortDocument();
                return TPrintResult::Failed;
            }
            Job_Page = P;
            Page_No = PrintFiles.at(static_cast<size_t>(P)).PageInFile;
            Set_PrintPageNumbers(P, From, To, EachPage, NoTotal);
            if (!Target.PrintPage(P)) {
                Target.AbortDocument();
                return TPrintResult::Failed;
            }
        }
        if (!Target.EndDocument()) return TPrintResult::Failed;
    }
    Target.Progress(To + 1, To);
    return TPrintResult::Done;
}

bool Print_RangeOf(TPrintChoice Choice, int DialogFrom, int DialogTo, int CurrentPage, int JobPages, int& From,
                   int& To) {
    switch (Choice) {
    case TPrintChoice::AllPages:
        From = 1;
        To = JobPages;
        break;
    case TPrintChoice::CurrentPage:
        From = To = CurrentPage;
        break;
    case TPrintChoice::PageRange:
        From = std::max(1, DialogFrom);
        To = std::min(JobPages, DialogTo <= 0 ? JobPages : DialogTo);
        break;
    }
    return From >= 1 && To >= From && To <= JobPages;
}
