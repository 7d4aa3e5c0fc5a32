// The profile window and the profile file, driven through the main window's profile and job
// buttons as a user drives them.
#include "formfill/ProfileU_File.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "VelboFixture.h"
#include "common/Y_Utility2.h"
#include "formfill/forms/MainU.h"
#include "formfill/forms/ProfileU.h"
#include "platform/Files.h"
#include "platform/widgets/Beep.h"

namespace {

const std::string Missing = "未入力の項目があります。";

// Types a value into the profile window's fields; "\n" in the department is the Enter key.
void Type(TProfileForm* F, const std::string& Company, const std::string& Department, const std::string& UserID,
          const std::string& Name) {
    F->P_Company->clear();
    TypeText(F->P_Company, Q(Company));
    F->P_Shozoku->clear();
    const QStringList Lines = Q(Department).split('\n');
    for (int I = 0; I < Lines.size(); ++I) {
        if (I > 0) QTest::keyClick(F->P_Shozoku, Qt::Key_Return);
        TypeText(F->P_Shozoku, Lines[I]);
    }
    F->P_EmployeeNo->clear();
    TypeText(F->P_EmployeeNo, Q(UserID));
    F->P_Name->clear();
    TypeText(F->P_Name, Q(Name));
}

}  // namespace

class Profile : public VelboMainWindow {
protected:
    // Runs the profile button with Step done in the window that it opens.
    void ProfileButton(const std::function<void(TProfileForm*)>& Step) {
        OnModal([Step](QWidget* W) {
            auto* F = dynamic_cast<TProfileForm*>(W);
            ASSERT_NE(F, nullptr);
            QTest::qWait(1);  // its idle step
            Step(F);
            if (F->isVisible()) F->close();
        });
        Form1->Btn_ProfileClick();
    }
};

TEST_F(Profile, RegisteringWritesTheFiveFields) {
    struct Case {
        const char* Company;
        const char* Department;
        const char* UserID;
        const char* Name;
        const char* File;  // nullptr: refused, no file
    };
    const Case Cases[] = {
        {"A", "X\nY", "7", "B", "A`X\\rY`7`B`"},
        {"A", "X", "", "B", "A`X``B`"},                                              // the user ID may be empty
        {"  A ", " X ", " 7 ", " B", "A`X`7`B`"},                                    // trimmed
        {"会社`名", "総務`部\n課", "7`1", "`氏名`", "会社名`総務部\\r課`71`氏名`"},  // the separator is never typed
        {"Ａ社", "ソ\n表", "1", "田中", "Ａ社`ソ\\r表`1`田中`"},                     // trail bytes 0x60 and 0x5C
        {"", "X", "7", "B", nullptr},
        {"A", "", "7", "B", nullptr},
        {"A", "X", "7", "  ", nullptr},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Company + std::string("/") + C.Department);
        std::filesystem::remove(Path("Profile.Dat"));
        Sink.Clear();
        bool StayedOpen = false;
        ProfileButton([&](TProfileForm* F) {
            Type(F, C.Company, C.Department, C.UserID, C.Name);
            QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
            StayedOpen = F->isVisible();
        });
        if (C.File) {
            EXPECT_FALSE(StayedOpen);
            EXPECT_EQ(Read("Profile.Dat"), C.File);
            EXPECT_TRUE(Sink.entries.empty());
            EXPECT_EQ(VelboState.ProfileCompany + "|" + VelboState.ProfileDepartment + "|" + VelboState.ProfileUserID +
                          "|" + VelboState.ProfileUserName + "|",
                      ReplaceAll(std::string(C.File), "`", "|"));
        } else {
            EXPECT_TRUE(StayedOpen);
            EXPECT_EQ(Sink.Texts(), std::vector<std::string>{Missing});
            EXPECT_FALSE(platform::FileExists(Path("Profile.Dat")));
        }
    }
}

