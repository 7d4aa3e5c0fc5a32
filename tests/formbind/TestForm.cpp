/*
 * Builds the shared test form and the table file that feeds it. TestColumns is the one list of
 * column names: TestRow sizes its rows by it, WriteTestTable writes it as the header, and the
 * constructor binds one control to each column after the first three. Bound adds each control to
 * the form's registry in the order of the constructor. OpenTestTable is called once the file
 * exists; it puts the file in a table slot and records it in VelboState for the routines under
 * test.
 */
#include "TestForm.h"

#include <fstream>

#include "formbind/Xdb2Globals.h"
#include "textdb/xdb_Lib.h"

const std::vector<std::string>& TestColumns() {
    static const std::vector<std::string> Columns = {
        "SEQID", "作成日", "更新日時", "氏名",   "金額",   "備考",  "左寄せ", "中央", "右寄せ", "メモ",
        "数値",  "番号",   "左編集",   "中編集", "右編集", "xメモ", "確認",   "選択", "x選択",  "丸"};
    return Columns;
}

std::vector<std::string> TestRow(const std::map<std::string, std::string>& Values) {
    // The row has one cell per column. SEQID is set before the loop, so a "SEQID" entry in Values
    // overrides "K1".
    std::vector<std::string> Row(TestColumns().size());
    Row[0] = "K1";
    for (size_t i = 0; i < Row.size(); ++i) {
        const auto It = Values.find(TestColumns()[i]);
        if (It != Values.end()) Row[i] = It->second;
    }
    return Row;
}

namespace {

template <class T>
T* Bound(TXdb2Form& Form, QWidget* Window, const char* Column) {
    auto* C = Form.Add(new T(Window));
    // Chosen at compile time: a control with a Binding member gets the column and table there, any
    // other gets them on its own members, and the branch that does not apply is never
    // instantiated.
    if constexpr (requires { C->Binding.FieldName; }) {
        C->Binding.FieldName = Column;
        C->Binding.FDBSource = std::string(TestTableName);
    } else {
        C->FieldName = Column;
        C->FDBSource = std::string(TestTableName);
    }
    return C;
}

std::string TableCell(const std::string& S, char Delimiter) {
    // A cell holding none of the delimiter, a double quote or a TAB is written as is. With ',' as
    // delimiter, a"b is written as "a""b".
    if (S.find_first_of(std::string("\"\t") + Delimiter) == std::string::npos) return S;
    std::string Out = "\"";
    for (const char c : S) {
        Out += c;
        if (c == '"') Out += c;
    }
    return Out + "\"";
}

}  // namespace

TTestForm::TTestForm() {
    Name = Bound<Txdb2Label>(Form, &Window, "氏名");
    Amount = Bound<Txdb2Label>(Form, &Window, "金額");
    Amount->FieldType = tyComma;
    Amount->GroupNo = 1;
    Amount->GroupSubNo = 1;
    Remarks = Bound<Txdb2Label>(Form, &Window, "備考");
    Remarks->LineCount = 3;
    Remarks->Aso_Compo = asMemo;
    LEdit = Bound<Txdb2LEdit>(Form, &Window, "左寄せ");
    CEdit = Bound<Txdb2CEdit>(Form, &Window, "中央");
    REdit = Bound<Txdb2REdit>(Form, &Window, "右寄せ");
    Memo = Bound<Txdb2Memo>(Form, &Window, "メモ");
    NumEdit = Bound<Txdb2NumEdit>(Form, &Window, "数値");
    ShortNum = Bound<TNumEdit>(Form, &Window, "番号");
    LeftEdit = Bound<TLeftEdit>(Form, &Window, "左編集");
    CenterEdit = Bound<TCenterEdit>(Form, &Window, "中編集");
    RRightEdit = Bound<TRRightEdit>(Form, &Window, "右編集");
    XMemo = Bound<TxMEMO>(Form, &Window, "xメモ");
    Check = Bound<Txdb2CheckBox>(Form, &Window, "確認");
    Check->Aso_TrueValue = "有";
    Combo = Bound<Txdb2ComboBox>(Form, &Window, "選択");
    // Editable combo boxes can show text that is not one of their items.
    Combo->setEditable(true);
    XCombo = Bound<TxComboBox>(Form, &Window, "x選択");
    XCombo->setEditable(true);
    Maru = Bound<Txdb2Maru>(Form, &Window, "丸");
}

std::string WriteTestTable(const std::string& Folder, char Delimiter,
                           const std::vector<std::vector<std::string>>& Rows) {
    std::string Text;
    auto AddRow = [&](const std::vector<std::string>& Cells) {
        for (size_t i = 0; i < Cells.size(); ++i) {
            if (i > 0) Text += Delimiter;
            Text += TableCell(Cells[i], Delimiter);
        }
        // Every row ends with CR LF, the last one too.
        Text += "\r\n";
    };
    AddRow(TestColumns());
    for (const auto& Row : Rows) AddRow(Row);
    const std::string Path = Folder + "/test.XDB";
    // Binary mode keeps the CR LF bytes as written. The temporary stream is closed at the end of
    // the statement, so the file is complete before the path is returned.
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
}

std::string OpenTestTable(int Slot, const std::string& Path, QObject* Owner) {
    // The slot is freed first, so a table left open there by an earlier call is not kept.
    xdb_Free(Slot);
    const std::string Error = xdb_DBOpenUpdate(Slot, Path, Owner, 1, false, true, true, nullptr, true);
    // The job table entry is set even when the open failed; callers check the returned error text.
    VelboState.JobTables[Slot].Name = std::string(TestTableName);
    VelboState.JobTables[Slot].Path = Path;
    // TableDelimiter changes only when the slot holds a table after the open.
    if (TableSlots.xdb_Tables[Slot]) VelboState.TableDelimiter = TableSlots.xdb_Tables[Slot]->EffectiveDelimiter();
    return Error;
}
