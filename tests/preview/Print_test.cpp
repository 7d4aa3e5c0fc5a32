/*
 * Tests direct printing: splitting a page range into printer documents, the page loop and its
 * progress window, stopping, failure and nested calls, the print dialog's range, and the names and
 * overwrite check of PDF files. MakeJob fills the global PrintRun, which Plan_PrintDocuments and
 * Print_PageRange read, so each test builds its job first. RecordingTarget logs every call the
 * loop makes on it, so a test compares the whole sequence of begin, new, page, end and abort.
 */
#include "preview/MainFormU_Print.h"

#include "common/RXFiles.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Messages.h"
#include "preview/forms/SmallForms.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// PrintFiles of a job: each page given as paper + orientation, pages within files as given.
void MakeJob(const std::vector<std::pair<std::string, std::string>>& Pages) {
    // Pages sit at indices 1 to N, and entries 0 and N+1 stay default; for three pages that is
    // five entries.
    PrintRun.PrintFiles.assign(Pages.size() + 2, TPrintFiles{});
    for (size_t I = 0; I < Pages.size(); ++I) {
        TPrintFiles& F = PrintRun.PrintFiles[I + 1];
        F.PaperSize = Pages[I].first;
        F.Orientation = Pages[I].second;
        F.PageInFile = static_cast<std::int16_t>(I + 1);
        // Every entry says all pages belong to one file of N pages.
        F.PagesInFile = static_cast<std::int16_t>(Pages.size());
    }
    PrintRun.Job_Pages = static_cast<int>(Pages.size());
}

// Records what the loop did, one word per call.
struct RecordingTarget : TPrintTarget {
    std::vector<std::string> Log;
    // PrintPage returns false for this page number; the ranges here start at 1, so 0 fails no
    // page.
    int FailOnPage = 0;
    // Sets *Abort while page StopBeforePage - 1 prints, so the loop meets the stop before this
    // page.
    int StopBeforePage = 0;
    volatile std::uint8_t* Abort = nullptr;
    std::function<void()> DuringPage;
    bool BeginDocument(const TPrintDocPlan& D) override {
        Log.push_back("begin " + D.PaperSize + D.Orientation);
        return true;
    }
    bool NewPage() override {
        Log.push_back("new");
        return true;
    }
    bool PrintPage(int P) override {
        if (DuringPage) DuringPage();
        // PageField_No and PageField_Total are the globals the loop sets for each page, so the log
        // shows the number and total the page would print.
        Log.push_back("page " + std::to_string(P) + " " + std::to_string(PrintRun.PageField_No) + "/" +
                      std::to_string(PrintRun.PageField_Total));
        if (StopBeforePage == P + 1 && Abort) *Abort = 1;
        return P != FailOnPage;
    }
    bool EndDocument() override {
        Log.push_back("end");
        return true;
    }
    void AbortDocument() override { Log.push_back("abort"); }
    void Progress(const TPrintProgress& P) override {
        // A finished report is logged as "done", any other as "page/last".
        if (Progressed) Progressed->push_back(P.Done ? "done" : std::to_string(P.Page) + "/" + std::to_string(P.Last));
        if (OnProgress) OnProgress(P);
    }
    // Lets Qt handle pending events, such as paints of the progress window, when the loop asks.
    void ProcessEvents() override { QApplication::processEvents(); }
    std::vector<std::string>* Progressed = nullptr;  // the progress reported, when wanted
    std::function<void(const TPrintProgress&)> OnProgress;
};

using Log = std::vector<std::string>;

}  // namespace

