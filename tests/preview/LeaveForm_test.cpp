// The paid-leave notification form reads its values by the field numbers of the print
// hand-off: field 1 the company, field n column n-1 of the leave table.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "preview_fixture.h"

#include <filesystem>
#include <sstream>

namespace {

// The texts of the page in drawing order, one character after another.
std::string DrawnText(const TMetafileEx& Page) {
    std::istringstream In(Page.DumpCp932());
    std::string Line, All;
    while (std::getline(In, Line)) {
        if (Line.rfind("text ", 0) != 0) continue;
        const auto Open = Line.find(" \"", Line.rfind(" bg "));
        if (Open != std::string::npos && Line.size() > Open + 3) All += Line.substr(Open + 2, Line.size() - Open - 3);
    }
    return All;
}

}  // namespace

TEST_F(PaviskFolder, LeaveFormDrawsEveryValueOfTheRecord) {
    const std::string Form = platform::Cp932ToUtf8("年次有給休暇届.fmd");
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms" / Form, Dir / Form);
    // Company, created, updated, then the columns from the application year to the remarks.
    WriteTextFile(Path("leave.niv"),
                  "年次有給休暇届.fmd\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n"
                  "有限会社テスト,c2,c3,2031,11,22,NO-77,経理部,98765,鈴木花子,2032,1,5,2032,1,9,5日間,"
                  "帰省のため,\"連絡は携帯へ, 夜間も可\"\r\n");
    TPaviskJob Job;
    Job.Options = Parse_CommandLine({"leave.niv", "-COLOR"});
    ASSERT_TRUE(Job.Start({Path("leave.niv")})) << ::testing::PrintToString(Sink.Texts());
    Job.Render_Page();
    ASSERT_EQ(Job.PrintPreview1.GetPageCount(), 1);
    const std::string Text = DrawnText(*Job.PrintPreview1.GetPage(0));
    for (const char* Value : {"有限会社テスト", "2031", "NO-77", "経理部", "98765", "鈴木花子", "2032", "5日間",
                              "帰省のため", "連絡は携帯へ", "夜間も可", "年次有給休暇を取得"})
        EXPECT_NE(Text.find(Value), std::string::npos) << platform::Cp932ToUtf8(Value);
    // the creation and update times have no place on the form
    EXPECT_EQ(Text.find("c2"), std::string::npos);
    EXPECT_EQ(Text.find("c3"), std::string::npos);
    EXPECT_TRUE(Sink.Texts().empty()) << ::testing::PrintToString(Sink.Texts());
}
