// Program start, the single-instance test and the file, font and folder helpers, with real
// processes (the helper program built beside the tests) and real files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/Y_Utility2.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "platform/PrinterFonts.h"
#include "platform/widgets/MessageBoxSink.h"
#include "platform/widgets/WidgetEnableHook.h"

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Path of the helper program whose subcommands (sleep, args, exit, hold-lock, check-lock) the
// tests run as real processes.
const char* const kHelper = PROCESS_HELPER_PATH;

// Returns the running QApplication and creates one on first use. It returns nullptr when a plain
// core application already exists, because no QApplication can be made then. argc and argv are
// static because QApplication keeps references to them for its whole life. The offscreen platform
// is chosen only when none is set, so widgets work without a display.
QApplication* App() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "common_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// User plus system CPU seconds of this process, used to show that a wait does not spin.
double CpuSecondsOfThisProcess() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

class TempFolder : public ScratchFolder {
public:
    TempFolder() : ScratchFolder("y2test") {}
};

// The temporary stream is closed at the end of the statement, so the data is on disk before the
// next line runs; a file that cannot be read makes ReadFile return an empty string.
void WriteFile(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---------------------------------------------------------------- RunProgram

TEST(RunProgram, WaitKeepsTheWindowDisabledAndTheLoopRunningWithoutSpinning) {
    // The helper sleeps 1200 ms with wait 1. A 50 ms timer counts ticks and notes whether the
    // window ever looked enabled, which proves that the event loop kept running while the window
    // stayed disabled. The CPU limit of 0.3 s shows that the wait blocks instead of polling.
    ASSERT_NE(App(), nullptr);
    QWidget window;
    platform::WidgetEnableHook hook(&window);
    int ticks = 0;
    bool enabledDuringWait = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        enabledDuringWait = enabledDuringWait && window.isEnabled();
    });
    timer.start(50);

    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = CpuSecondsOfThisProcess();
    EXPECT_TRUE(RunProgram(kHelper, "sleep 1200", 1, &hook));
    const double cpu = CpuSecondsOfThisProcess() - cpuBefore;
    const qint64 elapsed = clock.elapsed();
    timer.stop();

    ::testing::Test::RecordProperty("wait_cpu_ms", static_cast<int>(cpu * 1000));
    EXPECT_GE(elapsed, 1150);         // returned only after the program ended
    EXPECT_GE(ticks, 5);              // timers were served meanwhile
    EXPECT_FALSE(enabledDuringWait);  // the window was disabled throughout
    EXPECT_TRUE(window.isEnabled());  // and enabled again afterwards
    EXPECT_LT(cpu, 0.3) << "the wait used " << cpu << " s of CPU in " << elapsed << " ms";
}

// With wait 0 the call returns before the helper has finished, and the window is never left
// disabled. The program path is passed with backslashes, yet it still runs.
TEST(RunProgram, WithoutWaitReturnsAtOnceAndPassesTheArguments) {
    ASSERT_NE(App(), nullptr);
    TempFolder dir;
    QWidget window;
    platform::WidgetEnableHook hook(&window);
    const std::string out = dir / "args.txt";
    // quoted blanks, a double-byte argument, and the program path written with backslashes
    std::string program = kHelper;
    for (char& c : program)
        if (c == '/') c = '\\';
    // "a b" arrives as one argument and "" as an empty one. The expectation passes the literal
    // through Cp932ToUtf8, so the helper receives 日本 as UTF-8.
    ASSERT_TRUE(RunProgram(program, "args " + out + " \"a b\" 日本 \"\" c", 0, &hook));
    EXPECT_TRUE(window.isEnabled());
    // Polls up to 100 times 50 ms until the last argument line appears, since the helper runs on
    // its own.
    for (int i = 0; i < 100 && ReadFile(out).find("c\n") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReadFile(out), "a b\n" + platform::Cp932ToUtf8("日本") + "\n\nc\n");
}

