// The desk on which the real Pavisk prints in the tests: its X server must last through the
// person's key presses (a server that resets whenever its last client leaves compiles its
// keymap again each time, and one failed compile ends it under a running test), must be the
// desk's own display, and must be gone, socket and all, when the desk ends.
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../common/ScratchFolder.h"
#include "PrintDesk.h"

namespace {

// The standard output of a tool run on the desk's display.
std::string Output(const QString& Tool, const QStringList& Args) {
    QProcess P;
    P.start(Tool, Args);
    P.waitForFinished(10000);
    return P.readAllStandardOutput().toStdString();
}

std::string SocketOf(const std::string& Display) { return "/tmp/.X11-unix/X" + Display.substr(1); }

bool MissingDeskTools(std::string& Why) {
    if (const char* Tool = MissingPrintTool()) return Why = std::string(Tool) + " is not installed", true;
    if (!OnPath("xprop")) return Why = "xprop is not installed", true;
    return false;
}

}  // namespace

TEST(PrintDeskServer, KeepsItsStateWhileClientsComeAndGoAndLeavesNoSocketBehind) {
    std::string Why;
    if (MissingDeskTools(Why)) GTEST_SKIP() << Why;
    ScratchFolder Folder("printdesk");
    std::string Socket;
    {
        PrintDesk Desk(Folder.path());
        ASSERT_FALSE(Desk.Display.empty()) << "no X server";
        Socket = SocketOf(Desk.Display);
        ASSERT_TRUE(std::filesystem::exists(Socket));
        // A property of the root window lives as long as the server does not reset.
        Output("xprop", {"-root", "-f", "VP_DESK_MARK", "8s", "-set", "VP_DESK_MARK", "kept"});
        // The person presses Return every 0.4 s, each press a client that comes and goes.
        QProcess::execute("sleep", {"1.5"});
        EXPECT_NE(Output("xprop", {"-root", "VP_DESK_MARK"}).find("\"kept\""), std::string::npos) << "the server reset";
    }
    EXPECT_FALSE(std::filesystem::exists(Socket)) << "the server left its socket behind";
}

TEST(PrintDeskServer, DesksInTurnEachHaveADisplayOfTheirOwn) {
    std::string Why;
    if (MissingDeskTools(Why)) GTEST_SKIP() << Why;
    ScratchFolder Folder("printdesk");
    std::string First;
    {
        PrintDesk Desk(Folder.path());
        First = Desk.Display;
    }
    PrintDesk Desk(Folder.path());
    ASSERT_FALSE(First.empty() || Desk.Display.empty()) << "no X server";
    // The keymap a server compiles is named by its display number alone, in a folder the whole
    // machine shares: servers that take the lowest free number all write the same file.
    EXPECT_NE(Desk.Display, First);
}
