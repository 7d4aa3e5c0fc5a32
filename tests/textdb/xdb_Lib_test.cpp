// The table slots: opening, names, values, sorting, lines, archiving, freeing, and every
// numbered error the routines answer.
#include "textdb/xdb_Lib.h"

#include <gtest/gtest.h>

#include <QObject>
#include <functional>

#include "../common/ChildProcess.h"
#include "TableFiles.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "platform/Messages.h"

namespace {

// Every slot is reset before and after each case, so slot numbers and the used-slot list start
// empty and nothing leaks into the next case.
class Slots : public ::testing::Test {
protected:
    void SetUp() override { xdb_Free("ALLRESET"); }
    void TearDown() override { xdb_Free("ALLRESET"); }

    // Opens for update with no owner and no grid; names chooses whether the first line gives the
    // column names.
    std::string OpenUpdate(const VariantText& slot, const std::string& path, bool names = true) {
        return xdb_DBOpenUpdate(slot, path, nullptr, 1, false, true, true, nullptr, names);
    }
    std::string OpenReadonly(const VariantText& slot, const std::string& path) {
        return xdb_DBOpenReadonly(slot, path, nullptr, 1, false, true, true, nullptr, true);
    }
    // Each message is followed by "|", so "" means nothing was shown and the order of the messages
    // is kept.
    std::string Shown() const {
        std::string all;
        for (const auto& e : sink.entries) all += e.text + "|";
        return all;
    }

    ScratchFolder folder;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped{sink};
    // Three records with distinct dates and names, used by several cases to check sort orders.
    const std::string jobs =
        "SEQID\t作成日\t更新日時\t氏名\r\n"
        "K1\t2024/01/01 09:00:00\t2024/01/05 10:00:00\t山田\r\n"
        "K2\t2024/01/02 09:00:00\t2024/02/01 08:00:00\t表示\r\n"
        "K3\t2024/01/03 09:00:00\t2023/12/24 12:00:00\tソフト\r\n";
};

TEST_F(Slots, OpenTakesNamesFromTheFirstLine) {
    const std::string path = folder.Write("t.XDB", "SEQID\t作成日\t \tfirst name\r\nK1\ta\tb\tc\r\n");
    EXPECT_EQ(OpenUpdate(3, path), "");
    // The used-slot list is blank-separated, so slot 3 appears as " 3".
    EXPECT_EQ(TableSlots.xdb_UsedSlots, " 3");
    EXPECT_EQ(xdb_ColCount(3), 4);
    EXPECT_EQ(xdb_RowCount(3), 1);
    // A blank label is named by its column number ("3"), and the blank inside "first name" becomes
    // "_", so each name is one word of the list.
    EXPECT_EQ(TableSlots.xdb_FieldList[3], " SEQID 作成日 3 first_name");
    EXPECT_EQ(TableSlots.xdb_FieldTypes[3][3], 'S');
    EXPECT_EQ(TableSlots.xdb_FilePaths[3], path);
    EXPECT_EQ(TableSlots.xdb_Tables[3]->LabelLines(), 1);
    EXPECT_EQ(TableSlots.xdb_Tables[3]->FileMode, amUpdate);
    // The changed name is what a lookup uses: first_name is column 3.
    EXPECT_EQ(xdb_GetFNamePos(3, "first_name"), 3);
    EXPECT_EQ(xdb_GetValue(3, 0, "first_name"), "c");
    EXPECT_TRUE(sink.entries.empty()) << Shown();

    // Without names from the first line the columns are named by their numbers.
    const std::string other = folder.Write("u.XDB", "x\ty\r\n");
    // With names off, the columns are named 0 and 1, and the first line is a record.
    EXPECT_EQ(xdb_DBOpenReadonly(4, other, nullptr, 0, false, false, false, nullptr, false), "");
    EXPECT_EQ(TableSlots.xdb_FieldList[4], " 0 1");
    EXPECT_EQ(TableSlots.xdb_Tables[4]->FileMode, amRdOnly);
    EXPECT_EQ(xdb_GetValue(4, 0, "1"), "y");
}

TEST_F(Slots, ValuesOfCommaTablesAreQuotedWhenJoined) {
    // The first line's commas make the table comma-delimited.
    const std::string path = folder.Write("c.XDB", "a,b,c\r\nx,\"p,q\",\"r\"\"s\"\r\n");
    ASSERT_EQ(OpenUpdate(1, path), "");
    EXPECT_EQ(TableSlots.xdb_Tables[1]->Delimiter, ',');
    // A joined value that holds a comma is quoted again: p,q comes back as "p,q".
    EXPECT_EQ(xdb_GetValues(1, 0, "a,b"), "x,\"p,q\"");
    // An @ before a name and a blank after the comma are taken; r"s is joined unquoted.
    EXPECT_EQ(xdb_GetValues(1, 0, "@c, a"), "r\"s,x");
    EXPECT_EQ(xdb_GetValues(1, 0, "2,0"), "r\"s,x");  // column numbers
    // A single value is given as it is stored, without quotes.
    EXPECT_EQ(xdb_GetValue(1, 0, "b"), "p,q");
    EXPECT_TRUE(sink.entries.empty()) << Shown();
}

TEST_F(Slots, InsLineTakesPositionAfterOrBefore) {
    const std::string path = folder.Write("t.XDB", "k\tv\r\nr0\t0\r\nr1\t1\r\n");
    ASSERT_EQ(OpenUpdate(1, path), "");
    // Collects column 0 of every record, which holds each inserted line's first field.
    auto rows = [] {
        std::vector<std::string> out;
        for (int r = 0; r < xdb_RowCount(1); ++r) out.push_back(TableSlots.xdb_Tables[1]->GetCell(0, r));
        return out;
    };
    // Trace from r0 r1: "a" puts one line after r0, and "B" puts one before it, giving before r0
    // after r1.
    EXPECT_EQ(xdb_InsLine(1, 0, "a", "after\tx", 1), 0);
    EXPECT_EQ(xdb_InsLine(1, 0, "B", "before\tx", 1), 0);
    // An empty position inserts in front, and a count of 2 gives two copies.
    EXPECT_EQ(xdb_InsLine(1, 0, "", "top\tx", 2), 0);
    // Row 99 is past the end: after appends "end" and before goes in front of the last row; a
    // count of 0 adds nothing, which gives the eight rows below.
    EXPECT_EQ(xdb_InsLine(1, 99, "after", "end\tx", 1), 0);
    EXPECT_EQ(xdb_InsLine(1, 99, "before", "beforelast\tx", 1), 0);
    EXPECT_EQ(xdb_InsLine(1, 0, "after", "none\tx", 0), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"top", "top", "before", "r0", "after", "r1", "beforelast", "end"}));
    // Inserts go among the records only; the label line is untouched.
    EXPECT_EQ(TableSlots.xdb_Tables[1]->GetLabel(0, 0), "k");
    EXPECT_TRUE(sink.entries.empty()) << Shown();
}

