// The checks and record commands of the data-entry window on the fixture's layouts: the
// period checks guard saving and printing, the record key each job keeps decides whether
// 保存 replaces or adds, and preview hands the values on the form to Pavisk (a fake one in
// the program folder that records its arguments).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <unistd.h>

#include "EntryFixture.h"
#include "VelboFixture.h"
#include "formfill/forms/SubForm1U.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "formbind/Xdb2Funcs.h"
#include "formfill/SubForm1_Core.h"
#include "platform/Files.h"

namespace {

// A Pavisk that writes its arguments, one a line, beside itself and ends.
void PutFakePavisk(const TEntryProgram& P) {
    const QString Path = QString::fromStdString(P.Path("Pavisk"));
    QFile F(Path);
    F.open(QIODevice::WriteOnly);
    F.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    F.close();
    F.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::string FileText(const std::string& Path) {
    std::string Text;
    ReadTextFile(Path, Text);
    return Text;
}

}  // namespace

TEST(SubForm1Records, AWrongPeriodIsReportedAndNothingIsSavedOrPrinted) {
    const struct {
        int Job;
        std::vector<std::pair<const char*, const char*>> Captions;  // label name, caption
        const char* Message;                                        // nullptr: saved
    } Cases[] = {
        {1,
         {{"Y_Start_Year", "2004"},
          {"Y_Start_Month", "4"},
          {"Y_Start_Day", "10"},
          {"Y_End_Year", "2004"},
          {"Y_End_Month", "4"},
          {"Y_End_Day", "9"}},
         "休暇期間の設定が間違っています。"},
        {1, {}, nullptr},
        {1,
         {{"Y_Start_Year", "2004"}, {"Y_Start_Month", "4"}, {"Y_Start_Day", "10"}},
         "休暇期間の設定が間違っています。"},
        {2, {{"S_Start_Hour", "9"}}, "出張期間の時刻設定が間違っています。"},
        {2,
         {{"S_Start_Year", "2024"},
          {"S_Start_Month", "5"},
          {"S_Start_Day", "1"},
          {"S_End_Year", "2024"},
          {"S_End_Month", "5"},
          {"S_End_Day", "1"},
          {"S_Start_Hour", "9"},
          {"S_Start_Minute", "30"},
          {"S_End_Hour", "9"},
          {"S_End_Minute", "0"}},
         "出張期間の設定が間違っています。"},
        {2,
         {{"S_Start_Year", "2024"},
          {"S_Start_Month", "5"},
          {"S_Start_Day", "1"},
          {"S_End_Year", "2024"},
          {"S_End_Month", "5"},
          {"S_End_Day", "1"}},
         nullptr},
    };
    for (const auto& C : Cases) {
        TEntryProgram P;
        PutFakePavisk(P);
        auto W = P.Open(C.Job);
        for (const auto& [Name, Text] : C.Captions) W->LabelNamed(Name)->SetCaption(Text);
        P.Sink.Clear();
        W->Btn_Save_as_New->click();
        if (!C.Message) {
            EXPECT_EQ(P.Rows(C.Job).size(), 1u) << C.Job;
            continue;
        }
        W->Btn_OverWrite->setEnabled(true);
        W->Btn_OverWrite->click();
        W->Btn_Preview->click();
        W->SpeedButton1->click();
        EXPECT_EQ(P.Sink.Texts(), std::vector<std::string>(4, J(C.Message))) << C.Message;
        EXPECT_TRUE(P.Rows(C.Job).empty());
        EXPECT_FALSE(platform::FileExists(P.Path("args.txt")));
        EXPECT_FALSE(platform::FileExists(P.Path("PrintFile.niv")));
    }
}

TEST(SubForm1Records, SaveReplacesTheRecordShownAndSaveAsNewAddsOne) {
    TEntryProgram P;
    auto W = P.Open(1);
    TypeInto(EditOf(*W, "申請番号"), "1");
    W->Btn_Save_as_New->click();
    EXPECT_TRUE(W->Btn_OverWrite->isEnabled());
    EXPECT_TRUE(W->Btn_DBOpen->isEnabled());
    TypeInto(EditOf(*W, "申請番号"), "2");
    W->Btn_Save_as_New->click();
    ASSERT_EQ(P.Rows(1).size(), 2u);
    EXPECT_EQ(JobRecordKey(1).size(), 19u);
    TypeInto(EditOf(*W, "申請番号"), "3");
    W->Btn_OverWrite->click();
    const std::vector<std::string> Rows = P.Rows(1);
    ASSERT_EQ(Rows.size(), 2u);
    // Newest first: the second record now holds 123, the first still 1.
    EXPECT_NE(Rows[0].find(",123,"), std::string::npos) << Rows[0];
    EXPECT_NE(Rows[1].find(",1,"), std::string::npos) << Rows[1];
    EXPECT_EQ(VelboState.FormSnapshot.substr(0, 2), ",,");  // the times are not on the form
}

// A 新規保存 that the table refuses keeps the record shown: 保存 afterwards still replaces it.
TEST(SubForm1Records, ARefusedSaveAsNewKeepsTheRecordShown) {
    TEntryProgram P;
    auto W = P.Open(1);
    TypeInto(EditOf(*W, "申請番号"), "1");
    W->Btn_Save_as_New->click();
    const std::string Shown = JobRecordKey(1);
    ASSERT_EQ(Shown.size(), 19u);
    // The temporary file of the table's write cannot be made beside it.
    const QString Blocker = QString::fromStdString(platform::ToOsPath(
        P.Path("." + platform::NameOfPath(VelboState.JobTables[1].Path) + ".vp-tmp-" + std::to_string(getpid()))));
    ASSERT_TRUE(QDir().mkdir(Blocker));
    TypeInto(EditOf(*W, "申請番号"), "2");
    W->Btn_Save_as_New->click();
    EXPECT_EQ(JobRecordKey(1), Shown);
    ASSERT_TRUE(QDir().rmdir(Blocker));
    W->Btn_OverWrite->click();
    const std::vector<std::string> Rows = P.Rows(1);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NE(Rows[0].find(",12,"), std::string::npos) << Rows[0];
}

TEST(SubForm1Records, LeavingTheWindowForgetsTheRecordSoTheNextSaveAddsOne) {
    TEntryProgram P;
    for (bool ByCloseBox : {false, true}) {
        auto W = P.Open(1);
        W->Btn_Save_as_New->click();
        EXPECT_FALSE(JobRecordKey(1).empty());
        if (ByCloseBox)
            W->close();
        else
            W->Btb_Backward->click();
        EXPECT_TRUE(JobRecordKey(1).empty());
        EXPECT_FALSE(W->isVisible());
        W = P.Open(1);
        W->Btn_OverWrite->click();
    }
    EXPECT_EQ(P.Rows(1).size(), 4u);
}

TEST(SubForm1Records, ClearKeepsTheRecordKeySoSaveReplacesTheRecordWithTheClearedForm) {
    TEntryProgram P;
    auto W = P.Open(1);
    // A run of digits no record key ("yyyy/mm/dd-hh:mm:ss") can hold.
    TypeInto(EditOf(*W, "申請番号"), "98765432");
    W->Btn_Save_as_New->click();
    W->Btn_Clear->click();
    EXPECT_EQ(P.Sink.Texts().back(), J("各フィールドをクリア（消去）してもよろしいですか？"));
    EXPECT_EQ(Field(*W, "申請番号")->Caption(), "");
    EXPECT_EQ(Field(*W, "氏名")->Caption(), J("山田太郎"));  // the profile comes back
    W->Btn_OverWrite->click();
    const std::vector<std::string> Rows = P.Rows(1);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].find("98765432"), std::string::npos);
}

