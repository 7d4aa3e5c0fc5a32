// Velbo end to end, as a user works with it, on the real windows and the real layouts: the
// profile is registered in the profile window; the job's data-entry window is opened from the
// main window; values are typed into the fields; the form is saved as a new record, cleared,
// opened again from the record list, changed and saved over; it is previewed (a stand-in
// Pavisk notes what it was started on) and printed directly by the built Pavisk on its
// built-in PDF printer under a private X server, where pdftotext finds the values.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#include "../formbind/PrintDesk.h"
#include "EntryFixture.h"
#include "VelboFixture.h"
#include "common/RXFiles.h"
#include "fieldctrls/NumEdit.h"
#include "formbind/Xdb2Funcs.h"
#include "formfill/forms/DBFormU.h"
#include "formfill/forms/MainU.h"
#include "formfill/forms/ProfileU.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "textdb/grid/XDBCtrls.h"

namespace {

void WriteStandInPavisk(const std::string& Path) {
    std::filesystem::remove(Path);
    QFile F(QString::fromStdString(Path));
    F.open(QIODevice::WriteOnly);
    F.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    F.close();
    F.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::string Read(const std::string& Path) {
    std::string T;
    ReadTextFile(Path, T);
    return T;
}

// The line of the print data file that holds the record (its sixth).
std::string RecordLine(const std::string& Data) {
    std::size_t At = 0;
    for (int I = 0; I < 5 && At != std::string::npos; ++I) At = Data.find("\r\n", At) + 2;
    return Data.substr(At, Data.find("\r\n", At) - At);
}

void SelectAllAndType(QWidget* Edit, const char* Text) {
    Edit->setFocus();
    static_cast<QLineEdit*>(Edit)->selectAll();
    QTest::keyClicks(Edit, QString::fromLatin1(Text));
}

void RegisterProfile(TForm1& Form1) {
    OnModal([](QWidget* W) {
        auto* F = dynamic_cast<TProfileForm*>(W);
        ASSERT_TRUE(F);
        QTest::qWait(1);
        F->P_Company->setText(platform::FromCp932("株式会社ベルボ"));
        F->P_Shozoku->setPlainText(platform::FromCp932("営業部\n第一課"));
        F->P_EmployeeNo->setText("E7");
        F->P_Name->setText(platform::FromCp932("山田花子"));
        QTest::mouseClick(F->SpeedButtonToroku, Qt::LeftButton);
    });
    Form1.Btn_ProfileClick();
}

// Opens the record the list shows in its grid row Row (1: the newest) by a double-click.
void OpenFromTheList(TSubForm1& W, int Row) {
    OnModal([Row](QWidget* M) {
        auto* L = dynamic_cast<TDBForm*>(M);
        ASSERT_TRUE(L);
        QTest::qWait(1);
        const QPoint Cell = L->XDBGrid1->visualRect(L->XDBGrid1->model()->index(Row, 1)).center();
        QTest::mouseDClick(L->XDBGrid1->viewport(), Qt::LeftButton, {}, Cell);
    });
    W.Btn_DBOpen->click();
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        Set_VelboWindowHooks();
        Form1 = std::make_unique<TForm1>(P.Path("Velbo"));
        Form1->show();
        QTest::qWait(1);  // the main window's first idle step
        RegisterProfile(*Form1);
        ASSERT_TRUE(platform::FileExists(P.Path("Profile.Dat")));
    }
    void TearDown() override {
        Form1.reset();
        xdb2_RecordListWindow = nullptr;
        xdb2_CalendarWindow = nullptr;
    }
    // Presses the job's button and runs Steps in its data-entry window, then goes back.
    void WorkOnJob(int Job, const std::function<void(TSubForm1&)>& Steps) {
        bool Ran = false;
        OnModal([&](QWidget* M) {
            auto* W = dynamic_cast<TSubForm1*>(M);
            ASSERT_TRUE(W);
            QTest::qWait(1);  // its first idle step
            Ran = true;
            Steps(*W);
            W->Btb_Backward->click();
        });
        Job == 1 ? Form1->Btn_Job1Click() : Form1->Btn_Job2Click();
        EXPECT_TRUE(Ran);
        EXPECT_TRUE(JobRecordKey(Job).empty());  // 戻る forgot the record
    }
    // Preview on the stand-in, then direct print on the built Pavisk; answers the PDF's text
    // (empty when the tools for the real print are missing).
    std::string PreviewAndPrint(TSubForm1& W, std::string& Data, std::string& Args) {
        WriteStandInPavisk(P.Path("Pavisk"));
        W.Btn_Preview->click();
        Data = Read(P.Path("PrintFile.niv"));
        Args = Read(P.Path("args.txt"));
        if (MissingPrintTool()) return {};
        std::filesystem::remove(P.Path("Pavisk"));
        std::filesystem::create_symlink(VP_BIN_DIR "/Pavisk", P.Path("Pavisk"));
        PrintDesk Desk(VelboState.ExeDir);
        if (Desk.Display.empty()) return {};
        W.SpeedButton1->click();
        return Desk.PdfText("PrintFile");
    }
    TEntryProgram P{true};
    std::unique_ptr<TForm1> Form1;
};

}  // namespace

