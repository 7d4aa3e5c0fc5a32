// The one job pipeline: every page of a mixed job (two data files, A4 portrait and A3
// landscape, PAGE fields) recorded by the preview path, by the print path and by the render
// tool gives the same dumps, except where printing must differ, which is checked as such.
#include "preview/MainFormU_Job.h"
#include "preview/MainFormU_Ahead.h"

#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib.h"
#include "formprog/DataFileLines.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/U_9_99.h"
#include "platform/Cp932.h"
#include "platform/Printer.h"
#include "preview/MainFormU_CommandLine.h"
#include "preview_fixture.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

// A fixture of tests/data/preview/job (UTF-8, LF) written as CP932 with CR LF.
void CopyFixture(const std::string& Name, const std::string& To) {
    std::ifstream In(std::string(PAVISK_SOURCE_DIR) + "/tests/data/preview/job/" + Name, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    std::string Text;
    for (char C : platform::Utf8ToCp932(S.str())) Text += C == '\n' ? std::string("\r\n") : std::string(1, C);
    ASSERT_GE(WriteTextFile(To + "/" + Name, Text), 0) << Name;
}

std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

std::vector<std::string> LinesOf(const std::string& Dump) {
    std::vector<std::string> L;
    std::istringstream In(Dump);
    for (std::string Line; std::getline(In, Line);) L.push_back(Line);
    return L;
}

class PipelineTest : public PaviskFolder {
protected:
    void SetUp() override {
        PaviskFolder::SetUp();
        for (const char* F : {"job_portrait.fmd", "job_landscape.fmd", "portrait.niv", "landscape.niv"})
            CopyFixture(F, Dir.string());
        platform::Printer::Instance().UseBuiltInPdf();
    }
    void TearDown() override {
        platform::Printer::Instance().RefreshPrinters();
        PaviskFolder::TearDown();
    }
    std::string Job_Word() const { return Path("portrait.niv") + "," + Path("landscape.niv"); }

    // Starts the job with Pavisk's options.
    bool Start(TPaviskJob& Job, const std::vector<std::string>& Options) {
        std::vector<std::string> Args{Job_Word()};
        Args.insert(Args.end(), Options.begin(), Options.end());
        Job.Options = Parse_CommandLine(Args);
        Job.Apply_Options();
        return Job.Start(Split_DataFiles(Job.Options.Words[0], Program_Dir));
    }
    // Every page as the preview shows it (the window's page buttons: page, load, render).
    std::vector<std::string> Preview(const std::vector<std::string>& Options) {
        Reset_Run();
        TPaviskJob Job;
        std::vector<std::string> Dumps;
        EXPECT_TRUE(Start(Job, Options)) << ::testing::PrintToString(Sink.Texts());
        Sizes.clear();
        Job.Record_Pages(1, PrintRun.Job_Pages, [&](int, const TPaviskJob::TPageRecord& R) {
            const TMetafileEx* Page = R.Page;
            EXPECT_TRUE(Page) << R.Error;
            if (!Page) return false;
            Dumps.push_back(Page->Dump());
            Sizes.push_back(std::to_string(Page->WidthDots()) + "x" + std::to_string(Page->HeightDots()));
            return true;
        });
        return Dumps;
    }
    // Pages From..To as printing records them.
    std::vector<std::string> Print(const std::vector<std::string>& Options, int From = 1, int To = 0) {
        Reset_Run();
        TPaviskJob Job;
        std::vector<std::string> Dumps;
        EXPECT_TRUE(Start(Job, Options));
        std::string Error;
        const TPrintResult R = Job.Record_PrintPages(
            From, To > 0 ? To : PrintRun.Job_Pages,
            [&](int, const TMetafileEx& Page) {
                Dumps.push_back(Page.Dump());
                return true;
            },
            Error);
        EXPECT_EQ(R, TPrintResult::Done) << Error;
        return Dumps;
    }
    // The render tool as a process; its dumps page by page.
    std::vector<std::string> RenderTool(const std::vector<std::string>& Options) {
        const std::string Out = Path(Options.empty() ? "out" : "out" + std::to_string(++Runs));
        QStringList Args{"--no-png", "--out", QString::fromStdString(Out)};
        for (const auto& O : Options) Args << QString::fromStdString(O);
        Args << QString::fromStdString(Job_Word());
        QProcess P;
        P.start(RENDER_JOB, Args);
        EXPECT_TRUE(P.waitForFinished(60000));
        EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
        std::vector<std::string> Dumps;
        for (int K = 1; K <= 5; ++K) {
            char Name[32];
            std::snprintf(Name, sizeof Name, "/page-%03d.txt", K);
            Dumps.push_back(ReadFile(Out + Name));
        }
        return Dumps;
    }
    // A new print run; the PAGE value each page draws (by job page) is traced.
    void Reset_Run() {
        const std::string Folder = Program_Dir;
        Reset_PrintRun();
        Program_Dir = Folder;
        PageValues.clear();
        PageRun.Data_Trace = [this](int, const std::string& V) {
            if (V.rfind("P-", 0) != 0 && V.rfind("L-", 0) != 0) PageValues[PrintRun.Job_Page] = V;
        };
    }
    std::vector<std::string> PageTexts() const {
        std::vector<std::string> T;
        for (const auto& [Page, V] : PageValues) T.push_back(V);
        return T;
    }
    std::map<int, std::string> PageValues;
    std::vector<std::string> Sizes;
    int Runs = 0;
};

// The guide line of the portrait form: a preview-only line (kind VERTICAL) at X 10 mm from
// Y 100 mm, 600 dpi.
bool IsGuideLine(const std::string& L) { return L.rfind("line 236,2362 236,3543", 0) == 0; }

}  // namespace