TEST(SubForm1Records, OpenFillsTheFormFromTheChosenRecordAndTheAdvanceFollowsItsBox) {
    TEntryProgram P;
    {
        auto W = P.Open(2);
        W->CheckBoxNamed("xdb2CheckBox3")->setChecked(true);
        W->Btn_Save_as_New->click();
        W->close();
    }
    const std::string Key = P.Rows(2).at(0).substr(0, 19);
    xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
    auto W = P.Open(2);
    EXPECT_FALSE(Field(*W, "前受金額")->isVisibleTo(W.get()));
    W->Btn_DBOpen->click();
    EXPECT_EQ(JobRecordKey(2), Key);
    EXPECT_TRUE(W->CheckBoxNamed("xdb2CheckBox3")->isChecked());
    EXPECT_TRUE(Field(*W, "前受金額")->isVisibleTo(W.get()));
    W->Btn_Clear->click();
    EXPECT_FALSE(Field(*W, "前受金額")->isVisibleTo(W.get()));
    xdb2_RecordListWindow = nullptr;
}

TEST(SubForm1Records, PreviewHandsTheUnsavedFormToPaviskAndLeavesTheTableAlone) {
    TEntryProgram P;
    PutFakePavisk(P);
    auto W = P.Open(1);
    TypeInto(EditOf(*W, "申請番号"), "77");
    const std::string Table = FileText(VelboState.JobTables[1].Path);
    W->Btn_Preview->click();
    EXPECT_EQ(FileText(VelboState.JobTables[1].Path), Table);
    const std::string Data = FileText(P.Path("PrintFile.niv"));
    EXPECT_EQ(Data.substr(0, Data.find("\r\n")), J("年次有給休暇届.fmd"));
    EXPECT_NE(Data.find(J("ベルボ商事") + ",,,,,,77,"), std::string::npos) << Data;
    const std::string Args = FileText(P.Path("args.txt"));
    EXPECT_EQ(Args, P.Path("PrintFile.niv") + "\n-LONGHINT\n-COLOR\n-NOSTARTUP\n");
    W->SpeedButton1->click();
    EXPECT_EQ(FileText(P.Path("args.txt")), P.Path("PrintFile.niv") + "\n-LONGHINT\n-COLOR\n-NOSTARTUP\n-NOPREVIEW\n");
}