// Six pages give five documents: A4V 1–2, A3H 3, A4V 4, A4H 5, B5H 6. A4 and V coming back after
// A3 still opens a new document.
TEST(PrintPlan, DocumentsSplitAtEveryChangeOfPaperOrOrientation) {
    MakeJob({{"A4", "V"}, {"A4", "V"}, {"A3", "H"}, {"A4", "V"}, {"A4", "H"}, {"B5", "H"}});
    const auto Docs = Plan_PrintDocuments(1, 6);
    ASSERT_EQ(Docs.size(), 5u);
    EXPECT_EQ(Docs[0].First, 1);
    EXPECT_EQ(Docs[0].Last, 2);
    EXPECT_EQ(Docs[1].First, 3);
    EXPECT_EQ(Docs[1].Orientation, "H");
    EXPECT_EQ(Docs[3].PaperSize, "A4");
    EXPECT_EQ(Docs[3].Orientation, "H");
    EXPECT_EQ(Docs[4].PaperSize, "B5");
}

// "new" appears only between pages of one document; each new document starts with "begin" instead.
TEST(PrintPlan, PageNumbersCountTheWholeRangeAcrossDocuments) {
    MakeJob({{"A4", "V"}, {"A4", "V"}, {"A3", "H"}, {"A4", "V"}});
    RecordingTarget T;
    std::uint8_t Abort = 0;
    EXPECT_EQ(Print_PageRange(T, 1, 4, false, false, Abort), TPrintResult::Done);
    EXPECT_EQ(T.Log, (Log{"begin A4V", "page 1 1/4", "new", "page 2 2/4", "end", "begin A3H", "page 3 3/4", "end",
                          "begin A4V", "page 4 4/4", "end"}));
}

// By default the range counts itself, so pages 3 to 5 print as 1/3 to 3/3. With the first flag,
// numbers and total come from the whole job (4/5). With the second, the total is -9999.
TEST(PrintPlan, RangeEachPageAndNoTotal) {
    MakeJob({{"A4", "V"}, {"A4", "V"}, {"A4", "V"}, {"A4", "V"}, {"A4", "V"}});
    std::uint8_t Abort = 0;
    RecordingTarget T;
    Print_PageRange(T, 3, 5, false, false, Abort);
    EXPECT_EQ(T.Log, (Log{"begin A4V", "page 3 1/3", "new", "page 4 2/3", "new", "page 5 3/3", "end"}));
    RecordingTarget E;
    Print_PageRange(E, 4, 5, true, false, Abort);
    EXPECT_EQ(E.Log, (Log{"begin A4V", "page 4 4/5", "new", "page 5 5/5", "end"}));
    RecordingTarget N;
    Print_PageRange(N, 2, 2, false, true, Abort);
    EXPECT_EQ(N.Log, (Log{"begin A4V", "page 2 1/-9999", "end"}));
}

// The progress names each page of the range as it prints, out of the range's last page, never a
// page past it, and then says that printing is done.
TEST(PrintPlan, ProgressNamesEveryPageOfTheRangeOutOfItsLast) {
    // Pages 2 to 4 cross three documents, yet each report's last page is 4, and a final report
    // says done.
    MakeJob({{"A4", "V"}, {"A4", "V"}, {"A3", "H"}, {"A4", "V"}, {"A4", "V"}});
    std::uint8_t Abort = 0;
    RecordingTarget T;
    Log Progressed;
    T.Progressed = &Progressed;
    EXPECT_EQ(Print_PageRange(T, 2, 4, false, false, Abort), TPrintResult::Done);
    EXPECT_EQ(Progressed, (Log{"2/4", "3/4", "4/4", "done"}));
}

