// The table slots and their numbered messages.
#include "textdb/xdb_Lib.h"

#include <QObject>
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility.h"
#include "common/Y_Utility2.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

// All routines share this state: each slot's table and source, its field names and types, the list
// of used slot numbers, the message texts and the last error.
Txdb_LibState TableSlots;

namespace {

// What a slot owns; xdb_Tables and xdb_Sources point into it.
struct TSlotObjects {
    std::unique_ptr<TXDBSource> source;
    std::unique_ptr<TXDBTable> table;
    QMetaObject::Connection ownerGone;
};
// The array is indexed directly by slot number 1..xdb_MaxSlots. Index 0 is never filled, because 0
// means "no slot" throughout.
TSlotObjects SlotObjects[xdb_MaxSlots + 1];

// This text is returned in place of a value, and xdb_GetValue compares against it to pass failures
// through unchanged.
const char* const ErrorValue = "<!error!>";

// Single-byte blanks (and A0, which separates words as a blank does) turned into Into, or
// removed when Into is 0.
std::string MapBlanks(std::string_view S, char Into) {
    std::string out;
    for (size_t i = 0; i < S.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        if (platform::IsCp932LeadByte(b) && i + 1 < S.size()) {
            out.append(S.substr(i, 2));
            ++i;
        } else if (b == ' ' || b == 0xA0) {
            if (Into) out.push_back(Into);
        } else {
            out.push_back(S[i]);
        }
    }
    return out;
}

// The index of the first single-byte character C (never a trail byte); npos when none.
size_t FindSingleByte(std::string_view S, char C) {
    for (size_t i = 0; i < S.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        if (platform::IsCp932LeadByte(b)) {
            ++i;
            continue;
        }
        if (S[i] == C) return i;
    }
    return std::string_view::npos;
}

bool HasSingleByte(std::string_view S, char C) { return FindSingleByte(S, C) != std::string_view::npos; }

// Removes the first at sign (a whole character, never a trail byte).
std::string RemoveFirstAt(std::string_view S) {
    std::string out(S);
    const size_t at = FindSingleByte(S, '@');
    if (at != std::string_view::npos) out.erase(at, 1);
    return out;
}

// Only ASCII spaces separate words, and runs of spaces give no empty words. Example: " 3  12" →
// {"3", "12"}.
std::vector<std::string> Words(std::string_view S) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < S.size()) {
        while (i < S.size() && S[i] == ' ') ++i;
        size_t j = i;
        while (j < S.size() && S[j] != ' ') ++j;
        if (j > i) out.emplace_back(S.substr(i, j - i));
        i = j;
    }
    return out;
}

// Words are compared whole, so in the used-slot list "1" does not match "12".
bool HasWord(std::string_view List, std::string_view Word) {
    for (const auto& w : Words(List))
        if (w == Word) return true;
    return false;
}

// The comma-separated items of a text.
std::vector<std::string> CommaItems(std::string_view S) { return SplitToList(S, ",", 9); }

// Whether a name fills exactly one slot of the joined list ",a,b,...,", so that the framed
// search ",name," can only match a whole slot. Under the exact compare modes that holds for a
// name without a comma byte whose last character is complete (a lead byte at its end would take
// the comma after it). Under the folding modes a Shift-JIS or kana byte may fold to a comma or
// pair with the next one, so only plain ASCII without a comma holds.
bool FillsOneFramedSlot(std::string_view Name, bool Exact) {
    // Example in exact mode: in "ab" the index steps to 2, which equals the size, so the name
    // holds. For a name whose last byte is a lead byte, the index steps past the size, so it
    // fails.
    if (!Exact)
        return std::all_of(Name.begin(), Name.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != ','; });
    if (Name.find(',') != std::string_view::npos) return false;
    size_t i = 0;
    while (i < Name.size()) i += platform::IsCp932LeadByte(static_cast<unsigned char>(Name[i])) ? 2 : 1;
    return i == Name.size();
}

// Whether a name is found twice in the joined list ",a,b,...," by its framed search ",name,"
// under the compare mode. When every name fills one slot, the search finds a second place
// exactly when another name is equal under the letter-case rule: one pass over the names
// answers it. Otherwise (a quoted comma in a name, say) the framed search itself decides.
bool HasFramedDuplicate(const std::vector<std::string>& Names) {
    // Exact means no case folding and no kana pairing. Only under folding are the keys
    // upper-cased, so "Id" and "ID" count as duplicates.
    const bool exact = FoldLevel() <= 0 && !KanaPairs();
    if (std::all_of(Names.begin(), Names.end(),
                    [exact](const std::string& name) { return FillsOneFramedSlot(name, exact); })) {
        std::unordered_set<std::string> keys;
        keys.reserve(Names.size());
        for (const auto& name : Names)
            if (!keys.insert(FoldLevel() >= 1 ? UpperAscii(name) : name).second) return true;
        return false;
    }
    // PosFrom returns 1-based positions, or 0 for none. A second hit that starts after the first
    // one means the name is found twice.
    std::string framed = ",";
    for (const auto& name : Names) framed += name + ",";
    for (const auto& name : Names) {
        const std::string pattern = "," + name + ",";
        const int first = PosFrom(pattern, framed, 1);
        if (first > 0 && PosFrom(pattern, framed, first + 1) > 0) return true;
    }
    return false;
}