// The record list and the print hand-off hide the window while they run; the window must come
// back and stay open until the user closes it (a dialog's own modal loop would end at the hide).
TEST(SubForm1Records, TheWindowStaysOpenAfterTheListAndPaviskUntilItIsClosed) {
    TEntryProgram P;
    P.Open(1)->close();  // sets up the job
    PutFakePavisk(P);
    xdb2_RecordListWindow = [] { VelboState.DialogResultText = "ABORT"; };
    bool ClosedByUser = false;
    bool VisibleAfterCommands = false;
    OnModal([&](QWidget* M) {
        auto* W = dynamic_cast<TSubForm1*>(M);
        ASSERT_TRUE(W);
        W->Btn_DBOpen->click();
        W->Btn_Preview->click();
        VisibleAfterCommands = W->isVisible();
        QTimer::singleShot(50, W, [&ClosedByUser, W] {
            ClosedByUser = true;
            W->close();
        });
    });
    Run_SubForm1(nullptr);
    EXPECT_TRUE(VisibleAfterCommands);
    EXPECT_TRUE(ClosedByUser);
    EXPECT_NE(FileText(P.Path("args.txt")), "");
    xdb2_RecordListWindow = nullptr;
}

// A table file of other columns is not the job's table: a save into it would drop the values of
// the columns it lacks and a print would number the values by its columns.
TEST(SubForm1Records, ATableFileOfOtherColumnsIsSaidOnceAndNothingWorksOnIt) {
    TEntryProgram P;
    P.SetJob(1);
    const std::string Old =
        "SEQID,作成日,更新日時,申請年\r\n2024/01/01-00:00:00,2024/01/01 00:00:00,2024/01/01 00:00:00,2024\r\n";
    ASSERT_GE(WriteTextFile(VelboState.JobTables[1].Path, Old), 0);
    auto W = P.Open(1);
    const std::vector<std::string> Said = P.Sink.Texts();
    EXPECT_EQ(std::count(Said.begin(), Said.end(), TableColumnsMessage(VelboState.JobTables[1].Path)), 1);
    for (QToolButton* B : {W->Btn_DBOpen, W->Btn_OverWrite, W->Btn_Save_as_New, W->Btn_Preview, W->SpeedButton1})
        EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
    W->close();
    EXPECT_EQ(FileText(VelboState.JobTables[1].Path), Old);
}

namespace {

// A job 1 table file of one record: its key, and Cells (column name, raw bytes) in the columns
// of job 1, written as they stand.
std::string PutJob1Record(TEntryProgram& P, const std::vector<std::pair<const char*, std::string>>& Cells) {
    P.Open(1)->close();  // the table file with its label line
    const std::string Key = "2024/05/01-09:30:00";
    std::vector<std::string> Row(static_cast<std::size_t>(WordCount(VelboState.FieldList[1])));
    Row[0] = Key;
    for (const auto& [Name, Value] : Cells)
        for (int C = 1; C <= WordCount(VelboState.FieldList[1]); ++C)
            if (GetWord(VelboState.FieldList[1], C) == Name) Row[static_cast<std::size_t>(C - 1)] = Value;
    std::string Line;
    for (std::size_t I = 0; I < Row.size(); ++I) Line += (I ? "," : "") + Row[I];
    std::string Text = FileText(VelboState.JobTables[1].Path);
    WriteTextFile(VelboState.JobTables[1].Path, Text + Line + "\r\n");
    return Key;
}

}  // namespace