namespace {

// What the progress window of direct printing shows on screen (the offscreen screen keeps each
// window's last painted picture) against what it holds now.
struct ProgressOnScreen {
    std::string Label;
    bool Current = false;  // the screen shows what the window holds
    bool BarFull = false;  // on screen the bar's filled part reaches its end
};

// Compares the window's last painted picture, taken from the screen, with a fresh render of what
// it holds now. The bar counts as full when the pixels 3 px inside both ends match and differ from
// the pixel 2 px above the bar.
ProgressOnScreen Look(TProgressingForm& Form) {
    const QImage Shown = Form.screen()->grabWindow(Form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage Now = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect Bar = Form.ProgressBar1->geometry();
    const int Y = Bar.center().y();
    const QRgb Start = Shown.pixel(Bar.left() + 3, Y), End = Shown.pixel(Bar.right() - 3, Y);
    const QRgb Outside = Shown.pixel(Bar.center().x(), Bar.top() - 2);
    return {Form.Label1->text().toStdString(), Shown == Now, End == Start && Start != Outside};
}

}  // namespace

// While a page prints no event is handled, and after the last page the window goes at once: the
// window is painted as each page is reported, and at the end with the bar full.
TEST(PrintProgressWindow, TheScreenShowsEachPageAsItPrintsAndTheLastWithAFullBar) {
    // During each of the 108 pages, a page whose screen picture differs from the window's contents
    // is recorded as stale.
    const int Pages = 108;
    MakeJob(std::vector<std::pair<std::string, std::string>>(Pages, {"A4", "V"}));
    volatile std::uint8_t Abort = 0;
    TProgressingForm Form(&Abort);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    RecordingTarget T;
    T.OnProgress = [&](const TPrintProgress& P) { Form.Show_Progress(P); };
    std::vector<std::string> Stale;
    T.DuringPage = [&] {
        const ProgressOnScreen S = Look(Form);
        if (!S.Current) Stale.push_back("page " + std::to_string(PrintRun.PageField_No) + " not painted as " + S.Label);
    };
    EXPECT_EQ(Print_PageRange(T, 1, Pages, false, false, Abort), TPrintResult::Done);
    EXPECT_EQ(Stale, std::vector<std::string>{});
    // Print_PageRange has returned, but the window is still shown, so its last painted state can
    // be checked.
    const ProgressOnScreen End = Look(Form);  // the moment before the window goes
    EXPECT_EQ(End.Label, "108 / 108");
    EXPECT_TRUE(End.Current);
    EXPECT_TRUE(End.BarFull);
}

// Abort is raised while page 2 prints. The A4V document of page 1 had already ended normally, so
// only the open A3H document is aborted.
TEST(PrintPlan, StopAbortsTheOpenDocumentAndFailureToo) {
    MakeJob({{"A4", "V"}, {"A3", "H"}, {"A3", "H"}});
    volatile std::uint8_t Abort = 0;
    RecordingTarget S;
    S.Abort = &Abort;
    S.StopBeforePage = 3;
    EXPECT_EQ(Print_PageRange(S, 1, 3, false, false, Abort), TPrintResult::Stopped);
    EXPECT_EQ(S.Log, (Log{"begin A4V", "page 1 1/3", "end", "begin A3H", "page 2 2/3", "abort"}));
    // Reset so the failure run starts clear. A false return from page 2 also aborts the open
    // document, and afterwards no printing counts as running.
    Abort = 0;
    RecordingTarget F;
    F.FailOnPage = 2;
    EXPECT_EQ(Print_PageRange(F, 1, 3, false, false, Abort), TPrintResult::Failed);
    EXPECT_EQ(F.Log.back(), "abort");
    EXPECT_FALSE(Printing_Now());
}

// A call made while a page prints returns Failed and makes no call on its target.
TEST(PrintPlan, PrintingCannotStartInsideItself) {
    MakeJob({{"A4", "V"}, {"A4", "V"}});
    std::uint8_t Abort = 0;
    RecordingTarget Outer;
    TPrintResult Inner = TPrintResult::Done;
    Outer.DuringPage = [&] {
        EXPECT_TRUE(Printing_Now());
        RecordingTarget Again;
        Inner = Print_PageRange(Again, 1, 2, false, false, Abort);
        EXPECT_TRUE(Again.Log.empty());
    };
    EXPECT_EQ(Print_PageRange(Outer, 1, 2, false, false, Abort), TPrintResult::Done);
    EXPECT_EQ(Inner, TPrintResult::Failed);
}

// The arguments are the choice, the dialog's from and to, the current page and the last page. A
// "to" of 99 is cut to the last page 7, and a range of 5 to 4 is refused.
TEST(PrintPlan, DialogChoicesGiveTheRange) {
    int F = 0, T = 0;
    EXPECT_TRUE(Print_RangeOf(TPrintChoice::AllPages, 0, 0, 3, 7, F, T));
    EXPECT_EQ(F, 1);
    EXPECT_EQ(T, 7);
    EXPECT_TRUE(Print_RangeOf(TPrintChoice::CurrentPage, 0, 0, 3, 7, F, T));
    EXPECT_EQ(F, 3);
    EXPECT_EQ(T, 3);
    EXPECT_TRUE(Print_RangeOf(TPrintChoice::PageRange, 2, 99, 3, 7, F, T));
    EXPECT_EQ(F, 2);
    EXPECT_EQ(T, 7);
    EXPECT_FALSE(Print_RangeOf(TPrintChoice::PageRange, 5, 4, 3, 7, F, T));
}

// The default name is the folder plus the data file's name with its last extension swapped for
// .pdf. A backslash counts as a separator, and a dot in a folder name is ignored. Document 1 keeps
// the base name; document N puts -N before .pdf, or appends it when the name has no extension, as
// with "/a/.pdf".
TEST(PdfFiles, NamedAfterTheDataFileAndNumberedPerDocument) {
    struct Case {
        std::string Data, Folder, Expected;
    };
    const Case Defaults[] = {
        {"/work/data/年次有給休暇届.niv", "/home/u/書類", "/home/u/書類/年次有給休暇届.pdf"},
        {"sample\\ss_fuyou.niv", "/home/u", "/home/u/ss_fuyou.pdf"},
        {"/d/v1.2/plain", "/home/u", "/home/u/plain.pdf"},
        {"/d/two.dots.niv", "/home/u", "/home/u/two.dots.pdf"},
    };
    for (const Case& C : Defaults) EXPECT_EQ(Pdf_DefaultFile(C.Data, C.Folder), C.Expected) << C.Data;
    const Case Numbered[] = {
        {"/a/年次.pdf", "1", "/a/年次.pdf"},
        {"/a/年次.pdf", "2", "/a/年次-2.pdf"},
        {"/a.d/out", "3", "/a.d/out-3"},
        {"/a/.pdf", "2", "/a/.pdf-2"},
    };
    for (const Case& C : Numbered) EXPECT_EQ(Pdf_DocumentFile(C.Data, std::stoi(C.Folder)), C.Expected) << C.Data;
}

// The folder is named after the process id. The sink first answers no; for three documents only
// job.pdf, job-2.pdf and job-3.pdf are checked, so job-4.pdf raises no question.
TEST(PdfFiles, AnExistingFileIsReplacedOnlyAfterYes) {
    const std::filesystem::path Dir =
        std::filesystem::temp_directory_path() / ("pdf_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    const std::string Base = Dir.string() + "/job.pdf";
    platform::RecordingMessageSink Sink(false);
    platform::ScopedMessageSink Scope(Sink);
    EXPECT_TRUE(Pdf_MayWrite(Base, 3));  // nothing there: no question
    EXPECT_TRUE(Sink.entries.empty());
    WriteTextFile(Dir.string() + "/job-2.pdf", "old");
    WriteTextFile(Dir.string() + "/job-4.pdf", "old");  // beyond the job's documents
    EXPECT_EQ(Pdf_ExistingFiles(Base, 3), std::vector<std::string>{Dir.string() + "/job-2.pdf"});
    EXPECT_FALSE(Pdf_MayWrite(Base, 3));
    ASSERT_EQ(Sink.entries.size(), 1u);
    EXPECT_TRUE(Sink.entries[0].question);
    EXPECT_EQ(Sink.entries[0].text, Msg_PdfExists({Dir.string() + "/job-2.pdf"}));
    EXPECT_NE(Sink.entries[0].text.find(Dir.string() + "/job-2.pdf"), std::string::npos);
    // After a yes answer, the same files may be written.
    Sink.answer = true;
    EXPECT_TRUE(Pdf_MayWrite(Base, 3));
    std::filesystem::remove_all(Dir);
}
