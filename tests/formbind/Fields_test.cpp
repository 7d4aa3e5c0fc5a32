// Filling, clearing and gathering the bound controls of a form, on the small test form.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <fstream>

#include "../common/CompareModeGuard.h"
#include "../common/ScratchFolder.h"
#include "TestForm.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

namespace {

int Column(const std::string& Name) {
    const auto& C = TestColumns();
    return static_cast<int>(std::find(C.begin(), C.end(), Name) - C.begin());
}

class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_VelboState();
        xdb_Free("ALLRESET");
    }
    void TearDown() override { xdb_Free("ALLRESET"); }

    // Writes Rows as the test table with Delimiter and opens it in slot 1.
    void Open(char Delimiter, const std::vector<std::vector<std::string>>& Rows) {
        ASSERT_EQ(OpenTestTable(1, WriteTestTable(Dir.path(), Delimiter, Rows), &F.Window), "");
    }
    void Fill(int Row = 0) { xdb2_FillFields(F.Form, TFillMode::Fill, TestTableName, 1, Row); }
    std::string Gather(bool* Fits = nullptr) {
        return xdb2_GatherFields(F.Form, TestTableName, 1, xdb_ColCount(1), Fits);
    }
    // The gathered fields of a "," line, column 1 first.
    std::vector<std::string> GatheredFields() { return SplitToList(Gather(), ",", 1); }
    // A label of the test table added after the form's own controls.
    Txdb2Label* AddLabel(const std::string& Column, const std::string& Source = std::string(TestTableName)) {
        auto* L = F.Form.Add(new Txdb2Label(&F.Window));
        L->FieldName = Column;
        L->FDBSource = Source;
        return L;
    }

    ScratchFolder Dir{"formbind"};
    TTestForm F;
};

TEST_F(FieldsTest, TheTestTableOpensWithTheFormsColumnsAndItsCellsAsWritten) {
    for (const char Delimiter : {',', '\t'}) {
        Open(Delimiter, {TestRow({{"氏名", "a,\"b\"\tc"}, {"金額", "1234567"}})});
        EXPECT_EQ(VelboState.TableDelimiter, Delimiter);
        EXPECT_EQ(xdb_ColCount(1), static_cast<int>(TestColumns().size()));
        EXPECT_EQ(TableSlots.xdb_Tables[1]->GetCell(3, 0), "a,\"b\"\tc");
        EXPECT_EQ(xdb_GetValue(1, 0, "金額"), "1234567");
        EXPECT_EQ(VelboState.JobTables[1].Name, TestTableName);
    }
}

// Every awkward value of a record, each in its own column, as it stands in the table file, as
// the label shows it after a fill, and as it comes back from the table after a gather.
struct TAwkward {
    const char* Column;
    std::string Stored;
    std::string Shown;
    std::string TabStored;  // what a TAB table keeps of it
};
const std::vector<TAwkward> Awkward = {
    {"左寄せ", "5\"の板", "5\"の板", "5\"の板"},                         // one typed double quote
    {"中央", "1,5", "1,5", "1,5"},                                       // the comma delimiter
    {"右寄せ", "\"a,b\"", "\"a,b\"", "\"a,b\""},                         // quoted by the user
    {"メモ", "一行目\\r二行目", "一行目\r\n二行目", "一行目\\r二行目"},  // a line break
    {"数値", "表rソr", "表rソr", "表rソr"},                              // 0x5C trail bytes before an "r"
    {"番号", "表\\rソ", "表\r\nソ", "表\\rソ"},                          // ... and before a line break
    {"左編集", "a\tb", "a\tb", "a b"},                                   // a pasted TAB
    {"中編集", "\"", "\"", "\""},                                        // a lone double quote
    {"右編集", "\"\"", "\"\"", "\"\""},                                  // two of them
    {"xメモ", " 前後 ", " 前後 ", " 前後 "},                             // blanks at both ends
};