// A table cell that already holds a lone LF or CR (the table file cuts its rows at CR LF only)
// is opened as a line break and printed as "\r": the print data file keeps its six lines when
// Pavisk cuts it at CR, LF or CR LF.
TEST(SubForm1Records, ATableCellHoldingALoneLineBreakIsOpenedAndPrintedAsOneRecord) {
    TEntryProgram P;
    PutFakePavisk(P);
    // A one-line edit's field, two read-only fields (no edit over them) and a memo's.
    const std::string Key =
        PutJob1Record(P, {{"申請番号", "1\n2"}, {"社員番号", "7\r8"}, {"氏名", "山\n田"}, {"事由", "a\rb"}});
    xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
    auto W = P.Open(1);
    W->Btn_DBOpen->click();
    xdb2_RecordListWindow = nullptr;
    EXPECT_EQ(Field(*W, "申請番号")->Caption(), "1\r\n2");
    EXPECT_EQ(Field(*W, "社員番号")->Caption(), "7\r\n8");
    EXPECT_EQ(Field(*W, "氏名")->Caption(), J("山\r\n田"));
    EXPECT_EQ(Field(*W, "事由")->Caption(), "a\r\nb");
    W->Btn_Preview->click();
    const std::vector<std::string> Lines = SplitLines(FileText(P.Path("PrintFile.niv")));
    ASSERT_EQ(Lines.size(), 6u) << FileText(P.Path("PrintFile.niv"));
    EXPECT_NE(Lines[5].find(",1\\r2,,7\\r8," + J("山\\r田") + ","), std::string::npos) << Lines[5];
    EXPECT_NE(Lines[5].find(",a\\rb,"), std::string::npos) << Lines[5];
}

// A stored value longer than its field (申請番号 takes 12 bytes) is shown whole, stays whole
// through the switch to view mode and back, and is saved whole; the length bounds only what is
// typed.
TEST(SubForm1Records, AStoredValueLongerThanItsFieldIsShownAndSavedWhole) {
    TEntryProgram P;
    const std::string Long = "12345678901234";
    const std::string Key = PutJob1Record(P, {{"申請番号", Long}});
    xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
    auto W = P.Open(1);
    W->Btn_DBOpen->click();
    xdb2_RecordListWindow = nullptr;
    auto* Edit = dynamic_cast<TByteEdit*>(EditOf(*W, "申請番号"));
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->Text(), Long);
    W->RadioButton2->click();
    W->RadioButton1->click();
    EXPECT_EQ(Edit->Text(), Long);
    EXPECT_EQ(Field(*W, "申請番号")->Caption(), Long);
    TypeInto(Edit, "5");
    EXPECT_EQ(Edit->Text(), Long);  // nothing more is typed into it
    W->Btn_OverWrite->click();
    const std::vector<std::string> Rows = P.Rows(1);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NE(Rows[0].find("," + Long + ","), std::string::npos) << Rows[0];
}

// A stored number longer than its field (期間 takes 2 digits) is shown whole by the numeric edit
// over it and by the numeric editor laid over its label, stays whole through their key-ups, and
// is saved whole; the length bounds only what is typed.
TEST(SubForm1Records, AStoredNumberLongerThanItsFieldIsShownAndSavedWhole) {
    TEntryProgram P;
    const std::string Key = PutJob1Record(P, {{"期間", "12345"}});
    xdb2_RecordListWindow = [&] { VelboState.DialogResultText = "OK " + Key; };
    auto W = P.Open(1);
    W->Btn_DBOpen->click();
    xdb2_RecordListWindow = nullptr;
    auto* Edit = dynamic_cast<Txdb2NumEdit*>(EditOf(*W, "期間"));
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(Edit->Text(), "12345");
    TypeInto(Edit, "6");  // refused; the key-up copies the edit into the label
    EXPECT_EQ(Edit->Text(), "12345");
    EXPECT_EQ(Field(*W, "期間")->Caption(), "12345");
    xdb2_OpenEditor(*W, Field(*W, "期間"), asSaNum);
    ASSERT_TRUE(W->ZNumEdit->isVisible());
    EXPECT_EQ(W->ZNumEdit->Text(), "12345");
    TypeInto(W->ZNumEdit, "6");
    EXPECT_EQ(Field(*W, "期間")->Caption(), "12345");
    W->Btn_OverWrite->click();
    const std::vector<std::string> Rows = P.Rows(1);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NE(Rows[0].find(",12345,"), std::string::npos) << Rows[0];
}