// Each paste that loses refused characters beeps once; lines cut away are no refusal.
TEST_F(Profile, PastedSeparatorsAndLinesDoNotShiftTheFields) {
    platform::RecordingBeepSink Beeps;
    platform::ScopedBeepSink Scope(Beeps);
    ProfileButton([&](TProfileForm* F) {
        QApplication::clipboard()->setText(Q("株式会社`Ｂ`"));
        F->P_Company->paste();
        EXPECT_EQ(F->P_Company->text(), Q("株式会社Ｂ"));
        EXPECT_EQ(Beeps.count, 1);
        // Nor a character that the profile file cannot hold.
        F->P_Name->setText(QString());
        QApplication::clipboard()->setText(QString::fromUtf16(u"山\U0001F600田"));
        F->P_Name->paste();
        EXPECT_EQ(F->P_Name->text(), Q("山田"));
        EXPECT_EQ(Beeps.count, 2);
        F->P_Name->clear();
        QApplication::clipboard()->setText(Q("一\n二`\n三\n四\n五"));
        F->P_Shozoku->paste();
        EXPECT_EQ(F->P_Shozoku->toPlainText(), Q("一\n二\n三"));
        EXPECT_EQ(Beeps.count, 3);
        // No fourth line by Enter either.
        F->P_Shozoku->moveCursor(QTextCursor::End);
        QTest::keyClick(F->P_Shozoku, Qt::Key_Return);
        QTest::keyClicks(F->P_Shozoku, "x`");
        EXPECT_EQ(F->P_Shozoku->toPlainText(), Q("一\n二\n三x"));
        EXPECT_EQ(Beeps.count, 4);
        TypeText(F->P_Name, Q("山田"));
        QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
    });
    EXPECT_EQ(Read("Profile.Dat"), "株式会社Ｂ`一\\r二\\r三x``山田`");
}

// A line break of any form in a profile value is written as "\r": the company goes into the
// print data file as the profile holds it, and a raw LF or CR there would split the record.
// The one-line fields take a pasted line break as the blank they show for it.
TEST_F(Profile, LineBreaksOfEveryFormAreWrittenAsTheMark) {
    EXPECT_EQ(Profile_Text("株式会社\nテスト", "一\r二\n三\r\n四", "7", "名\r前"),
              "株式会社\\rテスト`一\\r二\\r三\\r四`7`名\\r前`");
    ProfileButton([](TProfileForm* F) {
        const std::pair<QLineEdit*, const char*> Pastes[] = {
            {F->P_Company, "株式会社\nテスト"}, {F->P_EmployeeNo, "1\r2"}, {F->P_Name, "山\r\n田"}};
        for (const auto& [Edit, Text] : Pastes) {
            Edit->clear();
            QApplication::clipboard()->setText(Q(Text));
            Edit->paste();
        }
        EXPECT_EQ(F->P_Company->text(), Q("株式会社 テスト"));
        EXPECT_EQ(F->P_EmployeeNo->text(), Q("1 2"));
        EXPECT_EQ(F->P_Name->text(), Q("山 田"));
        F->P_Shozoku->clear();
        QApplication::clipboard()->setText(Q("営業\r一課"));
        F->P_Shozoku->paste();
        QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
    });
    EXPECT_EQ(Read("Profile.Dat"), "株式会社 テスト`営業\\r一課`1 2`山 田`");
    // A stored "\r" of the user ID and the name is shown as a line break and registered again
    // exactly as it was.
    const std::string Stored = "社`一\\r二`4\\r2`名\\r前`";
    WriteTextFile(Path("Profile.Dat"), Stored);
    ProfileButton([](TProfileForm* F) {
        EXPECT_EQ(F->P_Name->text(), Q("名\r\n前"));
        QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
    });
    EXPECT_EQ(Read("Profile.Dat"), Stored);
}

TEST_F(Profile, TheWindowShowsTheRegisteredProfile) {
    WriteTextFile(Path("Profile.Dat"), "社`一\\r二`42`名`");
    ProfileButton([](TProfileForm* F) {
        EXPECT_EQ(F->P_Company->text(), Q("社"));
        EXPECT_EQ(F->P_Shozoku->toPlainText(), Q("一\n二"));
        EXPECT_EQ(F->P_EmployeeNo->text(), Q("42"));
        EXPECT_EQ(F->P_Name->text(), Q("名"));
        EXPECT_EQ(F->height(), 185);
        EXPECT_EQ(F->windowTitle(), Q("プロフィール情報登録"));
    });
}