bool IsNumberText(std::string_view S, int& Value) {
    std::int32_t v = 0;
    if (!TryStrToInt(S, v)) return false;
    Value = v;
    return true;
}

// The codes whose message was given a prefix since the table was last put back.
std::vector<int>& PrefixedMessages() {
    static std::vector<int> codes;
    return codes;
}

// Example: code 1001 with Number 25 turns the message into "DBNo=25 " followed by its text. The
// code is recorded so the next _InitMessages restores the plain text.
std::string SlotPrefixed(int Code, int Number) {
    PrefixedMessages().push_back(Code);
    TableSlots.xdb_Messages[Code] = "DBNo=" + std::to_string(Number) + " " + TableSlots.xdb_Messages[Code];
    return TableSlots.xdb_Messages[Code];
}

// The slot of an argument: the slot number, or 0 with the code in Code (its message
// prefixed in xdb_Messages).
int ResolveSlot(const VariantText& DBNoName, int& Code) {
    Code = _CK_DBNo(DBNoName);
    if (Code == 1003) {
        int n = 0;
        IsNumberText(TrimControls(DBNoName.Text()), n);
        return n;
    }
    if (Code == 1009) return _GetDBNo_from_DBNoName(TrimControls(DBNoName.Text()));
    return 0;
}

// ResolveSlot, with the message of an unknown table shown under the routine's name.
int ResolveSlotOrShow(const VariantText& DBNoName, int& Code, std::string_view Routine) {
    const int slot = ResolveSlot(DBNoName, Code);
    if (!slot) ShowInfo(TableSlots.xdb_Messages[Code] + " [ " + std::string(Routine) + " ]");
    return slot;
}

// The list is space-led, e.g. " a b c". FindWordSeq's 1-based position in it, minus 1, is the
// column index.
void RebuildFieldList(int Slot) {
    std::string list;
    for (int i = 0; i < TableSlots.xdb_ColCounts[Slot] && i < xdb_MaxFields; ++i)
        list += " " + TableSlots.xdb_FieldNames[Slot][i];
    TableSlots.xdb_FieldList[Slot] = list;
}

void RemoveUsed(int Slot) {
    std::string rest;
    for (const auto& w : Words(TableSlots.xdb_UsedSlots))
        if (w != std::to_string(Slot)) rest += " " + w;
    TableSlots.xdb_UsedSlots = rest;
}

// The owner connection is cut first, so the owner's destroyed signal cannot free the slot a second
// time. The used-slot list is left alone: callers remove the slot word themselves, or clear the
// whole list.
void _FreeSlot(int Slot) {
    TSlotObjects& objects = SlotObjects[Slot];
    QObject::disconnect(objects.ownerGone);
    objects.ownerGone = {};
    // The source first: it lets its links (a grid showing the table) go before the table.
    objects.source.reset();
    objects.table.reset();
    TableSlots.xdb_Tables[Slot] = nullptr;
    TableSlots.xdb_Sources[Slot] = nullptr;
    TableSlots.xdb_ColCounts[Slot] = 0;
    TableSlots.xdb_FieldList[Slot].clear();
    TableSlots.xdb_FilePaths[Slot].clear();
    TableSlots.xdb_DBNames[Slot].clear();
    for (int i = 0; i < xdb_MaxFields; ++i) {
        TableSlots.xdb_FieldNames[Slot][i].clear();
        TableSlots.xdb_FieldTypes[Slot][i] = ' ';
    }
}

// The columns of checked field items (see _BrkField); 0 or the error code.
int BreakFieldColumns(int Slot, std::string_view ColumnWords, std::vector<int>& Columns) {
    Columns.clear();
    std::vector<std::string> items;
    for (const auto& raw : CommaItems(ColumnWords)) {
        std::string item = TrimControls(RemoveFirstAt(raw));
        if (item == "@") item.clear();
        if (item.empty()) break;
        items.push_back(item);
    }
    TXDBTable* table = TableSlots.xdb_Tables[Slot];
    const int colCount = table ? table->ColCount() : 0;
    std::vector<bool> taken(xdb_MaxFields, false);
    std::vector<int> cols(items.size(), -1);
    int code = 0;
    std::string bad;
    for (size_t k = 0; k < items.size() && !code; ++k) {
        int n;
        if (IsNumberText(items[k], n)) continue;
        // A word beyond the columns (a name that the word search cuts in two) is no column.
        const int pos = FindWordSeq(TableSlots.xdb_FieldList[Slot], items[k]);
        if (pos <= 0 || pos > colCount || pos > xdb_MaxFields) {
            code = 1027;
        } else if (taken[static_cast<size_t>(pos - 1)]) {
            code = 1026;
        } else {
            taken[static_cast<size_t>(pos - 1)] = true;
            cols[k] = pos - 1;
        }
        if (code) bad = items[k];
    }
    for (size_t k = 0; k < items.size() && !code; ++k) {
        int n;
        if (!IsNumberText(items[k], n)) continue;
        // The taken check comes before the range check, so a duplicate number is reported as 1026
        // even when it lies beyond the columns.
        if (n >= 0 && n < xdb_MaxFields && taken[static_cast<size_t>(n)])
            code = 1026;
        else if (n < 0 || n >= colCount)
            code = 1028;
        else {
            taken[static_cast<size_t>(n)] = true;
            cols[k] = n;
        }
        if (code) bad = items[k];
    }
    // The message is given a prefix naming the bad item and recorded for restoring. It is also
    // kept as ErrText, which xdb_Sort shows again under its own name.
    if (code) {
        PrefixedMessages().push_back(code);
        TableSlots.xdb_Messages[code] = "FieldName=" + bad + " " + TableSlots.xdb_Messages[code];
        TableSlots.xdb_ErrText = TableSlots.xdb_Messages[code] + " [ _BrkField ]";
        TableSlots.xdb_ErrCode = code;
        ShowInfo(TableSlots.xdb_ErrText);
        return code;
    }
    Columns = cols;
    TableSlots.xdb_ErrCode = 0;
    return 0;
}

