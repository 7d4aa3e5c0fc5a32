// Starting other programs: an argument list handed to the OS directly (never a shell), with
// or without waiting for the end. Waiting keeps the Qt event loop running (timers, paint) and
// sleeps in it instead of polling; the calling window is disabled meanwhile through a hook.
// Texts are code-page-932; the program path goes through the path layer (backslashes,
// case-blind lookup), the arguments are converted to UTF-8 as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a one-string command line into arguments: blanks and TABs outside double quotes
// separate them; the quotes themselves are dropped ("a b" gives one argument a b, "" an
// empty argument). Steps whole characters.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// What the waiting start disables while the program runs (a window in the programs; see
// widgets/WidgetEnableHook.h).
class EnableHook {
public:
    virtual ~EnableHook() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

struct ProcessResult {
    bool started = false;  // false: the program could not be started (error says why)
    int exitCode = -1;     // after a wait: the exit code, -1 when it ended by a signal
    std::string error;     // CP932 description of a start failure
};

// args[0] names the program: a path (with "/" or "\") is looked up through the path layer,
// a bare name on PATH. Starts it and returns at once.
ProcessResult StartProgram(const std::vector<std::string>& args);

// Starts the program and waits for its end; hook (may be nullptr) is disabled from a
// successful start until the end, and enabled again also when the wait is left by an
// exception. Without a Qt application object the wait blocks in the OS (no polling either).
ProcessResult StartProgramAndWait(const std::vector<std::string>& args, EnableHook* hook);

}  // namespace platform