TEST_F(Profile, DeleteAsksAndRemovesTheFile) {
    const std::string Text = "社`部`42`名`";
    struct Case {
        const char* Name;
        const char* UserID;  // typed over the loaded one
        bool Answer;
        bool Deleted;
    };
    const Case Cases[] = {
        {"empty user ID: nothing, not even a question", "", true, false},
        {"answered No", "42", false, false},
        {"answered Yes", "42", true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteTextFile(Path("Profile.Dat"), Text);
        Sink.Clear();
        Sink.answer = C.Answer;
        bool StayedOpen = false;
        ProfileButton([&](TProfileForm* F) {
            F->P_EmployeeNo->setText(Q(C.UserID));
            QTest::mouseClick(F->SpeedButtonDelete, Qt::LeftButton);
            StayedOpen = F->isVisible();
        });
        EXPECT_EQ(StayedOpen, !C.Deleted);
        EXPECT_EQ(platform::FileExists(Path("Profile.Dat")), !C.Deleted);
        if (*C.UserID)
            EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"ユーザID=42を削除します。よろしいですか？"});
        else
            EXPECT_TRUE(Sink.entries.empty());
        if (C.Deleted) {
            EXPECT_EQ(VelboState.DialogResultText, "DELETE");
            EXPECT_EQ(VelboState.ProfileCompany + VelboState.ProfileDepartment + VelboState.ProfileUserID +
                          VelboState.ProfileUserName,
                      "");
        }
    }
}

TEST_F(Profile, ClosingWithoutAChoiceChangesNothing) {
    WriteTextFile(Path("Profile.Dat"), "社`部`42`名`");
    for (int Way = 0; Way < 3; ++Way) {
        SCOPED_TRACE(Way);
        VelboState.DialogResultText = "OK x`y`z`w`";  // whatever the last dialog answered
        ProfileButton([Way](TProfileForm* F) {
            F->P_Company->setText(Q("別の会社"));
            if (Way == 0) F->close();  // the close box
            if (Way == 1) QTest::keyClick(F, Qt::Key_Escape);
            if (Way == 2) QTest::mouseClick(F->SpeedButtonCancel, Qt::LeftButton);
        });
        EXPECT_EQ(VelboState.DialogResultText, "ABORT");
        EXPECT_EQ(Read("Profile.Dat"), "社`部`42`名`");
    }
}

// A profile that could not be written is said so and is not taken: neither the file nor the
// values change.
TEST_F(Profile, AProfileThatCannotBeWrittenIsNotRegistered) {
    WriteTextFile(Path("Profile.Dat"), "旧`部`1`名`");
    VelboState.ProfileCompany = "旧";
    VelboState.ProfileDepartment = "部";
    VelboState.ProfileUserID = "1";
    VelboState.ProfileUserName = "名";
    OnModal([](QWidget* W) {
        auto* F = dynamic_cast<TProfileForm*>(W);
        QTest::qWait(1);
        F->P_Company->setText(Q("新"));
        QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
    });
    {
        ScopedFileSizeLimit Full(0);
        Form1->Btn_ProfileClick();
    }
    ASSERT_EQ(Sink.Texts().size(), 1u);
    EXPECT_NE(Sink.Texts()[0].find("保存できませんでした。登録されていません。"), std::string::npos);
    EXPECT_EQ(Read("Profile.Dat"), "旧`部`1`名`");
    EXPECT_EQ(VelboState.ProfileCompany + "|" + VelboState.ProfileDepartment + "|" + VelboState.ProfileUserID + "|" +
                  VelboState.ProfileUserName,
              "旧|部|1|名");
}

// A department of 1 MB: no file the profile window writes, nor one a person writes by hand.
const std::string HugeProfile = "A`" + std::string(1 << 20, 'D') + "`7`B`";