TEST_F(Slots, InsLineIntoTablesWithoutRecords) {
    // Only the label line: the first record goes in front of nothing.
    const std::string labels = folder.Write("l.XDB", "SEQID\tname\r\n");
    ASSERT_EQ(OpenUpdate(1, labels), "");
    EXPECT_EQ(xdb_RowCount(1), 0);
    // With no record at all, BEFORE row 0 puts the first record in.
    EXPECT_EQ(xdb_InsLine(1, 0, "BEFORE", "K1\tfirst", 1), 0);
    EXPECT_EQ(xdb_RowCount(1), 1);
    EXPECT_EQ(xdb_GetValue(1, 0, "name"), "first");
    EXPECT_EQ(xdb_DBArchive(1), 0);
    // The archive writes the label line back, followed by the new record, each ending in CRLF.
    EXPECT_EQ(ReadBytes(labels), "SEQID\tname\r\nK1\tfirst\r\n");

    // An empty file: the label line comes first, the columns from the line's fields.
    const std::string empty = folder.Write("e.XDB", "");
    sink.Clear();
    ASSERT_EQ(OpenUpdate(2, empty), "");
    // The open succeeds, but naming a table without columns shows the blank-names message once.
    EXPECT_EQ(Shown(), "列名群が空白 [ xdb_SetFName ]|");  // a table without columns has no names
    EXPECT_EQ(xdb_ColCount(2), 0);
    EXPECT_EQ(xdb_InsLine(2, 0, "BEFORE", "a b c", 1), 0);  // an empty table's delimiter is the blank
    // Splitting "a b c" on the blank gives the table three columns, named by their numbers.
    EXPECT_EQ(xdb_ColCount(2), 3);
    EXPECT_EQ(TableSlots.xdb_FieldList[2], " 0 1 2");
    EXPECT_EQ(xdb_GetValue(2, 0, "2"), "c");
    EXPECT_EQ(xdb_DBArchive(2), 0);
    // The label line is written as three empty labels joined by the blank, which is two blanks.
    EXPECT_EQ(ReadBytes(empty), "  \r\na b c\r\n");
}