bool AttrWord(std::string_view Attrs, std::string_view Word) { return HasWord(Attrs, Word); }

// The code of the first attribute that keeps a table file from being written, or 0.
int BlockingAttribute(std::string_view Attrs, bool ForUpdate) {
    if (ForUpdate && AttrWord(Attrs, "READONLY")) return 1050;
    if (AttrWord(Attrs, "HIDDEN")) return 1051;
    if (AttrWord(Attrs, "SYSFILE")) return 1052;
    if (AttrWord(Attrs, "DIRECTORY")) return 1053;
    if (AttrWord(Attrs, "VOLUMEID")) return 1054;
    return 0;
}

// Whether the file's first line is the marker line of the scrambled form.
bool StartsWithScrambledMarker(std::string_view FilePath) {
    platform::FileHandle f;
    if (!f.Open(FilePath, platform::FileHandle::Read)) return false;
    char head[64];
    const std::int64_t n = f.ReadAll(head, sizeof head);
    if (n <= 0) return false;
    std::string_view line(head, static_cast<size_t>(n));
    const size_t br = line.find_first_of("\r\n");
    if (br != std::string_view::npos) line = line.substr(0, br);
    std::string marker(ScrambledFileMarker);
    ScrambleBuffer(marker.data(), static_cast<int>(marker.size()));
    const size_t mbr = marker.find_first_of("\r\n");
    if (mbr != std::string::npos) marker.resize(mbr);
    return line == marker;
}

// Example: 1007 → 239, and -1002 → 22 (-1002 mod 256).
unsigned char LowByte(int Value) { return static_cast<unsigned char>(Value & 0xFF); }

// The path and code of a failed write, with the cause where the code tells it.
std::string WriteFailureText(const std::string& FilePath, int Code) {
    std::string text = "FilePath=" + FilePath + " Error=" + std::to_string(Code);
    if (Code == FileErrCreate)
        text += "\nフォルダにファイルを作成できない（フォルダが書き込み禁止など）";
    else if (Code == FileErrShortWrite)
        text += "\n書き込みが途中で失敗した（ディスクの空き不足など）";
    else
        return text;
    return text + "。元のファイルはそのまま";
}

}  // namespace

// ---------------------------------------------------------------- messages and checks

namespace {

void FillMessages() {
    for (auto& m : TableSlots.xdb_Messages) m.clear();
    TableSlots.xdb_Messages[1001] = "DBNo が 1 ～ 20 の範囲外";
    TableSlots.xdb_Messages[1002] = "DBNo は未定義（アクティブでない）";
    TableSlots.xdb_Messages[1003] = "DBNo 既に使用済み";
    TableSlots.xdb_Messages[1004] = "行番号の指定が正しくない";
    TableSlots.xdb_Messages[1005] = "属性の指定が正しくない";
    TableSlots.xdb_Messages[1006] = "行数の指定が正しくない";
    TableSlots.xdb_Messages[1007] = "行挿入位置指定が正しくない";
    TableSlots.xdb_Messages[1008] = "DBName は未定義";
    TableSlots.xdb_Messages[1009] = "DBName 既に使用済み";
    TableSlots.xdb_Messages[1010] = "DBName が数字のみで構成されている";
    TableSlots.xdb_Messages[1011] = "DBName 空白で指定されている";
    TableSlots.xdb_Messages[1012] = "DBNo すべて使用中";
    TableSlots.xdb_Messages[1021] = "列名群が空白";
    TableSlots.xdb_Messages[1022] = "指定された列名の数が、XDB の列数より多い。";
    TableSlots.xdb_Messages[1023] = "指定された列名の数が、XDB の列数より少ない。";
    TableSlots.xdb_Messages[1024] = "空白の列名が指定されている";
    TableSlots.xdb_Messages[1025] = "空白を含む列名が指定されている";
    TableSlots.xdb_Messages[1026] = "列名が重複している。";
    TableSlots.xdb_Messages[1027] = "未定義の列名が指定されている。";
    TableSlots.xdb_Messages[1028] = "不適切な列番号が指定されている。";
    TableSlots.xdb_Messages[1029] = "列名が空白";
    TableSlots.xdb_Messages[1040] = "FilePath はR/W 可能なファイルである";
    TableSlots.xdb_Messages[1041] = "FilePath が空白";
    TableSlots.xdb_Messages[1042] = "FilePath が見つからない";
    TableSlots.xdb_Messages[1045] = "FilePath はファイルである";
    TableSlots.xdb_Messages[1048] = "FilePath のファイルはＸＤＢとして存在する";
    TableSlots.xdb_Messages[1049] = "FilePath は不正である";
    TableSlots.xdb_Messages[1050] = "FilePath ReadOnly である";
    TableSlots.xdb_Messages[1051] = "FilePath 隠しファイルである";
    TableSlots.xdb_Messages[1052] = "FilePath システムファイルである";
    TableSlots.xdb_Messages[1053] = "FilePath ディレクトリである";
    TableSlots.xdb_Messages[1054] = "FilePath ボリュームＩＤである";
    TableSlots.xdb_Messages[1055] = "ReadOnly モードで開いているため、保存不能";
}

}  // namespace