// For both wait values, a program that cannot start makes RunProgram return false and produce one
// Plain message naming it. CountingHook counts every SetEnabled call, so a count of 0 proves the
// window is never disabled on that path.
TEST(RunProgram, AStartFailureIsReportedToTheCallerAndTheUser) {
    ASSERT_NE(App(), nullptr);
    QWidget window;
    platform::WidgetEnableHook hook(&window);
    int changes = 0;
    struct CountingHook : platform::EnableHook {
        int* n;
        void SetEnabled(bool) override { ++*n; }
    } counting;
    counting.n = &changes;
    for (int wait : {0, 1}) {
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink installed(sink);
        EXPECT_FALSE(RunProgram("/nonexistent/Tolvane.exe", "\"x y\"", wait, &counting));
        ASSERT_EQ(sink.entries.size(), 1u);
        EXPECT_EQ(sink.entries[0].text, "/nonexistent/Tolvane.exe を起動できませんでした。");
        EXPECT_EQ(sink.entries[0].kind, platform::MessageKind::Plain);
    }
    EXPECT_EQ(changes, 0);  // the window was never disabled
    // a file that is no program
    TempFolder dir;
    WriteFile(dir / "data.txt", "x");
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    // A plain data file is no program: false again, exactly one message, and the window stays
    // enabled.
    EXPECT_FALSE(RunProgram(dir / "data.txt", "", 1, &hook));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(sink.entries.size(), 1u);
}

// The .exe suffix is dropped, with or without quotes. An exit code of 3 still returns true, so the
// result reports whether the program started, not how it ended.
TEST(RunProgram, AnExeSuffixNamesTheProgramWithoutIt) {
    ASSERT_NE(App(), nullptr);
    EXPECT_TRUE(RunProgram(std::string(kHelper) + ".exe", "exit 0", 1, nullptr));
    EXPECT_TRUE(RunProgram("\"" + std::string(kHelper) + ".exe\"", "exit 3", 1, nullptr));
}

TEST(RunProgram, AProgramFolderWithBlanksNeedsNoQuotes) {
    ASSERT_NE(App(), nullptr);
    TempFolder dir;
    fs::create_directory(dir / "my programs");
    const std::string program = dir / "my programs/Pavisk";
    fs::copy_file(kHelper, program);
    const std::string out = dir / "args.txt";
    // An unquoted path whose folder contains a blank still names the program.
    EXPECT_TRUE(RunProgram(program + ".exe", "args " + out + " -COLOR", 1, nullptr));
    EXPECT_EQ(ReadFile(out), "-COLOR\n");
    // Here the program string itself carries the quoted path and arguments, and the second
    // parameter ("x") is appended after them.
    EXPECT_TRUE(RunProgram("\"" + program + "\" args " + out, "x", 1, nullptr));
    EXPECT_EQ(ReadFile(out), "x\n");
}

// ---------------------------------------------------------------- IsAlreadyRunning

std::string UniqueName(const char* what) { return std::string("y2test-") + what + "-" + std::to_string(getpid()); }

// Runs the helper to its end and returns its exit code, or -1 when it has not finished after 10 s.
int RunHelper(const QStringList& args) {
    QProcess p;
    p.start(QString::fromUtf8(kHelper), args);
    if (!p.waitForFinished(10000)) return -1;
    return p.exitCode();
}

// hold-lock takes the name, prints "held" and keeps the name until its stdin closes. check-lock
// exits with 1 when another process holds the name and with 0 when the name is free. Names carry
// the pid so that parallel runs do not collide.
TEST(IsAlreadyRunning, ASecondProcessIsRefusedWhileTheFirstRuns) {
    const QString name = QString::fromStdString(UniqueName("lock"));
    QProcess first;
    first.start(QString::fromUtf8(kHelper), {"hold-lock", name});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "held");

    EXPECT_EQ(RunHelper({"check-lock", name}), 1);  // another copy holds the name

    first.closeWriteChannel();  // lets the first copy end
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(RunHelper({"check-lock", name}), 0);  // the name is free again
    EXPECT_EQ(RunHelper({"check-lock", name + "-other"}), 0);
}