TEST_F(Slots, SortByNamedKeys) {
    const std::string path = folder.Write("t.XDB", jobs);
    ASSERT_EQ(OpenUpdate(1, path), "");
    // The minus sorts descending on the date, giving 2024/02/01 (K2), 2024/01/05 (K1), 2023/12/24
    // (K3).
    EXPECT_EQ(xdb_Sort(1, "-更新日時"), 0);
    auto keys = [] {
        std::string out;
        for (int r = 0; r < xdb_RowCount(1); ++r) out += TableSlots.xdb_Tables[1]->GetCell(0, r) + " ";
        return out;
    };
    EXPECT_EQ(keys(), "K2 K1 K3 ");
    EXPECT_EQ(xdb_Sort(1, " @氏名 "), 0);  // by bytes: ソ (83) before 山 (8E) before 表 (95)
    EXPECT_EQ(keys(), "K3 K1 K2 ");
    // The empty key ends the list, so only 作成日 and -SEQID are kept, and ascending creation days
    // give K1 K2 K3.
    EXPECT_EQ(xdb_Sort(1, "作成日,-SEQID,,氏名"), 0);  // keys after an empty one are not used
    EXPECT_EQ(keys(), "K1 K2 K3 ");
    EXPECT_EQ(TableSlots.xdb_Tables[1]->SortKeys().size(), 2u);
    // Column 3, counted from 0, is 更新日時, so this is the first order again.
    EXPECT_EQ(xdb_Sort(1, "-3"), 0);  // a column number
    EXPECT_EQ(keys(), "K2 K1 K3 ");
    EXPECT_EQ(xdb_DBArchive(1), 0);
    // The archive writes the sorted order: K2 directly follows the label line.
    EXPECT_EQ(ReadBytes(path).substr(0, 30), "SEQID\t作成日\t更新日時\t氏名\r\nK2");
    EXPECT_TRUE(sink.entries.empty()) << Shown();
}

TEST_F(Slots, SortUsesTenKeys) {
    std::string bytes;
    // Eleven columns named c0 to c10.
    for (int c = 0; c < 11; ++c) bytes += (c ? "\t" : "") + ("c" + std::to_string(c));
    bytes += "\r\n";
    // The three records differ only in c9 (1, 3, 2), so only the tenth key can order them.
    for (const char* last : {"1", "3", "2"}) {
        for (int c = 0; c < 9; ++c) bytes += "same\t";
        bytes += std::string(last) + "\tx\r\n";
    }
    ASSERT_EQ(OpenUpdate(1, folder.Write("w.XDB", bytes)), "");
    EXPECT_EQ(xdb_Sort(1, "c0,c1,c2,c3,c4,c5,c6,c7,c8,-c9"), 0);
    EXPECT_EQ(TableSlots.xdb_Tables[1]->SortKeys().size(), 10u);
    std::string order;
    for (int r = 0; r < 3; ++r) order += TableSlots.xdb_Tables[1]->GetCell(9, r);
    // The tenth key was used: descending c9 gives 3 2 1.
    EXPECT_EQ(order, "321");
}