// Example: _CK_DBNo gives 1002 a prefix, and the next routine's call here puts back the plain 1002
// text before anything else runs.
void _InitMessages() {
    // Filled once; afterwards only the messages that were given a prefix are put back (every
    // routine starts from the table as filled, and this runs at the start of each).
    static std::vector<std::string> filled;
    if (filled.empty()) {
        FillMessages();
        filled.assign(std::begin(TableSlots.xdb_Messages), std::end(TableSlots.xdb_Messages));
    } else {
        for (const int code : PrefixedMessages()) TableSlots.xdb_Messages[code] = filled[static_cast<size_t>(code)];
    }
    PrefixedMessages().clear();
}

// A value that is blank after trimming controls is "NULL", an integer that TryStrToInt accepts is
// "N", and anything else is "S".
std::string _VarKind(const VariantText& Value) {
    const std::string t = TrimControls(Value.Text());
    if (t.empty()) return "NULL";
    int n;
    return IsNumberText(t, n) ? "N" : "S";
}

// Never returns 0. A number gives 1001 if out of range, 1003 if in use, otherwise 1002. A name
// gives 1009 if known, otherwise 1008. A blank value gives 1011. Every path gives the message a
// prefix; names use DBNo=0.
int _CK_DBNo(const VariantText& DBNoName) {
    _InitMessages();
    TableSlots.xdb_ErrText.clear();
    const std::string kind = _VarKind(DBNoName);
    const std::string text = TrimControls(DBNoName.Text());
    int code;
    if (kind == "N") {
        int n = 0;
        IsNumberText(text, n);
        if (n < 1 || n > xdb_MaxSlots)
            code = 1001;
        else
            code = HasWord(TableSlots.xdb_UsedSlots, std::to_string(n)) ? 1003 : 1002;
        SlotPrefixed(code, n);
    } else if (kind == "S") {
        code = _GetDBNo_from_DBNoName(text) > 0 ? 1009 : 1008;
        SlotPrefixed(code, 0);
    } else {
        code = 1011;
        SlotPrefixed(code, 0);
    }
    TableSlots.xdb_ErrCode = code;
    return code;
}

int _GetDBNo_from_DBNoName(std::string_view Name) {
    // Names are stored upper-cased, so lookup ignores ASCII letter case.
    const std::string upper = UpperAscii(TrimControls(Name));
    if (upper.empty()) return 0;
    for (int i = 1; i <= xdb_MaxSlots; ++i)
        if (TableSlots.xdb_DBNames[i] == upper) return i;
    return 0;
}

// Takes the first slot that is neither in the used list nor holding a name, and stores the name
// there before the slot is marked used. Returns 0 when every slot is taken.
int _SetName2DBNo(std::string_view Name) {
    for (int i = 1; i <= xdb_MaxSlots; ++i) {
        if (HasWord(TableSlots.xdb_UsedSlots, std::to_string(i)) || !TableSlots.xdb_DBNames[i].empty()) continue;
        TableSlots.xdb_DBNames[i] = UpperAscii(TrimControls(Name));
        return i;
    }
    return 0;
}

int _CheckFilePath(std::string_view FilePath) {
    const std::string path = TrimControls(FilePath);
    if (path.empty()) return 1041;
    if (!platform::PathExists(path)) return 1042;
    // Any existing path gives 1045, a folder included. The attribute check in _DBOpen tells
    // folders apart.
    return 1045;
}