// What a user pastes into a one-line edit, a memo or the choice list's editor is what the field
// shows, what the record keeps and what is printed: a line break in a one-line field is a blank,
// and a character that code page 932 cannot hold is refused where it is pasted.
TEST(SubForm1Records, PastedTextIsShownSavedAndPrintedAsItStandsInTheField) {
    TEntryProgram P;
    PutFakePavisk(P);
    auto W = P.Open(2);
    auto Paste = [](QWidget* Edit, const QString& Text) {
        QApplication::clipboard()->setText(Text);
        Edit->setFocus();
        if (auto* L = dynamic_cast<QLineEdit*>(Edit)) L->paste();
        if (auto* M = dynamic_cast<QPlainTextEdit*>(Edit)) M->paste();
    };
    Paste(EditOf(*W, "期間"), "a\nb");
    Paste(EditOf(*W, "出張先"), QString::fromUtf16(u"東\U0001F600京\r大阪"));
    EXPECT_EQ(Field(*W, "期間")->Caption(), "a b");
    EXPECT_EQ(Field(*W, "出張先")->Caption(), J("東京\r\n大阪"));
    W->zPageControl->setCurrentIndex(2);
    Txdb2Label* Means = Field(*W, "手段1");
    ClickLabel(Means);
    ASSERT_TRUE(W->ZComboBox->isVisible() && W->ZComboBox->isEditable());
    W->ZComboBox->lineEdit()->selectAll();
    Paste(W->ZComboBox->lineEdit(), QString::fromUtf16(u"車\U0001F697\n徒歩"));
    EXPECT_EQ(Means->Caption(), J("車 徒歩"));
    W->Btn_Save_as_New->click();
    const std::vector<std::string> Rows = P.Rows(2);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_NE(Rows[0].find(",a b," + J("東京\\r大阪")), std::string::npos) << Rows[0];
    EXPECT_NE(Rows[0].find(J("車 徒歩")), std::string::npos) << Rows[0];
    W->Btn_Preview->click();
    const std::string Data = FileText(P.Path("PrintFile.niv"));
    EXPECT_EQ(SplitLines(Data).size(), 6u);
    EXPECT_EQ(Data.find('?'), std::string::npos) << Data;
}

// A window made for a job one of whose sheets the layout refused lacks that sheet's fields: it
// saves, opens and prints nothing, so that no record takes their empty values, and it says why.
// (The job's button opens no such window at all.)
TEST(SubForm1Records, AWindowWithARefusedSheetSavesOpensAndPrintsNothing) {
    std::string Over = "PICTURE\tp3.png\t0\t0\t200\t150\t800\nName\tFieldName\tKind\tLeft\tTop\tWidth\tHeight\n";
    for (int I = 1; I <= 200; ++I)
        Over += "c" + std::to_string(I) + "\tF" + std::to_string(I) + "\tasCenterEdit\t1\t1\t5\t5\n";
    const struct {
        int Job, Sheet;
        std::string Layout, Said;
    } Cases[] = {
        {1, 1, "PICTURE\tp1.png\n", " : 1 行目が PICTURE の行になっていません。"},
        // sheet 2 holds one centre edit
        {2, 3, Over, " : 202 行目で asCenterEdit の項目が、TabSheet2.txt の 1 個と合わせて 200 個を超えます。"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Job);
        TEntryProgram P;
        PutFakePavisk(P);
        {
            auto W = P.Open(C.Job);
            TypeInto(EditOf(*W, "申請番号"), "2024001");
            W->Btn_Save_as_New->click();
        }
        const std::vector<std::string> Rows = P.Rows(C.Job);
        ASSERT_EQ(Rows.size(), 1u);
        const std::string Key = Rows[0].substr(0, Rows[0].find(','));
        const std::string File = P.Path("layout/TabSheet" + std::to_string(C.Sheet) + ".txt");
        ASSERT_GT(WriteTextFile(File, C.Layout), 0);
        auto W = P.Open(C.Job);
        JobRecordKey(C.Job) = Key;  // the record shown
        int Listed = 0;
        xdb2_RecordListWindow = [&] {
            ++Listed;
            VelboState.DialogResultText = "OK " + Key;
        };
        P.Sink.Clear();
        W->Btn_OverWriteClick();
        W->Btn_Save_as_NewClick();
        W->Btn_DBOpenClick();
        W->Btn_PreviewClick();
        W->SpeedButton1Click();
        xdb2_RecordListWindow = nullptr;
        EXPECT_EQ(P.Rows(C.Job), Rows);
        EXPECT_EQ(Listed, 0);
        EXPECT_FALSE(platform::FileExists(P.Path("PrintFile.niv")));
        EXPECT_FALSE(platform::FileExists(P.Path("args.txt")));
        EXPECT_EQ(P.Sink.Texts(),
                  std::vector<std::string>(
                      5, "画面のレイアウトを読み込めないため、この帳票を開けません。\r\n\r\n" + File + C.Said));
    }
}
