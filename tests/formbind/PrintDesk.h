// A desk on which the built Pavisk prints for real in a test: a private X server of its own
// display number, the own folders of a desktop session (HOME with its Documents folder, where the
// built-in PDF printer writes, and XDG_RUNTIME_DIR, so that Pavisk's single-copy lock is the
// test's own), and a person who presses Return on the print dialog (its OK, the PDF file offered)
// and on the notice of the file written. Whatever still has a window on that display after 90 s
// is ended, so that no run can hang the tests; everything ends with the object.
//
// The server never resets: by default an X server resets whenever its last client leaves, as
// each of the person's key presses does, and compiles its keymap again, into a file named only
// by the display number in a folder the whole machine shares (/var/lib/xkb, else /tmp); one
// failed compile ends the server under the running test. The display number is the desk's own,
// from a random start far above the numbers that servers taking the lowest free one use, so that
// the one compile at its start writes a file no other server writes. The server is ended with
// SIGTERM and waited for, so that it removes its socket.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// An environment variable set for the life of the object, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* Name, const std::string& Value) : FName(Name) {
        if (const char* Old = std::getenv(Name)) FOld = Old;
        setenv(Name, Value.c_str(), 1);
    }
    ~ScopedEnv() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

inline bool OnPath(const char* Tool) {
    return QProcess::execute("sh", {"-c", QString("command -v ") + Tool + " >/dev/null"}) == 0;
}

// The tools a real print needs: the name of the first one missing, or nullptr.
inline const char* MissingPrintTool() {
    for (const char* Tool : {"Xvfb", "xdotool", "pdftotext"})
        if (!OnPath(Tool)) return Tool;
    return nullptr;
}

class PrintDesk {
public:
    // Folder: a scratch folder of the test; the session's folders are made in it.
    explicit PrintDesk(const std::string& Folder) : Home(Folder + "/home"), Runtime(Folder + "/runtime") {
        if (!StartServer()) return;
        std::filesystem::create_directories(Home + "/Documents");
        std::filesystem::create_directories(Runtime);
        std::filesystem::permissions(Runtime, std::filesystem::perms::owner_all);
        FEnv.emplace_back(std::make_unique<ScopedEnv>("DISPLAY", Display));
        FEnv.emplace_back(std::make_unique<ScopedEnv>("QT_QPA_PLATFORM", "xcb"));
        FEnv.emplace_back(std::make_unique<ScopedEnv>("HOME", Home));
        FEnv.emplace_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", Home + "/.config"));
        FEnv.emplace_back(std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", Runtime));
        FPerson.start("bash", {"-c",
                               "end=$((SECONDS+90))\n"
                               "while [ $SECONDS -lt $end ]; do xdotool key Return 2>/dev/null; sleep 0.4; done\n"
                               "for w in $(xdotool search --name . 2>/dev/null); do\n"
                               "  p=$(xdotool getwindowpid \"$w\" 2>/dev/null) && kill \"$p\"\n"
                               "done\n"});
        FPerson.waitForStarted(3000);
    }
    ~PrintDesk() {
        FPerson.kill();
        FPerson.waitForFinished(3000);
        FEnv.clear();
        EndServer();
    }
    PrintDesk(const PrintDesk&) = delete;
    PrintDesk& operator=(const PrintDesk&) = delete;

    // The PDF that printing the data file DataName (without its extension) gave.
    std::string PdfPath(const std::string& DataName) const { return Home + "/Documents/" + DataName + ".pdf"; }
    // Its text (UTF-8) without white space; empty when there is no such PDF.
    std::string PdfText(const std::string& DataName) const {
        QProcess Text;
        Text.start("pdftotext", {QString::fromStdString(PdfPath(DataName)), "-"});
        Text.waitForFinished(30000);
        return QString::fromUtf8(Text.readAllStandardOutput()).remove(QRegularExpression("\\s")).toStdString();
    }

    std::string Display;  // empty when no X server could start
    const std::string Home, Runtime;

private:
    enum class ServerStart { Up, NumberTaken, Failed };

    // Display numbers are tried one after the other; a number that another server holds makes
    // Xvfb end at once without naming it.
    bool StartServer() {
        for (int Try = 0; Try < 20; ++Try) {
            switch (StartServerOn(NextDisplayNumber())) {
            case ServerStart::Up: return true;
            case ServerStart::NumberTaken: continue;
            case ServerStart::Failed: return false;
            }
        }
        return false;
    }
    ServerStart StartServerOn(int Number) {
        FServer.start("Xvfb", {":" + QString::number(Number), "-displayfd", "1", "-noreset", "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"});
        if (!FServer.waitForStarted(5000)) return ServerStart::Failed;
        // It names its display once it is ready to take clients.
        for (int I = 0; I < 100 && !FServer.canReadLine() && FServer.state() == QProcess::Running; ++I)
            FServer.waitForReadyRead(100);
        const QByteArray Line = FServer.readLine().trimmed();
        if (!Line.isEmpty()) {
            Display = ":" + Line.toStdString();
            return ServerStart::Up;
        }
        const bool Ended = FServer.state() == QProcess::NotRunning;
        EndServer();
        return Ended ? ServerStart::NumberTaken : ServerStart::Failed;
    }
    // SIGTERM: the server removes its socket before it ends.
    void EndServer() {
        if (FServer.state() == QProcess::NotRunning) return;
        FServer.terminate();
        if (FServer.waitForFinished(10000)) return;
        FServer.kill();
        FServer.waitForFinished(3000);
        ADD_FAILURE() << "the print desk's X server did not end on SIGTERM";
    }
    // The desks of this process take the numbers from a random start on; servers that take the
    // lowest free number, and people starting one by hand, stay far below them.
    static int NextDisplayNumber() {
        static int Next = 1000 + static_cast<int>(std::random_device()() % 20000);
        return Next++;
    }

    QProcess FServer, FPerson;
    std::vector<std::unique_ptr<ScopedEnv>> FEnv;
};