TEST_F(FieldsTest, AnAwkwardRecordComesBackFromFillGatherAndTheTableUnchanged) {
    std::map<std::string, Txdb2Label*> Labels;
    for (const auto& A : Awkward) Labels[A.Column] = AddLabel(A.Column);
    for (const char Delimiter : {',', '\t'}) {
        SCOPED_TRACE(Delimiter == ',' ? "comma table" : "TAB table");
        std::map<std::string, std::string> Values;
        for (const auto& A : Awkward) Values[A.Column] = A.Stored;
        Open(Delimiter, {TestRow(Values)});
        Fill();
        for (const auto& A : Awkward) EXPECT_EQ(Labels[A.Column]->Caption(), A.Shown) << A.Column;
        bool Fits = false;
        const std::string Line = Gather(&Fits);
        EXPECT_TRUE(Fits);
        // The line is a row of the table without its key: the table reads it back cell for cell.
        TableSlots.xdb_Tables[1]->InsertRow(1, std::string("K2") + Delimiter + Line);
        for (const auto& A : Awkward)
            EXPECT_EQ(TableSlots.xdb_Tables[1]->GetCell(Column(A.Column), 1), Delimiter == ',' ? A.Stored : A.TabStored)
                << A.Column;
        // Neither a TAB nor a lone double quote splits or joins the record's fields; a "," line
        // splits back into the values themselves.
        const std::vector<std::string> Fields = SplitToList(Line, std::string(1, Delimiter), 1);
        ASSERT_EQ(Fields.size(), TestColumns().size() - 1);
        if (Delimiter == ',') {
            for (const auto& A : Awkward) EXPECT_EQ(Fields[Column(A.Column) - 1], A.Stored) << A.Column;
        }
        xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);
        Fill(1);
        for (const auto& A : Awkward)
            EXPECT_EQ(Labels[A.Column]->Caption(), Delimiter == ',' ? A.Shown : ReplaceAll(A.Shown, "\t", " "))
                << A.Column;
    }
}

TEST_F(FieldsTest, FillingPutsEachValueIntoEachClassOfControl) {
    Open(',', {TestRow({{"氏名", "山田\\r花子"},
                        {"金額", "-1234567"},
                        {"左寄せ", "左"},
                        {"中央", "中"},
                        {"右寄せ", "右"},
                        {"メモ", "一\\r二"},
                        {"数値", "12a34"},
                        {"番号", "１２３"},
                        {"左編集", "L"},
                        {"中編集", "C"},
                        {"右編集", "R"},
                        {"xメモ", "x\\rm"},
                        {"確認", "有"},
                        {"選択", "選\\r"},
                        {"x選択", "未"},
                        {"丸", "  ○ "}})});
    Fill();
    EXPECT_EQ(F.Name->Caption(), "山田\r\n花子");
    EXPECT_EQ(F.Name->F_BeforeData, "山田\r\n花子");
    EXPECT_EQ(F.Amount->Caption(), "-1,234,567");
    EXPECT_EQ(F.Amount->F_BeforeData, "-1,234,567");
    EXPECT_EQ(F.LEdit->Text(), "左");
    EXPECT_EQ(F.CEdit->Text(), "中");
    EXPECT_EQ(F.REdit->Text(), "右");
    EXPECT_EQ(F.Memo->Text(), "一\r\n二");
    EXPECT_EQ(F.NumEdit->Text(), "12");  // through the numeric edit's filter
    EXPECT_EQ(F.ShortNum->Text(), "123");
    EXPECT_EQ(F.LeftEdit->Text(), "L");
    EXPECT_EQ(F.CenterEdit->Text(), "C");
    EXPECT_EQ(F.RRightEdit->Text(), "R");
    EXPECT_EQ(F.XMemo->Text(), "x\r\nm");
    EXPECT_TRUE(F.Check->isChecked());
    EXPECT_EQ(F.Check->Aso_NowValue, "有");
    EXPECT_EQ(platform::ToCp932(F.Combo->currentText()), "選\\r");  // the combo's text unchanged
    EXPECT_EQ(platform::ToCp932(F.XCombo->currentText()), "");      // TxComboBox is not filled
    EXPECT_EQ(F.Maru->Caption, "○");
    EXPECT_EQ(F.Maru->PenStyle(), Qt::SolidLine);

    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 0, 0);
    EXPECT_EQ(F.Name->Caption(), "");
    EXPECT_EQ(F.Name->F_BeforeData, "");
    EXPECT_EQ(F.Amount->Caption(), "");
    for (const std::string& T : {F.LEdit->Text(), F.CEdit->Text(), F.REdit->Text(), F.Memo->Text(), F.NumEdit->Text(),
                                 F.ShortNum->Text(), F.LeftEdit->Text(), F.CenterEdit->Text(), F.RRightEdit->Text(),
                                 F.XMemo->Text(), platform::ToCp932(F.Combo->currentText())})
        EXPECT_EQ(T, "");
    EXPECT_FALSE(F.Check->isChecked());
    EXPECT_EQ(F.Check->Aso_NowValue, "");
    EXPECT_EQ(F.Maru->Caption, "");
    EXPECT_EQ(F.Maru->PenStyle(), Qt::NoPen);
}