TEST_F(Profile, LoadingRefusesDamagedFiles) {
    using namespace std::literals;
    struct Case {
        std::string_view File;
        TProfileLoad Result;
        const char* Values;  // company|department|user ID|name
    };
    const Case Cases[] = {
        {"A`X\\rY`7`B`", TProfileLoad::Loaded, "A|X\\rY|7|B"}, {"A`X`7`B", TProfileLoad::Loaded, "A|X|7|B"},
        {"A`X`7`B`\r\n", TProfileLoad::Loaded, "A|X|7|B"},      // a line end added by an editor
        {"\"A`X`7`\"B`", TProfileLoad::Loaded, "\"A|X|7|\"B"},  // a double quote is no quote here
        {"Ａ`ソ`7`表`", TProfileLoad::Loaded, "Ａ|ソ|7|表"},    // trail bytes 0x60 and 0x5C
        {"A`Z`X`7`B`", TProfileLoad::Damaged, "|||"},           // one separator too many
        {"A`Z`W`X`7`B`", TProfileLoad::Damaged, "|||"},        {"A`X`7`B`extra", TProfileLoad::Damaged, "|||"},
        {"A\xFF`X`7`B`", TProfileLoad::Damaged, "|||"},  // no CP932 text
        {"A`X\x00`7`B`"sv, TProfileLoad::Damaged, "|||"},      {HugeProfile, TProfileLoad::Damaged, "|||"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.File.substr(0, 40)));
        VelboState.ProfileCompany = VelboState.ProfileDepartment = VelboState.ProfileUserID =
            VelboState.ProfileUserName = "old";
        WriteTextFile(Path("Profile.Dat"), C.File);
        EXPECT_EQ(Load_Profile(), C.Result);
        const std::string Values = VelboState.ProfileCompany + "|" + VelboState.ProfileDepartment + "|" +
                                   VelboState.ProfileUserID + "|" + VelboState.ProfileUserName;
        EXPECT_TRUE(Values == C.Values) << Values.substr(0, 60);
        EXPECT_TRUE(Read("Profile.Dat") == C.File);  // never rewritten by a load
    }
    std::filesystem::remove(Path("Profile.Dat"));
    VelboState.ProfileCompany = "old";
    EXPECT_EQ(Load_Profile(), TProfileLoad::Missing);
    EXPECT_EQ(VelboState.ProfileCompany, "old");
}

// Without a profile file the job button asks for one and opens the profile window; the job
// itself is not opened in the same click, also when the profile is registered meanwhile.
TEST_F(Profile, AJobButtonWithoutAProfileOpensTheProfileWindowOnly) {
    struct Case {
        const char* Name;
        std::string_view File;  // "-": none
        const char* Message;
    };
    const Case Cases[] = {
        {"no file", "-", "プロフィール情報が登録されていません。"},
        {"damaged file", "A`B`C`D`E`F`", "プロフィール情報のファイルが壊れているため、読み込めません。"},
        {"too large a file", HugeProfile, "プロフィール情報のファイルが壊れているため、読み込めません。"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::filesystem::remove(Path("Profile.Dat"));
        if (C.File != "-") WriteTextFile(Path("Profile.Dat"), C.File);
        Sink.Clear();
        VelboState.CurrentJobNo = 0;
        bool ProfileWindow = false;
        OnModal([&](QWidget* W) {
            auto* F = dynamic_cast<TProfileForm*>(W);
            ProfileWindow = F != nullptr;
            if (!F) return W->close(), void();  // the job opened instead: failed below
            QTest::qWait(1);
            Type(F, "A", "X", "7", "B");
            QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
        });
        Form1->Btn_Job1Click();
        EXPECT_TRUE(ProfileWindow);
        ASSERT_EQ(Sink.Texts().size(), 1u);
        EXPECT_EQ(Sink.Texts()[0].rfind(C.Message, 0), 0u) << Sink.Texts()[0];
        EXPECT_EQ(VelboState.CurrentJobNo, 0);
        EXPECT_EQ(Read("Profile.Dat"), "A`X`7`B`");
        // The next press opens the job with the profile loaded. The main window's first idle
        // step (it came back after the profile window) runs first, as it does in the program
        // before any button can be pressed; else it would run in the data-entry window's loop.
        QTest::qWait(1);
        VelboState.ProfileCompany.clear();
        QPointer<QTimer> Closer = OnModal([](QWidget* W) { W->close(); });  // the data-entry window
        Form1->Btn_Job1Click();
        delete Closer;
        EXPECT_EQ(VelboState.CurrentJobNo, 1);
        EXPECT_EQ(VelboState.ProfileCompany, "A");
        EXPECT_EQ(VelboState.CurrentXdbPath, Path("年次有給休暇届.XDB"));
        EXPECT_EQ(VelboState.CurrentTableName, "休暇届");
    }
}