namespace {

// The check of _CK_FieldName; Names: the trimmed names, each of them when the check passes.
int CheckFieldNames(int Slot, std::string_view CommaNames, std::vector<std::string>& Names) {
    _InitMessages();
    auto fail = [](int code) {
        TableSlots.xdb_ErrText = TableSlots.xdb_Messages[code];
        TableSlots.xdb_ErrCode = code;
        return code;
    };
    if (TrimControls(CommaNames).empty()) return fail(1021);
    const std::vector<std::string> items = CommaItems(CommaNames);
    const int colCount = (Slot >= 1 && Slot <= xdb_MaxSlots && TableSlots.xdb_Tables[Slot])
                             ? TableSlots.xdb_Tables[Slot]->ColCount()
                             : 0;
    const int n = static_cast<int>(items.size());
    if (n > colCount) return fail(1022);
    if (n < colCount) return fail(1023);
    Names.clear();
    for (const auto& item : items) {
        std::string name = TrimControls(item);
        if (name.empty()) return fail(1024);
        if (HasSingleByte(name, ' ')) return fail(1025);
        Names.push_back(std::move(name));
    }
    if (HasFramedDuplicate(Names)) return fail(1026);
    TableSlots.xdb_ErrText.clear();
    TableSlots.xdb_ErrCode = 0;
    return 0;
}

}  // namespace

int _CK_FieldName(int Slot, std::string_view CommaNames) {
    std::vector<std::string> names;
    return CheckFieldNames(Slot, CommaNames, names);
}

int _BrkField(int Slot, std::string_view ColumnWords, std::string& Names) {
    Names.clear();
    int code = 0;
    const int slot = ResolveSlotOrShow(Slot, code, "_BrkField");
    if (!slot) return code;
    std::vector<int> cols;
    code = BreakFieldColumns(slot, ColumnWords, cols);
    if (code) return code;
    // Each resolved column adds " name", so the result is space-led like the field list.
    for (const int c : cols) Names += " " + TableSlots.xdb_FieldNames[slot][c];
    return 0;
}

// ---------------------------------------------------------------- opening and freeing

std::string _DBOpen(std::string_view Mode, const VariantText& DBNoName, std::string_view FilePath, QObject* Owner,
                    int ColCount, char Delimiter, int LabelLines, bool Scrambled, bool ShowLabels, bool ShowNumbers,
                    TXDBGridJoint* Grid, bool FirstLineNames) {
    _InitMessages();
    const std::string mode(Mode);
    if (mode != "UPDATE" && mode != "READONLY" && mode != "CREATE") {
        const std::string text = "Mode=" + mode + " is Illegal";
        ShowInfo(text);
        return text;
    }
    // Creating needs a non-blank path and an existing folder for it. Update and read-only need the
    // path to exist.
    const bool create = mode == "CREATE";
    const std::string path = TrimControls(FilePath);
    const int pathCode = _CheckFilePath(path);
    if (create) {
        if (pathCode == 1041) return TableSlots.xdb_Messages[1041];
        if (!platform::FolderExists(platform::FolderOfPath(platform::ExpandPath(path))))
            return TableSlots.xdb_Messages[1049];
    } else {
        if (pathCode == 1041 || pathCode == 1042) return TableSlots.xdb_Messages[pathCode];
    }
    // Attributes are checked only when the path exists, which can also happen in CREATE mode.
    if (pathCode == 1045) {
        const int attrCode = BlockingAttribute(FileAttrNames(path), mode == "UPDATE");
        if (attrCode) return TableSlots.xdb_Messages[attrCode];
    }

    // An unknown name (1008) reserves a new slot, and a free number (1002) is used as given. Any
    // other code, such as a number or name already in use, out of range or blank, ends the call
    // with its message.
    int code = _CK_DBNo(DBNoName);
    int slot = 0;
    if (code == 1008) {
        slot = _SetName2DBNo(TrimControls(DBNoName.Text()));
        if (!slot) {
            // This puts back the messages that _CK_DBNo gave a prefix before the unprefixed 1012
            // text is returned.
            _InitMessages();
            return TableSlots.xdb_Messages[1012];
        }
    } else if (code != 1002) {
        return TableSlots.xdb_Messages[code];
    } else {
        IsNumberText(TrimControls(DBNoName.Text()), slot);
    }

    // A file that exists is checked for the scrambled marker only when it is opened for update or
    // read-only.
    const bool scrambled = Scrambled || (!create && pathCode == 1045 && StartsWithScrambledMarker(path));

    TSlotObjects& objects = SlotObjects[slot];
    objects.table = std::make_unique<TXDBTable>("XDBTable" + std::to_string(slot));
    objects.source = std::make_unique<TXDBSource>();
    TXDBTable* table = objects.table.get();
    objects.source->SetXDBTable(table);
    TableSlots.xdb_Tables[slot] = table;
    TableSlots.xdb_Sources[slot] = objects.source.get();
    // When the owner is destroyed, the slot is freed only if it still holds this same table.
    if (Owner)
        objects.ownerGone = QObject::connect(Owner, &QObject::destroyed, [slot, table]() {
            if (TableSlots.xdb_Tables[slot] == table) xdb_Free(slot);
        });
    table->FileMode = create ? amCreate : (mode == "UPDATE" ? amUpdate : amRdOnly);
    table->FilePath = path;
    table->Scrambled = scrambled;
    const int opened = table->Open();  // a failing open leaves the slot with an empty table
    // The delimiter and the column count, clamped to 0..TC_MaxColumns, apply only when creating,
    // and are set after Open.
    if (create) {
        table->Delimiter = Delimiter;
        table->SetColCount(std::clamp(ColCount, 0, TC_MaxColumns));
    }

    if (!HasWord(TableSlots.xdb_UsedSlots, std::to_string(slot)))
        TableSlots.xdb_UsedSlots += " " + std::to_string(slot);
    TableSlots.xdb_ColCounts[slot] = table->ColCount();
    // Label lines are set to 0 here and to the requested count only after the field names are read
    // from the rows.
    table->SetLabelLines(0);
    TableSlots.xdb_FilePaths[slot] = path;

    // The default field names are the 0-based column numbers "0", "1", …, and every type is 'S'.
    const int cols = std::min(TableSlots.xdb_ColCounts[slot], xdb_MaxFields);
    for (int i = 0; i < cols; ++i) {
        TableSlots.xdb_FieldNames[slot][i] = std::to_string(i);
        TableSlots.xdb_FieldTypes[slot][i] = 'S';
    }
    RebuildFieldList(slot);

    // Blanks inside names become '_', and an empty name gets its 1-based position. Note that this
    // differs from the 0-based defaults. Example: fields "id", "first name", "" give id,
    // first_name, 3.
    if (FirstLineNames && table->RowCount() > 0) {
        SplitToSlot9(table->GetRow(0), std::string(1, table->EffectiveDelimiter()));
        for (int i = 1; i <= cols; ++i) {
            std::string name = MapBlanks(TrimControls(SlotField(FieldSlot9, i)), '_');
            if (name.empty()) name = std::to_string(i);
            TableSlots.xdb_FieldNames[slot][i - 1] = name;
        }
        RebuildFieldList(slot);
    }

    std::string joined;
    for (int i = 0; i < cols; ++i) joined += (i ? "," : "") + TableSlots.xdb_FieldNames[slot][i];
    // xdb_SetFName checks the joined names. If the check fails, it shows the message, and the
    // names already stored above stay as they are.
    xdb_SetFName(slot, joined);

    if (LabelLines > 0) table->SetLabelLines(LabelLines);
    if (Grid) {
        xdb_Joint2Grid(slot, Grid);
        Grid->SetShowLabels(ShowLabels);
        Grid->SetShowNumbers(ShowNumbers);
    }
    // The slot stays in use with its empty table, but a table that could not be read is not
    // reported as opened.
    if (opened < 0) return "FilePath=" + path + " Error=" + std::to_string(opened);
    return {};
}

