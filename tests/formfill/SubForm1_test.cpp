// The data-entry window on the fixture's small layouts: tabs, the table files it creates,
// typed values and their totals, the key rules, tab orders, the modes, the pickers and the
// field that follows its check box.
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "common/RXFiles.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

namespace {

void MoveOverPicture(TSubForm1& W, int Sheet) {
    QTest::mouseMove(W.Images[static_cast<std::size_t>(Sheet)], QPoint(5, 5));
    QMouseEvent Move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(W.Images[static_cast<std::size_t>(Sheet)], &Move);
}

std::string Caption(TSubForm1& W, const char* Name) { return Field(W, Name)->Caption(); }

}  // namespace

TEST(SubForm1, Job2ShowsTheRequestAndTheSettlementWithTheRequestActiveJob1OneTab) {
    TEntryProgram P;
    auto W2 = P.Open(2);
    EXPECT_FALSE(W2->zPageControl->isTabVisible(0));
    EXPECT_TRUE(W2->zPageControl->isTabVisible(1));
    EXPECT_TRUE(W2->zPageControl->isTabVisible(2));
    EXPECT_EQ(W2->zPageControl->currentWidget(), W2->TabSheets[2]);
    W2.reset();
    auto W1 = P.Open(1);
    EXPECT_TRUE(W1->zPageControl->isTabVisible(0));
    EXPECT_FALSE(W1->zPageControl->isTabVisible(1));
    EXPECT_FALSE(W1->zPageControl->isTabVisible(2));
    EXPECT_EQ(W1->size(), QSize(848, 716));
}

TEST(SubForm1, OpeningWithoutTableFilesCreatesAllThreeWithTheirLabelLineAndDisablesSaveAndOpen) {
    TEntryProgram P;
    auto W = P.Open(1);
    for (std::size_t Job = 1; Job <= 3; ++Job) {
        std::string Text;
        ASSERT_GE(ReadTextFile(VelboState.JobTables[Job].Path, Text), 0) << Job;
        EXPECT_EQ(Text, TableLabelLine(VelboState.FieldList[Job])) << Job;
    }
    EXPECT_EQ(TableLabelLine(VelboState.FieldList[1]).substr(0, 6), "SEQID,");
    EXPECT_FALSE(W->Btn_OverWrite->isEnabled());
    EXPECT_FALSE(W->Btn_DBOpen->isEnabled());
    EXPECT_TRUE(W->Btn_Save_as_New->isEnabled());
    EXPECT_TRUE(W->RadioButton1->isChecked());
    EXPECT_EQ(VelboState.EditModeFlag, 1);
}

// A table file found empty (a table whose making failed before) is made again, as a missing
// one is: otherwise the job could never open or save, its table having no column names.
// A table that holds records is left as it is.
TEST(SubForm1, OpeningMakesAnEmptyTableFileAgainAndLeavesOneWithRecords) {
    TEntryProgram P;
    const std::string& Empty = VelboState.JobTables[1].Path;
    const std::string& Kept = VelboState.JobTables[2].Path;
    const std::string WithRecords = TableLabelLine(VelboState.FieldList[2]) + "2024/01/01-09:00:00\r\n";
    ASSERT_EQ(WriteTextFile(Empty, ""), 0);
    ASSERT_GT(WriteTextFile(Kept, WithRecords), 0);
    auto W = P.Open(1);
    std::string Text;
    ASSERT_GE(ReadTextFile(Empty, Text), 0);
    EXPECT_EQ(Text, TableLabelLine(VelboState.FieldList[1]));
    ASSERT_GE(ReadTextFile(Kept, Text), 0);
    EXPECT_EQ(Text, WithRecords);
    EXPECT_TRUE(P.Sink.Texts().empty());
}

TEST(SubForm1, EditsAreGeneratedOverEveryEditableLabelAndRecordedInIt) {
    TEntryProgram P;
    auto W = P.Open(2);
    // Fixture: tab 1 one left edit, one numeric, two memos; tab 2 two left, one centre, one
    // numeric, one memo; tab 3 five numeric edits. Read-only and choice labels get none.
    EXPECT_EQ(W->LEdits.size(), 3u);
    EXPECT_EQ(W->CEdits.size(), 1u);
    EXPECT_EQ(W->NumEdits.size(), 7u);
    EXPECT_EQ(W->Memos.size(), 3u);
    EXPECT_EQ(W->LabelNamed("xdb2Label1")->F_EditNo, "M 1");
    EXPECT_EQ(W->LabelNamed("xdb2Label4")->F_EditNo, "L 1");
    EXPECT_EQ(W->LabelNamed("xdb2Label22")->F_EditNo, "L 3");
    EXPECT_EQ(W->LabelNamed("xdb2Label40")->F_EditNo, "");  // choice
    EXPECT_EQ(W->LabelNamed("xdb2Label46")->F_EditNo, "");  // read-only total
    QWidget* Phone = EditOf(*W, "連絡先電話");
    ASSERT_NE(Phone, nullptr);
    const QRect Box = Field(*W, "連絡先電話")->geometry();
    EXPECT_EQ(Phone->geometry(), QRect(Box.left(), Box.top() - 1, Box.width(), Box.height()));
    // (mm - picture left) x 4 px/mm is the cell (40, 240, 160, 24); the label keeps its lines free.
    EXPECT_EQ(Box, QRect(42, 242, 155, 21));
    EXPECT_TRUE(Phone->isVisible());
}

