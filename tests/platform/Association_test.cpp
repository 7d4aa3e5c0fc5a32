// The desktop's default application of a file extension, from a scratch set of XDG folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Association.h"

#include "../common/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class TempFolder : public ScratchFolder {
public:
    TempFolder() : ScratchFolder("assoctest") {}
};

// The stream is a temporary, so the file is closed by the end of the statement.
void WriteFile(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

TEST(AssociatedProgram, ReadsTheDesktopsDefaultApplication) {
    TempFolder home;
    fs::create_directories(home / "data/mime/packages");
    fs::create_directories(home / "data/applications");
    fs::create_directories(home / "config");
    // The package maps the glob *.niv to application/x-y2test-niv.
    WriteFile(home / "data/mime/packages/x-niv.xml",
              "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "<mime-type type=\"application/x-y2test-niv\"><comment>print data</comment>"
              "<glob pattern=\"*.niv\"/></mime-type>\n</mime-info>\n");
    // The answer is the unquoted program path, without the %f field code.
    WriteFile(home / "data/applications/y2test-pavisk.desktop",
              "[Desktop Entry]\nType=Application\nName=Pavisk\nExec=\"/opt/y2 test/Pavisk\" %f\n");
    // The first default, missing.desktop, has no desktop file, so the lookup goes on to
    // y2test-pavisk.desktop. The Added Associations entry is not what is returned.
    WriteFile(home / "config/mimeapps.list",
              "[Added Associations]\napplication/x-y2test-niv=other.desktop;\n"
              "[Default Applications]\napplication/x-y2test-niv=missing.desktop;y2test-pavisk.desktop;\n");
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    // The system folder variables name a folder that does not exist, so only the scratch files are
    // read.
    setenv("XDG_DATA_DIRS", (home / "none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (home / "none").c_str(), 1);
    EXPECT_EQ(platform::AssociatedProgram("niv"), "/opt/y2 test/Pavisk");
    // The extension matches the glob regardless of letter case.
    EXPECT_EQ(platform::AssociatedProgram("NIV"), "/opt/y2 test/Pavisk");
    EXPECT_EQ(platform::AssociatedProgram("y2nothing"), "");
    EXPECT_EQ(platform::AssociatedProgram(""), "");
    // Removing the variables keeps the scratch folders out of later tests.
    for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) unsetenv(v);
}

}  // namespace