// Every numbered error that a routine answers, with its message and the routine's tag.
TEST_F(Slots, EveryErrorIsReportedWithItsMessageAndTag) {
    const std::string table = folder.Write("t.XDB", jobs);
    const std::string readOnly = folder.Write("ro.XDB", jobs);
    // The read-only file lets the 1050 case be checked and gives slot 2 a file the archive must
    // not touch.
    MakeReadOnly(readOnly);
    // The leading dot makes the file hidden for the 1051 case.
    const std::string hidden = folder.Write(".hidden.XDB", jobs);
    ASSERT_EQ(OpenUpdate(1, table), "");
    ASSERT_EQ(OpenReadonly(2, readOnly), "");  // a read-only file opens read-only

    struct Case {
        int code;
        std::function<std::string()> run;  // the answer (as text)
        std::string answer;                // expected answer
        std::string shown;                 // expected messages, each followed by "|"
    };
    // The open routines give their error as the answer and show nothing. Counts answer minus the
    // code, and values answer "<!error!>" and show the message. InsLine and Sort answer the code's
    // low byte: 1006 & 0xFF = 238 and (-1027) & 0xFF = 253. xdb_Sort shows the inner _BrkField
    // message and then the same message with its own tag added.
    const std::vector<Case> cases = {
        {1001, [&] { return OpenUpdate(21, table); }, "DBNo=21 DBNo が 1 ～ 20 の範囲外 [ xdb_DBOpenUpdate ]", ""},
        {1002, [&] { return std::to_string(xdb_RowCount(5)); }, "-1002",
         "DBNo=5 DBNo は未定義（アクティブでない） [ xdb_RowCount ]|"},
        {1003, [&] { return OpenUpdate(1, table); }, "DBNo=1 DBNo 既に使用済み [ xdb_DBOpenUpdate ]", ""},
        {1004, [&] { return xdb_GetValue(1, 3, "SEQID"); }, "<!error!>",
         "Row=3 行番号の指定が正しくない [ xdb_GetValue ]|"},
        {1006, [&] { return std::to_string(xdb_InsLine(1, 0, "AFTER", "x", -1)); }, std::to_string(1006 & 0xFF),
         "Count=-1 行数の指定が正しくない [ xdb_InsLine ]|"},
        {1007, [&] { return std::to_string(xdb_InsLine(1, 0, "X", "x", 1)); }, std::to_string(1007 & 0xFF),
         "X 行挿入位置指定が正しくない [ xdb_InsLine ]|"},
        {1008, [&] { return std::to_string(xdb_ColCount("nosuch")); }, "-1008",
         "DBNo=0 DBName は未定義 [ xdb_RowCount ]|"},
        {1011, [&] { return xdb_GetValue(" ", 0, "SEQID"); }, "<!error!>",
         "DBNo=0 DBName 空白で指定されている [ xdb_GetValue ]|"},
        {1021, [&] { return std::to_string(xdb_SetFName(1, " ")); }, "1021", "列名群が空白 [ xdb_SetFName ]|"},
        {1022, [&] { return std::to_string(xdb_SetFName(1, "a,b,c,d,e")); }, "1022",
         "指定された列名の数が、XDB の列数より多い。 [ xdb_SetFName ]|"},
        {1023, [&] { return std::to_string(xdb_SetFName(1, "a,b")); }, "1023",
         "指定された列名の数が、XDB の列数より少ない。 [ xdb_SetFName ]|"},
        {1024, [&] { return std::to_string(xdb_SetFName(1, "a, ,c,d")); }, "1024",
         "空白の列名が指定されている [ xdb_SetFName ]|"},
        {1025, [&] { return std::to_string(xdb_SetFName(1, "a,b c,d,e")); }, "1025",
         "空白を含む列名が指定されている [ xdb_SetFName ]|"},
        {1026, [&] { return std::to_string(xdb_SetFName(1, "a,b,c,a")); }, "1026",
         "列名が重複している。 [ xdb_SetFName ]|"},
        {1026, [&] { return xdb_GetValues(1, 0, "氏名,3"); }, "<!error!>",
         "FieldName=3 列名が重複している。 [ _BrkField ]|"},
        {1027, [&] { return std::to_string(xdb_Sort(1, "-nosuch")); }, std::to_string((-1027) & 0xFF),
         "FieldName=nosuch 未定義の列名が指定されている。 [ _BrkField ]|"
         "FieldName=nosuch 未定義の列名が指定されている。 [ _BrkField ] [ xdb_Sort ]|"},
        {1027, [&] { return std::to_string(xdb_GetFNamePos(1, "zz")) + " " + TableSlots.xdb_ErrText; },
         "-1027 FieldName=zz は未定義  [ xdb_GetFNamePos ]", ""},
        {1028, [&] { return xdb_GetValues(1, 0, "SEQID,4"); }, "<!error!>",
         "FieldName=4 不適切な列番号が指定されている。 [ _BrkField ]|"},
        {1041, [&] { return OpenReadonly(3, "  "); }, "FilePath が空白 [ xdb_DBOpenReadonly ]", ""},
        {1042, [&] { return OpenUpdate(3, folder.File("missing.XDB")); },
         "FilePath が見つからない [ xdb_DBOpenUpdate ]", ""},
        {1045, [&] { return std::to_string(_CheckFilePath(table)); }, "1045", ""},
        {1049,
         [&] {
             // CREATE of a file in a folder that does not exist answers only the message text,
             // without a routine tag.
             return _DBOpen("CREATE", 3, folder.File("no/such/folder.XDB"), nullptr, 3, '\t', 0, false, false, false,
                            nullptr, false);
         },
         "FilePath は不正である", ""},
        {1050, [&] { return OpenUpdate(3, readOnly); }, "FilePath ReadOnly である [ xdb_DBOpenUpdate ]", ""},
        {1051, [&] { return OpenReadonly(3, hidden); }, "FilePath 隠しファイルである [ xdb_DBOpenReadonly ]", ""},
        {1053, [&] { return OpenUpdate(3, folder.Path()); }, "FilePath ディレクトリである [ xdb_DBOpenUpdate ]", ""},
        {1055, [&] { return std::to_string(xdb_DBArchive(2)); }, std::to_string((-1055) & 0xFF),
         "ReadOnly モードで開いているため、保存不能 [ xdb_DBArchive ]\nArchive 不能|"},
        {0, [&] { return _DBOpen("WRITE", 3, table, nullptr, 0, 0, 0, false, false, false, nullptr, false); },
         "Mode=WRITE is Illegal", "Mode=WRITE is Illegal|"},
    };
    // The sink is cleared per case, so each case is checked against its own messages only.
    for (const auto& c : cases) {
        sink.Clear();
        EXPECT_EQ(c.run(), c.answer) << c.code;
        EXPECT_EQ(Shown(), c.shown) << c.code;
    }
    // The archive of the read-only slot was refused before anything was written.
    EXPECT_EQ(ReadBytes(readOnly), jobs);         // the read-only slot was not archived
    // Slots 1 and 2 were opened before the cases; the failed opens, the one into the busy slot 1
    // included, took no slot.
    EXPECT_EQ(TableSlots.xdb_UsedSlots, " 1 2");  // no failed open took a slot
}

