// The form program interpreter on a 5,000-record MRT job: page counting against one read of
// the data file, and all pages of a 125- and a 250-page job rendered at 150 dpi into PNG files
// through Pavisk's job pipeline (as the render tool does) against poppler's pdftoppm
// rasterising a PDF of the same pages, thread for process. The time per page in a job of 250 pages against one of
// 1,000. And the page list of a 1,000-page job from a 200 MB data file (goal: under 2 s).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/RXFiles.h"
#include "formdraw/PrintPreview.h"
#include "formprog/DataFileLines.h"
#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/PageMetafile.h"
#include "platform/Printer.h"
#include "platform/Workers.h"
#include "preview/MainFormU_Job.h"
#include "preview/MainFormU_PageList.h"

namespace {

constexpr int Records = 5000;
std::string Folder, DataPath;

// A data file of the MRT form below with Count records, in the job's folder; its path.
std::string Write_MrtData(const std::string& Name, int Count) {
    std::string Data = "bench.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
    for (int k = 1; k <= Count; ++k)
        Data += "Company,C" + std::to_string(100000 + k) + ",品名 " + std::to_string(k) + " の明細," +
                std::to_string(k * 37 % 100000) + "\r\n";
    WriteTextFile(Folder + "/" + Name, Data);
    return Folder + "/" + Name;
}

// A form of one NORMAL table of 40 rows (5 mm each) with three repeated cells a row, a
// title and a page number: 40 records a page, 125 pages.
void Make_Job() {
    char Tmpl[] = "/tmp/bench_formprog_XXXXXX";
    Folder = mkdtemp(Tmpl);
    std::atexit([] { std::system(("rm -rf '" + Folder + "'").c_str()); });
    std::string H = "0";
    for (int r = 1; r <= 40; ++r) H += " " + std::to_string(r * 5);
    const std::string Form =
        "BENCH,1,V,,,,,,A4,MRT,0,0,\r\n"
        "Prt_Text,20,15,BENCHMARK JOB,MS明朝,14,0,0,\r\n"
        "Prt_Data_in_Rect,150,15,40,8,1/100,MS明朝,10,0,NotWordWrap,FIX,RIGHT,TOP,0,0,0,0,0,0,,,0,0,0,0,,0,0,0,PAGE,\r\n"
        "Reset_TableParameter\r\nV_Point,0 30 110 170\r\nH_Point," +
        H +
        "\r\n"
        "Prt_Table,20,30,FRAME 10 1`NORMAL,,0,0000,0,0\r\n"
        "Prt_Data_in_Rect,20,30,30,5,,MS明朝,9,0,NotWordWrap,FIX,LEFT,MIDDLE,"
        "0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,2,,\r\n"
        "Prt_Data_in_Rect,50,30,80,5,,MS明朝,9,0,NotWordWrap,FIX,LEFT,MIDDLE,"
        "0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,3,,\r\n"
        "Prt_Data_in_Rect,130,30,60,5,,MS明朝,9,0,NotWordWrap,FIX,RIGHT,MIDDLE,"
        "0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,4,NC,\r\n"
        "----- End of Table -----\r\n";
    WriteTextFile(Folder + "/bench.fmd", Form);
    DataPath = Write_MrtData("bench.niv", Records);
    Program_Dir = Folder;
}

struct Setup {
    platform::RecordingMessageSink Sink;
    Setup() {
        static int argc = 1;
        static char Name[] = "bench_formprog";
        static char* argv[] = {Name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static QGuiApplication App(argc, argv);
        platform::SetMessageSink(&Sink);
        platform::Printer::Instance().UseBuiltInPdf();
        Make_Job();
    }
};
Setup& Env() {
    static Setup S;
    return S;
}

void BM_ReadDataFile(benchmark::State& State) {
    Env();
    for (auto _ : State) {
        std::string Text;
        benchmark::DoNotOptimize(ReadTextFile(DataPath, Text));
        benchmark::DoNotOptimize(SplitLines(Text).size());
    }
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

void BM_CountPages(benchmark::State& State) {
    Env();
    Init_Pt2mm_Table();
    std::string Answer;
    for (auto _ : State) {
        Forget_DataFileLines();  // each count reads the file, as the page list does
        benchmark::DoNotOptimize(Answer = Get_PageInfo(DataPath));
    }
    State.SetLabel(Answer);
}
BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond);

// Starts the job (page list, first page loaded) through the pipeline, in colour.
bool Start_Job(TPaviskJob& Job, const std::string& Data) {
    Reset_PrintRun();
    Program_Dir = Folder;
    Job.Options.Color_Flag = 1;
    Job.Apply_Options();
    return Job.Start({Data});
}

// A job of the MRT form above for the render comparison: its data file (40 records a page) and
// a PDF of its pages at 600 dpi as the built-in printer writes them (made once).
struct TRenderJob {
    std::string Data, Pdf, Dir;  // Dir: where both sides write their pictures
    int Pages = 0;
};

const TRenderJob& Render_Job(int Pages) {
    static std::vector<std::unique_ptr<TRenderJob>> Jobs;
    for (const auto& J : Jobs)
        if (J->Pages == Pages) return *J;
    auto J = std::make_unique<TRenderJob>();
    const std::string Name = "render-" + std::to_string(Pages);
    J->Data = Write_MrtData(Name + ".niv", Pages * 40);
    // A settled data file, as the rendering is measured here (a file written just before the
    // job is the per-page benchmark's case).
    std::this_thread::sleep_for(std::chrono::nanoseconds(DataFile_StillNs));
    J->Pdf = Folder + "/" + Name + ".pdf";
    J->Dir = Folder + "/" + Name;
    platform::CreateFolder(J->Dir);
    QPdfWriter Pdf(QString::fromStdString(J->Pdf));
    Pdf.setResolution(600);
    Pdf.setPageSize(QPageSize(QPageSize::A4));
    Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter Painter(&Pdf);
    TPaviskJob Job;
    Start_Job(Job, J->Data);
    Job.Record_Pages(1, PrintRun.Job_Pages, [&](int k, const TPaviskJob::TPageRecord& R) {
        const TMetafileEx* P = R.Page;
        if (k > 1) Pdf.newPage();
        if (P) P->Play(Painter, QRectF(0, 0, P->WidthDots(), P->HeightDots()));
        return true;
    });
    J->Pages = PrintRun.Job_Pages;
    Jobs.push_back(std::move(J));
    return *Jobs.back();
}

double Seconds_Since(std::chrono::steady_clock::time_point T0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
}

// Ours: start the job, load and record every page, render each at 150 dpi and write it as PNG,
// as the render tool does: on this one thread, or recorded here and played and encoded on
// Threads workers. The seconds it took; Bytes: the PNG files' total size.
double Render_Ours(const TRenderJob& J, int Threads, std::int64_t& Bytes) {
    const auto T0 = std::chrono::steady_clock::now();
    {
        std::unique_ptr<platform::Workers> Players;
        if (Threads > 1) Players = std::make_unique<platform::Workers>(Threads);
        TPaviskJob Job;
        Start_Job(Job, J.Data);
        Job.Record_Pages(1, PrintRun.Job_Pages, [&](int k, const TPaviskJob::TPageRecord& R) {
            if (!R.Page) return true;
            std::shared_ptr<const TMetafileEx> P = Job.PrintPreview1.TakePage(0);
            auto Write = [P, File = J.Dir + "/ours-" + std::to_string(k) + ".png"] {
                const QImage Img = P->Render(P->WidthDots() * 150 / P->DpiX(), P->HeightDots() * 150 / P->DpiY());
                platform::SavePagePng(Img, QString::fromStdString(File));
            };
            if (Players)
                Players->Run(Write);
            else
                Write();
            return true;
        });
    }  // every picture written
    const double Seconds = Seconds_Since(T0);
    Bytes = 0;
    for (int k = 1; k <= J.Pages; ++k) {
        platform::FileStamp Stamp;
        if (platform::GetFileStamp(J.Dir + "/ours-" + std::to_string(k) + ".png", Stamp)) Bytes += Stamp.size;
    }
    return Seconds;
}

// pdftoppm at 150 dpi on the job's PDF: Processes of it at once, each on an equal range of the
// pages. The seconds until the last has ended.
double Render_Pdftoppm(const TRenderJob& J, int Processes) {
    std::string Cmd = "(";
    for (int p = 0; p < Processes; ++p) {
        const int First = p * J.Pages / Processes + 1, Last = (p + 1) * J.Pages / Processes;
        if (First > Last) continue;
        Cmd += "pdftoppm -r 150 -png -f " + std::to_string(First) + " -l " + std::to_string(Last) + " '" + J.Pdf +
               "' '" + J.Dir + "/poppler' 2>/dev/null & ";
    }
    Cmd += "wait)";
    const auto T0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(std::system(Cmd.c_str()));
    return Seconds_Since(T0);
}

// All pages of a job rendered to PNG at 150 dpi by us and by pdftoppm, like for like in each
// run: one render thread against one pdftoppm process, or N threads against N processes over
// page ranges of the same PDF, the pictures of both in the same /tmp folder. The two sides
// take turns at going first. Arguments: pages (125 or 250), threads. Counters: the
// milliseconds of each, how many times faster ours is, and the megabytes of our PNG files.
void BM_RenderVsPdftoppm150(benchmark::State& State) {
    Env();
    const TRenderJob& J = Render_Job(static_cast<int>(State.range(0)));
    const int Threads = static_cast<int>(State.range(1));
    static int Turn = 0;
    double Ours = 0, Poppler = 0;
    std::int64_t Bytes = 0;
    for (auto _ : State) {
        if (Turn++ % 2 == 0) {
            Ours = Render_Ours(J, Threads, Bytes);
            Poppler = Render_Pdftoppm(J, Threads);
        } else {
            Poppler = Render_Pdftoppm(J, Threads);
            Ours = Render_Ours(J, Threads, Bytes);
        }
    }
    State.counters["ours_ms"] = Ours * 1000;
    State.counters["pdftoppm_ms"] = Poppler * 1000;
    State.counters["ratio"] = Ours > 0 ? Poppler / Ours : 0;
    State.counters["png_mb"] = static_cast<double>(Bytes) / 1e6;
    State.SetLabel(std::to_string(J.Pages) + " pages, " + std::to_string(Threads) + " threads");
}
BENCHMARK(BM_RenderVsPdftoppm150)
    ->ArgNames({"pages", "threads"})
    ->Args({125, 1})
    ->Args({250, 1})
    ->Args({125, 8})
    ->Args({250, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Every page of a job loaded and recorded as render_job --no-png does (the preview's pages and
// their dumps, no picture); the seconds it took.
double Record_AllPages(const std::string& Data, int& Pages) {
    const auto T0 = std::chrono::steady_clock::now();
    TPaviskJob Job;
    Start_Job(Job, Data);
    Job.Record_Pages(1, PrintRun.Job_Pages, [](int, const TPaviskJob::TPageRecord& R) {
        if (R.Page) benchmark::DoNotOptimize(R.Page->Dump().size());
        return true;
    });
    Pages = PrintRun.Job_Pages;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
}

// The time a page takes in a job of 250 pages and in one of 1,000 (the most a job holds),
// side by side in each run: the milliseconds per page of each and their ratio (goal: 1, the
// time per page independent of the job's size).
void BM_TimePerPageBySize(benchmark::State& State) {
    Env();
    static const std::string Small = Write_MrtData("pages-250.niv", 250 * 40);
    static const std::string Large = Write_MrtData("pages-1000.niv", 1000 * 40);
    // A data file is remembered by the places of its lines only once it has been still a while.
    static bool Waited = false;
    if (!Waited) std::this_thread::sleep_for(std::chrono::nanoseconds(DataFile_StillNs));
    Waited = true;
    int SmallPages = 0, LargePages = 0;
    double SmallMs = 0, LargeMs = 0;
    for (auto _ : State) {
        SmallMs = Record_AllPages(Small, SmallPages) * 1000 / std::max(1, SmallPages);
        LargeMs = Record_AllPages(Large, LargePages) * 1000 / std::max(1, LargePages);
    }
    State.counters["ms_per_page_" + std::to_string(SmallPages)] = SmallMs;
    State.counters["ms_per_page_" + std::to_string(LargePages)] = LargeMs;
    State.counters["ratio"] = SmallMs > 0 ? LargeMs / SmallMs : 0;
}
BENCHMARK(BM_TimePerPageBySize)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5);

// A one-record-per-page job of 1,000 records of 200 KB each: 200 MB of data, written once.
std::string Big_DataFile() {
    static std::string Path;
    if (!Path.empty()) return Path;
    WriteTextFile(Folder + "/big.fmd", "BIG,1,V,,,,,,A4,SRT,0,0,\r\nPrt_Text,20,15,BIG JOB,MS明朝,14,0,0,\r\n");
    Path = Folder + "/big.niv";
    platform::FileHandle F;
    F.Open(Path, platform::FileHandle::Rewrite);
    const std::string Head = "big.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
    F.WriteAll(Head.data(), static_cast<std::int64_t>(Head.size()));
    std::string Record = "Company,";
    Record.append(200 * 1024 - Record.size() - 2, 'x');
    Record += "\r\n";
    for (int k = 0; k < 1000; ++k) F.WriteAll(Record.data(), static_cast<std::int64_t>(Record.size()));
    return Path;
}

void BM_PageList1000PagesOf200MB(benchmark::State& State) {
    Env();
    const std::string Data = Big_DataFile();
    std::vector<std::string> Files, Infos;
    for (auto _ : State) {
        Reset_PrintRun();
        Program_Dir = Folder;
        benchmark::DoNotOptimize(Build_PageList({Data}, Files, Infos));
    }
    State.SetLabel(std::to_string(PrintRun.Job_Pages) + " pages");
}
BENCHMARK(BM_PageList1000PagesOf200MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
