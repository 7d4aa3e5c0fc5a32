// Pavisk: from process start to the first page of the paid-leave form painted, on Qt's
// offscreen platform (a child process of this program runs the real main window and reports
// when the picture of page 1 has painted itself in the window) and under a real X server
// (Xvfb started here, skipped when it is missing): the real Pavisk program side by side with the
// trivial Qt window program (trivial_window beside this program), both timed to their first
// paint by the library first_paint preloaded into each; and from a next-page click to the next
// page shown, in a 20-page job, the page looked at between clicks.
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
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

std::string Self;
std::string Trivial;     // the trivial Qt window program
std::string FirstPaint;  // the library that reports a program's first paint of its picture
std::string BinDir;      // Pavisk's program folder, where the form files lie

// The descriptor on which a timed program reports "shown".
constexpr int kShownFd = 3;

// A program folder with the paid-leave form and a job of Pages records.
std::string MakeJob(int Pages) {
    const fs::path Bin = BinDir;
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
        const char Shown[] = "shown\n";
        std::_Exit(write(kShownFd, Shown, sizeof Shown - 1) < 0 ? 1 : 0);
    }

private:
    TMainForm& F_;
};

// The child: the main window on the job, started as Pavisk's main block starts it; reports
// "shown" once page 1 is painted.
int Child(const char* Dir) {
    platform::StartAhead Ahead;
    int Argc = 1;
    char Name[] = "bench_preview";
    char* Argv[] = {Name, nullptr};
    QApplication App(Argc, Argv);
    Ahead.Await_Fonts();
    TMainForm Form({"job.niv", "-NOSTARTUP", "-COLOR"}, std::string(Dir) + "/Pavisk");
    TFirstPaint Painted(Form);
    while (!Form.Closing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::_Exit(1);
}

// Seconds from spawning Args[0] (in the folder Dir, when given) to its "shown" report on
// kShownFd (negative when it ends or a minute passes without it), with Env as its
// environment. A program that does not report is killed.
double SecondsToShown(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                      const std::string& Dir = {}) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return -1;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], kShownFd);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    if (!Dir.empty()) posix_spawn_file_actions_addchdir_np(&Actions, Dir.c_str());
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
    pollfd Wait{Pipe[0], POLLIN, 0};
    const ssize_t N = Spawned == 0 && poll(&Wait, 1, 60000) > 0 ? read(Pipe[0], Buf, sizeof Buf - 1) : -1;
    const auto T1 = std::chrono::steady_clock::now();
    close(Pipe[0]);
    int Status = 0;
    if (Spawned == 0) {
        if (N <= 0) kill(Pid, SIGKILL);
        waitpid(Pid, &Status, 0);
    }
    posix_spawn_file_actions_destroy(&Actions);
    if (N <= 0 || std::strncmp(Buf, "shown", 5) != 0) return -1;
    return std::chrono::duration<double>(T1 - T0).count();
}

// This process's environment with the variables named in Set replaced by Set's.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& Set) {
    std::vector<std::string> Env;
    for (char** E = environ; *E; ++E) {
        const std::string_view Var(*E);
        const bool Replaced = std::any_of(Set.begin(), Set.end(), [&](const std::string& S) {
            return Var.substr(0, Var.find('=') + 1) == std::string_view(S).substr(0, S.find('=') + 1);
        });
        if (!Replaced) Env.push_back(*E);
    }
    Env.insert(Env.end(), Set.begin(), Set.end());
    return Env;
}

// A home of one run, with its own runtime folder: the program's single-instance lock and
// its settings are its own, whatever ran before it.
class TOwnHome {
public:
    TOwnHome() {
        std::string Pattern = (fs::temp_directory_path() / "pavisk_bench_home_XXXXXX").string();
        if (!mkdtemp(Pattern.data())) return;
        Home_ = Pattern;
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    }
    ~TOwnHome() {
        std::error_code Ec;
        if (!Home_.empty()) fs::remove_all(Home_, Ec);
    }
    std::vector<std::string> Variables() const { return {"HOME=" + Home_, "XDG_RUNTIME_DIR=" + Runtime()}; }

private:
    std::string Runtime() const { return Home_ + "/run"; }
    std::string Home_;
};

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
    const std::vector<std::string> Env = ChildEnvironment({"QT_QPA_PLATFORM=offscreen"});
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

// Seconds from starting a program under the X server to its first paint of its picture, the
// program run with its own home and the first_paint library preloaded.
double XvfbSecondsToShown(const std::vector<std::string>& Args, const std::string& Display,
                          const std::string& Dir = {}) {
    const TOwnHome Home;
    std::vector<std::string> Set = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + Display, "LD_PRELOAD=" + FirstPaint,
                                    "FIRST_PAINT_FD=" + std::to_string(kShownFd)};
    for (const std::string& V : Home.Variables()) Set.push_back(V);
    return SecondsToShown(Args, ChildEnvironment(Set), Dir);
}

// Under a real X server, side by side: the Pavisk program from its program folder on a
// 20-page job, and the trivial Qt window program of Pavisk's size, one after the other in each
// iteration, which goes first alternating (the time is Pavisk's; the counters hold both and
// the ratio).
void BM_XvfbStartToFirstPageVsTrivialQt(benchmark::State& State) {
    TXvfb X;
    if (X.Display().empty()) {
        State.SkipWithError("Xvfb is missing");
        for (auto _ : State) {}
        return;
    }
    const std::string Dir = MakeJob(20);
    const std::vector<std::string> Pavisk_Args = {BinDir + "/Pavisk", Dir + "/job.niv", "-NOSTARTUP", "-COLOR"};
    double Pavisk = 0, Floor = 0;
    bool TrivialFirst = true;
    for (auto _ : State) {
        const double T1 = TrivialFirst ? XvfbSecondsToShown({Trivial}, X.Display()) : 0;
        const double P = XvfbSecondsToShown(Pavisk_Args, X.Display(), BinDir);
        const double T = TrivialFirst ? T1 : XvfbSecondsToShown({Trivial}, X.Display());
        TrivialFirst = !TrivialFirst;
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
    FirstPaint = (fs::path(Self).parent_path() / "libfirst_paint.so").string();
    BinDir = (fs::path(Self).parent_path().parent_path() / "bin").string();
    if (argc >= 3 && std::strcmp(argv[1], "--first-page") == 0) return Child(argv[2]);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