TEST_F(Slots, TableThatCannotBeReadIsNotReportedAsOpened) {
    std::string binary(99, 'a');
    // A single 0xFF byte is enough for the read to fail with -107.
    binary[50] = '\xFF';
    const std::string path = folder.Write("bin.XDB", binary);
    EXPECT_EQ(OpenUpdate(1, path), "FilePath=" + path + " Error=-107 [ xdb_DBOpenUpdate ]");
    // The slot stays taken even though the open failed, and its table has no records.
    EXPECT_EQ(TableSlots.xdb_UsedSlots, " 1");  // the slot is taken, its table empty
    EXPECT_EQ(xdb_RowCount(1), 0);
    sink.Clear();
    // The archive refuses a table that was never read, so the file keeps its bytes.
    EXPECT_EQ(xdb_DBArchive(1), TC_ERR_STATE);  // and it never overwrites the file
    EXPECT_EQ(Shown(), "FilePath=" + path + " Error=-104 [ xdb_DBArchive ]\nArchive 不能|");
    EXPECT_EQ(ReadBytes(path), binary);
}

TEST_F(Slots, NamedSlots) {
    const std::string table = folder.Write("t.XDB", jobs);
    EXPECT_EQ(OpenUpdate("jobs", table), "");
    // The name is stored upper-cased in the first free slot, 1, and lookups ignore case.
    EXPECT_EQ(TableSlots.xdb_DBNames[1], "JOBS");
    EXPECT_EQ(xdb_RowCount("Jobs"), 3);
    EXPECT_EQ(xdb_GetValue("jobs", 1, "氏名"), "表示");
    // The same name in another case is already used; a named slot reports DBNo=0.
    EXPECT_EQ(OpenUpdate("JOBS", table), "DBNo=0 DBName 既に使用済み [ xdb_DBOpenUpdate ]");
    for (int n = 2; n <= 20; ++n) ASSERT_EQ(OpenReadonly(n, table), "") << n;
    // With the 20 slots all taken, a new name finds no slot.
    EXPECT_EQ(OpenUpdate("more", table), "DBNo すべて使用中 [ xdb_DBOpenUpdate ]");
    xdb_Free("jobs");
    EXPECT_EQ(TableSlots.xdb_Tables[1], nullptr);
    EXPECT_EQ(TableSlots.xdb_DBNames[1], "");
    // Freeing by name empties slot 1, so the next named open takes it.
    EXPECT_EQ(OpenUpdate("more", table), "");
    EXPECT_EQ(TableSlots.xdb_DBNames[1], "MORE");
}

