// Pavisk: from process start to the first page of the paid-leave form shown (a child process
// of this program runs the real main window on Qt's offscreen platform and reports when page 1
// is on the screen), and from a next-page click to the next page shown, in a 20-page job.
#include "preview/forms/MainFormU.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

#include <QApplication>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

std::string Self;

// A program folder with the paid-leave form and a job of Pages records.
std::string MakeJob(int Pages) {
    const fs::path Bin = fs::path(platform::ProgramFolder()).parent_path() / "bin";
    const fs::path Dir = fs::temp_directory_path() / ("pavisk_bench_" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    // std::filesystem names are UTF-8; the system's texts are CP932.
    const std::string Form = platform::Cp932ToUtf8("年次有給休暇届.fmd");
    fs::copy_file(Bin / Form, Dir / Form, fs::copy_options::overwrite_existing);
    std::string Sample;
    ReadTextFile(platform::FromOsName((Bin / "sample").string()) + "/年次有給休暇届.niv", Sample);
    std::string Record = GetLine(Sample, 6);
    std::string Text;
    for (int L = 1; L <= 5; ++L) Text += GetLine(Sample, L);
    for (int P = 0; P < Pages; ++P) Text += Record;
    WriteTextFile((Dir / "job.niv").string(), Text);
    return Dir.string();
}

// The child: the main window on the job; prints "shown" once page 1 is on the screen.
int Child(const char* Dir) {
    int Argc = 1;
    char Name[] = "bench_preview";
    char* Argv[] = {Name, nullptr};
    QApplication App(Argc, Argv);
    TMainForm Form({"job.niv", "-NOSTARTUP", "-COLOR"}, std::string(Dir) + "/Pavisk");
    while (!Form.Job_Up && !Form.Closing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf(Form.Job_Up ? "shown\n" : "failed\n");
    std::fflush(stdout);
    std::_Exit(0);
}

void BM_ProcessStartToFirstPage(benchmark::State& State) {
    const std::string Dir = MakeJob(20);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : State) {
        int Pipe[2];
        if (pipe(Pipe) != 0) State.SkipWithError("pipe");
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
        posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
        std::string Flag = "--first-page";
        char* Args[] = {Self.data(), Flag.data(), const_cast<char*>(Dir.c_str()), nullptr};
        const auto T0 = std::chrono::steady_clock::now();
        pid_t Pid = 0;
        posix_spawn(&Pid, Self.c_str(), &Actions, nullptr, Args, environ);
        close(Pipe[1]);
        char Buf[16] = {};
        const ssize_t N = read(Pipe[0], Buf, sizeof Buf - 1);
        const auto T1 = std::chrono::steady_clock::now();
        close(Pipe[0]);
        int Status = 0;
        waitpid(Pid, &Status, 0);
        posix_spawn_file_actions_destroy(&Actions);
        if (N <= 0 || std::strncmp(Buf, "shown", 5) != 0) State.SkipWithError("the first page was not shown");
        State.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
    }
    fs::remove_all(Dir);
}
BENCHMARK(BM_ProcessStartToFirstPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_NextPageClickToPageShown(benchmark::State& State) {
    const std::string Dir = MakeJob(20);
    TMainForm Form({"job.niv", "-NOSTARTUP", "-COLOR"}, Dir + "/Pavisk");
    while (!Form.Job_Up && !Form.Closing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!Form.Job_Up) State.SkipWithError("the job did not start");
    for (auto _ : State) {
        QToolButton* B = Form.Btn_2Next->isEnabled() ? Form.Btn_2Next : Form.Btn_2Top;
        B->click();  // renders and shows the page before it returns
        QApplication::processEvents();
    }
    Form.Close_Program();
    fs::remove_all(Dir);
}
BENCHMARK(BM_NextPageClickToPageShown)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    Self = platform::ProgramFileName();
    if (argc >= 3 && std::strcmp(argv[1], "--first-page") == 0) return Child(argv[2]);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