// The first call takes the name and reports no other copy; later calls in the same process see it
// taken.
TEST(IsAlreadyRunning, InTheSameProcessTheNameIsTakenAfterTheFirstCall) {
    const std::string name = UniqueName("self");
    EXPECT_FALSE(IsAlreadyRunning(name));
    EXPECT_TRUE(IsAlreadyRunning(name));
}

// A runtime folder that cannot be written and a temporary folder of the test's own; the
// helper copies run as a user that may not write the runtime folder ("nobody" under root).
struct LockFolders {
    // runtime is mode 0555, so no lock file can be made there. temp is 01777, world-writable with
    // the sticky bit, so the child running under another user can still create its own folder in
    // it.
    TempFolder runtime, temp;
    LockFolders() {
        fs::permissions(runtime.path(), fs::perms(0555));
        fs::permissions(temp.path(), fs::perms(01777));
    }
    // Under root the children run as uid 65534, otherwise as the caller's uid, and the folder name
    // ends in that uid.
    std::string UserFolder() const {
        return temp / ("velbo-pavisk-" + std::to_string(geteuid() == 0 ? 65534 : getuid()));
    }
    // TEMP is removed so that only TMPDIR points to the test's folder. The child modifier runs in
    // the child before exec and ends it with code 9 when BecomeNobody returns false, which Check
    // would then report as that exit code.
    void Prepare(QProcess& p) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
        env.insert("TMPDIR", QString::fromStdString(temp.path()));
        env.remove("TEMP");
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] {
            if (!BecomeNobody()) _exit(9);
        });
    }
    int Check(const QString& name) const {
        QProcess p;
        Prepare(p);
        p.start(QString::fromUtf8(kHelper), {"check-lock", name});
        if (!p.waitForFinished(10000)) return -1;
        return p.exitCode();
    }
};

// The first copy must fall back to a lock file named after the lock in the user's folder under
// TMPDIR, and a second copy must find it there.
TEST(IsAlreadyRunning, ARuntimeFolderThatTakesNoLockFallsBackToTheUsersOwnFolder) {
    const LockFolders folders;
    const QString name = QString::fromStdString(UniqueName("fallback"));
    QProcess first;
    folders.Prepare(first);
    first.start(QString::fromUtf8(kHelper), {"hold-lock", name});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), "held");
    EXPECT_TRUE(fs::exists(folders.UserFolder() + "/" + name.toStdString() + ".lock"));
    EXPECT_EQ(folders.Check(name), 1);  // the second copy finds the first one there
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_EQ(folders.Check(name), 0);
}

// A plain file sits where the user's folder would be, so neither place can take a lock, and
// check-lock exits with 3.
TEST(IsAlreadyRunning, ANameThatCannotBeLockedAnywhereStopsTheStart) {
    const LockFolders folders;
    WriteFile(folders.UserFolder(), "not a folder");
    EXPECT_EQ(folders.Check(QString::fromStdString(UniqueName("nowhere"))), 3);  // cannot lock, no start
}

// ---------------------------------------------------------------- files

TEST(DeleteFilesByMask, DeletesMatchingFilesWithoutRegardToCase) {
    // Per the expectations, matching ignores letter case, "Tmp*.*" also takes names without a dot
    // (TmpA), folders are never deleted, and a mask with no matches or a missing folder does
    // nothing.
    TempFolder dir;
    for (const char* name : {"TmpA", "tmpb.txt", "TMP_MRT3.1", "keep.txt", "a.XDBx", "b.xdbx"})
        WriteFile(dir / name, "x");
    fs::create_directory(dir / "Tmp1");
    DeleteFilesByMask(dir.path(), "Tmp*.*");
    EXPECT_FALSE(fs::exists(dir / "TmpA"));
    EXPECT_FALSE(fs::exists(dir / "tmpb.txt"));
    EXPECT_FALSE(fs::exists(dir / "TMP_MRT3.1"));
    EXPECT_TRUE(fs::is_directory(dir / "Tmp1"));  // folders stay
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));

    DeleteFilesByMask(dir.path(), "*.XDBx");
    EXPECT_FALSE(fs::exists(dir / "a.XDBx"));
    EXPECT_FALSE(fs::exists(dir / "b.xdbx"));
    DeleteFilesByMask(dir.path(), "*.XDBx");  // nothing left: nothing happens
    DeleteFilesByMask(dir / "missing", "*.*");
    EXPECT_TRUE(fs::exists(dir / "keep.txt"));
}