std::string xdb_DBOpenUpdate(const VariantText& DBNoName, std::string_view FilePath, QObject* Owner, int LabelLines,
                             bool Scrambled, bool ShowLabels, bool ShowNumbers, TXDBGridJoint* Grid,
                             bool FirstLineNames) {
    // ColCount and Delimiter are applied only in CREATE mode, so the values given here have no
    // effect.
    std::string r = _DBOpen("UPDATE", DBNoName, FilePath, Owner, 9999, '\x01', LabelLines, Scrambled, ShowLabels,
                            ShowNumbers, Grid, FirstLineNames);
    if (!r.empty()) r += " [ xdb_DBOpenUpdate ]";
    return r;
}

std::string xdb_DBOpenReadonly(const VariantText& DBNoName, std::string_view FilePath, QObject* Owner, int LabelLines,
                               bool Scrambled, bool ShowLabels, bool ShowNumbers, TXDBGridJoint* Grid,
                               bool FirstLineNames) {
    std::string r = _DBOpen("READONLY", DBNoName, FilePath, Owner, 9999, '\x01', LabelLines, Scrambled, ShowLabels,
                            ShowNumbers, Grid, FirstLineNames);
    if (!r.empty()) r += " [ xdb_DBOpenReadonly ]";
    return r;
}

std::string xdb_Joint2Grid(const VariantText& DBNoName, TXDBGridJoint* Grid) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_Joint2Grid");
    if (!slot) return TableSlots.xdb_Messages[code] + " [ xdb_Joint2Grid ]";
    TableSlots.xdb_Sources[slot]->SetXDBTable(TableSlots.xdb_Tables[slot]);
    if (Grid) Grid->SetXDBSource(TableSlots.xdb_Sources[slot]);
    return {};
}

// A number is freed only while it is in use. The text "ALLRESET", in any letter case and with
// blanks removed, frees every used slot. Any other text is looked up as a name.
void xdb_Free(const VariantText& DBNoName) {
    const std::string kind = _VarKind(DBNoName);
    if (kind == "NULL") return;
    const std::string text = TrimControls(DBNoName.Text());
    if (kind == "N") {
        int n = 0;
        IsNumberText(text, n);
        if (n >= 1 && n <= xdb_MaxSlots && HasWord(TableSlots.xdb_UsedSlots, std::to_string(n))) {
            _FreeSlot(n);
            RemoveUsed(n);
        }
        return;
    }
    if (UpperAscii(MapBlanks(text, 0)) == "ALLRESET") {
        for (const auto& w : Words(TableSlots.xdb_UsedSlots)) {
            int n = 0;
            if (IsNumberText(w, n) && n >= 1 && n <= xdb_MaxSlots) _FreeSlot(n);
        }
        TableSlots.xdb_UsedSlots.clear();
        return;
    }
    const int slot = _GetDBNo_from_DBNoName(text);
    if (slot) {
        _FreeSlot(slot);
        RemoveUsed(slot);
    }
}