TEST_F(PipelineTest, PreviewPrintAndRenderToolRecordTheSamePages) {
    const auto Shown = Preview({"-COLOR"});
    ASSERT_EQ(Shown.size(), 5u);
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"1 / 5", "2 / 5", "3 / 5頁", "4 / 5頁", "5 / 5頁"}));
    // Each page on its own paper at 600 dpi: A4 portrait, then A3 landscape.
    EXPECT_EQ(Sizes, (std::vector<std::string>{"4961x7016", "4961x7016", "9921x7016", "9921x7016", "9921x7016"}));

    // The render tool runs this very pipeline: byte for byte the preview's pages.
    EXPECT_EQ(RenderTool({"-COLOR"}), Shown);

    // Printing the whole job numbers its PAGE fields 1..5 of 5 too (one range over both
    // documents), and the built-in PDF printer has no physical offsets, so positions agree.
    // What must differ: the guide line, drawn by the preview only (output mode "PRINTER").
    ASSERT_EQ(platform::Printer::Instance().GetDeviceCaps(platform::PHYSICALOFFSETX), 0);
    ASSERT_EQ(platform::Printer::Instance().GetDeviceCaps(platform::PHYSICALOFFSETY), 0);
    const auto Printed = Print({"-COLOR"});
    ASSERT_EQ(Printed.size(), 5u);
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"1 / 5", "2 / 5", "3 / 5頁", "4 / 5頁", "5 / 5頁"}));
    for (std::size_t K = 0; K < Shown.size(); ++K) {
        std::vector<std::string> Want;
        int Guides = 0;
        for (const auto& L : LinesOf(Shown[K])) {
            if (IsGuideLine(L))
                ++Guides;
            else
                Want.push_back(L);
        }
        EXPECT_EQ(Guides, K < 2 ? 1 : 0) << "page " << K + 1;
        EXPECT_EQ(LinesOf(Printed[K]), Want) << "page " << K + 1;
    }
    EXPECT_EQ(RenderTool({"--print", "-COLOR"}), Printed);
}

