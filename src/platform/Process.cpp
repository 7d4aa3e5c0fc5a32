/*
 * Starts external programs from CP932 argument lists through QProcess, without a shell. The first
 * argument is resolved to an existing executable file, either as a path through ToOsPath or by a
 * PATH lookup. The remaining arguments are converted with FromCp932 and passed unchanged.
 * StartProgram detaches the child, while StartProgramAndWait shares the parent's standard
 * channels, disables the hook and waits for the child's end.
 */
#include "platform/Process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/Cp932.h"
#include "platform/Files.h"

namespace platform {

// Quotes only toggle whether blanks separate, so they work mid-word: a "b c" "" gives a, b c and
// an empty argument, and x"y z" gives the single argument xy z. An unclosed quote runs to the end
// of the text.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    const size_t n = commandLine.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(commandLine[i]);
        // A lead byte in the last position has no partner and is handled as a single byte.
        if (IsCp932LeadByte(c) && i + 1 < n) {  // a double-byte character is never a blank or quote
            current.append(commandLine.substr(i, 2));
            inArg = true;
            i += 2;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            inArg = true;  // "" makes an empty argument
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArg) args.push_back(std::move(current));
            current.clear();
            inArg = false;
        } else {
            current.push_back(static_cast<char>(c));
            inArg = true;
        }
        ++i;
    }
    if (inArg) args.push_back(std::move(current));
    return args;
}

namespace {

// The trail byte after a lead byte is skipped, because a CP932 trail byte can equal the backslash
// code.
bool HasSeparator(std::string_view path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsCp932LeadByte(c)) {
            ++i;
            continue;
        }
        if (c == '/' || c == '\\') return true;
    }
    return false;
}

// The program file to hand to the OS, or an empty text with why in error.
QString ResolveProgram(std::string_view program, std::string& error) {
    if (program.empty()) {
        error = "no program named";
        return {};
    }
    QString path;
    // Only a text with a separator goes through the path layer; a bare name is searched on PATH.
    if (HasSeparator(program)) {
        path = QString::fromStdString(ToOsPath(program));
    } else {
        path = QStandardPaths::findExecutable(FromCp932(program));
        if (path.isEmpty()) {
            error = "not found on PATH";
            return {};
        }
    }
    QFileInfo info(path);
    if (!info.exists()) {
        error = "no such file";
        return {};
    }
    // Folders and non-executable files are refused before any start, so error names the reason.
    if (!info.isFile() || !info.isExecutable()) {
        error = "not an executable file";
        return {};
    }
    return path;
}

// The program file of a command line (its first word).
QString ResolveProgram(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "no program named";
        return {};
    }
    return ResolveProgram(args[0], error);
}

// args[0] is the program and is skipped.
QStringList ArgumentsOf(const std::vector<std::string>& args) {
    QStringList list;
    for (size_t i = 1; i < args.size(); ++i) list << FromCp932(args[i]);
    return list;
}

// Enables the hook again however the wait is left.
class DisabledWhileAlive {
public:
    explicit DisabledWhileAlive(EnableHook* hook) : hook_(hook) {
        if (hook_) hook_->SetEnabled(false);
    }
    ~DisabledWhileAlive() {
        if (hook_) hook_->SetEnabled(true);
    }
    DisabledWhileAlive(const DisabledWhileAlive&) = delete;
    DisabledWhileAlive& operator=(const DisabledWhileAlive&) = delete;

private:
    EnableHook* hook_;
};

}  // namespace

ProcessResult StartProgram(const std::vector<std::string>& args) {
    ProcessResult result;
    const QString program = ResolveProgram(args, result.error);
    if (program.isEmpty()) return result;
    qint64 pid = 0;
    // A detached child is not waited for, so exitCode stays -1.
    result.started = QProcess::startDetached(program, ArgumentsOf(args), QString(), &pid);
    if (!result.started) result.error = "the program could not be started";
    return result;
}

ProcessResult StartProgramAndWait(const std::vector<std::string>& args, EnableHook* hook) {
    ProcessResult result;
    const QString program = ResolveProgram(args, result.error);
    if (program.isEmpty()) return result;

    QProcess process;
    process.setProgram(program);
    process.setArguments(ArgumentsOf(args));
    // The child writes to and reads from the parent's own standard channels.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    // No timeout: this blocks until the start succeeds or fails.
    if (!process.waitForStarted(-1)) {
        result.error = ToCp932(process.errorString());
        return result;
    }
    result.started = true;
    {
        DisabledWhileAlive disabled(hook);
        if (QCoreApplication::instance()) {
            // Sleeps in the event loop until the end is reported; events are still served.
            QEventLoop loop;
            QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            // The loop is entered only while the child runs, since a child that has already ended
            // sends no quit.
            if (process.state() != QProcess::NotRunning) loop.exec();
        } else {
            process.waitForFinished(-1);
        }
    }
    // Should the loop return while the child still runs, this blocks until its end so that the
    // status read below is final.
    if (process.state() != QProcess::NotRunning) process.waitForFinished(-1);
    // A child that crashed or was killed reports -1 instead of its exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

}  // namespace platform