// ---------------------------------------------------------------- field names and values

int xdb_SetFName(const VariantText& DBNoName, std::string_view CommaNames) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_SetFName");
    if (!slot) return code;
    std::vector<std::string> names;
    code = CheckFieldNames(slot, CommaNames, names);
    if (code) {
        ShowInfo(TableSlots.xdb_Messages[code] + " [ xdb_SetFName ]");
        return code;
    }
    // Names are stored only when the whole check passes, and at most xdb_MaxFields of them.
    for (size_t i = 0; i < names.size() && i < static_cast<size_t>(xdb_MaxFields); ++i) {
        TableSlots.xdb_FieldNames[slot][i] = std::move(names[i]);
        TableSlots.xdb_FieldTypes[slot][i] = 'S';
    }
    RebuildFieldList(slot);
    return 0;
}

// Returns the 0-based column, e.g. "c" in " a b c" → 2. Failures are negative: minus the slot
// code, or -1027 for an unknown name.
int xdb_GetFNamePos(const VariantText& DBNoName, std::string_view FieldName) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_GetFNamePos");
    if (!slot) return -code;
    const int pos = TrimControls(FieldName).empty() ? 0 : FindWordSeq(TableSlots.xdb_FieldList[slot], FieldName);
    if (pos <= 0 || pos > TableSlots.xdb_Tables[slot]->ColCount()) {
        TableSlots.xdb_ErrText = "FieldName=" + std::string(FieldName) + " は未定義  [ xdb_GetFNamePos ]";
        return -1027;
    }
    return pos - 1;
}

// The cells are joined with the table's delimiter. With a comma delimiter, a cell that contains a
// comma is quoted. Example: "x" and "1,2" → x,"1,2". The leading delimiter is removed at the end.
std::string xdb_GetValues(const VariantText& DBNoName, int Row, std::string_view FieldSpec) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_GetValue");
    if (!slot) return ErrorValue;
    std::vector<int> cols;
    if (BreakFieldColumns(slot, FieldSpec, cols)) return ErrorValue;
    TXDBTable* table = TableSlots.xdb_Tables[slot];
    // A row outside the data rows is reported like the other argument errors instead of
    // raising from the table.
    if (Row < 0 || Row >= table->RowCount()) {
        ShowInfo("Row=" + std::to_string(Row) + " " + TableSlots.xdb_Messages[1004] + " [ xdb_GetValue ]");
        TableSlots.xdb_ErrCode = 1004;
        return ErrorValue;
    }
    const char delim = table->EffectiveDelimiter();
    std::string out;
    for (const int c : cols) {
        std::string cell = table->GetCell(c, Row);
        if (delim == ',' && HasSingleByte(cell, ',')) cell = "\"" + cell + "\"";
        out.push_back(delim);
        out += cell;
    }
    if (!out.empty()) out.erase(0, 1);
    return out;
}

// With a single field, the quotes that xdb_GetValues added around a comma-holding cell are taken
// off again.
std::string xdb_GetValue(const VariantText& DBNoName, int Row, std::string_view FieldName) {
    std::string v = xdb_GetValues(DBNoName, Row, FieldName);
    if (v == ErrorValue) return v;
    int code = 0;
    const int slot = ResolveSlot(DBNoName, code);
    if (slot && TableSlots.xdb_Tables[slot]->EffectiveDelimiter() == ',' && v.size() >= 3 && v.front() == '"' &&
        v.back() == '"' && HasSingleByte(v, ','))
        v = v.substr(1, v.size() - 2);
    return v;
}

// ---------------------------------------------------------------- sorting, counts, lines

int xdb_Sort(const VariantText& DBNoName, std::string_view KeyList) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_Sort");
    // Failures return the low byte of the negated code, e.g. 1002 → 22.
    if (!slot) return LowByte(-code);
    std::vector<std::string> keys;
    std::vector<bool> descending;
    const std::vector<std::string> items = CommaItems(KeyList);
    for (size_t i = 0; i < items.size() && i < 10; ++i) {
        // The first '@' is removed, then an '@' in second place after a single-byte character. A
        // leading '-' marks a descending key. Example: "@-b" → "-b", so b descending.
        std::string key = TrimControls(RemoveFirstAt(items[i]));
        if (key.size() >= 2 && key[1] == '@' && !platform::IsCp932LeadByte(static_cast<unsigned char>(key[0])))
            key.erase(1, 1);
        bool desc = false;
        if (!key.empty() && key[0] == '-') {
            desc = true;
            key.erase(0, 1);
        }
        if (key.empty()) break;
        keys.push_back(key);
        descending.push_back(desc);
    }
    if (keys.empty()) return 0;
    std::string joined;
    for (size_t i = 0; i < keys.size(); ++i) joined += (i ? "," : "") + keys[i];
    std::vector<int> cols;
    code = BreakFieldColumns(slot, joined, cols);
    if (code) {
        ShowInfo(TableSlots.xdb_ErrText + " [ xdb_Sort ]");
        return LowByte(-code);
    }
    TXDBTable* table = TableSlots.xdb_Tables[slot];
    table->ClearSortKeys();
    for (size_t i = 0; i < cols.size(); ++i) {
        if (descending[i])
            table->AddSortKeyDesc(cols[i]);
        else
            table->AddSortKey(cols[i]);
    }
    table->Sort();
    return 0;
}

