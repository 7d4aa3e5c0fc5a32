/*
 * Tests the file-type association code: the MIME type and desktop entry names it derives, and what
 * Set_Association writes under a private HOME. Each extension gets its own MIME package. The code
 * also writes a desktop entry, a default in mimeapps.list and glob lines. The PaviskTempHome
 * fixture points HOME at a fresh temp folder and unsets XDG_DATA_HOME and XDG_CONFIG_HOME, so the
 * expected files lie under HOME/.local/share and HOME/.config. TearDown restores the four saved
 * variables before deleting the folder.
 */
#include "preview/MainFormU_Association.h"

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the whole file into a string; a missing file gives an empty string, so a later find
// returns npos instead of throwing.
std::string Slurp(const fs::path& P) {
    std::ifstream In(P);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// A HOME of its own for the test, with the XDG folders under it.
class PaviskTempHome : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes out of each other's folder, and remove_all
        // clears anything left under the same id.
        Home = fs::temp_directory_path() / ("pavisk_home_" + std::to_string(::getpid()));
        fs::remove_all(Home);
        fs::create_directories(Home);
        for (const char* V : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
            const char* Old = std::getenv(V);
            // An unset variable is saved as nullopt, so TearDown unsets it again instead of
            // setting it to an empty string.
            Saved.emplace_back(V, Old ? std::optional<std::string>(Old) : std::nullopt);
        }
        setenv("HOME", Home.c_str(), 1);
        // With both unset, the data and config folders are taken from HOME, which the paths
        // checked below rely on.
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (auto& [V, Old] : Saved) {
            if (Old)
                setenv(V.c_str(), Old->c_str(), 1);
            else
                unsetenv(V.c_str());
        }
        fs::remove_all(Home);
    }
    fs::path Home;
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
};

}  // namespace

TEST(Association, NamesOfTypeAndEntry) {
    // The expected type is the lower-cased description with blanks turned into dashes after
    // application/x-; the desktop file name is the lower-cased program name without its folder.
    EXPECT_EQ(Association_MimeType("PAVISK DATA"), "application/x-pavisk-data");
    EXPECT_EQ(Association_DesktopFile("/opt/app/Pavisk"), "pavisk.desktop");
}

TEST_F(PaviskTempHome, WritesMimePackageDesktopEntryAndDefault) {
    const std::string Program = "/opt/my app/Pavisk";
    // Two calls with the same type: each extension gets its own package file, while the desktop
    // entry and the default are shared.
    ASSERT_TRUE(Set_Association(".niv", Program, "PAVISK DATA"));
    ASSERT_TRUE(Set_Association(".niw", Program, "PAVISK DATA"));
    const fs::path Data = Home / ".local/share";
    const std::string Niv = Slurp(Data / "mime/packages/pavisk-niv.xml");
    EXPECT_NE(Niv.find("type=\"application/x-pavisk-data\""), std::string::npos);
    EXPECT_NE(Niv.find("<glob pattern=\"*.niv\"/>"), std::string::npos);
    EXPECT_NE(Slurp(Data / "mime/packages/pavisk-niw.xml").find("*.niw"), std::string::npos);
    const std::string Entry = Slurp(Data / "applications/pavisk.desktop");
    // The program path has a blank, so the Exec line must quote it; %f hands over one file.
    EXPECT_NE(Entry.find("Exec=\"/opt/my app/Pavisk\" %f\n"), std::string::npos);
    EXPECT_NE(Entry.find("MimeType=application/x-pavisk-data;"), std::string::npos);
    const std::string Defaults = Slurp(Home / ".config/mimeapps.list");
    EXPECT_NE(Defaults.find("application/x-pavisk-data=pavisk.desktop"), std::string::npos);
    // the user's MIME database knows both extensions now
    const std::string Globs = Slurp(Data / "mime/globs2");
    EXPECT_NE(Globs.find("application/x-pavisk-data:*.niv"), std::string::npos);
    EXPECT_NE(Globs.find("application/x-pavisk-data:*.niw"), std::string::npos);
    // the desktop now opens both kinds with the program (Qt reads the MIME database once and
    // looks again only after a few seconds, so nothing here asks before the writing)
    EXPECT_EQ(FindAssociatedProgram("NIV"), Program);
    EXPECT_EQ(FindAssociatedProgram("niw"), Program);
    EXPECT_TRUE(Is_Associated());
    // and nothing was written outside HOME's own folders
    for (const auto& E : fs::recursive_directory_iterator(Home))
        EXPECT_TRUE(E.path().string().rfind((Home / ".local").string(), 0) == 0 ||
                    E.path().string().rfind((Home / ".config").string(), 0) == 0)
            << E.path();
}