TEST_F(FieldsTest, AFieldThatIsNoColumnIsFilledWithTheSlotsErrorTextANamelessOneNot) {
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped(Sink);
    Open(',', {TestRow({})});
    auto* L = AddLabel("無い列");
    auto* Nameless = AddLabel("");  // not filled at all
    Nameless->SetCaption("前");
    Fill();
    EXPECT_EQ(L->Caption(), "<!error!>");
    EXPECT_EQ(Nameless->Caption(), "前");
    ASSERT_EQ(Sink.Texts().size(), 1u);
    EXPECT_NE(Sink.Texts()[0].find("無い列"), std::string::npos);
}

TEST_F(FieldsTest, ADropDownListSelectsItsSecondEntryOnFillAndNoneOnClear) {
    Open(',', {TestRow({{"選択", "どれでも"}})});
    F.Combo->setEditable(false);
    F.Combo->addItems({"a", "b", "c"});
    F.Combo->setCurrentIndex(2);
    Fill();
    EXPECT_EQ(F.Combo->currentIndex(), 1);
    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);
    EXPECT_EQ(F.Combo->currentIndex(), -1);
}

TEST_F(FieldsTest, ACheckBoxIsCheckedOnlyByItsExactTrueValue) {
    const struct {
        const char* Stored;
        bool Checked;
    } Cases[] = {{"有", true}, {"有 ", false}, {"", false}, {"無", false}};
    for (const auto& C : Cases) {
        Open(',', {TestRow({{"確認", C.Stored}})});
        F.Check->setChecked(!C.Checked);
        Fill();
        EXPECT_EQ(F.Check->isChecked(), C.Checked) << C.Stored;
        EXPECT_EQ(F.Check->Aso_NowValue, C.Stored);
        EXPECT_EQ(GatheredFields()[Column("確認") - 1], C.Checked ? "有" : "");
    }
}

TEST_F(FieldsTest, OnlyControlsOfTheNamedTablesTakePart) {
    Open(',', {TestRow({{"氏名", "山田"}, {"中央", "中"}, {"左寄せ", "左"}})});
    auto* Other = AddLabel("氏名", "出張報告");
    Other->SetCaption("他");
    auto* Unbound = AddLabel("氏名", "");
    Unbound->SetCaption("無");
    Fill();
    EXPECT_EQ(F.Name->Caption(), "山田");
    EXPECT_EQ(Other->Caption(), "他");
    EXPECT_EQ(Unbound->Caption(), "無");
    EXPECT_EQ(GatheredFields()[Column("氏名") - 1], "山田");  // neither of the two is gathered over it

    // Two table names: the exact-name test keeps the labels and the left edit out; the other edits fill.
    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);
    const std::string Both = std::string(TestTableName) + " 出張報告";
    xdb2_FillFields(F.Form, TFillMode::Fill, Both, 1, 0);
    EXPECT_EQ(F.Name->Caption(), "");
    EXPECT_EQ(Other->Caption(), "他");
    EXPECT_EQ(F.LEdit->Text(), "");
    EXPECT_EQ(F.CEdit->Text(), "中");

    // Table names are matched as whole words, without regard to ASCII letter case.
    F.Name->FDBSource = "kyuka";
    VelboState.JobTables[1].Name = "KYUKA";
    xdb2_FillFields(F.Form, TFillMode::Fill, "KYUKA", 1, 0);
    EXPECT_EQ(F.Name->Caption(), "山田");
    F.Name->SetCaption("");
    xdb2_FillFields(F.Form, TFillMode::Fill, "KYUKAX", 1, 0);
    EXPECT_EQ(F.Name->Caption(), "");
}

