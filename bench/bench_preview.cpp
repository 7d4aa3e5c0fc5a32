// Pavisk: from process start to the first page of the paid-leave form painted (a child process
// of this program runs the real main window and reports when the picture of page 1 has painted
// itself in the window), on Qt's offscreen platform and under a real X server (Xvfb started
// here, skipped when it is missing) side by side with the trivial Qt window program
// (trivial_window beside this program); and from a next-page click to the next page shown, in a
// 20-page job, the page looked at between clicks.
#include "preview/forms/MainFormU.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/StartAhead.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

std::string Self;
std::string Trivial;  // the trivial Qt window program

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

// Page 1 counts as painted once the page picture has painted itself in the window (the trivial
// program counts its picture the same way, inside its paint), not when the job start is through:
// the window is mapped and exposed after that.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(TMainForm& F) : F_(F) { F.Image1->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Paint || !F_.Job_Up || F_.Image1->pixmap().isNull()) return false;
        Watched->event(Event);
        std::printf("shown\n");
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    TMainForm& F_;
};

// The child: the main window on the job, started as Pavisk's main block starts it; prints
// "shown" once page 1 is painted.
int Child(const char* Dir) {
    const platform::StartAhead Ahead;
    int Argc = 1;
    char Name[] = "bench_preview";
    char* Argv[] = {Name, nullptr};
    QApplication App(Argc, Argv);
    TMainForm Form({"job.niv", "-NOSTARTUP", "-COLOR"}, std::string(Dir) + "/Pavisk");
    TFirstPaint Painted(Form);
    while (!Form.Closing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("failed\n");
    std::fflush(stdout);
    std::_Exit(0);
}

// Seconds from spawning Args[0] to its "shown" line (negative when it never says so), with
// Env as its environment.
double SecondsToShown(const std::vector<std::string>& Args, const std::vector<std::string>& Env) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return -1;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    std::vector<char*> Argv, Envp;
    for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    for (const std::string& E : Env) Envp.push_back(const_cast<char*>(E.c_str()));
    Argv.push_back(nullptr);
    Envp.push_back(nullptr);
    const auto T0 = std::chrono::steady_clock::now();
    pid_t Pid = 0;
    const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
    close(Pipe[1]);
    char Buf[16] = {};
    const ssize_t N = Spawned == 0 ? read(Pipe[0], Buf, sizeof Buf - 1) : -1;
    const auto T1 = std::chrono::steady_clock::now();
    close(Pipe[0]);
    int Status = 0;
    if (Spawned == 0) waitpid(Pid, &Status, 0);
    posix_spawn_file_actions_destroy(&Actions);
    if (N <= 0 || std::strncmp(Buf, "shown", 5) != 0) return -1;
    return std::chrono::duration<double>(T1 - T0).count();
}

// This process's environment with QT_QPA_PLATFORM (and DISPLAY, when given) replaced.
std::vector<std::string> ChildEnvironment(const std::string& Platform, const std::string& Display) {
    std::vector<std::string> Env;
    for (char** E = environ; *E; ++E)
        if (std::strncmp(*E, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*E, "DISPLAY=", 8) != 0) Env.push_back(*E);
    Env.push_back("QT_QPA_PLATFORM=" + Platform);
    if (!Display.empty()) Env.push_back("DISPLAY=" + Display);
    return Env;
}