TEST(CopyFileTo, CopiesWholeFilesAndNeverEmptiesTheSource) {
    TempFolder dir;
    // The length 13 keeps the embedded NUL; CR LF and 0x1A check that the copy is byte for byte.
    const std::string data = std::string("line\r\n\0binary", 13) + "\x1A";
    WriteFile(dir / "src.dat", data);
    WriteFile(dir / "old.dat", "old contents that are longer");

    EXPECT_TRUE(CopyFileTo(dir / "src.dat", dir / "new.dat"));
    EXPECT_EQ(ReadFile(dir / "new.dat"), data);
    // The destination is longer than the source, so an equal read proves it was cut to the new
    // length.
    EXPECT_TRUE(CopyFileTo(dir / "src.dat", dir / "old.dat"));
    EXPECT_EQ(ReadFile(dir / "old.dat"), data);

    // onto itself, also by another spelling of the name
    EXPECT_TRUE(CopyFileTo(dir / "src.dat", dir / "src.dat"));
    // Copying onto itself, also by a name spelled another way, returns true and leaves the source
    // unchanged.
    EXPECT_TRUE(CopyFileTo(dir / "src.dat", dir / "SRC.DAT"));
    EXPECT_TRUE(CopyFileTo(dir / "src.dat", dir.path() + "/./src.dat"));
    EXPECT_EQ(ReadFile(dir / "src.dat"), data);

    // failures: no source, a read-only destination (left as it was)
    EXPECT_FALSE(CopyFileTo(dir / "missing.dat", dir / "x.dat"));
    EXPECT_FALSE(fs::exists(dir / "x.dat"));
    WriteFile(dir / "ro.dat", "keep");
    // Replaces all permissions, so the owner loses write access and the copy must fail without
    // touching "keep".
    fs::permissions(dir / "ro.dat", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(CopyFileTo(dir / "src.dat", dir / "ro.dat"));
    EXPECT_EQ(ReadFile(dir / "ro.dat"), "keep");
    EXPECT_FALSE(CopyFileTo(dir / "src.dat", dir / "nofolder/x.dat"));
}

// ---------------------------------------------------------------- messages, fonts, TEMP

TEST(ShowInfo, ShowsTheTextOfTextsAndNumbers) {
    // Each overload shows its value as text in an Information message, including the empty string.
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    ShowInfo(42);
    ShowInfo("");
    ShowInfoMessage("年次有給休暇届");
    ShowInfo(2.5);
    ShowInfo(-7LL);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"42", "", "年次有給休暇届", "2.5", "-7"}));
    for (const auto& e : sink.entries) EXPECT_EQ(e.kind, platform::MessageKind::Information);
}

// What a person saw in the next message box, answered with one of its buttons.
struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Polls every 10 ms for a visible QMessageBox, records what it shows and clicks answer. It has to
// be armed before the call that opens the modal box, because that call blocks in the box's own
// loop, where only timers still run. The timer deletes itself after its one answer; seen must
// outlive it.
void AnswerNextBox(QMessageBox::StandardButton answer, SeenBox* seen) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            seen->text = box->text();
            seen->title = box->windowTitle();
            seen->icon = box->icon();
            seen->buttons = box->standardButtons();
            timer->stop();
            timer->deleteLater();
            box->button(answer)->click();
            return;
        }
    });
    timer->start(10);
}

