// The paid-leave notification form reads its values by the field numbers of the print
// hand-off: field 1 the company, field n column n-1 of the leave table.
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "preview_fixture.h"

#include <filesystem>
#include <QImage>
#include <QPainter>
#include <cstdlib>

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
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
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

// Dark pixels of one image with no dark pixel of the other within one pixel around, counted
// both ways: a page moved by a pixel gives none, a missing box, line or value many.
int UnmatchedDark(const QImage& A, const QImage& B) {
    auto Dark = [](const QImage& I, int X, int Y) {
        return X >= 0 && Y >= 0 && X < I.width() && Y < I.height() && qGray(I.pixel(X, Y)) < 128;
    };
    int Count = 0;
    for (int Pass = 0; Pass < 2; ++Pass) {
        const QImage& P = Pass ? B : A;
        const QImage& Q = Pass ? A : B;
        for (int Y = 0; Y < P.height(); ++Y)
            for (int X = 0; X < P.width(); ++X) {
                if (!Dark(P, X, Y)) continue;
                bool Near = false;
                for (int DY = -1; DY <= 1 && !Near; ++DY)
                    for (int DX = -1; DX <= 1 && !Near; ++DX) Near = Dark(Q, X + DX, Y + DY);
                if (!Near) ++Count;
            }
    }
    return Count;
}

// The whole page against the reference image that was looked at. PAVISK_WRITE_REFERENCE=1
// writes the image anew (look at it before keeping it).
TEST_F(PaviskFolder, LeaveFormLooksLikeItsReferenceImage) {
    const std::string Form = platform::Cp932ToUtf8("年次有給休暇届.fmd");
    const std::string Data = platform::Cp932ToUtf8("年次有給休暇届.niv");
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms" / Form, Dir / Form);
    std::filesystem::copy_file(std::filesystem::path(PAVISK_SOURCE_DIR) / "forms/sample" / Data, Dir / "leave.niv");
    TPaviskJob Job;
    Job.Options = Parse_CommandLine({"leave.niv"});
    ASSERT_TRUE(Job.Start({Path("leave.niv")}));
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    const QImage Page = Job.PrintPreview1.GetPage(0)->Render(827, 1169).convertToFormat(QImage::Format_RGB32);
    const QString Ref = QString(PAVISK_SOURCE_DIR) + "/tests/data/preview/leave_page1.png";
    if (std::getenv("PAVISK_WRITE_REFERENCE")) {
        ASSERT_TRUE(Page.save(Ref));
        GTEST_SKIP() << "reference written";
    }
    const QImage Want = QImage(Ref).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Want.size(), Page.size());
    constexpr int Allowed = 120;  // a few edge pixels of antialiased strokes
    // The measure itself: the reference moved by a pixel passes, without its company fails.
    QImage Moved(Want.size(), QImage::Format_RGB32);
    Moved.fill(Qt::white);
    QPainter(&Moved).drawImage(1, 1, Want);
    QImage NoCompany = Want.copy();
    QPainter(&NoCompany).fillRect(QRect(206, 232, 200, 40), Qt::white);
    EXPECT_LT(UnmatchedDark(Moved, Want), Allowed);
    EXPECT_GT(UnmatchedDark(NoCompany, Want), Allowed);
    EXPECT_LT(UnmatchedDark(Page, Want), Allowed) << "the page differs from the reference";
}
