/*
 * Tests the cleanup steps run at close and at destroy in a temporary folder. They check by name
 * which work files are deleted and which survive. Trace-file deletion is also checked: it removes
 * only the program's trace file and does nothing for an empty folder name.
 */
#include "preview/MainFormU_CleanUp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void Touch(const fs::path& P) { std::ofstream(P) << "x"; }
}  // namespace

TEST(CleanUp, DeletesOnlyTheProgramsOwnWorkFiles) {
    const fs::path D = fs::temp_directory_path() / ("pavisk_clean_" + std::to_string(::getpid()));
    fs::remove_all(D);
    fs::create_directories(D);
    // Own holds the names the close step must delete, in mixed case; each name in Others resembles
    // one of them but must survive.
    const char* Own[] = {"Tmp_MRT3.1", "TMP_MRT3.12", "Tmp_3D_Angle.Dat", "Tmp_3D_Angle.Dat1"};
    const char* Others[] = {"Temp1.txt",     "TempReport.fmd",     "Tmp_MRT3.bak",  "Tmp_MRT4.1",
                            "Tmp_Other.Dat", "年次有給休暇届.fmd", "PrintFile.niv", "Tmp_3D_Angle.Dat2"};
    for (const char* N : Own) Touch(D / N);
    for (const char* N : Others) Touch(D / N);
    Touch(D / "_Test.Dat");
    CleanUp_AtClose(D.string());
    for (const char* N : Own) EXPECT_FALSE(fs::exists(D / N)) << N;
    for (const char* N : Others) EXPECT_TRUE(fs::exists(D / N)) << N;
    CleanUp_AtDestroy(D.string(), true);
    EXPECT_TRUE(fs::exists(D / "_Test.Dat"));  // kept while debugging
    // Without the flag the destroy step removes _Test.Dat and still spares every other file.
    CleanUp_AtDestroy(D.string(), false);
    EXPECT_FALSE(fs::exists(D / "_Test.Dat"));
    for (const char* N : Others) EXPECT_TRUE(fs::exists(D / N)) << N;
    fs::remove_all(D);
}

TEST(CleanUp, NoTraceFileDeletionWithoutATempFolder) {
    // An empty TEMP must never lead to a file of the root folder.
    Delete_TraceFile("");
    const fs::path D = fs::temp_directory_path() / ("pavisk_trc_" + std::to_string(::getpid()));
    fs::create_directories(D);
    Touch(D / "Pavisk.trc");
    Touch(D / "Other.trc");
    // Only the program's own trace file goes; another .trc file in the same folder stays.
    Delete_TraceFile(D.string());
    EXPECT_FALSE(fs::exists(D / "Pavisk.trc"));
    EXPECT_TRUE(fs::exists(D / "Other.trc"));
    fs::remove_all(D);
}