// Through MessageBoxSink, an information message becomes an Ok box with the Information icon, the
// start failure becomes a box with no icon, and AskYesNo returns true only for Yes. Every text is
// converted from CP932 before it is shown.
TEST(MessageBoxSink, ShowsCp932TextsInModalBoxes) {
    ASSERT_NE(App(), nullptr);
    platform::MessageBoxSink boxes;
    platform::ScopedMessageSink installed(boxes);

    SeenBox info;
    AnswerNextBox(QMessageBox::Ok, &info);
    ShowInfo("年次有給休暇届");
    EXPECT_EQ(info.text, platform::FromCp932("年次有給休暇届"));
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    SeenBox plain;
    AnswerNextBox(QMessageBox::Ok, &plain);
    EXPECT_FALSE(RunProgram("/nonexistent/Pavisk", "", 1, nullptr));
    EXPECT_EQ(plain.text, platform::FromCp932("/nonexistent/Pavisk を起動できませんでした。"));
    EXPECT_EQ(plain.icon, QMessageBox::NoIcon);

    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SeenBox question;
        AnswerNextBox(answer, &question);
        EXPECT_EQ(platform::AskYesNo("削除しますか？", "確認"), answer == QMessageBox::Yes);
        EXPECT_EQ(question.title, platform::FromCp932("確認"));
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

// Per the cases, matching ignores half- and full-width blanks and the width of letters and kana
// but keeps letter case. An unknown name falls back to the fourth entry of fonts when the list
// holds it, and to "" otherwise.
TEST(ResolvePrinterFont, MatchesWithoutBlanksAndWidthButWithCase) {
    const std::vector<std::string> fonts = {"Arial", "IPAGothic", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "@ＭＳ Ｐ明朝"};
    struct Case {
        const char* name;
        const char* font;
    };
    const std::vector<Case> cases = {
        {"MSPｺﾞｼｯｸ", "ＭＳ Ｐゴシック"}, {"ＭＳ　Ｐゴシック", "ＭＳ Ｐゴシック"},
        {"MS明朝", "ＭＳ 明朝"},         {"@MSP明朝", "@ＭＳ Ｐ明朝"},
        {"Ａｒｉａｌ", "Arial"},         {"A rial", "Arial"},
        {"ipagothic", "ＭＳ 明朝"},  // letter case matters: the MS明朝 font stands in
        {"Unknown", "ＭＳ 明朝"},        {"", "ＭＳ 明朝"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePrinterFontIn(c.name, fonts), c.font) << c.name;
    EXPECT_EQ(ResolvePrinterFontIn("Unknown", {"Arial"}), "");
    EXPECT_EQ(ResolvePrinterFontIn("Arial", {}), "");

    // the machine's list always offers the substituted MS faces
    ASSERT_NE(App(), nullptr);
    // Reloads the machine's font list before ResolvePrinterFont looks names up in it.
    platform::RefreshPrinterFontList();
    EXPECT_EQ(ResolvePrinterFont("MSｺﾞｼｯｸ"), "ＭＳ ゴシック");
    EXPECT_EQ(ResolvePrinterFont("@MSPｺﾞｼｯｸ"), "@ＭＳ Ｐゴシック");
}

// A set TEMP is returned as it is. With TEMP empty or unset, the result must still be a non-empty
// folder other than root. The old value is copied first because setenv may invalidate the pointer
// from getenv, and it is restored before the expectations.
TEST(GetTempDir, NeverLeadsToTheRootFolder) {
    const char* old = std::getenv("TEMP");
    const std::string saved = old ? old : "";
    setenv("TEMP", "/var/tmp/y2", 1);
    EXPECT_EQ(GetTempDir(), "/var/tmp/y2");
    setenv("TEMP", "", 1);
    const std::string empty = GetTempDir();
    unsetenv("TEMP");
    const std::string unset = GetTempDir();
    if (old) setenv("TEMP", saved.c_str(), 1);
    EXPECT_FALSE(empty.empty());
    EXPECT_NE(empty, "/");
    EXPECT_FALSE(unset.empty());
    EXPECT_NE(unset, "/");
}

}  // namespace
