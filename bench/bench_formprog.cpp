// The form program interpreter on a 5,000-record MRT job: page counting against one read of
// the data file, and all pages of a 125- and a 250-page job rendered at 150 dpi into PNG files
// through Pavisk's job pipeline (as the render tool does) against poppler's pdftoppm
// rasterising a PDF of the same pages, thread for process. The time per page in a job of 250
// pages against one of 1,000, MRT and SRT, from a data file that has settled and from one
// written just before the job, and in an MRT3 job of 25 pages against one of 100. And the page
// list of a 1,000-page job from a 200 MB data file (goal: under 2 s).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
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
// Rows of the MRT3 job's two table-data files per page and per two pages of the job: the
// article list fills two thirds of the pages, the notes the rest.
constexpr int MRT3_ArticlesPerPage = 42, MRT3_NotesPerTwoPages = 43;

// A data file of Form with Count records of four values, in the job's folder; its path.
std::string Write_JobData(const std::string& Name, const std::string& Form, int Count) {
    std::string Data = Form + "\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
    for (int k = 1; k <= Count; ++k)
        Data += "Company,C" + std::to_string(100000 + k) + ",品名 " + std::to_string(k) + " の明細," +
                std::to_string(k * 37 % 100000) + "\r\n";
    WriteTextFile(Folder + "/" + Name, Data);
    return Folder + "/" + Name;
}

// A data file of the MRT form below with Count records.
std::string Write_MrtData(const std::string& Name, int Count) { return Write_JobData(Name, "bench.fmd", Count); }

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

// The seconds of processor time this thread has taken: what a page costs, apart from the time
// the machine's other work takes the processor away.
double Thread_CpuSeconds() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// A one-record-per-page form: a title, the page number and four values of the record.
void Make_SrtForm() {
    static bool Made = false;
    if (Made) return;
    Made = true;
    std::string Form =
        "SRTBENCH,1,V,,,,,,A4,SRT,0,0,\r\n"
        "Prt_Text,20,15,BENCHMARK SRT JOB,MS明朝,14,0,0,\r\n"
        "Prt_Data_in_Rect,150,15,40,8,1/100,MS明朝,10,0,NotWordWrap,FIX,RIGHT,TOP,"
        "0,0,0,0,0,0,,,0,0,0,0,,0,0,0,PAGE,\r\n";
    for (int f = 1; f <= 4; ++f)
        Form += "Prt_Data_in_Rect,20," + std::to_string(30 + f * 10) +
                ",120,8,,MS明朝,10,0,NotWordWrap,FIX,LEFT,TOP,0,0,0,0,0,0,,,0,0,0,0,,0,0," + std::to_string(f) +
                ",,\r\n";
    WriteTextFile(Folder + "/srtbench.fmd", Form);
}

// A data file of the SRT form above with Count records (one a page), in the job's folder.
std::string Write_SrtData(const std::string& Name, int Count) {
    Make_SrtForm();
    return Write_JobData(Name, "srtbench.fmd", Count);
}

// The two jobs of the per-page comparison, 250 and 1,000 pages (1,000 is the most a job holds).
struct TPageJob {
    bool Srt = false;          // one record a page, else the 40-row MRT form
    bool JustWritten = false;  // the data file written just before each job, as Velbo writes it
};
std::string Write_PageJobData(const TPageJob& J, int Pages) {
    const std::string Name =
        std::string(J.Srt ? "srt" : "mrt") + (J.JustWritten ? "-new-" : "-still-") + std::to_string(Pages) + ".niv";
    return J.Srt ? Write_SrtData(Name, Pages) : Write_MrtData(Name, Pages * 40);
}

