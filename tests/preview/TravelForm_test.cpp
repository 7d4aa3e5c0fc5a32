// The travel request and settlement form of the travel job reads its values by the field numbers
// of the print hand-off (field 1 the company, field n column n-1 of the travel table) and prints
// one record on one sheet.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "platform/Cp932.h"
#include "preview_fixture.h"

#include <filesystem>

namespace {

// The lines of a value as the data file writes them, "\r" between them.
std::vector<std::string> ValueLines(const std::string& Value) {
    std::vector<std::string> Out;
    std::size_t Start = 0;
    for (std::size_t At; (At = Value.find("\\r", Start)) != std::string::npos; Start = At + 2)
        Out.push_back(Value.substr(Start, At - Start));
    Out.push_back(Value.substr(Start));
    return Out;
}

}  // namespace

TEST_F(PaviskFolder, TravelFormDrawsEveryValueOfTheSampleOnOneSheet) {
    const std::string Form = platform::Cp932ToUtf8("旅費精算書.fmd");
    const std::string Data = platform::Cp932ToUtf8("旅費精算書.niv");
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms" / Form, Dir / Form);
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms/sample" / Data, Dir / "travel.niv");
    std::vector<std::string> Lines;
    ASSERT_TRUE(ReadTextLines(Path("travel.niv"), Lines));
    ASSERT_EQ(Lines.size(), 6u);
    // Two records: the sample and one more, so that a form drawing two records a sheet would show.
    WriteTextFile(Path("travel.niv"),
                  Lines[0] + "\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n" + Lines[5] + "\r\n" + Lines[5] + "\r\n");
    TPaviskJob Job;
    Job.Options = Parse_CommandLine({"travel.niv", "-COLOR"});
    ASSERT_TRUE(Job.Start({Path("travel.niv")})) << ::testing::PrintToString(Sink.Texts());
    EXPECT_EQ(PrintRun.Job_Pages, 2);
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    const std::string Text = DrawnText(*Job.PrintPreview1.GetPage(0));
    const std::vector<std::string> Values = SplitToList(Lines[5], ",", 1);
    ASSERT_EQ(Values.size(), 155u);                  // the company and columns 1 to 154
    for (std::size_t n = 3; n < Values.size(); ++n)  // not the creation and update times
        for (const std::string& Part : ValueLines(Values[n])) {
            if (Part.empty()) continue;
            EXPECT_NE(Text.find(Part), std::string::npos) << "field " << n + 1 << " " << platform::Cp932ToUtf8(Part);
        }
    EXPECT_NE(Text.find(Values[0]), std::string::npos) << "the company";
    EXPECT_EQ(Text.find(Values[1]), std::string::npos) << "the creation time has no place on the form";
    EXPECT_TRUE(Sink.Texts().empty()) << ::testing::PrintToString(Sink.Texts());
}
