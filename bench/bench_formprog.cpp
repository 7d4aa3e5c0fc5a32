// The form program interpreter on a 5,000-record MRT job: page counting against one read of
// the data file, and all pages rendered at 150 dpi into PNG files through the render tool's
// code path against poppler's pdftoppm rasterising a PDF of the same pages.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/RXFiles.h"
#include "formdraw/PrintPreview.h"
#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/JobRender.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"
#include "platform/Messages.h"

namespace {

constexpr int Records = 5000;
std::string Folder, DataPath, PdfPath;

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
        "Reset_TableParameter\r\nV_Point,0 30 110 170\r\nH_Point," + H + "\r\n"
        "Prt_Table,20,30,FRAME 10 1`NORMAL,,0,0000,0,0\r\n"
        "Prt_Data_in_Rect,20,30,30,5,,MS明朝,9,0,NotWordWrap,FIX,LEFT,MIDDLE,0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,2,,\r\n"
        "Prt_Data_in_Rect,50,30,80,5,,MS明朝,9,0,NotWordWrap,FIX,LEFT,MIDDLE,0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,3,,\r\n"
        "Prt_Data_in_Rect,130,30,60,5,,MS明朝,9,0,NotWordWrap,FIX,RIGHT,MIDDLE,0,0,0,0,0,0,,\"1,1,2,41\",1,1,0,0,MRT 0 5,0,0,4,NC,\r\n"
        "----- End of Table -----\r\n";
    WriteTextFile(Folder + "/bench.fmd", Form);
    std::string Data = "bench.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
    for (int k = 1; k <= Records; ++k)
        Data += "Company,C" + std::to_string(100000 + k) + ",品名 " + std::to_string(k) + " の明細," +
                std::to_string(k * 37 % 100000) + "\r\n";
    DataPath = Folder + "/bench.niv";
    WriteTextFile(DataPath, Data);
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
    for (auto _ : State) benchmark::DoNotOptimize(Answer = Get_PageInfo(DataPath));
    State.SetLabel(Answer);
}
BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond);

// Count, load and record every page, render each at 150 dpi and write it as PNG.
void BM_RenderAllPages150(benchmark::State& State) {
    Env();
    TPrintPreview Recorder;
    int Drawn = 0;
    for (auto _ : State) {
        std::vector<TJobPage> Pages;
        std::string Error;
        Start_RenderJob(DataPath, Pages, Error);
        Drawn = 0;
        for (int k = 1; k <= static_cast<int>(Pages.size()); ++k) {
            if (!Record_JobPage(Recorder, Pages, k).empty()) continue;
            const TMetafileEx* P = Recorder.GetPage(0);
            const QImage Img = P->Render(P->WidthDots() * 150 / P->DpiX(), P->HeightDots() * 150 / P->DpiY());
            Img.save(QString::fromStdString(Folder + "/ours-" + std::to_string(k) + ".png"), "PNG");
            ++Drawn;
        }
    }
    State.SetLabel(std::to_string(Drawn) + " pages");
}
BENCHMARK(BM_RenderAllPages150)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The same pages as a PDF (written once), rasterised by pdftoppm at 150 dpi.
void BM_PdftoppmAllPages150(benchmark::State& State) {
    Env();
    if (PdfPath.empty()) {
        PdfPath = Folder + "/bench.pdf";
        QPdfWriter Pdf(QString::fromStdString(PdfPath));
        Pdf.setResolution(600);
        Pdf.setPageSize(QPageSize(QPageSize::A4));
        Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter Painter(&Pdf);
        TPrintPreview Recorder;
        std::vector<TJobPage> Pages;
        std::string Error;
        Start_RenderJob(DataPath, Pages, Error);
        for (int k = 1; k <= static_cast<int>(Pages.size()); ++k) {
            if (k > 1) Pdf.newPage();
            Record_JobPage(Recorder, Pages, k);
            const TMetafileEx* P = Recorder.GetPage(0);
            P->Play(Painter, QRectF(0, 0, P->WidthDots(), P->HeightDots()));
        }
    }
    const std::string Cmd = "pdftoppm -r 150 -png '" + PdfPath + "' '" + Folder + "/poppler' 2>/dev/null";
    for (auto _ : State) benchmark::DoNotOptimize(std::system(Cmd.c_str()));
}
BENCHMARK(BM_PdftoppmAllPages150)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
