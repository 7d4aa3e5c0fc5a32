/*
 * Checks that SplitCommandLine splits a line at blanks and tabs outside double quotes. Quotes are
 * removed and join adjoining text, an unclosed quote runs to the end, and CP932 double-byte
 * characters and shell symbols stay as plain text. It also checks that StartProgram and
 * StartProgramAndWait report a failed start with an error text. For a program that runs,
 * StartProgramAndWait waits for the end, returns its exit code and disables the hook around the
 * wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Process.h"

namespace {

TEST(SplitCommandLine, BlanksOutsideQuotesSeparate) {
    struct Case {
        std::string line;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"   ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"\"/opt/my prog/Pavisk\" -COLOR", {"/opt/my prog/Pavisk", "-COLOR"}},
        {"a\tb", {"a", "b"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" a", {"", "a"}},
        {"\"unclosed arg", {"unclosed arg"}},
        {"日本 語", {"日本", "語"}},
        {"a\x82", {"a\x82"}},                     // a lead byte at the end
        {"\x81\x40x", {"\x81\x40x"}},             // the full-width blank separates nothing
        {"a;b|c&&d $(e)", {"a;b|c&&d", "$(e)"}},  // no shell: these are plain characters
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line;
}

// Records every SetEnabled call in order so the test can check the disable and enable pairs.
struct RecordingHook : platform::EnableHook {
    std::vector<bool> calls;
    void SetEnabled(bool enabled) override { calls.push_back(enabled); }
};

TEST(StartProgram, ReportsStartFailures) {
    RecordingHook hook;
    // The cases cover no arguments, an empty name, a missing path, a name not on the search path,
    // a plain file and a folder.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {""}, {"/nonexistent/program"}, {"no-such-program-on-path-y2"}, {"/etc/hostname"}, {"/tmp"}}) {
        EXPECT_FALSE(platform::StartProgram(args).started);
        const platform::ProcessResult waited = platform::StartProgramAndWait(args, &hook);
        EXPECT_FALSE(waited.started);
        EXPECT_FALSE(waited.error.empty());
    }
    // The hook is called only after a start succeeds, so failed starts never disable anything.
    EXPECT_TRUE(hook.calls.empty());
}

TEST(StartProgram, WaitsForTheEndAndGivesTheExitCode) {
    RecordingHook hook;
    const platform::ProcessResult ok = platform::StartProgramAndWait({"true"}, &hook);
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 0);
    const platform::ProcessResult failed = platform::StartProgramAndWait({"/bin/false"}, &hook);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 1);
    // Each of the two waits calls the hook with false before the wait and true after it.
    EXPECT_EQ(hook.calls, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(platform::StartProgram({"true"}).started);
}

}  // namespace