TEST(SubForm1, TypedAmountsShowWithCommasAndTheTotalsFollow) {
    TEntryProgram P;
    auto W = P.Open(2);
    W->zPageControl->setCurrentIndex(2);
    TypeInto(EditOf(*W, "交通費1"), "1234567");
    EXPECT_EQ(Caption(*W, "交通費1"), "1,234,567");
    for (const char* Total : {"交通費計", "総合計", "請求金額", "払戻金額"})
        EXPECT_EQ(Caption(*W, Total), "1,234,567") << Total;
    TypeInto(EditOf(*W, "手当金額1"), "1000");
    EXPECT_EQ(Caption(*W, "手当計"), "1,000");
    EXPECT_EQ(Caption(*W, "総合計"), "1,235,567");
}

TEST(SubForm1, AnAdvanceIsTakenOffTheClaimForTheRefund) {
    TEntryProgram P;
    auto W = P.Open(2);
    Txdb2Label* Amount = Field(*W, "前受金額");
    EXPECT_FALSE(Amount->isVisibleTo(W.get()));
    W->CheckBoxNamed("xdb2CheckBox3")->setChecked(true);
    EXPECT_TRUE(Amount->isVisibleTo(W.get()));
    ClickLabel(Amount);  // the in-place numeric editor opens over the label
    ASSERT_TRUE(W->ZNumEdit->isVisible());
    TypeInto(W->ZNumEdit, "30000");
    EXPECT_EQ(Amount->Caption(), "30,000");
    W->zPageControl->setCurrentIndex(2);
    TypeInto(EditOf(*W, "交通費1"), "50000");
    MoveOverPicture(*W, 3);
    EXPECT_EQ(Caption(*W, "前受金"), "30,000");
    EXPECT_EQ(Caption(*W, "請求金額"), "50,000");
    EXPECT_EQ(Caption(*W, "払戻金額"), "20,000");
}

// The amounts of the real settlement tab reach totals past 2,147,483,647: each total shows and is
// saved whole, and the claim and the refund follow the grand total.
TEST(SubForm1, TotalsPastTwoBillionShowAndSaveWhole) {
    TEntryProgram P(true);
    auto W = P.Open(2);
    W->CheckBoxNamed("xdb2CheckBox3")->setChecked(true);
    ClickLabel(Field(*W, "前受金額"));
    TypeInto(W->ZNumEdit, "30000");
    W->zPageControl->setCurrentIndex(2);
    auto TypeMost = [&](const std::string& Name, int Count) {
        for (int N = 1; N <= Count; ++N) TypeInto(EditOf(*W, (Name + std::to_string(N)).c_str()), "99999999");
    };
    TypeMost("交通費", 17);
    TypeMost("手当金額", 5);
    MoveOverPicture(*W, 3);
    EXPECT_EQ(Caption(*W, "交通費計"), "1,699,999,983");
    EXPECT_EQ(Caption(*W, "手当計"), "499,999,995");
    EXPECT_EQ(Caption(*W, "総合計"), "2,199,999,978");
    EXPECT_EQ(Caption(*W, "前受金"), "30,000");
    EXPECT_EQ(Caption(*W, "請求金額"), "2,199,999,978");
    EXPECT_EQ(Caption(*W, "払戻金額"), "2,199,969,978");
    W->Btn_Save_as_New->click();
    const std::vector<std::string> Rows = P.Rows(2);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NE(Rows[0].find(",2199999978,2199969978"), std::string::npos) << Rows[0];
}