// The time a page takes in a job of 250 pages and in one of 1,000, side by side in each run
// and the size that goes first alternating from run to run: the milliseconds per page of each
// and their ratio (goal: 1, the time per page independent of the job's size), in time on the
// clock and in processor time of the recording thread (steadier on a busy machine). The data file
// has either settled (written once, then left still as long as a file must be to have its
// lines remembered) or is written again just before every job, as Velbo writes PrintFile.niv
// just before it starts Pavisk.
void BM_TimePerPageBySize(benchmark::State& State, TPageJob J) {
    Env();
    constexpr int Sizes[2] = {250, 1000};
    std::string Files[2];
    if (!J.JustWritten) {
        static std::string Settled[2][2];  // [Srt][size]
        if (Settled[J.Srt][0].empty()) {
            for (int s = 0; s < 2; ++s) Settled[J.Srt][s] = Write_PageJobData(J, Sizes[s]);
            std::this_thread::sleep_for(std::chrono::nanoseconds(DataFile_StillNs));
        }
        for (int s = 0; s < 2; ++s) Files[s] = Settled[J.Srt][s];
    }
    static int Runs = 0;
    double Ms[2] = {0, 0}, CpuMs[2] = {0, 0};
    int Pages[2] = {0, 0};
    for (auto _ : State) {
        const int First = Runs++ % 2;
        for (int i = 0; i < 2; ++i) {
            const int s = (First + i) % 2;
            if (J.JustWritten) Files[s] = Write_PageJobData(J, Sizes[s]);
            const double Cpu0 = Thread_CpuSeconds();
            Ms[s] = Record_AllPages(Files[s], Pages[s]) * 1000 / std::max(1, Pages[s]);
            CpuMs[s] = (Thread_CpuSeconds() - Cpu0) * 1000 / std::max(1, Pages[s]);
        }
    }
    for (int s = 0; s < 2; ++s) {
        State.counters["ms_per_page_" + std::to_string(Pages[s])] = Ms[s];
        State.counters["cpu_ms_per_page_" + std::to_string(Pages[s])] = CpuMs[s];
    }
    State.counters["ratio"] = Ms[0] > 0 ? Ms[1] / Ms[0] : 0;
    State.counters["cpu_ratio"] = CpuMs[0] > 0 ? CpuMs[1] / CpuMs[0] : 0;
}
const bool TimePerPage_Registered = [] {
    const std::pair<const char*, TPageJob> Jobs[] = {{"MRT_settled", {false, false}},
                                                     {"MRT_just_written", {false, true}},
                                                     {"SRT_settled", {true, false}},
                                                     {"SRT_just_written", {true, true}}};
    for (const auto& [Name, J] : Jobs)
        benchmark::RegisterBenchmark((std::string("BM_TimePerPageBySize/") + Name).c_str(), BM_TimePerPageBySize, J)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->Repetitions(5);
    return true;
}();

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

// An MRT3 job: a delivery statement of two numbered tables whose rows come from two
// table-data files beside the data file (an article list of four columns, a note list of
// two), and a FOOTER table closing the page. Pages: the data files' rows over the rows a page
// holds.
void Make_MRT3_Form() {
    static bool Made = false;
    if (Made) return;
    Made = true;
    const std::string Cell = ",MS明朝,9,0,NotWordWrap,FIX,LEFT,TOP,0,0,0,0,0,0,,";
    // The cell of column Col of the repeated row, bound to column Col of the table data.
    const auto Data_Cell = [&](int Col) {
        const std::string C = std::to_string(Col);
        return "Prt_Data_in_Rect,20,0,40,5," + Cell + "\"" + C + ",2," + std::to_string(Col + 1) +
               ",3\",0,0,0,0,MRT 0 F9 10 Top,0,0," + C + ",,\r\n";
    };
    const auto Title_Cell = [&](const std::string& Text, int Cols) {
        return "Prt_Text_in_Rect,0,0,0,0," + Text + Cell + "\"1,1," + std::to_string(Cols + 1) +
               ",2\",0,0,0,0,,0,0,\r\n";
    };
    // A numbered table: a title row over Cols columns and one repeated row of data cells.
    const auto Table = [&](int No, const std::string& Columns, const std::string& Title, int Cols) {
        std::string T = "Reset_TableParameter\r\nV_Point," + Columns + "\r\nH_Point,8 14\r\nPrt_Table" +
                        std::to_string(No) + ",20,30,FRAME`NORMAL,,0,0000,0,0\r\n" + Title_Cell(Title, Cols);
        for (int c = 1; c <= Cols; ++c) T += Data_Cell(c);
        return T + "----- End of Table -----\r\n";
    };
    const std::string Form =
        "BENCH-MRT3,1,V,,,,,,A4,MRT3,0,0,\r\n"
        "Prt_Text,20,15,納品明細書,MS明朝,14,0,0,\r\n" +
        Table(1, "25 95 135 170", "品名一覧", 4) + Table(2, "40 170", "備考", 2) +
        "Reset_TableParameter\r\nV_Point,170\r\nH_Point,12\r\n"
        "Prt_Table,20,270,FRAME`FOOTER,,0,0000,0,0\r\n"
        "----- End of Table -----\r\n";
    WriteTextFile(Folder + "/bench_m3.fmd", Form);
}