TEST_F(PipelineTest, PageNumbersOfThePreviewAndOfAPrintedRange) {
    struct Case {
        std::vector<std::string> Options;
        bool Printing;
        int From, To;
        std::vector<std::string> Texts;
    };
    const Case Cases[] = {
        {{"-EACHPAGE"}, false, 1, 5, {"1 / 2", "2 / 2", "1 / 3頁", "2 / 3頁", "3 / 3頁"}},
        {{"-NOTOTALPAGE"}, false, 1, 5, {"1", "2", "3頁", "4頁", "5頁"}},
        // a printed range counts from its first page, over its documents
        {{}, true, 2, 4, {"1 / 3", "2 / 3頁", "3 / 3頁"}},
        {{"-EACHPAGE"}, true, 2, 4, {"2 / 2", "1 / 3頁", "2 / 3頁"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(::testing::PrintToString(C.Options) + (C.Printing ? " printed" : " shown"));
        if (C.Printing) {
            EXPECT_EQ(Print(C.Options, C.From, C.To).size(), static_cast<std::size_t>(C.To - C.From + 1));
        } else {
            Preview(C.Options);
        }
        EXPECT_EQ(PageTexts(), C.Texts);
    }
    // "-NOPAGE": empty PAGE fields, in the render tool as in Pavisk.
    const auto Dumps = RenderTool({"-NOPAGE", "-COLOR"});
    EXPECT_EQ(Preview({"-NOPAGE", "-COLOR"}), Dumps);
    for (const auto& D : Dumps) EXPECT_EQ(D.find("/ 5"), std::string::npos);
}

TEST_F(PipelineTest, EveryPageStartsWithTheWindowFontAndAStandardPen) {
    // The first line of the portrait form is a point text, which gives back the tools it
    // used: right after it the page canvas shows what the page started with.
    std::vector<std::string> Seen;
    Reset_Run();
    PageRun.Handler_Trace = [&](const char* Name, int) {
        if (Seen.empty() && std::string(Name) == "Do_Prt_Text") {
            const platform::Canvas& C = PageCanvas();
            Seen = {C.font.name, std::to_string(C.font.size), std::to_string(C.pen.width), std::to_string(C.pen.color)};
        }
    };
    TPaviskJob Job;
    ASSERT_TRUE(Start(Job, {"-COLOR"}));
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    EXPECT_EQ(Seen, (std::vector<std::string>{"ＭＳ Ｐゴシック", "9.000000", "10", "0"}));
}

// The page loop hands on each page as it is recorded and ends at the first page that cannot
// be loaded (its data file gone since the job start), handing on that failure.
TEST_F(PipelineTest, ThePageLoopEndsAtAPageThatCannotBeLoaded) {
    Reset_Run();
    TPaviskJob Job;
    ASSERT_TRUE(Start(Job, {"-COLOR"}));
    const int Portrait = PrintRun.PrintFiles.at(1).PagesInFile;
    ASSERT_LT(Portrait, PrintRun.Job_Pages);
    std::filesystem::remove(Dir / "landscape.niv");
    std::vector<std::string> Got, Want;
    Job.Record_Pages(1, PrintRun.Job_Pages, [&](int P, const TPaviskJob::TPageRecord& R) {
        Got.push_back(std::to_string(P) + (R.Page ? " recorded" : R.Unloadable ? " unloadable" : " " + R.Error));
        return true;
    });
    for (int P = 1; P <= Portrait; ++P) Want.push_back(std::to_string(P) + " recorded");
    Want.push_back(std::to_string(Portrait + 1) + " unloadable");
    EXPECT_EQ(Got, Want);
    EXPECT_FALSE(Sink.Texts().empty());  // the file gone is reported
}

// The next page's picture made ahead at idle: over the whole job (both papers), the page shown
// keeps its run state and picture, and the next-page button gets the very picture it would
// have painted itself.
TEST_F(PipelineTest, TheNextPagePictureMadeAheadIsThePictureOfTheNextPage) {
    Reset_Run();
    TPaviskJob Job;
    ASSERT_TRUE(Start(Job, {"-COLOR"}));
    Job.Record_Page(1, TPagePurpose::Screen, TPageLoad::Loaded);
    const TPaperView View = Job.Paper_View(0.5, 96, 1.0);
    TPageAhead Ahead;
    auto Picture = [&Job](int& W, int& H) { return Job.Make_PaperImage(0.5, 96, W, H, 1.0); };
    for (int K = 1; K <= PrintRun.Job_Pages; ++K) {
        SCOPED_TRACE("page " + std::to_string(K));
        const std::string Dump = Job.PrintPreview1.GetPage(0)->Dump();
        const std::string Caption = Job.Page_Caption();
        const std::int16_t PageNo = PrintRun.Page_No;
        const auto Orientation = platform::Printer::Instance().GetOrientation();
        int W = 0, H = 0;
        const QImage Shown = Picture(W, H);
        Ahead.Prepare(Job, K, View);
        EXPECT_EQ(Ahead.Holds(K + 1), K < PrintRun.Job_Pages);
        EXPECT_EQ(PrintRun.Job_Page, K);
        EXPECT_EQ(Job.PrintPreview1.GetPage(0)->Dump(), Dump);
        EXPECT_EQ(Job.Page_Caption(), Caption);
        EXPECT_EQ(PrintRun.Page_No, PageNo);
        EXPECT_EQ(platform::Printer::Instance().GetOrientation(), Orientation);
        int W2 = 0, H2 = 0;
        EXPECT_TRUE(Picture(W2, H2) == Shown);
        if (K == PrintRun.Job_Pages) break;
        ASSERT_TRUE(Job.Record_Page(K + 1, TPagePurpose::Screen));  // the next-page button
        int PW = 0, PH = 0;
        const QImage Ready = Ahead.Take(Job, K + 1, View, PW, PH);
        const QImage Want = Picture(W, H);
        ASSERT_FALSE(Ready.isNull());
        EXPECT_TRUE(Ready == Want);
        EXPECT_EQ(PW, W);
        EXPECT_EQ(PH, H);
        EXPECT_FALSE(Ahead.Holds(K + 1));
    }
    EXPECT_TRUE(Sink.Texts().empty()) << ::testing::PrintToString(Sink.Texts());
}

// The page made ahead records the next page once and leaves the run state as the shown page
// left it: a next page in the same data file, and one in the other file on the other paper
// (records read from their file as the page asks for them). The shown page drawn again as
// it is loaded (a change of the view: the field numbers) draws what it drew before.
TEST_F(PipelineTest, ThePageMadeAheadRecordsOnePageAndLeavesTheShownPageAsItWas) {
    struct TStill {
        std::int64_t Old = DataFile_StillNs;
        TStill() { DataFile_StillNs = 0; }
        ~TStill() { DataFile_StillNs = Old; }
    } Still;
    Reset_Run();
    TPaviskJob Job;
    ASSERT_TRUE(Start(Job, {"-COLOR"}));
    const int Portrait = PrintRun.PrintFiles.at(1).PagesInFile;
    ASSERT_LT(Portrait, PrintRun.Job_Pages);
    const TPaperView View = Job.Paper_View(0.5, 96, 1.0);
    auto Redrawn = [&Job](bool Numbers) {
        Job.Show_FieldNumbers(Numbers);
        const std::string D = Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded)->Dump();
        Job.Show_FieldNumbers(false);
        return D;
    };
    for (int K : {1, Portrait}) {
        SCOPED_TRACE("page " + std::to_string(K));
        ASSERT_TRUE(Job.Record_Page(K, TPagePurpose::Screen));
        ASSERT_TRUE(Records_OnDemand());
        const std::string Numbered = Redrawn(true), Plain = Redrawn(false);
        const std::int16_t PageNo = PrintRun.Page_No;
        const TDrawState Draw = DrawState;
        const platform::Printer& Printer = platform::Printer::Instance();
        const auto Orientation = Printer.GetOrientation();
        const int Paper = Printer.PaperCode();
        const unsigned long long Serial = Job.PrintPreview1.PageSerial;
        TPageAhead Ahead;
        Ahead.Prepare(Job, K, View);
        ASSERT_TRUE(Ahead.Holds(K + 1));
        EXPECT_EQ(Job.PrintPreview1.PageSerial, Serial + 1);  // one page recorded
        EXPECT_EQ(PrintRun.Job_Page, K);
        EXPECT_EQ(PrintRun.Page_No, PageNo);
        EXPECT_EQ(Job.PrintPreview1.GetPage(0)->Dump(), Plain);
        EXPECT_EQ(DrawState.Paper_Name, Draw.Paper_Name);
        EXPECT_EQ(DrawState.Printer_DPI.X, Draw.Printer_DPI.X);
        EXPECT_EQ(DrawState.KeepFont_List, Draw.KeepFont_List);
        EXPECT_EQ(DrawState.Chart3D_HAngle, Draw.Chart3D_HAngle);
        EXPECT_EQ(Printer.GetOrientation(), Orientation);
        EXPECT_EQ(Printer.PaperCode(), Paper);
        EXPECT_EQ(Redrawn(true), Numbered);
        EXPECT_EQ(Redrawn(false), Plain);
    }
    EXPECT_TRUE(Sink.Texts().empty()) << ::testing::PrintToString(Sink.Texts());
}

// A picture made ahead is not used for another page, another view, or a page that records
// otherwise by the time it is opened; a next page that cannot be shown prepares nothing and
// shows nothing until it is opened.
TEST_F(PipelineTest, APictureMadeAheadIsUsedOnlyForWhatItWasMadeFor) {
    struct Case {
        const char* Name;
        std::function<void(TPaviskJob&, TPaperView&)> Change;
        int Page;  // the page opened
    };
    const Case Cases[] = {
        {"as made", [](TPaviskJob&, TPaperView&) {}, 2},
        {"another page", [](TPaviskJob&, TPaperView&) {}, 3},
        {"another zoom", [](TPaviskJob&, TPaperView& V) { V.Zoom = 1.0; }, 2},
        {"another offset", [](TPaviskJob& J, TPaperView& V) { V.OffsetX = J.User_OffsetX = 2; }, 2},
        {"monochrome since", [](TPaviskJob&, TPaperView&) { DrawState.Mono_Flag = 1; }, 2},
        {"the data file gone", [this](TPaviskJob&, TPaperView&) { std::filesystem::remove(Dir / "portrait.niv"); }, 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        CopyFixture("portrait.niv", Dir.string());
        Reset_Run();
        Sink.Clear();
        TPaviskJob Job;
        ASSERT_TRUE(Start(Job, {"-COLOR"}));
        Job.Record_Page(1, TPagePurpose::Screen, TPageLoad::Loaded);
        TPaperView View = Job.Paper_View(0.5, 96, 1.0);
        TPageAhead Ahead;
        const bool Gone = std::string(C.Name) == "the data file gone";
        if (Gone) C.Change(Job, View);
        const std::string Shown = Job.PrintPreview1.GetPage(0)->Dump();
        Ahead.Prepare(Job, 1, View);
        EXPECT_TRUE(Sink.Texts().empty()) << ::testing::PrintToString(Sink.Texts());
        EXPECT_EQ(Job.PrintPreview1.GetPage(0)->Dump(), Shown);
        EXPECT_EQ(Ahead.Holds(2), !Gone);
        if (Gone) continue;
        C.Change(Job, View);
        ASSERT_TRUE(Job.Record_Page(C.Page, TPagePurpose::Screen));
        int PW = 0, PH = 0;
        const bool Used = !Ahead.Take(Job, C.Page, View, PW, PH).isNull();
        EXPECT_EQ(Used, std::string(C.Name) == "as made");
    }
}