TEST(SubForm1, NumberAndTelephoneFieldsTakeOnlyTheirKeys) {
    TEntryProgram P;
    auto W = P.Open(2);
    const struct {
        const char* Field;
        const char* Typed;
        const char* Shown;
    } Cases[] = {
        {"連絡先電話", "03-12a34 5", "03-12345"},
        {"申請番号", "12-a3.4", "1234"},
        {"期間", "2a-", "2a-"},  // an alpha field takes every key
    };
    for (const auto& C : Cases) {
        TypeInto(EditOf(*W, C.Field), C.Typed);
        EXPECT_EQ(Caption(*W, C.Field), J(C.Shown)) << C.Field;
    }
    QTest::keyClick(EditOf(*W, "申請番号"), Qt::Key_Backspace);
    EXPECT_EQ(Caption(*W, "申請番号"), "123");
}

TEST(SubForm1, EnterMovesToTheNextFieldInTabOrder) {
    TEntryProgram P;
    auto W = P.Open(1);
    std::vector<QWidget*> Expected;
    for (const char* F : {"申請番号", "期間", "事由", "備考"}) Expected.push_back(EditOf(*W, F));
    std::vector<QWidget*> TabStops;
    for (QWidget* E : W->TabOrderOf(1))
        if (E->focusPolicy() & Qt::TabFocus) TabStops.push_back(E);
    EXPECT_EQ(TabStops, Expected);
    QWidget* Number = EditOf(*W, "申請番号");
    Number->setFocus();
    QTest::keyClick(Number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), EditOf(*W, "期間"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), EditOf(*W, "事由"));
}

TEST(SubForm1, ASecondWindowInTheSameRunStillGetsItsTabOrders) {
    TEntryProgram P;
    const std::string List2 = VelboState.FieldList[2];
    std::vector<std::string> First;
    for (int Round = 0; Round < 2; ++Round) {
        auto W = P.Open(2);
        std::vector<std::string> Stops;
        for (QWidget* E : W->TabOrderOf(2))
            if (E->focusPolicy() & Qt::TabFocus) Stops.push_back(E->objectName().toStdString());
        // Every edit and check box of the sheet is a tab stop once the column list ordered it.
        EXPECT_EQ(Stops.size(), 7u) << Round;
        EXPECT_TRUE(EditOf(*W, "連絡先電話")->focusPolicy() & Qt::TabFocus) << Round;
        if (Round == 0)
            First = Stops;
        else
            EXPECT_EQ(Stops, First);
        EXPECT_EQ(W->TabFieldLists()[2], TabSeparatedList(List2));
        EXPECT_EQ(VelboState.FieldList[2], List2);  // the program's list keeps its blanks
        W->close();
    }
}

TEST(SubForm1, ViewModeHidesTheEditsAndLocksDatesTimesAndCheckBoxesButNotMonthDayCells) {
    TEntryProgram P;
    auto W = P.Open(2);
    W->RadioButton2->setChecked(true);
    EXPECT_EQ(VelboState.EditModeFlag, 0);
    EXPECT_TRUE(EditOf(*W, "連絡先電話")->isHidden());
    EXPECT_TRUE(W->ck_Transparent->isEnabled());
    QTest::mousePress(W->LabelNamed("S_Start_Year"), Qt::LeftButton);
    QTest::mousePress(W->LabelNamed("S_Start_Hour"), Qt::LeftButton);
    EXPECT_EQ(P.CalendarCalls, 0);
    EXPECT_EQ(P.TimeCalls, 0);
    Txdb2CheckBox* Direct = W->CheckBoxNamed("xdb2CheckBox1");
    QTest::mouseClick(Direct, Qt::LeftButton);
    EXPECT_FALSE(Direct->isChecked());
    Direct->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), W->ck_Transparent);
    W->zPageControl->setCurrentIndex(2);
    P.CalendarAnswer = "OK ,2024,8,7";
    ClickLabel(W->LabelNamed("xdb2S_MMDD1"));
    EXPECT_EQ(P.CalendarCalls, 1);
    EXPECT_EQ(W->LabelNamed("xdb2S_MMDD1")->Caption(), "8/7");
    W->RadioButton1->setChecked(true);
    EXPECT_FALSE(EditOf(*W, "連絡先電話")->isHidden());
    EXPECT_TRUE(EditOf(*W, "前受金額")->isHidden());  // its label is hidden
    W->zPageControl->setCurrentIndex(1);
    QTest::mouseClick(Direct, Qt::LeftButton);
    EXPECT_TRUE(Direct->isChecked());
}