int xdb_RowCount(const VariantText& DBNoName) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_RowCount");
    if (!slot) return -code;
    return TableSlots.xdb_Tables[slot]->RowCount();
}

int xdb_ColCount(const VariantText& DBNoName) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_RowCount");
    if (!slot) return -code;
    return TableSlots.xdb_Tables[slot]->ColCount();
}

int xdb_InsLine(const VariantText& DBNoName, int Row, std::string_view Position, std::string_view LineText, int Count) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_InsLine");
    // Unlike xdb_Sort, the low byte of the positive code is returned here, e.g. 1002 → 234.
    if (!slot) return LowByte(code);
    const std::string upper = UpperAscii(Position);
    int where = -1;
    // Any leading part of AFTER or BEFORE is accepted, in any letter case. An empty Position
    // matches both, and BEFORE is checked last, so it wins.
    if (std::string_view("AFTER").substr(0, upper.size()) == upper && upper.size() <= 5) where = 1;
    if (std::string_view("BEFORE").substr(0, upper.size()) == upper && upper.size() <= 6) where = 0;
    if (where < 0) {
        ShowInfo(std::string(Position) + " " + TableSlots.xdb_Messages[1007] + " [ xdb_InsLine ]");
        TableSlots.xdb_ErrCode = 1007;
        return LowByte(1007);
    }
    // A negative row or count is reported instead of raising from the table.
    if (Row < 0) {
        ShowInfo("Row=" + std::to_string(Row) + " " + TableSlots.xdb_Messages[1004] + " [ xdb_InsLine ]");
        TableSlots.xdb_ErrCode = 1004;
        return LowByte(1004);
    }
    if (Count < 0) {
        ShowInfo("Count=" + std::to_string(Count) + " " + TableSlots.xdb_Messages[1006] + " [ xdb_InsLine ]");
        TableSlots.xdb_ErrCode = 1006;
        return LowByte(1006);
    }
    TXDBTable* table = TableSlots.xdb_Tables[slot];
    for (int k = 0; k < Count; ++k) {
        int target = Row + where;
        // A target past the end is clamped. Example: 5 rows, Row 9, AFTER → target 10 > 5 → max(5
        // - 1 + 1, 0) = 5, so the line is added at the end. Each repetition uses the same target.
        if (target > table->RowCount()) target = std::max(table->RowCount() - 1 + where, 0);
        table->InsertRow(target, LineText);  // a table without rows gets its label lines first
        const int n = SplitToSlot99(LineText, std::string(1, table->EffectiveDelimiter()));
        // A line with at least as many fields as the table has columns widens the table, up to
        // xdb_MaxFields. The new columns get numbered names.
        if (n >= table->ColCount()) {
            const int m = std::min(n, xdb_MaxFields);
            for (int i = table->ColCount(); i < m; ++i) {
                TableSlots.xdb_FieldNames[slot][i] = std::to_string(i);
                TableSlots.xdb_FieldTypes[slot][i] = 'S';
            }
            table->SetColCount(m);
            TableSlots.xdb_ColCounts[slot] = table->ColCount();
            RebuildFieldList(slot);
        }
    }
    TableSlots.xdb_ErrCode = 0;
    return 0;
}

int xdb_DBArchive(const VariantText& DBNoName) {
    int code = 0;
    const int slot = ResolveSlotOrShow(DBNoName, code, "xdb_DBArchive");
    if (!slot) return LowByte(-code);
    TXDBTable* table = TableSlots.xdb_Tables[slot];
    // A table opened read-only is refused, and the low byte of -1055 (225) is returned.
    if (table->FileMode == amRdOnly) {
        ShowInfo(TableSlots.xdb_Messages[1055] + " [ xdb_DBArchive ]\nArchive 不能");
        TableSlots.xdb_ErrCode = 1055;
        return LowByte(-1055);
    }
    const int r = table->Commit();
    // A failed Commit returns its own negative result, not a low byte. The attribute cause is
    // preferred over the generic write text.
    if (r < 0) {
        // A failed write is no success: say why when the file's attributes tell it.
        _InitMessages();
        const int attrCode = BlockingAttribute(FileAttrNames(table->FilePath), true);
        const std::string why = attrCode ? TableSlots.xdb_Messages[attrCode] : WriteFailureText(table->FilePath, r);
        ShowInfo(why + " [ xdb_DBArchive ]\nArchive 不能");
        TableSlots.xdb_ErrCode = attrCode;
        return r;
    }
    return 0;
}