TEST_F(Slots, FailedArchiveIsNoSuccess) {
    const std::string path = folder.Write("t.XDB", jobs);
    ASSERT_EQ(OpenUpdate(1, path), "");
    ASSERT_EQ(xdb_InsLine(1, 0, "BEFORE", "K0\ta\tb\tc", 1), 0);
    MakeReadOnly(path);  // became read-only after opening
    // The file was opened writable but is read-only now, so the archive fails with
    // FileErrProtected, leaves the file alone and keeps the table marked changed.
    EXPECT_EQ(xdb_DBArchive(1), FileErrProtected);
    EXPECT_EQ(Shown(), "FilePath ReadOnly である [ xdb_DBArchive ]\nArchive 不能|");
    EXPECT_EQ(ReadBytes(path), jobs);
    EXPECT_TRUE(TableSlots.xdb_Tables[1]->Changed());
    chmod(path.c_str(), 0644);
    EXPECT_EQ(xdb_DBArchive(1), 0);
    // Once the file is writable again the archive succeeds, and K0 is found right after the first
    // CRLF, that is, after the label line.
    EXPECT_EQ(ReadBytes(path).find("K0\ta\tb\tc\r\n"), jobs.find("\r\n") + 2);
}

// A folder that takes no new files: the table cannot be replaced, is left as it was, and the
// message says so.
TEST_F(Slots, ArchiveInAFolderThatTakesNoNewFilesSaysWhy) {
    // The outer folder stays reachable, so the other user can get to ro.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.File("ro").c_str(), 0755), 0);
    const std::string path = folder.Write("ro/t.XDB", jobs);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    // The folder and the file belong to that user; with the folder at 0555 the file stays
    // writable, but no new file can be made beside it.
    ASSERT_TRUE(GiveToNobody(folder.File("ro")) && GiveToNobody(path));
    ASSERT_EQ(chmod(folder.File("ro").c_str(), 0555), 0);
    // Runs as the unprivileged user in a child process, because permission bits do not stop a
    // privileged user. The "no user" and "not opened" answers make a failed setup show in the
    // compared text.
    const auto shown = RunInChildText([&] {
        if (!BecomeNobody()) return std::string("no user");
        if (!OpenUpdate(1, path).empty()) return std::string("not opened");
        xdb_InsLine(1, 0, "BEFORE", "K0\ta\tb\tc", 1);
        const int r = xdb_DBArchive(1);
        return std::to_string(r) + " " + Shown();
    });
    ASSERT_TRUE(shown.has_value());
    // The archive needs a new file in the folder, so it fails with FileErrCreate, says why, and
    // leaves the original file as it was.
    EXPECT_EQ(*shown, std::to_string(FileErrCreate) + " FilePath=" + path + " Error=-5\n" +
                          "フォルダにファイルを作成できない（フォルダが書き込み禁止など）。元のファイルはそのまま" +
                          " [ xdb_DBArchive ]\nArchive 不能|");
    EXPECT_EQ(ReadBytes(path), jobs);
}

TEST_F(Slots, FreeingDestroysTheTableAndItsSource) {
    const std::string path = folder.Write("t.XDB", jobs);
    ASSERT_EQ(OpenUpdate(1, path), "");
    ASSERT_EQ(OpenUpdate(2, path), "");
    TXDBLink watcher;  // stands for a grid showing the slot
    bool told = false;
    watcher.OnSchemeChanged = [&](void*) { told = true; };
    watcher.SetXDBSource(TableSlots.xdb_Sources[1]);
    // Cleared after joining, so only the free can set it.
    told = false;

    // Freeing an unused slot, or an empty name, changes nothing.
    xdb_Free(7);  // not in use: nothing
    xdb_Free("");
    EXPECT_EQ(TableSlots.xdb_UsedSlots, " 1 2");
    xdb_Free(1);
    // Freeing slot 1 destroys its table and source; the link loses its source and hears
    // SchemeChanged.
    EXPECT_EQ(watcher.XDBSource(), nullptr);  // the source is gone, and the link was told
    EXPECT_TRUE(told);
    EXPECT_EQ(TableSlots.xdb_Tables[1], nullptr);
    EXPECT_EQ(TableSlots.xdb_Sources[1], nullptr);
    // Every per-slot field goes back to empty: 0 columns, empty names and a blank type.
    EXPECT_EQ(TableSlots.xdb_ColCounts[1], 0);
    EXPECT_EQ(TableSlots.xdb_FieldList[1], "");
    EXPECT_EQ(TableSlots.xdb_FieldNames[1][0], "");
    EXPECT_EQ(TableSlots.xdb_FieldTypes[1][0], ' ');
    EXPECT_EQ(TableSlots.xdb_UsedSlots, " 2");
    EXPECT_EQ(OpenUpdate(1, path), "");  // free again

    // Blanks and mixed case still reset every slot.
    xdb_Free(" all Reset ");
    EXPECT_EQ(TableSlots.xdb_UsedSlots, "");
    EXPECT_EQ(TableSlots.xdb_Tables[1], nullptr);
    EXPECT_EQ(TableSlots.xdb_Tables[2], nullptr);
}