// An X server of this run: Xvfb on a free display, which it names on a pipe once it is ready.
class TXvfb {
public:
    TXvfb() {
        int Pipe[2];
        if (pipe(Pipe) != 0) return;
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 3);
        posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
        std::string Prog = "Xvfb", Fd = "-displayfd", Three = "3", Screen = "-screen", Zero = "0",
                    Size = "1280x1024x24", NoTcp = "-nolisten", Tcp = "tcp";
        char* Args[] = {Prog.data(), Fd.data(),    Three.data(), Screen.data(), Zero.data(),
                        Size.data(), NoTcp.data(), Tcp.data(),   nullptr};
        if (posix_spawnp(&Pid_, "Xvfb", &Actions, nullptr, Args, environ) != 0) Pid_ = 0;
        posix_spawn_file_actions_destroy(&Actions);
        close(Pipe[1]);
        char Buf[16] = {};
        if (Pid_ > 0 && read(Pipe[0], Buf, sizeof Buf - 1) > 0)
            Display_ = ":" + std::string(Buf, std::strcspn(Buf, "\n"));
        close(Pipe[0]);
    }
    ~TXvfb() {
        if (Pid_ <= 0) return;
        kill(Pid_, SIGTERM);
        int Status = 0;
        waitpid(Pid_, &Status, 0);
    }
    const std::string& Display() const { return Display_; }

private:
    pid_t Pid_ = 0;
    std::string Display_;
};

void BM_ProcessStartToFirstPage(benchmark::State& State) {
    const std::string Dir = MakeJob(20);
    const std::vector<std::string> Env = ChildEnvironment("offscreen", "");
    for (auto _ : State) {
        const double S = SecondsToShown({Self, "--first-page", Dir}, Env);
        if (S < 0) State.SkipWithError("the first page was not shown");
        State.SetIterationTime(std::max(S, 0.0));
    }
    fs::remove_all(Dir);
}
BENCHMARK(BM_ProcessStartToFirstPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Under a real X server, side by side: the trivial Qt window program and Pavisk, one after
// the other in each iteration (the time is Pavisk's; the counters hold both and the ratio).
void BM_XvfbStartToFirstPageVsTrivialQt(benchmark::State& State) {
    TXvfb X;
    if (X.Display().empty()) {
        State.SkipWithError("Xvfb is missing");
        for (auto _ : State) {}
        return;
    }
    const std::string Dir = MakeJob(20);
    const std::vector<std::string> Env = ChildEnvironment("xcb", X.Display());
    double Pavisk = 0, Floor = 0;
    for (auto _ : State) {
        const double T = SecondsToShown({Trivial}, Env);
        const double P = SecondsToShown({Self, "--first-page", Dir}, Env);
        if (T < 0 || P < 0) State.SkipWithError("a window was not shown");
        Floor += std::max(T, 0.0);
        Pavisk += std::max(P, 0.0);
        State.SetIterationTime(std::max(P, 0.0));
    }
    State.counters["trivial_ms"] = benchmark::Counter(Floor * 1e3 / State.iterations());
    State.counters["pavisk_ms"] = benchmark::Counter(Pavisk * 1e3 / State.iterations());
    State.counters["ratio"] = benchmark::Counter(Floor > 0 ? Pavisk / Floor : 0);
    fs::remove_all(Dir);
}
BENCHMARK(BM_XvfbStartToFirstPageVsTrivialQt)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The click alone is timed; between clicks the page is looked at for a while, so that the
// window's idle steps run (the next page's picture made ahead).
void BM_NextPageClickToPageShown(benchmark::State& State) {
    const std::string Dir = MakeJob(20);
    TMainForm Form({"job.niv", "-NOSTARTUP", "-COLOR"}, Dir + "/Pavisk");
    while (!Form.Job_Up && !Form.Closing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!Form.Job_Up) State.SkipWithError("the job did not start");
    for (auto _ : State) {
        QToolButton* B = Form.Btn_2Next->isEnabled() ? Form.Btn_2Next : Form.Btn_2Top;
        const auto T0 = std::chrono::steady_clock::now();
        B->click();  // renders and shows the page before it returns
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count());
        for (int K = 0; K < 25; ++K) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Form.Close_Program();
    fs::remove_all(Dir);
}
BENCHMARK(BM_NextPageClickToPageShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    Self = platform::ProgramFileName();
    Trivial = (fs::path(Self).parent_path() / "trivial_window").string();
    if (argc >= 3 && std::strcmp(argv[1], "--first-page") == 0) return Child(argv[2]);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
