// Saving and opening records, clearing the form, the form snapshot and the duplicate-name
// check (unit Xdb2Funcs). Every save or open opens the job's table into its slot, works on it
// and frees the slot again; no table stays open between commands.
#include <QApplication>
#include <algorithm>
#include <ctime>
#include <optional>
#include <unordered_set>

#include "common/DateFormat.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Funcs_Records.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

std::function<void()> xdb2_RecordListWindow;

namespace {

// The key and the two time columns of a record saved at When.
std::string KeyOf(std::time_t When) { return Format_DateTime("yyyy/mm/dd-hh:nn:ss", When); }
std::string TimeOf(std::time_t When) { return Format_DateTime("yyyy/mm/dd hh:nn:ss", When); }

// The time of a text in the key format ("yyyy/mm/dd-hh:mm:ss", local time), or none for any
// other text.
std::optional<std::time_t> TimeOfKey(std::string_view Key) {
    static constexpr std::string_view Shape = "9999/99/99-99:99:99";
    if (Key.size() != Shape.size()) return std::nullopt;
    for (size_t I = 0; I < Shape.size(); ++I)
        if (Shape[I] == '9' ? Key[I] < '0' || Key[I] > '9' : Key[I] != Shape[I]) return std::nullopt;
    auto Num = [&](size_t At, size_t Len) { return std::stoi(std::string(Key.substr(At, Len))); };
    std::tm T{};
    T.tm_year = Num(0, 4) - 1900, T.tm_mon = Num(5, 2) - 1, T.tm_mday = Num(8, 2);
    T.tm_hour = Num(11, 2), T.tm_min = Num(14, 2), T.tm_sec = Num(17, 2);
    T.tm_isdst = -1;
    const std::time_t When = std::mktime(&T);
    // Fields out of their range (month 13, 24:00:00) are no time of a save.
    if (When == -1 || KeyOf(When) != Key) return std::nullopt;
    return When;
}

// The time a save at Now gives its record: Now, or, when a key of the table is not older than
// Now (saves within one second take the seconds after it), the second after the newest key,
// so that a save is never older than the record saved before it and the newest-first order
// holds. Keys have a resolution of one second and stay unique in their table.
std::time_t SaveTime(const TXDBTable& Table, std::time_t Now) {
    std::string Newest;
    const int Rows = Table.RowCount();
    for (int R = 0; R < Rows; ++R) {
        std::string K = Table.GetCell(0, R);
        if (K > Newest && TimeOfKey(K)) Newest = std::move(K);
    }
    if (Newest.empty() || KeyOf(Now) > Newest) return Now;
    std::time_t When = *TimeOfKey(Newest);
    // Where the local time repeats an hour the second after a key can read earlier than it.
    while (KeyOf(When) <= Newest) ++When;
    if (KeyOf(When).size() == Newest.size()) return When;
    // Past year 9999 there is no key of the format: the first free second from Now.
    std::unordered_set<std::string> Taken;
    for (int R = 0; R < Rows; ++R) Taken.insert(Table.GetCell(0, R));
    while (Taken.count(KeyOf(Now))) ++Now;
    return Now;
}

// The row text of a record in the table's own cell format: every value quoted with its
// quotation characters doubled, so that the table reads each cell back exactly, whatever
// delimiters or lone double quotes it holds.
std::string RowText(std::string_view Key, const std::vector<std::string>& Values, char Delimiter) {
    std::string Row(Key);
    for (const std::string& V : Values) {
        Row += Delimiter;
        if (!V.empty()) Row += QuoteText(V, '"');
    }
    return Row;
}

class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

bool xdb2_OpenJobTable(int DBNo, std::string_view XdbPath, TXdb2Form& Form, int LabelLines, int Scrambled,
                       bool Update) {
    xdb_Free(DBNo);
    const std::string Error =
        Update
            ? xdb_DBOpenUpdate(DBNo, XdbPath, Form.Window(), LabelLines, Scrambled != 0, true, true, nullptr, true)
            : xdb_DBOpenReadonly(DBNo, XdbPath, Form.Window(), LabelLines, Scrambled != 0, true, true, nullptr, true);
    if (!Error.empty()) {
        xdb_Free(DBNo);
        ShowInfo(Error);
        return false;
    }
    return true;
}

TFormRecord xdb2_GatherRecord(TXdb2Form& Form, std::string_view TableNames, int DBNo) {
    const int ColCount = xdb_ColCount(DBNo);
    TFormRecord Record{xdb2_GatherValues(Form, TableNames, DBNo, ColCount)};
    xdb2_RecordLine(Record.Values, xdb2_SlotDelimiter(DBNo), &Record.Fits);
    Record.Values.resize(static_cast<size_t>(std::max(ColCount - 1, 2)));
    return Record;
}

std::string xdb2_RecordTooLongMessage(std::string_view Action) {
    return "入力された内容が１件の記録に収まらないため、" + std::string(Action) + "できません。\r\n\r\n" +
           "長い項目を短くしてください。";
}

int xdb2_RowOfKey(int DBNo, std::string_view Key) {
    const TXDBTable& Table = *TableSlots.xdb_Tables[DBNo];
    const int Rows = Table.RowCount();
    for (int R = 0; R < Rows; ++R)
        if (Table.GetCell(0, R) == Key) return R;
    return -1;
}

std::string xdb2_TableInUseMessage(std::string_view XdbPath, std::string_view Action) {
    return "記録ファイルを他の利用者が更新中のため、" + std::string(Action) + "できません。\r\n\r\n" +
           "しばらくしてから、もう一度" + std::string(Action) + "してください。\r\n\r\n( " + std::string(XdbPath) +
           " )";
}

std::string xdb2_LockRefusalMessage(platform::FileLockResult Why, std::string_view XdbPath, std::string_view Action) {
    using platform::FileLockResult;
    const char* Reason = "";
    switch (Why) {
    case FileLockResult::Locked:
    case FileLockResult::Busy: return xdb2_TableInUseMessage(XdbPath, Action);
    case FileLockResult::NotRegular: Reason = "記録ファイルのロックファイルが通常のファイルではないため、"; break;
    case FileLockResult::NoPermission: Reason = "記録ファイルのロックファイルを開く権限がないため、"; break;
    case FileLockResult::CannotCreate: Reason = "記録ファイルのロックファイルを作成できないため、"; break;
    case FileLockResult::CannotOpen: Reason = "記録ファイルのロックファイルを開けないため、"; break;
    case FileLockResult::CannotLock:
        Reason = "記録ファイルのフォルダーでは他の利用者との排他制御ができないため、";
        break;
    }
    return std::string(Reason) + std::string(Action) + "できません。\r\n\r\n管理者に連絡してください。\r\n\r\n( " +
           platform::LockFileOf(XdbPath) + " )";
}

bool xdb2_LockTableForWrite(platform::FileLock& Lock, std::string_view XdbPath, std::string_view Action) {
    const platform::FileLockResult Result = Lock.Acquire(XdbPath, VelboState.TableWriteWaitMs);
    if (Result == platform::FileLockResult::Locked) return true;
    ShowInfo(xdb2_LockRefusalMessage(Result, XdbPath, Action));
    return false;
}

namespace {

// An empty table file (not even its label line) is no table: its making failed.
bool TableIsEmptyOrMissing(std::string_view XdbPath) {
    const platform::FileInfo Info = platform::GetFileInfo(XdbPath);
    return !Info.exists || (Info.isRegular && Info.size == 0);
}

}  // namespace

bool xdb2_CreateJobTable(std::string_view XdbPath, std::string_view LabelLine) {
    if (!TableIsEmptyOrMissing(XdbPath)) return true;
    // Under the lock no other window makes it meanwhile and no save finds it half made; where
    // the lock cannot be taken nothing is made, and the next save says why.
    platform::FileLock Lock;
    if (Lock.Acquire(XdbPath, VelboState.TableWriteWaitMs) != platform::FileLockResult::Locked) return false;
    if (!TableIsEmptyOrMissing(XdbPath)) return true;
    const platform::CreateResult Made = platform::CreateFileContents(platform::ExpandPath(XdbPath), LabelLine);
    return Made == platform::CreateResult::Created || Made == platform::CreateResult::Exists;
}

std::string xdb2_SaveRecord(TXdb2Form& Form, int DBNo, std::string_view XdbPath, int Scrambled,
                            std::string_view TableNames, std::string_view Key, std::string_view SortKeys) {
    TWaitCursor Wait;
    const std::string Shown(Key);
    // From the read of the table to the rename of the new file no other writer comes between:
    // a save of another user made meanwhile would be lost with the older table written back.
    platform::FileLock Lock;
    if (!xdb2_LockTableForWrite(Lock, XdbPath, "保存")) return Shown;
    if (!xdb2_OpenJobTable(DBNo, XdbPath, Form, 1, Scrambled, true)) return Shown;
    TXDBTable& Table = *TableSlots.xdb_Tables[DBNo];
    auto [Values, Fits] = xdb2_GatherRecord(Form, TableNames, DBNo);
    if (!Fits) {
        xdb_Free(DBNo);
        Lock.Release();
        ShowInfo(xdb2_RecordTooLongMessage("保存"));
        return Shown;
    }
    std::string Result = Shown;
    bool Saved = false, Found = true;
    if (Shown.empty()) {
        const std::time_t When = SaveTime(Table, std::time(nullptr));
        Result = KeyOf(When);
        Values[0] = Values[1] = TimeOf(When);
        xdb_InsLine(DBNo, 0, "BEFORE", RowText(Result, Values, Table.EffectiveDelimiter()), 1);
        Saved = true;
    } else if (const int Row = xdb2_RowOfKey(DBNo, Shown); Row < 0) {
        Found = false;
    } else {
        const std::time_t When = SaveTime(Table, std::time(nullptr));
        Values[0] = Table.GetCell(1, Row);  // the creation time stays
        Values[1] = TimeOf(When);
        Result = KeyOf(When);
        Table.PutRow(Row, RowText(Result, Values, Table.EffectiveDelimiter()));
        Saved = true;
    }
    xdb_Sort(DBNo, SortKeys);
    const int Archived = xdb_DBArchive(DBNo);  // a failed write has said why
    xdb_Free(DBNo);
    Lock.Release();  // the messages wait for the user, the other writers need not
    if (!Found) ShowInfo("Record not Found");
    if (Archived != 0) return Shown;
    if (Saved && Shown.empty()) ShowInfo("新規保存しました。");
    return Result;
}

std::string xdb2_OpenRecord(TXdb2Form& Form, std::string_view TableNames, int DBNo, std::string_view XdbPath,
                            std::string_view Key, int Scrambled) {
    std::string Result(Key);
    {
        TWaitCursor Wait;
        QWidget* Window = Form.Window();
        if (Window) Window->hide();
        if (xdb2_RecordListWindow) xdb2_RecordListWindow();
        if (Window) Window->show();
    }
    TWaitCursor Wait;
    if (GetWord(VelboState.DialogResultText, 1) == "OK") {
        const std::string Chosen = GetWord(VelboState.DialogResultText, 2);
        if (xdb2_OpenJobTable(DBNo, XdbPath, Form, 1, Scrambled, false)) {
            const int Row = xdb2_RowOfKey(DBNo, Chosen);
            if (Row >= 0) xdb2_FillFields(Form, TFillMode::Fill, TableNames, DBNo, Row);
            xdb_Free(DBNo);
            Result = Chosen;
        }
    }
    VelboState.FormSnapshot = xdb2_FormSnapshot(Form, DBNo, XdbPath, Scrambled, TableNames);
    return Result;
}

void xdb2_ClearForm(TXdb2Form& Form, std::string_view TableNames, int Confirm) {
    if (Confirm == 1 && !platform::AskYesNo("各フィールドをクリア（消去）してもよろしいですか？")) return;
    xdb2_FillFields(Form, TFillMode::Clear, TableNames, 0, 0);
    Form.ForEach<Txdb2Maru>([](Txdb2Maru* M) {
        M->SetPenStyle(Qt::NoPen);
        M->Caption.clear();
    });
}

std::string xdb2_FormSnapshot(TXdb2Form& Form, int DBNo, std::string_view XdbPath, int Scrambled,
                              std::string_view TableNames) {
    if (!xdb2_OpenJobTable(DBNo, XdbPath, Form, 1, Scrambled, true)) return {};
    std::string Line =
        xdb2_RecordLine(xdb2_GatherValues(Form, TableNames, DBNo, xdb_ColCount(DBNo)), xdb2_SlotDelimiter(DBNo));
    xdb_Free(DBNo);
    return Line;
}

std::string xdb2_DuplicateWords(std::string_view List) {
    const std::string Framed = " " + std::string(List) + " ";
    std::string Result;
    const int Count = WordCount(List);
    for (int I = 1; I <= Count; ++I) {
        const std::string W = GetWord(List, I);
        const std::string Sought = " " + W + " ";
        if (PosFrom(Sought, Framed, 1) != LastPos(Sought, Framed, 0)) Result += " " + W;
    }
    return Result;
}