TEST_F(Slots, DestroyedOwnerFreesItsSlot) {
    const std::string path = folder.Write("t.XDB", jobs);
    auto* owner = new QObject;
    // The QObject passed as owner ties the slot to that object's lifetime.
    ASSERT_EQ(xdb_DBOpenUpdate(4, path, owner, 1, false, true, true, nullptr, true), "");
    EXPECT_NE(TableSlots.xdb_Tables[4], nullptr);
    // Deleting the owner frees its slot and removes it from the used list.
    delete owner;
    EXPECT_EQ(TableSlots.xdb_Tables[4], nullptr);
    EXPECT_EQ(TableSlots.xdb_UsedSlots, "");

    auto* kept = new QObject;
    ASSERT_EQ(xdb_DBOpenUpdate(4, path, kept, 1, false, true, true, nullptr, true), "");
    xdb_Free(4);
    ASSERT_EQ(OpenUpdate(4, path), "");
    // The slot now holds a table opened without an owner, so deleting the old owner does not free
    // it.
    delete kept;  // its slot was freed and taken again by another open: left alone
    EXPECT_NE(TableSlots.xdb_Tables[4], nullptr);
}

TEST_F(Slots, ScrambledFileIsRecognisedByItsFirstLine) {
    const std::string path = folder.File("s.XDB");
    ASSERT_GT(WriteScrambledFile(path, jobs), 0);
    ASSERT_EQ(OpenUpdate(1, path), "");
    // The open recognises the scrambled file from its first line.
    EXPECT_TRUE(TableSlots.xdb_Tables[1]->Scrambled);
    EXPECT_EQ(xdb_GetValue(1, 2, "氏名"), "ソフト");
    ASSERT_EQ(xdb_InsLine(1, 0, "BEFORE", "K0\ta\tb\tc", 1), 0);
    ASSERT_EQ(xdb_DBArchive(1), 0);
    std::string back;
    // The archive writes the file scrambled again: unscrambled, the new record follows the label
    // line, while the raw bytes hold no "SEQID".
    ASSERT_GE(ReadScrambledFile(path, back), 0);
    EXPECT_EQ(back.substr(0, back.find("K1")), "SEQID\t作成日\t更新日時\t氏名\r\nK0\ta\tb\tc\r\n");
    EXPECT_EQ(ReadBytes(path).find("SEQID"), std::string::npos);
}

// Names are words of a blank-separated list: a label that the word search would cut in two
// gets no column beyond the table's, whatever the compare mode.
TEST_F(Slots, NamesThatTheWordSearchCutsAreNoColumns) {
    // The first label holds byte 0xA0 and the second a full-width blank.
    ASSERT_EQ(OpenUpdate(1, folder.Write("t.XDB",
                                         "a\xA0"
                                         "b,氏　名,住所\r\n1,2,3\r\n")),
              "");
    // In the default compare mode, the label with 0xA0 is stored as a_b and the full-width blank
    // stays inside its name.
    EXPECT_EQ(TableSlots.xdb_FieldList[1], " a_b 氏　名 住所");
    EXPECT_EQ(xdb_GetValue(1, 0, "a_b"), "1");
    const unsigned char old = SetCompareMode(3);  // the full-width blank now separates words
    EXPECT_EQ(xdb_GetValue(1, 0, "住所"), "<!error!>");
    EXPECT_EQ(xdb_GetFNamePos(1, "住所"), -1027);
    // The mode is global, so it is put back before the next check and the next case.
    SetCompareMode(old);
    EXPECT_EQ(xdb_GetValue(1, 0, "住所"), "3");
}