TEST_F(EndToEnd, AnnualLeaveIsTypedSavedClearedOpenedChangedPreviewedAndPrinted) {
    std::string Data, Args, Pdf;
    WorkOnJob(1, [&](TSubForm1& W) {
        EXPECT_FALSE(W.Btn_OverWrite->isEnabled());
        EXPECT_EQ(Field(W, "氏名")->Caption(), "山田花子");
        TypeInto(EditOf(W, "申請番号"), "2024001");
        TypeInto(EditOf(W, "期間"), "3");
        TypeInto(EditOf(W, "事由"), "Family trip");
        W.Btn_Save_as_New->click();
        ASSERT_EQ(P.Rows(1).size(), 1u);
        EXPECT_TRUE(W.Btn_OverWrite->isEnabled());

        W.Btn_Clear->click();
        EXPECT_EQ(Field(W, "申請番号")->Caption(), "");
        EXPECT_EQ(EditOf(W, "申請番号")->property("text").toString(), "");
        OpenFromTheList(W, 1);
        EXPECT_EQ(Field(W, "申請番号")->Caption(), "2024001");
        EXPECT_EQ(Field(W, "事由")->Caption(), "Family trip");
        EXPECT_EQ(EditOf(W, "申請番号")->property("text").toString(), "2024001");

        SelectAllAndType(EditOf(W, "申請番号"), "2024002");
        W.Btn_OverWrite->click();
        const std::vector<std::string> Rows = P.Rows(1);
        ASSERT_EQ(Rows.size(), 1u);
        EXPECT_NE(Rows[0].find(",2024002,"), std::string::npos) << Rows[0];
        Pdf = PreviewAndPrint(W, Data, Args);
    });
    EXPECT_EQ(Data.substr(0, Data.find("\r\n")), "年次有給休暇届.fmd");
    EXPECT_EQ(RecordLine(Data).rfind("株式会社ベルボ,,,,,,2024002,営業部\\r第一課,E7,山田花子,", 0), 0u)
        << RecordLine(Data);
    EXPECT_EQ(Args, P.Path("PrintFile.niv") + "\n-LONGHINT\n-COLOR\n-NOSTARTUP\n");
    if (Pdf.empty()) GTEST_SKIP() << "no X server, xdotool or pdftotext for the real print";
    for (const char* Value : {"株式会社ベルボ", "2024002", "営業部", "山田花子", "Familytrip"})
        EXPECT_NE(Pdf.find(platform::Cp932ToUtf8(Value)), std::string::npos) << Value;
}

