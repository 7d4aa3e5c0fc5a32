// The run state a job of Pavisk sets: the drawing library lets go of the job's recorder with
// the job, and printing is seen alike by the job, the print loop and the page run.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib.h"
#include "platform/Printer.h"
#include "preview/MainFormU_CommandLine.h"
#include "preview_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test starts a job on a two-page data file with an A4 portrait form, with the built-in PDF
// printer chosen; TearDown refreshes the printer list afterwards.
class JobState : public PaviskFolder {
protected:
    void SetUp() override {
        PaviskFolder::SetUp();
        platform::Printer::Instance().UseBuiltInPdf();
        WriteForm("f.fmd", "V", "A4");
        WriteData("d.niv", "f.fmd", 2);
    }
    void TearDown() override {
        platform::Printer::Instance().RefreshPrinters();
        PaviskFolder::TearDown();
    }
    // Follows the steps of a command-line start: parse the arguments, apply the options, then
    // split the data-file word against the program folder.
    bool Start(TPaviskJob& Job) {
        Job.Options = Parse_CommandLine({Path("d.niv")});
        Job.Apply_Options();
        return Job.Start(Split_DataFiles(Job.Options.Words[0], Program_Dir));
    }
};

TEST_F(JobState, TheDrawingLibraryLetsGoOfTheRecorderWithTheJob) {
    auto Job = std::make_unique<TPaviskJob>();
    ASSERT_TRUE(Start(*Job)) << ::testing::PrintToString(Sink.Texts());
    // Recording a page makes the drawing library point at the job's preview object, and destroying
    // the job must reset that pointer to null.
    Job->Record_Page(1, TPagePurpose::Screen, TPageLoad::Loaded);
    EXPECT_EQ(DrawState.Preview_Obj, &Job->PrintPreview1);
    Job.reset();
    EXPECT_EQ(DrawState.Preview_Obj, nullptr);
}

TEST_F(JobState, PrintingIsSeenAlikeByTheJobTheLoopAndThePageRun) {
    TPaviskJob Job;
    ASSERT_TRUE(Start(Job)) << ::testing::PrintToString(Sink.Texts());
    int Pages = 0;
    std::string Error;
    // The callback runs once per page; inside it the job, Printing_Now and the output mode must
    // all report printing, and all three are reset once the loop ends.
    const TPrintResult R = Job.Record_PrintPages(
        1, PrintRun.Job_Pages,
        [&](int, const TMetafileEx&) {
            ++Pages;
            EXPECT_TRUE(Job.Printing());
            EXPECT_TRUE(Printing_Now());
            EXPECT_EQ(DrawState.Output_Mode, "PRINTER");
            return true;
        },
        Error);
    EXPECT_EQ(R, TPrintResult::Done) << Error;
    EXPECT_EQ(Pages, 2);
    EXPECT_FALSE(Job.Printing());
    EXPECT_FALSE(Printing_Now());
    EXPECT_EQ(DrawState.Output_Mode, "");
}

}  // namespace
