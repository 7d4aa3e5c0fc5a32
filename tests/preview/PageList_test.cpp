/*
 * Checks that Build_PageList lays the data files out as one job page list, indexed by job page
 * from 1 in PrintRun.PrintFiles, each page with its file, form, paper and place in its file. It
 * also checks that Set_PageFieldNumbers derives the PAGE numbers from that list. A failing build
 * must report through Sink and leave the list empty.
 */
#include "preview/MainFormU_PageList.h"

#include "common/RXFiles.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Messages.h"
#include "preview_fixture.h"

#include <gtest/gtest.h>

TEST_F(PaviskFolder, PageListOfTwoFilesWithMixedPaperAndOrientation) {
    WriteForm("a.fmd", "V", "A4");
    WriteForm("b.fmd", "H", "A3");
    WriteData("one.niv", "a.fmd", 2);
    WriteData("two.niv", "b.fmd", 3);
    std::vector<std::string> Files, Infos;
    ASSERT_TRUE(Build_PageList({Path("one.niv"), Path("two.niv")}, Files, Infos));
    EXPECT_EQ(PrintRun.Job_Pages, 5);
    ASSERT_EQ(Infos.size(), 2u);
    // Entries read as file, page in file, pages in file, job pages: job page 1 is page 1 of 2 in
    // one.niv, and job page 5 is page 3 of 3 in two.niv, out of 5.
    EXPECT_EQ(Page_Entry(1), "SRT," + Path("one.niv") + ",1,2,5");
    EXPECT_EQ(Page_Entry(5), "SRT," + Path("two.niv") + ",3,3,5");
    EXPECT_EQ(PrintRun.PrintFiles[2].Orientation, "V");
    EXPECT_EQ(PrintRun.PrintFiles[2].PaperSize, "A4");
    EXPECT_EQ(PrintRun.PrintFiles[3].Orientation, "H");
    EXPECT_EQ(PrintRun.PrintFiles[3].PaperSize, "A3");
    // Job page 3 is the first page of two.niv, since one.niv takes job pages 1 and 2.
    EXPECT_EQ(PrintRun.PrintFiles[3].PageInFile, 1);
    EXPECT_EQ(PrintRun.PrintFiles[5].PagesInFile, 3);
    EXPECT_EQ(PrintRun.PrintFiles[4].FormFile, Path("b.fmd"));
    EXPECT_EQ(PrintRun.Job_Page, 1);
    // PAGE numbers of the preview: the job's, or the file's with -EACHPAGE; no total.
    Set_PageFieldNumbers(4, false, false);
    EXPECT_EQ(PrintRun.PageField_No, 4);
    EXPECT_EQ(PrintRun.PageField_Total, 5);
    Set_PageFieldNumbers(4, true, false);
    // With the second flag the numbers count within the file: job page 4 is page 2 of the 3 in
    // two.niv.
    EXPECT_EQ(PrintRun.PageField_No, 2);
    EXPECT_EQ(PrintRun.PageField_Total, 3);
    Set_PageFieldNumbers(1, true, true);
    EXPECT_EQ(PrintRun.PageField_No, 1);
    // With the third flag the total is -9999, not a page count.
    EXPECT_EQ(PrintRun.PageField_Total, -9999);
}

TEST_F(PaviskFolder, BlankHeaderFieldsMeanPortraitA4) {
    WriteForm("c.fmd", "", "");
    WriteData("c.niv", "c.fmd", 1);
    std::vector<std::string> Files, Infos;
    ASSERT_TRUE(Build_PageList({Path("c.niv")}, Files, Infos));
    EXPECT_EQ(PrintRun.PrintFiles[1].Orientation, "V");
    EXPECT_EQ(PrintRun.PrintFiles[1].PaperSize, "A4");
}

TEST_F(PaviskFolder, PageListErrorsShowTheirMessageAndLeaveNoList) {
    WriteForm("a.fmd", "V", "A4");
    WriteData("ok.niv", "a.fmd", 1);
    WriteData("short.niv", "a.fmd", 0);  // five lines: no record
    struct Case {
        std::vector<std::string> Files;
        std::string Message;
    };
    const Case Cases[] = {
        // all files are checked before any is read; only the first missing one is named
        {{Path("ok.niv"), Path("gone1.niv"), Path("gone2.niv")}, Msg_Missing(Path("gone1.niv"))},
        {{Path("ok.niv"), Path("short.niv")}, Msg_ZeroPages(Path("short.niv"))},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        Sink.Clear();
        std::vector<std::string> Files, Infos;
        EXPECT_FALSE(Build_PageList(C.Files, Files, Infos));
        ASSERT_FALSE(Sink.Texts().empty());
        EXPECT_EQ(Sink.Texts().back(), C.Message);
        // No partial list remains, even when the earlier files were valid.
        EXPECT_EQ(PrintRun.Job_Pages, 0);
        EXPECT_TRUE(PrintRun.PrintFiles.empty());
    }
}
