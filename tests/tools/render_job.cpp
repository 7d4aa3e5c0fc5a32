// render_job: renders every page of a print job headless, against the metrics of the
// built-in PDF printer (600 dpi, the form's paper), into PNG files at a chosen resolution and
// into display-list dumps.
//
//   render_job [--dpi N] [--out DIR] [--program-dir DIR] [--no-png] DATAFILE[,DATAFILE...]
//
// The data files are one comma-separated word, as Pavisk takes them; a bare name is taken in
// the program folder (default: the folder of the first data file). Page k of the job is
// written as DIR/page-<k>.png (k with three digits) and DIR/page-<k>.txt (the dump, UTF-8).
// Messages of the job go to standard error. Exit status 0 when every page was drawn.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "formdraw/PrintPreview.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/JobRender.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication App(argc, argv);
    const std::vector<std::string> Args = platform::ArgumentsToCp932(argc, argv);
    int Dpi = 150;
    bool Png = true;
    std::string Out = ".", ProgDir, Job;
    for (std::size_t k = 1; k < Args.size(); ++k) {
        const std::string& A = Args[k];
        if (A == "--dpi" && k + 1 < Args.size()) Dpi = std::atoi(Args[++k].c_str());
        else if (A == "--out" && k + 1 < Args.size()) Out = Args[++k];
        else if (A == "--program-dir" && k + 1 < Args.size()) ProgDir = Args[++k];
        else if (A == "--no-png") Png = false;
        else if (Job.empty()) Job = A;
        else {
            std::fprintf(stderr, "render_job: unexpected argument %s\n", platform::Cp932ToUtf8(A).c_str());
            return 2;
        }
    }
    if (Job.empty() || Dpi <= 0 || Dpi > 2400) {
        std::fprintf(stderr, "usage: render_job [--dpi N] [--out DIR] [--program-dir DIR] [--no-png] "
                             "DATAFILE[,DATAFILE...]\n");
        return 2;
    }
    if (ProgDir.empty()) {
        std::string First = Job.substr(0, Job.find(','));
        ProgDir = platform::FolderOfPath(platform::ExpandPath(First));
    }
    Program_Dir = platform::ExpandPath(ProgDir);
    if (!platform::FolderExists(Out)) platform::CreateFolder(Out);

    std::vector<TJobPage> Pages;
    std::string Error;
    if (!Start_RenderJob(Job, Pages, Error)) {
        std::fprintf(stderr, "render_job: %s\n", platform::Cp932ToUtf8(Error).c_str());
        return 1;
    }
    TPrintPreview Recorder;
    int Failed = 0;
    for (int k = 1; k <= static_cast<int>(Pages.size()); ++k) {
        const std::string E = Record_JobPage(Recorder, Pages, k);
        if (!E.empty()) {
            std::fprintf(stderr, "render_job: page %d: %s\n", k, platform::Cp932ToUtf8(E).c_str());
            ++Failed;
            if (E == "ERROR CLOSE") break;
            continue;
        }
        const TMetafileEx* Page = Recorder.GetPage(0);
        char Name[32];
        std::snprintf(Name, sizeof Name, "page-%03d", k);
        const std::string Base = Out + "/" + Name;
        std::ofstream(platform::ToOsPath(Base + ".txt"), std::ios::binary) << Page->Dump();
        if (Png) {
            const int W = static_cast<int>(static_cast<long long>(Page->WidthDots()) * Dpi / Page->DpiX());
            const int H = static_cast<int>(static_cast<long long>(Page->HeightDots()) * Dpi / Page->DpiY());
            Page->Render(W, H).save(QString::fromStdString(platform::ToOsPath(Base + ".png")), "PNG");
        }
        std::printf("%s  %s page %d of %d\n", Name, platform::Cp932ToUtf8(Pages[k - 1].DataFile).c_str(),
                    Pages[k - 1].PageInFile, Pages[k - 1].PagesInFile);
    }
    return Failed == 0 ? 0 : 1;
}