TEST_F(Slots, TableOf283ColumnsKeepsEveryName) {
    std::string labels, row;
    // 283 labels and one record whose value in column i is i * 2.
    for (int i = 0; i < 283; ++i) {
        labels += (i ? "\t" : "") + ("列" + std::to_string(i));
        row += (i ? "\t" : "") + std::to_string(i * 2);
    }
    const std::string path = folder.Write("wide.XDB", labels + "\r\n" + row + "\r\n");
    ASSERT_EQ(OpenUpdate(3, path), "");
    EXPECT_TRUE(sink.entries.empty()) << Shown();
    EXPECT_EQ(xdb_ColCount(3), 283);
    EXPECT_EQ(TableSlots.xdb_FieldNames[3][282], "列282");
    EXPECT_EQ(xdb_GetFNamePos(3, "列282"), 282);
    // The last column is 282, so its value is 282 * 2 = 564.
    EXPECT_EQ(xdb_GetValue(3, 0, "列282"), "564");
    ASSERT_EQ(xdb_InsLine(3, 0, "AFTER", row, 1), 0);
    EXPECT_EQ(xdb_ColCount(3), 283);
    // A row of the same width adds no column, so the names are kept.
    EXPECT_EQ(TableSlots.xdb_FieldNames[3][282], "列282");  // no new column: the names stay
    ASSERT_EQ(xdb_DBArchive(3), 0);
    // The archive writes the labels and both records unchanged.
    EXPECT_EQ(ReadBytes(path), labels + "\r\n" + row + "\r\n" + row + "\r\n");
}

}  // namespace

// The duplicate-name check finds a name by its comma-framed search in the joined list, with the
// compare mode's letter rules: a quoted comma inside a name, a name ending in a lead byte
// (the comma after it is its second byte) and the folded letters all decide.
TEST_F(Slots, DuplicateNamesAsTheFramedSearchFindsThem) {
    // Each case is a compare mode, a comma-separated name list, the table's column count and the
    // expected code. Names are framed by commas in the joined list, so in "ab,b,a,abc" "b" is
    // searched as ",b," and is not found inside "ab" or "abc". Only mode 2 treats "abc" and "ABC"
    // as the same.
    struct Case {
        unsigned char mode;
        std::string names;
        int columns;
        int code;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0, "ab,cd,ab", 3, 1026},
        {0, "ab,b,a,abc", 4, 0},
        {0, "abc,ABC", 2, 0},
        {1, "abc,ABC", 2, 0},
        {2, "abc,ABC", 2, 1026},
        {2, "a\x01z,A\x01Z,b", 3, 1026},
        {0, "\"p,q\",q,p", 3, 1026},          // the quoted comma frames "q" and "p" once more
        {0, "\"p,q\",r,s", 3, 0},
        {0, "a\x81,b,b", 2, 0},               // the lead byte takes the comma: two items
        {0, "b,a\x81,b", 2, 0},
        {0, "b,b\x81", 2, 0},
        {0, "b\x81,c,b\x81", 2, 1026},        // the first name holds the last one framed
        {1, "b\x81,c,b\x81", 2, 1026},
        {0, "氏名,住所,氏名", 3, 1026},
        {0, "\x82\xA0x,\x82\xA0x,y", 3, 1026},
        {0, "\x82\xA0x,\x82\xA0X,y", 3, 0},
        {0, "\x82\x60,A", 2, 0},
        {3, "\x82\x60,A", 2, 1026},           // full-width A folds to A
        {3, "\x82\x81,A", 2, 1026},           // full-width a folds to A
        {1, "x\xA4y,y", 2, 0},
        {4, "x\xA4y,y", 2, 1026},             // the half-width comma folds to a comma
    };
    // clang-format on
    for (const auto& c : cases) {
        // One record of column numbers fixes the table's width without giving names.
        std::string row;
        for (int i = 0; i < c.columns; ++i) row += (i ? "\t" : "") + std::to_string(i);
        // Each case starts on a fresh slot 1, so earlier cases leave no names behind.
        xdb_Free("ALLRESET");
        // Names off keeps the numbers as column names, so only the list given to _CK_FieldName is
        // checked.
        ASSERT_EQ(OpenUpdate(1, folder.Write("names.XDB", row + "\r\n"), false), "");
        const unsigned char old = SetCompareMode(c.mode);
        EXPECT_EQ(_CK_FieldName(1, c.names), c.code) << "mode " << int(c.mode) << " names " << c.names;
        // The previous mode is put back after every case, so later cases and tests run under the
        // old rules.
        SetCompareMode(old);
    }
}