TEST(SubForm1, DatesAndTimesTakeWhatTheirPickersAnswer) {
    TEntryProgram P;
    auto W = P.Open(2);
    P.CalendarAnswer = "OK ,2024,5,1";
    QTest::mousePress(W->LabelNamed("S_End_Month"), Qt::LeftButton);
    EXPECT_EQ(P.CalendarCalls, 1);
    EXPECT_EQ(W->LabelNamed("S_End_Year")->Caption(), "2024");
    EXPECT_EQ(W->LabelNamed("S_End_Month")->Caption(), "5");
    EXPECT_EQ(W->LabelNamed("S_End_Day")->Caption(), "1");
    Txdb2Label *Hour = W->LabelNamed("S_Start_Hour"), *Minute = W->LabelNamed("S_Start_Minute");
    P.TimeAnswer = "OK ,9,30";
    QTest::mousePress(Minute, Qt::LeftButton);
    EXPECT_EQ(P.TimeHourPreset, "");  // nothing to preset yet
    EXPECT_EQ(Hour->Caption(), "9");
    EXPECT_EQ(Minute->Caption(), "30");
    P.TimeAnswer = "OK ,,";
    QTest::mousePress(Hour, Qt::LeftButton);
    EXPECT_EQ(P.TimeHourPreset, "9");
    EXPECT_EQ(P.TimeMinutePreset, "30");
    EXPECT_EQ(Hour->Caption(), "");
    EXPECT_EQ(Minute->Caption(), "");
    P.TimeAnswer = "ABORT";
    Hour->SetCaption("10");
    QTest::mousePress(Hour, Qt::LeftButton);
    EXPECT_EQ(Hour->Caption(), "10");
    EXPECT_EQ(P.TimeCalls, 3);
}

TEST(SubForm1, AChoiceFieldOpensItsListAndTakesThePick) {
    TEntryProgram P;
    auto W = P.Open(2);
    W->zPageControl->setCurrentIndex(2);
    Txdb2Label* Means = Field(*W, "手段1");
    ClickLabel(Means);
    ASSERT_TRUE(W->ZComboBox->isVisible());
    ASSERT_EQ(W->ZComboBox->count(), 3);
    W->ZComboBox->setCurrentIndex(2);
    emit W->ZComboBox->activated(2);
    EXPECT_EQ(Means->Caption(), J("船"));
    EXPECT_FALSE(W->ZComboBox->isVisible());
}

TEST(SubForm1, TheProfileFillsTheReadOnlyFieldsOfTheJob) {
    TEntryProgram P;
    auto W = P.Open(2);
    EXPECT_EQ(Caption(*W, "所属組織名"), J("営業部\r\n第一課"));
    EXPECT_EQ(Caption(*W, "社員番号"), "7");
    EXPECT_EQ(Caption(*W, "氏名"), J("山田太郎"));
    EXPECT_EQ(W->LabelNamed("xdb2Label5")->Caption(), "");  // tab 1 belongs to job 1
}

TEST(SubForm1, TheStatusBarShowsTheHintOfTheControlUnderTheMouseInBold) {
    TEntryProgram P;
    auto W = P.Open(1);
    EXPECT_TRUE(W->StatusBar->font().bold());
    QEvent Enter(QEvent::Enter);
    QApplication::sendEvent(W->RadioButton2, &Enter);
    EXPECT_EQ(W->StatusBar->text(), platform::FromCp932("データの入力を出来ないようにします。"));
    W->close();  // the window gives the hint handler back
    QApplication::sendEvent(W->RadioButton1, &Enter);
    EXPECT_EQ(W->StatusBar->text(), platform::FromCp932("データの入力を出来ないようにします。"));
}

// Each job of a test run starts from Velbo's start values, whatever the job before it left in the
// shared state: a new window is in view mode, its edits hidden, until its first idle moment
// switches edit mode on, even after a first job's window had edit mode on.
TEST(VelboState, ASecondJobAfterAFirstSeesTheStartValues) {
    {
        TEntryProgram First;
        auto W = First.Open(2);
        ASSERT_TRUE(EditOf(*W, "期間")->isVisible());
        W->Btn_Save_as_New->click();
    }
    TEntryProgram Second;
    Second.SetJob(1);
    TSubForm1 W;  // not shown yet: before its first idle moment
    EXPECT_FALSE(EditOf(W, "申請番号")->isVisibleTo(&W));
    EXPECT_TRUE(VelboState.FormSnapshot.empty());
    EXPECT_TRUE(Second.Rows(1).empty());
}

// The form's 設定 button is there, hidden, and does nothing.
TEST(SubForm1, TheSettingsButtonIsThereHiddenAndDoesNothing) {
    TEntryProgram P;
    auto W = P.Open(1);
    auto* B = W->findChild<QToolButton*>("Btn_Setting");
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->text(), platform::FromCp932("設定"));
    EXPECT_FALSE(B->isVisibleTo(W.get()));
    const std::size_t Said = P.Sink.Texts().size();
    B->click();
    EXPECT_EQ(P.Sink.Texts().size(), Said);
    EXPECT_TRUE(W->isVisible());
}
