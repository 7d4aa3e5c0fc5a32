// The small test form of the binding routines: a window and its registry (TXdb2Form) holding one
// bound control of every bindable class, each on its own column of the test table, plus the
// table file that feeds it.
//
//   Reset_VelboState();                               // first, in every test
//   TTestForm F;                                      // controls bound to TestTableName
//   ScratchFolder Dir("formbind");                    // tests/common/ScratchFolder.h
//   std::string Path = WriteTestTable(Dir.path(), ',', {TestRow({{"氏名", "山田"}})});
//   ASSERT_EQ(OpenTestTable(1, Path, &F.Window), "");  // slot 1 open, JobTables[1] and TableDelimiter set
//   xdb2_FillFields(F.Form, TFillMode::Fill, TestTableName, 1, 0);
//   xdb_Free(1);
//
// The columns (TestColumns(), column 0 first) are SEQID, 作成日, 更新日時 and then one column per
// control, in the order the form registers them:
//   氏名 Name (label), 金額 Amount (label, tyComma, group 1/1), 備考 Remarks (label of three lines,
//   asMemo), 左寄せ LEdit, 中央 CEdit, 右寄せ REdit, メモ Memo, 数値 NumEdit (Txdb2NumEdit),
//   番号 ShortNum (TNumEdit), 左編集 LeftEdit, 中編集 CenterEdit, 右編集 RRightEdit, xメモ XMemo,
//   確認 Check (Aso_TrueValue "有"), 選択 Combo (Txdb2ComboBox, editable), x選択 XCombo
//   (TxComboBox, editable), 丸 Maru.
// A fresh form is not empty: the circle mark starts drawn (a gather gives "○" for 丸); clear the
// form first (xdb2_FillFields with TFillMode::Clear) for a record of empty values.
// A test that needs more controls (another table, a second control on one column) creates them
// on F.Window and adds them with F.Form.Add; they then come after the ones above.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/Xdb2Edits.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Form.h"

class QObject;

// The table name every control of the test form is bound to.
inline constexpr std::string_view TestTableName = "休暇届";

// The column names of the test table, column 0 (SEQID) first.
const std::vector<std::string>& TestColumns();

// A data row of the test table: every column empty but the named ones; SEQID is "K1".
std::vector<std::string> TestRow(const std::map<std::string, std::string>& Values);

struct TTestForm {
    TTestForm();
    QWidget Window;
    TXdb2Form Form{&Window};
    Txdb2Label* Name;
    Txdb2Label* Amount;
    Txdb2Label* Remarks;
    Txdb2LEdit* LEdit;
    Txdb2CEdit* CEdit;
    Txdb2REdit* REdit;
    Txdb2Memo* Memo;
    Txdb2NumEdit* NumEdit;
    TNumEdit* ShortNum;
    TLeftEdit* LeftEdit;
    TCenterEdit* CenterEdit;
    TRRightEdit* RRightEdit;
    TxMEMO* XMemo;
    Txdb2CheckBox* Check;
    Txdb2ComboBox* Combo;
    TxComboBox* XCombo;
    Txdb2Maru* Maru;
};

// Writes the test table as the file Folder + "/test.XDB" (CP932, rows ending with CR LF): the
// column names, then Rows, cells separated by Delimiter and written as the table file writes
// them (a cell holding the delimiter or a double quote between double quotes, its double quotes
// doubled); a cell holding a TAB is quoted too, so that a "," table stays one. Answers the path.
std::string WriteTestTable(const std::string& Folder, char Delimiter,
                           const std::vector<std::vector<std::string>>& Rows);

// Frees slot Slot and opens Path in it for update with the names from the first line, as the
// record routines open a job's table; sets JobTables[Slot] (TestTableName, Path) and
// TableDelimiter. Answers the open's error text, empty when the table is open.
std::string OpenTestTable(int Slot, const std::string& Path, QObject* Owner);