TEST_F(FieldsTest, ACommaFieldShowsSeparatorsAndIsGatheredWithoutThem) {
    Open(',', {TestRow({{"金額", "1234567"}})});
    Fill();
    EXPECT_EQ(F.Amount->Caption(), "1,234,567");
    EXPECT_EQ(GatheredFields()[Column("金額") - 1], "1234567");
    F.Name->SetCaption("1,234");  // not a comma field: gathered as shown
    EXPECT_EQ(GatheredFields()[Column("氏名") - 1], "1,234");
}

TEST_F(FieldsTest, AValueWithTheDelimiterIsQuotedOnlyInACommaTable) {
    for (const char Delimiter : {',', '\t'}) {
        Open(Delimiter, {TestRow({})});
        F.Name->SetCaption("1,5");
        // 作成日 and 更新日時 are empty, 氏名 follows.
        EXPECT_EQ(Gather().rfind(Delimiter == ',' ? ",,\"1,5\"," : "\t\t1,5\t", 0), 0u);
    }
}

TEST_F(FieldsTest, TheLineHoldsColumnsOneToColCountMinusOne) {
    Open(',', {TestRow({})});
    for (const int ColCount : {19, 20, 3, 2}) {
        const std::string Line = xdb2_GatherFields(F.Form, TestTableName, 1, ColCount);
        EXPECT_EQ(std::count(Line.begin(), Line.end(), ','), ColCount - 2) << ColCount;
    }
    F.Name->SetCaption("山田");  // column 3 lies beyond a ColCount of 3
    EXPECT_EQ(xdb2_GatherFields(F.Form, TestTableName, 1, 3), ",");
    EXPECT_EQ(xdb2_GatherFields(F.Form, TestTableName, 1, 4), ",,山田");
}

TEST_F(FieldsTest, TheLaterControlOnAColumnWinsInRegistryOrder) {
    Open(',', {TestRow({})});
    auto* Created1 = new Txdb2Label(&F.Window);
    auto* Created2 = new Txdb2Label(&F.Window);
    for (auto* L : {Created1, Created2}) L->FieldName = "氏名", L->FDBSource = std::string(TestTableName);
    Created1->SetCaption("先");
    Created2->SetCaption("後");
    F.Name->SetCaption("元");
    F.Form.Add(Created2);
    F.Form.Add(Created1);  // created first, registered last
    EXPECT_EQ(GatheredFields()[Column("氏名") - 1], "先");
    delete Created1;  // a destroyed control drops out of the walk
    EXPECT_EQ(GatheredFields()[Column("氏名") - 1], "後");
}

TEST_F(FieldsTest, CircleMarksAndPlainCombosAreGatheredByTheirState) {
    Open(',', {TestRow({})});
    F.Maru->Caption = "x";
    F.Maru->SetPenStyle(Qt::SolidLine);
    F.XCombo->setEditText(platform::FromCp932("選んだ"));
    F.Combo->setEditText(platform::FromCp932("無視"));
    auto Fields = GatheredFields();
    EXPECT_EQ(Fields[Column("丸") - 1], "○");
    EXPECT_EQ(F.Maru->Caption, "○");
    EXPECT_EQ(Fields[Column("x選択") - 1], "選んだ");
    EXPECT_EQ(Fields[Column("選択") - 1], "");  // the bound combo box is not gathered
    F.Maru->SetPenStyle(Qt::NoPen);
    EXPECT_EQ(GatheredFields()[Column("丸") - 1], "");
    EXPECT_EQ(F.Maru->Caption, "");
}

TEST_F(FieldsTest, AFieldNameThatIsNoColumnIsNotGathered) {
    Open(',', {TestRow({})});
    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);  // the circle mark starts drawn
    AddLabel("無い列")->SetCaption("x");
    AddLabel("SEQID")->SetCaption("key");  // column 0 is never part of the line
    EXPECT_EQ(Gather(), std::string(TestColumns().size() - 2, ','));
}

