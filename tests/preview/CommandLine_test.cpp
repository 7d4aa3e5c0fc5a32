/*
 * Tests command-line parsing: options are removed case-insensitively and set flags, and the
 * remaining words make up the data-file word. Split_DataFiles turns comma-separated names into
 * paths against a start folder. The angle file is read once and then moved aside, and the program
 * folder and name are cut from a path. The PaviskStartFolder fixture gives each test its own temp
 * folder with a sample subfolder.
 */
#include "preview/MainFormU_CommandLine.h"

#include "common/RXFiles.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(CommandLine, OptionsAndDataFileWord) {
    // One row per command line: the arguments, the words left after options are removed, and the
    // expected print range and flags.
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Words;
        std::string Range;
        int Preview, StartUp, Color, NoPrint;
    };
    // Without options the defaults are range ALL, preview and start-up on, colour and no-print
    // off.
    const Case Cases[] = {
        {{}, {}, "ALL", 1, 1, 0, 0},
        {{"a.niv"}, {"a.niv"}, "ALL", 1, 1, 0, 0},
        // lower case is the same option; the file name keeps its case
        {{"Job.NIV", "-nopreview", "-Color", "-NoStartUp"}, {"Job.NIV"}, "ALL", 0, 0, 1, 0},
        // an option with further letters is no option: it stays and makes two words
        {{"a.niv", "-COLORS"}, {"a.niv", "-COLORS"}, "ALL", 1, 1, 0, 0},
        // every occurrence is removed
        {{"-PAGE_NUMBER", "a.niv", "-PAGE_NUMBER"}, {"a.niv"}, "NUMBER", 1, 1, 0, 0},
        // the later range option in table order wins, whatever the order on the line
        {{"-PAGE_NUMBER", "-PAGE_CURPAGE", "x"}, {"x"}, "NUMBER", 1, 1, 0, 0},
        {{"-page_curpage", "-page_all", "x"}, {"x"}, "CURPAGE", 1, 1, 0, 0},
        {{"-NOPRINT", "-LONGHINT", "-USE_MAIL", "x,y"}, {"x,y"}, "ALL", 1, 1, 0, 1},
        // a folder with a blank stays one word
        {{"my folder/a.niv", "-NOPAGE"},
         {"my\x01"
          "folder/a.niv"},
         "ALL",
         1,
         1,
         0,
         0},
        {{"a.niv", "b.niv"}, {"a.niv", "b.niv"}, "ALL", 1, 1, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Args.empty() ? std::string("(none)") : C.Args[0]);
        const TCommandLine L = Parse_CommandLine(C.Args);
        EXPECT_EQ(L.Words, C.Words);
        // Param_Count must equal the number of words left, so two file names without options count
        // as 2.
        EXPECT_EQ(L.Param_Count, static_cast<int>(C.Words.size()));
        EXPECT_EQ(L.Print_Range, C.Range);
        EXPECT_EQ(L.Preview_Flag, C.Preview);
        EXPECT_EQ(L.StartUp_Flag, C.StartUp);
        EXPECT_EQ(L.Color_Flag, C.Color);
        EXPECT_EQ(L.NoPrint_Flag, C.NoPrint);
    }
}

TEST(CommandLine, EveryOptionSetsItsFlag) {
    const TCommandLine L = Parse_CommandLine({"-DEFAULTPRINTER", "-USE_UTIL", "-EXE_ASSOCIATE", "-EACHPAGE",
                                              "-NOTOTALPAGE", "-NOPAGE", "-LONGHINT", "-USE_MAIL"});
    EXPECT_EQ(L.Param_Count, 0);
    EXPECT_EQ(L.DefaultPrinter_Flag, 1);
    EXPECT_EQ(L.UseUtil_Flag, 1);
    EXPECT_EQ(L.Associate_Flag, 1);
    EXPECT_EQ(L.EachPage_Flag, 1);
    EXPECT_EQ(L.NoTotalPage_Flag, 1);
    EXPECT_EQ(L.NoPage_Flag, 1);
    EXPECT_EQ(L.LongHint_Flag, 1);
    EXPECT_EQ(L.UseMail_Flag, 1);
}

class PaviskStartFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the folder keeps the tests of this fixture apart inside one process.
        Dir = fs::temp_directory_path() / ("pavisk_cl_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "sample");
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string D() const { return Dir.string(); }
    void Write(const std::string& Name, const std::string& Text) { WriteTextFile(D() + "/" + Name, Text); }
    fs::path Dir;
};

TEST_F(PaviskStartFolder, DataFilesAreFoundInTheProgramFolder) {
    Write("a.niv", "x");
    Write("sample/b.niv", "x");
    Write("with blank.niv", "x");
    // Names are split at commas; a backslash becomes a slash and \x01 becomes a blank again. A
    // relative name is joined to the start folder whether or not the file exists, and an absolute
    // name is kept as it is.
    const auto Files = Split_DataFiles(
        "a.niv,sample\\b.niv,/abs/c.niv,with\x01"
        "blank.niv,missing.niv",
        D());
    ASSERT_EQ(Files.size(), 5u);
    EXPECT_EQ(Files[0], D() + "/a.niv");
    EXPECT_EQ(Files[1], D() + "/sample/b.niv");
    EXPECT_EQ(Files[2], "/abs/c.niv");
    EXPECT_EQ(Files[3], D() + "/with blank.niv");
    EXPECT_EQ(Files[4], D() + "/missing.niv");  // named where it was expected
}

TEST_F(PaviskStartFolder, AngleFileIsReadKeptAndRemoved) {
    // The text holds the horizontal and vertical angles as H,V; after reading, the file is gone
    // and its unchanged text sits in Tmp_3D_Angle.Dat1.
    Write("Tmp_3D_Angle.Dat", "45,20\r\n");
    const TViewAngles A = Read_3D_AngleFile(D());
    EXPECT_TRUE(A.FileFound);
    EXPECT_EQ(A.H, 45);
    EXPECT_EQ(A.V, 20);
    EXPECT_FALSE(fs::exists(Dir / "Tmp_3D_Angle.Dat"));
    std::string Kept;
    ReadTextFile(D() + "/Tmp_3D_Angle.Dat1", Kept);
    EXPECT_EQ(Kept, "45,20\r\n");
}

TEST_F(PaviskStartFolder, BrokenAngleFileMeansNoAngles) {
    // Non-numbers, a missing second value, an empty file, trailing junk and empty fields all give
    // -9999 for both angles, and the file is still removed.
    for (const char* Text : {"abc,20", "45", "", "45,2x0", ",\r\n"}) {
        SCOPED_TRACE(Text);
        Write("Tmp_3D_Angle.Dat", Text);
        const TViewAngles A = Read_3D_AngleFile(D());
        EXPECT_EQ(A.H, -9999);
        EXPECT_EQ(A.V, -9999);
        EXPECT_FALSE(fs::exists(Dir / "Tmp_3D_Angle.Dat"));
    }
    // With the file gone, FileFound is false and the angles stay at -9999.
    const TViewAngles None = Read_3D_AngleFile(D());
    EXPECT_FALSE(None.FileFound);
    EXPECT_EQ(None.H, -9999);
}

TEST(CommandLine, ProgramFolderAndName) {
    EXPECT_EQ(Pavisk_ProgramDir("/opt/app/Pavisk"), "/opt/app");
    EXPECT_EQ(Pavisk_ProgramDir("/Pavisk"), "");  // the root: paths are "" + "/" + name
    EXPECT_EQ(Pavisk_ExeName("/opt/app/Pavisk"), "Pavisk");
    // Everything from the first dot on is dropped, not just the last extension.
    EXPECT_EQ(Pavisk_ExeName("/opt/app/Pavisk.bin.x"), "Pavisk");
}
