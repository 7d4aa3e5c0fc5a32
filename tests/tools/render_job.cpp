// render_job: renders every page of a print job headless through Pavisk's own job pipeline
// (TPaviskJob: job start, page list, page load, page record) on the built-in PDF printer
// (600 dpi, the form's paper), into PNG files at a chosen resolution and into display-list
// dumps.
//
//   render_job [--dpi N] [--out DIR] [--program-dir DIR] [--no-png] [--print] [--jobs N]
//              [-EACHPAGE] [-NOTOTALPAGE] [-NOPAGE] [-COLOR] DATAFILE[,DATAFILE...]
//
// The data files are one comma-separated word, as Pavisk takes them; a bare name is taken in
// the program folder (default: the folder of the first data file). The words beginning with
// one "-" are Pavisk's options, read by Pavisk's own command-line code: the PAGE-field options
// and "-COLOR" (without it the pages are monochrome, as in Pavisk). --print records the pages
// as printing records them (output mode "PRINTER", the print run's PAGE numbers over the
// whole job, the printer's offsets, one document per paper and orientation) instead of as the
// preview shows them. Page k of the job is written as DIR/page-<k>.png (k with three digits)
// and DIR/page-<k>.txt (the dump, UTF-8). Messages of the job go to standard error. Exit
// status 0 when every page was drawn. The pages are recorded one after the other on this
// thread; with --jobs N above 1 (default: the machine's cores) they are dumped, played and
// encoded on N worker threads meanwhile. The files are the same whatever N.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formprog/Gloval_Unit.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/PageMetafile.h"
#include "platform/Printer.h"
#include "platform/Workers.h"
#include "preview/MainFormU_Job.h"

namespace {

int Dpi = 150;
bool Png = true;
std::string Out = ".";
platform::Workers* Pool = nullptr;  // the players of the pages, when more than one

void Write_Picture(const TMetafileEx& Page, const std::string& File) {
    const int W = static_cast<int>(static_cast<long long>(Page.WidthDots()) * Dpi / Page.DpiX());
    const int H = static_cast<int>(static_cast<long long>(Page.HeightDots()) * Dpi / Page.DpiY());
    platform::SavePagePng(Page.Render(W, H), QString::fromStdString(platform::ToOsPath(File)));
}

void Write_Dump(const TMetafileEx& Page, const std::string& File) {
    std::ofstream(platform::ToOsPath(File), std::ios::binary) << Page.Dump();
}

// The dump of job page K, just recorded, and its picture: the page is handed to the workers
// when there are any, so that this thread goes on to record the next.
void Write_Page(int K, TPrintPreview& Recorder) {
    char Name[32];
    std::snprintf(Name, sizeof Name, "page-%03d", K);
    const std::string Base = Out + "/" + Name;
    if (Pool) {
        std::shared_ptr<const TMetafileEx> Page = Recorder.TakePage(0);
        Pool->Run([Page, Base] {
            Write_Dump(*Page, Base + ".txt");
            if (Png) Write_Picture(*Page, Base + ".png");
        });
    } else {
        Write_Dump(*Recorder.GetPage(0), Base + ".txt");
        if (Png) Write_Picture(*Recorder.GetPage(0), Base + ".png");
    }
    const TPrintFiles& F = PrintRun.PrintFiles.at(static_cast<std::size_t>(K));
    std::printf("%s  %s page %d of %d\n", Name, platform::Cp932ToUtf8(F.DataFile).c_str(), F.PageInFile, F.PagesInFile);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: render_job [--dpi N] [--out DIR] [--program-dir DIR] [--no-png] [--print] [--jobs N] "
                 "[-EACHPAGE] [-NOTOTALPAGE] [-NOPAGE] [-COLOR] DATAFILE[,DATAFILE...]\n");
    return 2;
}

// The pages as printing records them; the number of failures.
int Record_Printed(TPaviskJob& Job) {
    std::string Error;
    const TPrintResult R = Job.Record_PrintPages(
        1, PrintRun.Job_Pages,
        [&Job](int P, const TMetafileEx&) {
            Write_Page(P, Job.PrintPreview1);  // the page just recorded
            return true;
        },
        Error);
    if (R == TPrintResult::Done) return 0;
    std::fprintf(stderr, "render_job: %s\n", platform::Cp932ToUtf8(Error).c_str());
    return 1;
}

// The pages as the preview shows them; the number of failures.
int Record_Shown(TPaviskJob& Job) {
    int Failed = 0;
    Job.Record_Pages(1, PrintRun.Job_Pages, [&Job, &Failed](int k, const TPaviskJob::TPageRecord& R) {
        if (R.Page) {
            Write_Page(k, Job.PrintPreview1);
            return true;
        }
        ++Failed;
        if (!R.Unloadable)  // else the message has been shown, and the loop ends
            std::fprintf(stderr, "render_job: page %d: %s\n", k, platform::Cp932ToUtf8(R.Error).c_str());
        return true;
    });
    return Failed;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication App(argc, argv);
    const std::vector<std::string> Args = platform::ArgumentsToCp932(argc, argv);
    bool Print = false;
    int Jobs = platform::Workers::Cores();
    std::string ProgDir;
    std::vector<std::string> PaviskArgs;
    for (std::size_t k = 1; k < Args.size(); ++k) {
        const std::string& A = Args[k];
        if (A == "--dpi" && k + 1 < Args.size())
            Dpi = std::atoi(Args[++k].c_str());
        else if (A == "--out" && k + 1 < Args.size())
            Out = Args[++k];
        else if (A == "--program-dir" && k + 1 < Args.size())
            ProgDir = Args[++k];
        else if (A == "--no-png")
            Png = false;
        else if (A == "--print")
            Print = true;
        else if (A == "--jobs" && k + 1 < Args.size())
            Jobs = std::atoi(Args[++k].c_str());
        else if (A.rfind("--", 0) == 0)
            return Usage();
        else
            PaviskArgs.push_back(A);
    }
    Reset_PrintRun();
    TPaviskJob Job;
    Job.Options = Parse_CommandLine(PaviskArgs);
    if (Job.Options.Param_Count != 1 || Dpi <= 0 || Dpi > 2400 || Jobs < 1) return Usage();
    const std::string& Word = Job.Options.Words[0];
    if (ProgDir.empty()) {
        std::string First = Word.substr(0, Word.find(','));
        for (char& Ch : First)
            if (Ch == '\x01') Ch = ' ';
        ProgDir = platform::FolderOfPath(platform::ExpandPath(First));
    }
    Program_Dir = platform::ExpandPath(ProgDir);
    if (!platform::FolderExists(Out)) platform::CreateFolder(Out);
    platform::Printer::Instance().UseBuiltInPdf();
    Job.Apply_Options();
    if (!Job.Start(Split_DataFiles(Word, Program_Dir))) return 1;

    std::unique_ptr<platform::Workers> Players;
    if (Jobs > 1) Players = std::make_unique<platform::Workers>(Jobs);
    Pool = Players.get();
    const int Failed = Print ? Record_Printed(Job) : Record_Shown(Job);
    Players.reset();  // every picture written
    return Failed == 0 ? 0 : 1;
}