TEST_F(FieldsTest, AFieldsColumnIsItsWordPositionUnderTheCompareMode) {
    std::ofstream(Dir / "words.XDB", std::ios::binary) << "SEQID,作成日,更新日時,name,NAME,x\r\n";
    ASSERT_EQ(OpenTestTable(1, Dir / "words.XDB", &F.Window), "");
    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);
    auto* L = AddLabel("");
    L->SetCaption("v");
    const struct {
        unsigned char Mode;
        const char* FieldName;
        const char* Line;
    } Cases[] = {
        {1, "name", ",,v,,"},     {1, "NAME", ",,,v,"},    {1, " NAME ", ",,,v,"}, {1, "Name", ",,,,"},
        {1, "NAME x", ",,,v,"},   {1, "x NAME", ",,,,"},   {2, "NAME", ",,v,,"},   {2, "Name", ",,v,,"},
        {3, "ＮＡＭＥ", ",,v,,"}, {0, "ＮＡＭＥ", ",,,,"}, {1, "SEQID", ",,,,"},
    };
    for (const auto& C : Cases) {
        ModeGuard Mode(C.Mode);
        L->FieldName = C.FieldName;
        EXPECT_EQ(xdb2_GatherFields(F.Form, TestTableName, 1, 6), C.Line) << int(C.Mode) << " " << C.FieldName;
    }
}

TEST_F(FieldsTest, ALineBreakTypedAsBackslashRComesBackAsALineBreak) {
    Open(',', {TestRow({})});
    F.Remarks->SetCaption("C:\\rate");
    const std::string Stored = GatheredFields()[Column("備考") - 1];
    EXPECT_EQ(Stored, "C:\\rate");
    Open(',', {TestRow({{"備考", Stored}})});
    Fill();
    EXPECT_EQ(F.Remarks->Caption(), "C:\r\nate");
}

TEST_F(FieldsTest, ALineThatDoesNotFitARecordIsAnsweredCutAndMarked) {
    Open(',', {TestRow({})});
    xdb2_FillFields(F.Form, TFillMode::Clear, TestTableName, 1, 0);
    // 作成日 and 更新日時 empty: the line is two commas, the name, then 16 commas.
    const int Rest = 2 + 16;
    const struct {
        std::string Name;
        bool Fits;
        int Bytes;
    } Cases[] = {
        {std::string(9999 - Rest, 'a'), true, 9999},
        {std::string(9999 - Rest + 1, 'a'), false, 9999},
        // A double-byte character across the limit stays out whole.
        {RepeatString("表", 5000), false, 9998},
    };
    for (const auto& C : Cases) {
        F.Name->SetCaption(C.Name);
        bool Fits = !C.Fits;
        const std::string Line = Gather(&Fits);
        EXPECT_EQ(Fits, C.Fits);
        EXPECT_EQ(static_cast<int>(Line.size()), C.Bytes);
        EXPECT_EQ(Line, CutToBytes(",," + C.Name + std::string(16, ','), 9999));
    }
}

TEST_F(FieldsTest, ClearBeforeDataEmptiesEveryLabelBoundOrNot) {
    auto* Unbound = AddLabel("", "");
    for (auto* L : {F.Name, F.Amount, Unbound}) L->F_BeforeData = "前";
    xdb2_ClearBeforeData(F.Form);
    for (auto* L : {F.Name, F.Amount, Unbound}) EXPECT_EQ(L->F_BeforeData, "");
}