// An MRT3 data file of Pages pages with its two table-data files; its path.
std::string Write_MRT3Data(int Pages) {
    Make_MRT3_Form();
    const std::string N = std::to_string(Pages);
    std::string Articles, Notes;
    // Numbers of one width, so that a page of either job draws as many characters.
    const auto No = [](int r) { return std::to_string(100000 + r); };
    for (int r = 1; r <= Pages * MRT3_ArticlesPerPage; ++r)
        Articles += "C" + No(r) + ",品名 " + No(r) + " の明細," + std::to_string(10 + r % 90) + "," +
                    std::to_string(10000 + r * 37 % 90000) + "\r\n";
    for (int r = 1; r <= Pages * MRT3_NotesPerTwoPages / 2; ++r)
        Notes += No(r) + ",備考 " + No(r) + " 出荷時に確認のこと\r\n";
    WriteTextFile(Folder + "/articles-" + N + ".csv", Articles);
    WriteTextFile(Folder + "/notes-" + N + ".csv", Notes);
    const std::string Path = Folder + "/mrt3-" + N + ".niv";
    WriteTextFile(Path, "bench_m3.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\narticles-" + N + ".csv\r\nnotes-" + N +
                            ".csv\r\n");
    return Path;
}

// The time a page of an MRT3 job takes in a job of 25 pages and in one of 100, side by side in
// each run (which goes first alternates from run to run): the milliseconds per page of each
// and their ratio (goal: at most 1.2, the time per page independent of the job's size), in
// wall-clock time and in the thread's processor time.
void BM_MRT3TimePerPageBySize(benchmark::State& State) {
    Env();
    static const std::string Small = Write_MRT3Data(25);
    static const std::string Large = Write_MRT3Data(100);
    static int Run = 0;
    struct TSide {
        const std::string& Data;
        int Pages = 0;
        double Ms = 0, CpuMs = 0;
        void Record() {
            const double Cpu0 = Thread_CpuSeconds();
            const double Seconds = Record_AllPages(Data, Pages);
            Ms = Seconds * 1000 / std::max(1, Pages);
            CpuMs = (Thread_CpuSeconds() - Cpu0) * 1000 / std::max(1, Pages);
        }
    } S{Small}, L{Large};
    for (auto _ : State) {
        if (Run++ % 2 == 0) {
            S.Record();
            L.Record();
        } else {
            L.Record();
            S.Record();
        }
    }
    State.counters["pages_small"] = S.Pages;
    State.counters["pages_large"] = L.Pages;
    State.counters["ms_per_page_small"] = S.Ms;
    State.counters["ms_per_page_large"] = L.Ms;
    State.counters["ratio"] = S.Ms > 0 ? L.Ms / S.Ms : 0;
    State.counters["cpu_ms_per_page_small"] = S.CpuMs;
    State.counters["cpu_ms_per_page_large"] = L.CpuMs;
    State.counters["cpu_ratio"] = S.CpuMs > 0 ? L.CpuMs / S.CpuMs : 0;
}
BENCHMARK(BM_MRT3TimePerPageBySize)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