TEST_F(EndToEnd, TravelExpensesAreTotalledAsTheyAreTypedAndPrinted) {
    std::string Data, Args, Pdf;
    WorkOnJob(2, [&](TSubForm1& W) {
        TypeInto(EditOf(W, "申請番号"), "2024077");
        TypeInto(EditOf(W, "連絡先電話"), "03-1234-5678");
        W.zPageControl->setCurrentIndex(2);
        TypeInto(EditOf(W, "交通費1"), "1234567");
        EXPECT_EQ(Field(W, "交通費1")->Caption(), "1,234,567");
        for (const char* Total : {"交通費計", "総合計", "請求金額", "払戻金額"})
            EXPECT_EQ(Field(W, Total)->Caption(), "1,234,567") << Total;
        W.Btn_Save_as_New->click();
        ASSERT_EQ(P.Rows(2).size(), 1u);

        // An advance: its box (hidden on the form) shows the amount field, typed in place.
        W.Btn_Clear->click();
        EXPECT_EQ(Field(W, "交通費計")->Caption(), "");
        W.CheckBoxNamed("xdb2CheckBox3")->setChecked(true);
        W.zPageControl->setCurrentIndex(1);
        ClickLabel(Field(W, "前受金額"));
        ASSERT_TRUE(W.ZNumEdit->isVisible());
        TypeInto(W.ZNumEdit, "30000");
        W.zPageControl->setCurrentIndex(2);
        TypeInto(EditOf(W, "交通費1"), "20000");
        TypeInto(EditOf(W, "宿泊費1"), "30000");
        QMouseEvent Move(QEvent::MouseMove, QPointF(9, 9), QPointF(9, 9), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(W.Images[3], &Move);
        EXPECT_EQ(Field(W, "総合計")->Caption(), "50,000");
        EXPECT_EQ(Field(W, "前受金")->Caption(), "30,000");
        EXPECT_EQ(Field(W, "払戻金額")->Caption(), "20,000");
        W.Btn_OverWrite->click();  // the key stayed through クリア: the record is replaced
        ASSERT_EQ(P.Rows(2).size(), 1u);

        W.Btn_Clear->click();
        OpenFromTheList(W, 1);
        EXPECT_FALSE(Field(W, "前受金額")->isHidden());
        EXPECT_EQ(Field(W, "前受金額")->Caption(), "30,000");
        EXPECT_EQ(Field(W, "宿泊費1")->Caption(), "30,000");
        EXPECT_EQ(Field(W, "申請番号")->Caption(), "");  // cleared before the second save
        TypeInto(EditOf(W, "申請番号"), "2024078");
        W.Btn_OverWrite->click();
        Pdf = PreviewAndPrint(W, Data, Args);
    });
    EXPECT_EQ(Data.substr(0, Data.find("\r\n")), "旅費精算書.fmd");
    const std::string Record = RecordLine(Data);
    for (const char* Value : {",2024078,", ",30000,", ",20000,", ",50000,"})
        EXPECT_NE(Record.find(Value), std::string::npos) << Value << " in " << Record;
    if (Pdf.empty()) GTEST_SKIP() << "no X server, xdotool or pdftotext for the real print";
    for (const char* Value : {"株式会社ベルボ", "2024078", "山田花子"})
        EXPECT_NE(Pdf.find(platform::Cp932ToUtf8(Value)), std::string::npos) << Value;
    EXPECT_TRUE(Pdf.find("20,000") != std::string::npos || Pdf.find("20000") != std::string::npos) << Pdf;
}

// A job whose layout is refused opens no window that could save or print over a record: its
// button says which file and line are at fault, and the record stays as it was saved. The other
// job opens and saves as ever. The window holds the controls of all three sheets; too many of a
// kind are blamed on the sheet that holds the most of them, not on an untouched one read after.
TEST_F(EndToEnd, AJobWhoseLayoutIsRefusedOpensNoWindowAndSaysWhy) {
    WorkOnJob(1, [](TSubForm1& W) {
        TypeInto(EditOf(W, "申請番号"), "2024001");
        W.Btn_Save_as_New->click();
    });
    WorkOnJob(2, [](TSubForm1& W) {
        TypeInto(EditOf(W, "申請番号"), "2024077");
        W.zPageControl->setCurrentIndex(2);
        TypeInto(EditOf(W, "交通費1"), "1200");
        W.Btn_Save_as_New->click();
    });
    ASSERT_EQ(P.Rows(1).size(), 1u);
    ASSERT_EQ(P.Rows(2).size(), 1u);
    const auto Layout = [](int Sheet) {
        return Read(VP_SOURCE_DIR "/forms/layout/TabSheet" + std::to_string(Sheet) + ".txt");
    };
    const auto LineAfter = [&](int Sheet, int Lines) {
        const std::string T = Layout(Sheet);
        return std::to_string(std::count(T.begin(), T.end(), '\n') + Lines);
    };
    std::string LeftEdits;
    for (int I = 1; I <= 184; ++I) LeftEdits += "extra" + std::to_string(I) + "\tLabel\t\tasLeftEdit\r\n";
    const struct {
        const char* Name;
        int Sheet, Job;
        std::string Added, Said;
    } Cases[] = {
        {"one byte over the bound", 1, 1, "#" + std::string(262145 - Layout(1).size() - 3, 'x') + "\r\n",
         " : 262144 バイトを超える大きさのため、読み込めません。"},
        {"184 more left edits", 1, 1, LeftEdits,
         " : " + LineAfter(1, 184) +
             " 行目で asLeftEdit の項目が、TabSheet2.txt の 7 個、TabSheet3.txt の 7 個と合わせて 200 個を超えます。"},
        {"a kind that is none", 3, 2, "extra\tLabel\t\tasNothing\r\n",
         " : " + LineAfter(3, 1) + " 行目の Kind「asNothing」が正しくありません。"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        for (int Sheet = 1; Sheet <= 3; ++Sheet)
            ASSERT_GT(WriteTextFile(P.Path("layout/TabSheet" + std::to_string(Sheet) + ".txt"),
                                    Layout(Sheet) + (Sheet == C.Sheet ? C.Added : "")),
                      0);
        const int Other = 3 - C.Job;
        const std::vector<std::string> Saved = P.Rows(C.Job);
        const std::size_t OtherRows = P.Rows(Other).size();
        P.Sink.Clear();
        bool Opened = false;
        // What the user did in the window the job opened: the record opened and saved again.
        QPointer<QTimer> Watch = OnModal(
            [&](QWidget* M) {
                Opened = true;
                auto* W = dynamic_cast<TSubForm1*>(M);
                ASSERT_TRUE(W);
                QTest::qWait(1);
                OpenFromTheList(*W, 1);
                W->Btn_OverWrite->click();
                W->Btb_Backward->click();
            },
            500);
        C.Job == 1 ? Form1->Btn_Job1Click() : Form1->Btn_Job2Click();
        delete Watch.data();
        EXPECT_FALSE(Opened);
        EXPECT_EQ(P.Rows(C.Job), Saved);
        EXPECT_EQ(P.Sink.Texts(),
                  std::vector<std::string>{"画面のレイアウトを読み込めないため、この帳票を開けません。\r\n\r\n" +
                                           P.Path("layout/TabSheet" + std::to_string(C.Sheet) + ".txt") + C.Said});
        EXPECT_TRUE(Form1->isVisible());
        WorkOnJob(Other, [&](TSubForm1& W) {
            EXPECT_EQ(P.Sink.Texts().size(), 1u);  // nothing more is said
            W.Btn_Save_as_New->click();
        });
        EXPECT_EQ(P.Rows(Other).size(), OtherRows + 1);
    }
}