TEST_F(FieldsTest, FontColoursFollowTheBindingAndReadOnly) {
    auto* Unbound = AddLabel("氏名", "");
    auto* Nameless = F.Form.Add(new Txdb2NumEdit(&F.Window));
    Nameless->Binding.FDBSource = std::string(TestTableName);
    const QColor Before = Unbound->palette().color(QPalette::WindowText);
    F.Amount->F_ReadOnly = true;
    xdb2_SetFontColors(F.Form, 0x112233, 0x445566);
    EXPECT_EQ(F.Name->palette().color(QPalette::WindowText), QColor(0x33, 0x22, 0x11));
    EXPECT_EQ(F.Amount->palette().color(QPalette::WindowText), QColor(0x66, 0x55, 0x44));
    EXPECT_EQ(Unbound->palette().color(QPalette::WindowText), Before);
    EXPECT_EQ(F.NumEdit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_NE(Nameless->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST(CommaFormat, PutsSeparatorsIntoIntegersOnly) {
    const std::pair<const char*, const char*> Cases[] = {
        {"1234567", "1,234,567"},
        {"-1234", "-1,234"},
        {"1,234", "1,234"},
        {"999", "999"},
        {"-999", "-999"},
        {"1000", "1,000"},
        {"12.5", "12.5"},
        {"abc", "abc"},
        {"", ""},
        {"12,34,5", "12,345"},
        {"-2147483648", "-2,147,483,648"},
        {"2147483648", "2,147,483,648"},  // totals past 32 bits
        {"2,299,999,998", "2,299,999,998"},
        {"-9223372036854775808", "-9,223,372,036,854,775,808"},
        {"9223372036854775808", "9223372036854775808"},  // beyond 64 bits: as it is
    };
    for (const auto& [In, Out] : Cases) EXPECT_EQ(xdb2_CommaFormat(In), Out) << In;
}

TEST_F(FieldsTest, AnEditCopiesItsValueIntoTheFirstMatchingLabel) {
    auto* Second = AddLabel("金額");
    F.LEdit->Binding.FieldName = "金額";
    F.LEdit->SetText("12345");
    xdb2_EditToLabel(F.Form, F.LEdit);
    EXPECT_EQ(F.Amount->Caption(), "12,345");
    EXPECT_EQ(Second->Caption(), "");
    F.NumEdit->Binding.FieldName = "氏名";
    F.NumEdit->SetText("77");
    xdb2_EditToLabel(F.Form, F.NumEdit);
    EXPECT_EQ(F.Name->Caption(), "77");
    F.LeftEdit->Binding.FieldName = "氏名";  // not one of the generated edits
    F.LeftEdit->SetText("x");
    xdb2_EditToLabel(F.Form, F.LeftEdit);
    EXPECT_EQ(F.Name->Caption(), "77");
}

// A stored number with more digits than its field (5) is shown whole by the label and by the
// numeric edit over it, stays whole when the edit copies itself into the label, and is gathered
// whole; a digit typed into it is refused.
TEST_F(FieldsTest, AStoredNumberLongerThanItsFieldIsFilledShownAndGatheredWhole) {
    Txdb2Label* L = AddLabel("数値");
    L->FieldType = tyComma;
    L->LineLength = 5;
    F.NumEdit->SetIntegerLength(L->LineLength);
    F.NumEdit->SetDecimalLength(0);
    Open(',', {TestRow({{"数値", "1234567890"}})});
    Fill();
    EXPECT_EQ(L->Caption(), "1,234,567,890");
    EXPECT_EQ(F.NumEdit->Text(), "1234567890");
    F.NumEdit->SetText("");
    F.NumEdit->SetText(L->Caption());  // the edit shown over its label takes the caption
    EXPECT_EQ(F.NumEdit->Text(), "1234567890");
    F.NumEdit->Core().KeyPress('1');
    EXPECT_EQ(F.NumEdit->Text(), "1234567890");
    xdb2_EditToLabel(F.Form, F.NumEdit);  // the edit's key-up
    EXPECT_EQ(L->Caption(), "1,234,567,890");
    EXPECT_EQ(GatheredFields()[static_cast<std::size_t>(Column("数値") - 1)], "1234567890");
}

TEST_F(FieldsTest, AMemoOfMoreLinesThanItsLabelTakesUndoesTheLastChange) {
    F.Memo->Binding.FieldName = "備考";  // Remarks: three lines
    F.Memo->SetText("一\r\n二\r\n三");
    xdb2_EditToLabel(F.Form, F.Memo);
    EXPECT_EQ(F.Remarks->Caption(), "一\r\n二\r\n三");
    QTextCursor C(F.Memo->document());
    C.movePosition(QTextCursor::End);
    C.insertText(QStringLiteral("\n四"));
    xdb2_EditToLabel(F.Form, F.Memo);
    EXPECT_EQ(F.Remarks->Caption(), "一\r\n二\r\n三");
    EXPECT_EQ(F.Memo->Text(), "一\r\n二\r\n三");
    EXPECT_FALSE(F.Memo->document()->isUndoAvailable());
}

}  // namespace
