// The print path of Pavisk against a real printer. Run by scripts/cups-test, which starts a
// CUPS scheduler with a cups-pdf queue (PAVISK_SPOOL=cups) or takes the scheduler away so that
// the built-in PDF printer serves (PAVISK_SPOOL=pdf:<file>); the script reads the PDFs.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "formdraw/PrinterUtils.h"
#include "platform/Printer.h"
#include "preview_fixture.h"

#include <cstdlib>
#include <filesystem>

TEST_F(PaviskFolder, SpoolerPrintsPortraitLandscapePortraitAsThreeDocuments) {
    const char* Mode = std::getenv("PAVISK_SPOOL");
    if (!Mode) GTEST_SKIP() << "run by scripts/cups-test";
    // std::filesystem names are UTF-8; the system's texts are CP932.
    const std::string Form = platform::Cp932ToUtf8("年次有給休暇届.fmd");
    const std::string Data = platform::Cp932ToUtf8("年次有給休暇届.niv");
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms" / Form, Dir / Form);
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms/sample" / Data, Dir / "leave.niv");
    WriteForm("land.fmd", "H", "A4");
    WriteData("land.niv", "land.fmd", 1);
    WriteForm("port.fmd", "V", "A4");
    WriteData("port.niv", "port.fmd", 1);

    platform::Printer& Pr = platform::Printer::Instance();
    Pr.RefreshPrinters();
    Pr.SetPrinterIndex(-1);
    const std::string M = Mode;
    if (M == "cups") {
        ASSERT_FALSE(Pr.IsBuiltInPdf()) << "the scheduler's default queue is not there";
    } else {
        ASSERT_TRUE(Pr.IsBuiltInPdf());
        ASSERT_EQ(M.rfind("pdf:", 0), 0u);
        Pr.SetOutputFileName(M.substr(4));
    }
    if (std::getenv("PAVISK_SPOOL_OFFSETS")) {
        // The queue's paper has a printable area inside the sheet: the offsets take part.
        TPrinterMetrics Metrics;
        Get_PrinterMetrics(Metrics);
        EXPECT_GT(Metrics.OffsetLeft, 0);
        EXPECT_GT(Metrics.OffsetTop, 0);
    }
    TPaviskJob Job;
    Job.Options = Parse_CommandLine({"leave.niv,land.niv,port.niv", "-COLOR"});
    ASSERT_TRUE(Job.Start({Path("leave.niv"), Path("land.niv"), Path("port.niv")}))
        << ::testing::PrintToString(Sink.Texts());
    std::string Error;
    int Progressed = 0;
    EXPECT_EQ(Job.Print_Pages(
                  1, 3, 1, [&](const TPrintProgress&) { ++Progressed; }, {}, Error),
              TPrintResult::Done)
        << Error;
    EXPECT_EQ(Progressed, 4);
    EXPECT_EQ(PrintRun.Job_Page, 1);  // back on the page shown
}
