// The in-memory table, the table file and the sort.
#include "textdb/TextDBs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../common/ChildProcess.h"
#include "TableFiles.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "platform/Messages.h"
#include "textdb/XDBTable.h"

namespace {

// Exposes the used length of the text buffer.
class ProbeCells : public TTextCells {
public:
    using TTextCells::TTextCells;
    size_t BufferUsed() const { return FBuffer.size(); }
};

// A table opened from the bytes given.
struct OpenTable {
    ScratchFolder folder;
    TXDBTable table{"T"};
    int result = 0;
    explicit OpenTable(const std::string& bytes, TDBMode mode = amUpdate) {
        table.FilePath = folder.Write("t.XDB", bytes);
        table.FileMode = mode;
        result = table.Open();
    }
    std::string Saved() const { return ReadBytes(table.FilePath); }
};

// Each row loaded from the file has the cells and the row text of the same row given by a
// change (appended at the end of the table).
void ExpectLoadedRowsCutAsChanged(TXDBTable& table, const std::vector<std::string>& rows) {
    const int cols = table.ColCount();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table.InsertRow(table.RowCount(), rows[static_cast<size_t>(r)]);
        const int changed = table.RowCount() - 1;
        for (int c = 0; c < cols; ++c)
            EXPECT_EQ(table.GetCell(c, r), table.GetCell(c, changed)) << "row " << r << " col " << c;
        EXPECT_EQ(table.GetRow(r), table.GetRow(changed)) << "row " << r;
    }
}

TEST(TextCells, RowsAreCutAtCrLfOnly) {
    struct Case {
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // the last line without CR LF is the last row
        {"", {}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\nc\r\n", {"a\rb\nc"}},  // a lone CR or LF belongs to the row
        {"a\r\nb\x1a", {"a", "b"}},    // a final Ctrl-Z is no byte of the table
        {"a\r", {"a\r"}},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        TTextCells t("T");
        t.FilePath = folder.Write("t.XDB", c.bytes);
        ASSERT_GE(t.Open(), 0) << c.bytes;
        ASSERT_EQ(t.RowCount(), static_cast<int>(c.rows.size())) << c.bytes;
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(t.GetRow(static_cast<int>(i)), c.rows[i]) << c.bytes;
    }
}

TEST(TextCells, DeleteAndInsertMoveOrderAndCursor) {
    ScratchFolder folder;
    TTextCells t("T");
    t.FilePath = folder.Write("t.XDB", "r0\r\nr1\r\nr2\r\n");
    ASSERT_EQ(t.Open(), 12);
    t.DeleteRow(1);
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.GetRow(0), "r0");
    EXPECT_EQ(t.GetRow(1), "r2");
    EXPECT_EQ(t.Cursor(), 1);
    t.DeleteRow(1);  // the last row: the cursor goes to the new last row
    EXPECT_EQ(t.Cursor(), 0);
    t.DeleteRow(0);
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.Cursor(), -1);

    t.InsertRow(0, "x");
    t.InsertRow(1, "y");  // at RowCount: appends
    EXPECT_EQ(t.GetRow(1), "y");
    EXPECT_EQ(t.Cursor(), 1);
    EXPECT_THROW(t.InsertRow(3, "z"), ETextCellsError);
    EXPECT_TRUE(t.Changed());
}

TEST(TextCells, ReplacedRowReusesSmallestReleasedSpaceThatFits) {
    ScratchFolder folder;
    ProbeCells t("T");
    t.FilePath = folder.Write("t.XDB", "a\r\nbbbbbbbb\r\ncccc\r\n");
    ASSERT_GE(t.Open(), 0);
    t.DeleteRow(1);  // 8 bytes free
    t.DeleteRow(1);  // 4 bytes free
    const size_t used = t.BufferUsed();
    t.PutRow(0, "xyz");  // fits the 4-byte space
    EXPECT_EQ(t.BufferUsed(), used);
    t.InsertRow(1, "12345678");  // fits the 8-byte space
    EXPECT_EQ(t.BufferUsed(), used);
    t.InsertRow(2, "123456789");  // nothing fits: new space at the end
    EXPECT_EQ(t.BufferUsed(), used + 9);
    EXPECT_EQ(t.GetRow(0), "xyz");
    EXPECT_EQ(t.GetRow(1), "12345678");
    EXPECT_EQ(t.GetRow(2), "123456789");
}

TEST(TextCells, ColumnCountLimitsAndRangeErrors) {
    ScratchFolder folder;
    TTextCells t("Tbl");
    t.FilePath = folder.Write("t.XDB", "a\tb\tc\r\n");
    ASSERT_GE(t.Open(), 0);
    t.Delimiter = '\t';
    t.SetColCount(3);
    EXPECT_EQ(t.GetCell(2, 0), "c");
    t.SetColCount(0);
    EXPECT_EQ(t.ColCount(), 1);
    t.SetColCount(600);
    EXPECT_EQ(t.ColCount(), 512);
    EXPECT_EQ(t.GetCell(511, 0), "");

    // The column is checked before the row.
    try {
        t.GetCell(512, 99);
        FAIL();
    } catch (const ETextCellsError& e) {
        EXPECT_EQ(std::string(e.what()), "Tbl: 列位置が範囲を超えています");
    }
    EXPECT_THROW(t.GetCell(0, 1), ETextCellsError);

    // NoException: a box instead, and the reading answers empty.
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped(sink);
    t.NoException = true;
    EXPECT_EQ(t.GetCell(0, 5), "");
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].text, "Tbl: 行位置が範囲を超えています");
    EXPECT_EQ(sink.entries[0].caption, "エラー");
    EXPECT_EQ(sink.entries[0].kind, platform::MessageKind::Error);
}

TEST(TableFile, CellsAreReadAndWrittenInTheRowFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::vector<std::string>> cells;  // per row
        std::string written;                          // after a change (a sort of equal rows)
    } cases[] = {
        {"tab table", "k\tv\r\n1\t2\r\n", {{"k", "v"}, {"1", "2"}}, "k\tv\r\n1\t2\r\n"},
        {"last line without CR LF", "k\tv\r\n1\t2", {{"k", "v"}, {"1", "2"}}, "k\tv\r\n1\t2\r\n"},
        {"quoted comma cell", "k,v\r\n1,\"a,b\"\r\n", {{"k", "v"}, {"1", "a,b"}}, "k,v\r\n1,\"a,b\"\r\n"},
        {"doubled quotes inside a quoted cell",
         "k,v\r\n1,\"say \"\"hi\"\"\"\r\n",
         {{"k", "v"}, {"1", "say \"hi\""}},
         "k,v\r\n1,\"say \"\"hi\"\"\"\r\n"},
        {"unquoted cell with two quotes in the middle",
         "k\tv\r\n1\ta\"b\"c\r\n",
         {{"k", "v"}, {"1", "a\"b\"c"}},
         "k\tv\r\n1\t\"a\"\"b\"\"c\"\r\n"},
        {"one quote in the middle takes the rest of the row",
         "k\tv\tw\r\n1\ta\"b\tc\r\n",
         {{"k", "v", "w"}, {"1", "a\"b\tc", ""}},
         "k\tv\tw\r\n1\t\"a\"\"b\tc\"\t\r\n"},
        {"short rows get every delimiter",
         "a\tb\tc\r\n1\r\n",
         {{"a", "b", "c"}, {"1", "", ""}},
         "a\tb\tc\r\n1\t\t\r\n"},
        {"tab only inside quotes: comma table",
         "k,v\r\n1,\"x\ty\"\r\n",
         {{"k", "v"}, {"1", "x\ty"}},
         "k,v\r\n1,\"x\ty\"\r\n"},
        {"a tab anywhere outside quotes wins", "a,b\r\nc\td,e\r\n", {{"a,b", ""}, {"c", "d,e"}}, "a,b\t\r\nc\td,e\r\n"},
        {"blank table", "a b\r\nc d\r\n", {{"a", "b"}, {"c", "d"}}, "a b\r\nc d\r\n"},
    };
    for (const auto& c : cases) {
        OpenTable t(c.bytes);
        ASSERT_GE(t.result, 0) << c.name;
        ASSERT_EQ(t.table.RowCount(), static_cast<int>(c.cells.size())) << c.name;
        ASSERT_EQ(t.table.ColCount(), static_cast<int>(c.cells[0].size())) << c.name;
        for (size_t r = 0; r < c.cells.size(); ++r)
            for (size_t k = 0; k < c.cells[r].size(); ++k)
                EXPECT_EQ(t.table.GetCell(static_cast<int>(k), static_cast<int>(r)), c.cells[r][k])
                    << c.name << " row " << r << " col " << k;
        t.table.PutRow(0, t.table.GetRow(0));  // a change, so that the commit writes
        ASSERT_GE(t.table.Commit(), 0) << c.name;
        EXPECT_EQ(t.Saved(), c.written) << c.name;
    }
}

// A row read from the file is cut as the same row given by a change is: cells longer and
// shorter than the 16 bytes searched at a time, double-byte characters whose second byte is
// also a first byte or a backslash, quoted runs and the file's last row without CR LF.
TEST(TableFile, LoadedRowsAreCutAsChangedRows) {
    const std::string kanji = "\x95\x5C\x8C\x9F\xE0\x40\x81\x81";  // 表, 検, 檠 (0xE040), ＝ (0x8181)
    const std::vector<std::string> rows = {
        "k\tv\tw\tx",
        kanji + "\t" + kanji + kanji + kanji + "\t\t" + kanji,
        "0123456789abcdef0123\t\"quoted\ttab that runs past sixteen bytes\"\tx\"y\t" + kanji + "\"\"",
        "\"" + kanji + "\"\"" + kanji + "\"\t1\t\"\t\"\t" + std::string(40, 'z'),
        "a,b\t" + kanji + "\r" + kanji + "\tlast",
        "1\t2\t3\t4\t5\t6",
        "end\t" + kanji,
    };
    std::string bytes;
    for (const auto& row : rows) bytes += row + "\r\n";
    bytes.resize(bytes.size() - 2);
    OpenTable t(bytes);
    ASSERT_GE(t.result, 0);
    ASSERT_EQ(t.table.RowCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(t.table.ColCount(), 6);
    ExpectLoadedRowsCutAsChanged(t.table, rows);
}

// The same at the edges of the 16 and 64 bytes searched at a time: a delimiter, quotation,
// lone CR, foreign delimiter or double-byte character on either side of an edge, rows that
// end at an edge, rows with fields left over, and short rows before rows full of delimiters.
TEST(TableFile, LoadedRowsAreCutAsChangedRowsAtBlockEdges) {
    for (const char delim : {'\t', ','}) {
        const std::string d(1, delim);
        std::vector<std::string> rows = {"k" + d + "v" + d + "w" + d + "x"};
        for (const int at : {15, 16, 17, 63, 64, 65, 127, 128}) {
            // Fields left over and a TAB in a comma table only beyond the rows that decide the
            // delimiter and the column count.
            const bool sampled = at <= 17;
            const std::string many = sampled ? d : std::string(6, delim);
            const std::string foreign = sampled ? "," : "\t,";
            for (const std::string& special :
                 {d, std::string("\""), std::string("\r"), foreign, std::string("\x95\x5C"), many})
                rows.push_back(std::string(static_cast<size_t>(at), 'a') + special + "b" + d + "c");
            rows.push_back(std::string(static_cast<size_t>(at - 1), 'e') + d);  // ends at the edge
            rows.push_back("s");
            rows.push_back(d + std::string(static_cast<size_t>(at), 'f') + d + d);
        }
        std::string bytes;
        for (const auto& row : rows) bytes += row + "\r\n";
        OpenTable t(bytes);
        ASSERT_GE(t.result, 0);
        ASSERT_EQ(t.table.Delimiter, delim);
        ASSERT_EQ(t.table.RowCount(), static_cast<int>(rows.size()));
        ASSERT_EQ(t.table.ColCount(), 4);
        ExpectLoadedRowsCutAsChanged(t.table, rows);
        EXPECT_EQ(t.table.GetCell(1, 1), "b");
        EXPECT_EQ(t.table.GetCell(0, 1), std::string(15, 'a'));
    }
}

// A commit writes the rows a piece at a time: a table of several pieces, with a row longer
// than a piece, is written as its whole text.
TEST(TableFile, CommitInPiecesWritesTheWholeText) {
    std::string bytes = "k\tv\r\n";
    for (int r = 0; bytes.size() < static_cast<size_t>(TC_WritePiece) + 100000; ++r)
        bytes += std::to_string(r) + "\t" + std::string(static_cast<size_t>(r % 7), 'x') + "\r\n";
    bytes += "long\t" + std::string(TC_WritePiece + 1000, 'y') + "\r\n";
    bytes += "last\t\"q\"\"\"\r\n";
    ASSERT_GT(bytes.size(), 2u * TC_WritePiece);
    OpenTable t(bytes);
    ASSERT_GE(t.result, 0);
    t.table.PutRow(0, t.table.GetRow(0));
    const std::string whole = t.table.WriteAll();
    EXPECT_EQ(whole, bytes);
    EXPECT_EQ(t.table.Commit(), static_cast<int>(bytes.size()));
    EXPECT_EQ(t.Saved(), bytes);
}

TEST(TableFile, FieldsBeyondTheColumnCountAreUnreachable) {
    OpenTable t("a\tb\r\nc\td\r\n");
    t.table.PutRow(1, "a\tb\tc");
    EXPECT_EQ(t.table.ColCount(), 2);
    ASSERT_GE(t.table.Commit(), 0);
    EXPECT_EQ(t.Saved(), "a\tb\r\na\tb\r\n");
}

// Values that must come back from the file as they went in.
TEST(TableFile, AwkwardValuesSurviveSaveAndReopen) {
    const std::vector<std::string> values = {
        "a,b",
        "\"start",
        "end\"",
        "mid\"dle",
        "\"\"",
        "tab\there",
        "lone\nLF",
        "lone\rCR",
        "two chars \\r here",
        "表",             // 95 5C
        "ソ",             // 83 5C
        "表示,ソフト\"",  // trail byte 5C before a comma and a quote
        "\"ソ\"",
        "１２３４５",                        // full-width digits
        std::string("ａｂｃ").substr(0, 4),  // cut at a character boundary: "ａｂ"
        "ｱｲｳｴｵ",
        " blank at both ends ",
        "",
    };
    for (const char delim : {'\t', ','}) {
        const std::string d(1, delim);
        OpenTable t("key" + d + "value\r\n");
        ASSERT_GE(t.result, 0);
        t.table.SetLabelLines(1);
        ASSERT_EQ(t.table.ColCount(), 2);
        for (size_t i = 0; i < values.size(); ++i) {
            t.table.InsertRow(static_cast<int>(i), "");
            t.table.PutCell(0, static_cast<int>(i), std::to_string(i));
            t.table.PutCell(1, static_cast<int>(i), values[i]);
        }
        ASSERT_GE(t.table.Commit(), 0);

        TXDBTable again("T");
        again.FilePath = t.table.FilePath;
        again.FileMode = amUpdate;
        ASSERT_GE(again.Open(), 0);
        again.SetLabelLines(1);
        EXPECT_EQ(again.Delimiter, delim);
        ASSERT_EQ(again.RowCount(), static_cast<int>(values.size()));
        ASSERT_EQ(again.ColCount(), 2);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(again.GetCell(0, static_cast<int>(i)), std::to_string(i));
            EXPECT_EQ(again.GetCell(1, static_cast<int>(i)), values[i]) << "delimiter " << int(delim) << " value " << i;
        }
        // Writing the reopened table again gives the same bytes.
        const std::string first = ReadBytes(again.FilePath);
        again.PutRow(0, again.GetRow(0));
        ASSERT_GE(again.Commit(), 0);
        EXPECT_EQ(ReadBytes(again.FilePath), first);
    }
}

// A CR LF inside a value would end its row on reading; it is stored as the two characters
// "\r", the system's own form of a line break in a value.
TEST(TableFile, LineBreakInsideValueIsStoredAsBackslashR) {
    OpenTable t("k\tv\r\n");
    t.table.InsertRow(1, "\tline\r\nbreak");
    EXPECT_EQ(t.table.GetCell(1, 1), "line\r\nbreak");  // in memory as given
    ASSERT_GE(t.table.Commit(), 0);
    EXPECT_EQ(t.Saved(), "k\tv\r\n\tline\\rbreak\r\n");
    TXDBTable again("T");
    again.FilePath = t.table.FilePath;
    ASSERT_GE(again.Open(), 0);
    EXPECT_EQ(again.RowCount(), 2);
    EXPECT_EQ(again.GetCell(1, 1), "line\\rbreak");
    // A cell written through PutCell takes the row format at once.
    again.PutCell(0, 1, "a\r\nb");
    EXPECT_EQ(again.GetCell(0, 1), "a\\rb");
}

TEST(TableFile, BadInputAnswersOrLoads) {
    struct Case {
        const char* name;
        std::string bytes;
        int result;  // the open's answer
        int rows;    // rows after the open
        int cols;
        int replaced;  // invalid bytes replaced
    };
    std::string wide;  // 600 fields: more than the column limit
    for (int i = 0; i < 600; ++i) wide += (i ? "\t" : "") + std::to_string(i);
    std::string oneBad99(98, 'a');
    oneBad99 += '\xFF';
    std::string twoBad200(198, 'a');
    twoBad200 += "\xFF\x80";
    // Invalid bytes are looked for many bytes at a time: characters across such blocks and
    // runs of first-byte values (paired from the start of the run).
    const std::string leadBeforeTabAt63 = std::string(63, 'a') + "\x95\t" + std::string(400, 'b');
    const std::string pairAcross64 = std::string(63, 'a') + "\x95\x80" + std::string(400, 'b');
    const std::string leadRuns = std::string(10, 'a') +
                                 "\x95\x95\x95\x95\x95\x95"
                                 "a\x95\x95\x95\t" +
                                 std::string(300, 'b');
    const std::string evenRun = std::string(10, 'a') + "\x95\x95\x80" + std::string(300, 'b');
    const Case cases[] = {
        {"an even run of first-byte values, then a byte valid only second", evenRun, 313, 1, 1, 1},
        {"lead byte before a tab at the end of 64 bytes", leadBeforeTabAt63, 465, 1, 2, 1},
        {"double-byte character across 64 bytes", pairAcross64, 465, 1, 1, 0},
        {"runs of first-byte values", leadRuns, static_cast<int>(leadRuns.size()), 1, 2, 1},
        {"more columns than the limit", wide + "\r\n", static_cast<int>(wide.size()) + 2, 1, 512, 0},
        {"99 bytes, one invalid byte", oneBad99, TC_ERR_BINARY, 0, 0, 0},
        {"200 bytes, two invalid bytes", twoBad200, 200, 1, 1, 2},
        {"lead byte at the very end", std::string(150, 'a') + "\x82", 151, 1, 1, 1},
        {"empty file", "", 0, 0, 0, 0},
        {"only a Ctrl-Z", "\x1a", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        OpenTable t(c.bytes);
        EXPECT_EQ(t.result, c.result) << c.name;
        EXPECT_EQ(t.table.Enabled(), c.result >= 0) << c.name;
        EXPECT_EQ(t.table.RowCount(), c.rows) << c.name;
        EXPECT_EQ(t.table.ColCount(), c.cols) << c.name;
        EXPECT_EQ(t.table.ReplacedBytes(), c.replaced) << c.name;
    }
}

TEST(TableFile, OverwideRowsAreWrittenWithTheLimit) {
    std::string wide;
    for (int i = 0; i < 600; ++i) wide += (i ? "\t" : "") + std::to_string(i);
    OpenTable t(wide + "\r\n");
    EXPECT_EQ(t.table.GetCell(511, 0), "511");
    t.table.PutRow(0, t.table.GetRow(0));
    ASSERT_GE(t.table.Commit(), 0);
    const std::string saved = t.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\t'), 511);
}

TEST(TableFile, ReplacedInvalidBytesAreNotWrittenBackSilently) {
    std::string bytes =
        "k\tv\r\n1\tA\xFF"
        "B\r\n";
    bytes += std::string(200, 'x') + "\r\n";
    OpenTable t(bytes);
    ASSERT_GE(t.result, 0);
    EXPECT_EQ(t.table.ReplacedBytes(), 1);
    EXPECT_EQ(t.table.GetCell(1, 1), "A.B");

    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped(sink);
    ASSERT_GE(t.table.Commit(), 0);  // unchanged: nothing written, nothing to say
    EXPECT_TRUE(sink.entries.empty());
    EXPECT_EQ(t.Saved(), bytes);

    t.table.PutRow(0, "K\tV");
    ASSERT_GE(t.table.Commit(), 0);
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_NE(sink.entries[0].text.find("1 バイト"), std::string::npos);
    EXPECT_NE(sink.entries[0].text.find(t.table.FilePath), std::string::npos);
    EXPECT_EQ(t.table.ReplacedBytes(), 0);
    EXPECT_NE(t.Saved().find("A.B"), std::string::npos);
}

TEST(TableFile, OpenAndCommitAnswerTheirCodes) {
    ScratchFolder folder;
    {
        TXDBTable t("T");
        EXPECT_EQ(t.Open(), TC_ERR_PATH);
        t.FilePath = std::string(261, 'a');
        EXPECT_EQ(t.Open(), TC_ERR_PATH);
        EXPECT_EQ(t.Commit(), TC_ERR_STATE);
        t.FilePath = folder.File("missing.XDB");
        EXPECT_EQ(t.Open(), FileErrNoFile);
        EXPECT_FALSE(t.Enabled());
        t.FilePath = folder.Path();  // a folder
        EXPECT_LT(t.Open(), 0);
        EXPECT_FALSE(t.Enabled());
        EXPECT_EQ(t.RowCount(), 0);
    }
    {
        TXDBTable t("T");
        t.FilePath = folder.Write("a.XDB", "x\r\n");
        t.FileMode = amRdOnly;
        ASSERT_EQ(t.Open(), 3);
        EXPECT_EQ(t.Open(), TC_ERR_STATE);
        t.PutRow(0, "y");
        EXPECT_EQ(t.Commit(), TC_ERR_NOSAVE);
        EXPECT_EQ(ReadBytes(t.FilePath), "x\r\n");
    }
    {
        TXDBTable t("T");
        t.FilePath = folder.Write("b.XDB", "x\r\n");
        t.FileMode = amUpdate;
        ASSERT_EQ(t.Open(), 3);
        folder.Write("$$b.XDB", "work");
        EXPECT_EQ(t.TempPath(), folder.File("$$b.XDB"));
        EXPECT_EQ(t.Commit(), 3);  // unchanged: nothing written, the last size answered
        t.PutRow(0, "yy");
        EXPECT_EQ(t.Commit(), 4);
        EXPECT_FALSE(t.Changed());
        EXPECT_EQ(ReadBytes(t.FilePath), "yy\r\n");
        EXPECT_FALSE(std::filesystem::exists(t.TempPath()));
    }
}

TEST(TableFile, FailedCommitKeepsOldFileAndTheChange) {
    OpenTable t("k\tv\r\n1\t2\r\n");
    ASSERT_GE(t.result, 0);
    t.table.PutRow(1, "3\t4");
    MakeReadOnly(t.table.FilePath);
    EXPECT_EQ(t.table.Commit(), FileErrProtected);
    EXPECT_TRUE(t.table.Changed());
    EXPECT_EQ(t.Saved(), "k\tv\r\n1\t2\r\n");
    EXPECT_EQ(t.table.GetRow(1), "3\t4");
    chmod(t.table.FilePath.c_str(), 0644);
    EXPECT_EQ(t.table.Commit(), 10);
    EXPECT_EQ(t.Saved(), "k\tv\r\n3\t4\r\n");
}

// A commit cut off by the end of its process leaves a temporary file beside the table; the
// next open of the table removes it and finds the old rows.
TEST(TableFile, OpenRemovesWhatAKilledCommitLeft) {
    OpenTable t("k\tv\r\n1\t2\r\n");
    ASSERT_GE(t.result, 0);
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(t.folder.Path()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    };
    t.table.PutRow(1, std::string(1000, 'x'));
    EXPECT_FALSE(RunInChild([&] {
                     LimitFileSize(64, true);
                     return t.table.Commit();
                 }).has_value());
    ASSERT_EQ(names().size(), 2u);
    TXDBTable again("T");
    again.FilePath = t.table.FilePath;
    again.FileMode = amRdOnly;
    EXPECT_EQ(again.Open(), 10);
    EXPECT_EQ(again.GetRow(1), "1\t2");
    EXPECT_EQ(names(), std::vector<std::string>{"t.XDB"});
}

TEST(TableFile, ScrambledTableRoundTrips) {
    ScratchFolder folder;
    const std::string plain = "名前\t値\r\n表\tソ\r\n";
    ASSERT_GT(WriteScrambledFile(folder.File("s.XDB"), plain), 0);
    TXDBTable t("T");
    t.FilePath = folder.File("s.XDB");
    t.Scrambled = true;
    t.FileMode = amUpdate;
    ASSERT_GE(t.Open(), 0);
    EXPECT_EQ(t.GetCell(1, 1), "ソ");
    t.PutRow(1, "ア\tイ");
    ASSERT_GE(t.Commit(), 0);
    std::string back;
    ASSERT_GE(ReadScrambledFile(t.FilePath, back), 0);
    EXPECT_EQ(back, "名前\t値\r\nア\tイ\r\n");
    EXPECT_NE(ReadBytes(t.FilePath).find("\r\n"), 0u);
    EXPECT_EQ(ReadBytes(t.FilePath).find("ア"), std::string::npos);
}

TEST(TableFile, LabelLinesAndDataRows) {
    OpenTable t("name\tdate\r\na\t1\r\nb\t2\r\n");
    EXPECT_EQ(t.table.RowCount(), 3);
    t.table.SetLabelLines(1);
    EXPECT_EQ(t.table.RowCount(), 2);
    EXPECT_EQ(t.table.Cursor(), 0);
    EXPECT_EQ(t.table.GetCell(0, 0), "a");
    EXPECT_EQ(t.table.GetLabel(1, 0), "date");
    EXPECT_EQ(t.table.GetLabel(1, 1), "");
    t.table.SetLabelLines(5);  // clamped to 3: the short table gets empty header rows
    EXPECT_EQ(t.table.LabelLines(), 3);
    EXPECT_EQ(t.table.RowCount(), 0);
    t.table.SetLabelLines(0);
    EXPECT_EQ(t.table.RowCount(), 3);
}

TEST(TableSort, KeysOrderDataRowsAndKeepTheLabels) {
    OpenTable t(
        "no\tname\tupdated\r\n"
        "1\tb\t2024/01/02-10:00:00\r\n"
        "2\tあ\t2024/03/01-09:00:00\r\n"
        "3\tb\t2023/12/31-23:59:59\r\n"
        "4\tz\t2024/03/01-09:00:01\r\n");
    t.table.SetLabelLines(1);
    t.table.ClearSortKeys();
    t.table.AddSortKeyDesc(2);
    t.table.Sort();
    std::vector<std::string> order;
    for (int r = 0; r < t.table.RowCount(); ++r) order.push_back(t.table.GetCell(0, r));
    EXPECT_EQ(order, (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_EQ(t.table.GetLabel(0, 0), "no");
    EXPECT_TRUE(t.table.Changed());

    // Name ascending (a double-byte character after every single byte), then date descending.
    t.table.ClearSortKeys();
    t.table.AddSortKey(1);
    t.table.AddSortKeyDesc(2);
    t.table.Sort();
    order.clear();
    for (int r = 0; r < t.table.RowCount(); ++r) order.push_back(t.table.GetCell(0, r));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "4", "2"}));
    EXPECT_THROW(t.table.AddSortKey(3), ETextCellsError);
    ASSERT_GE(t.table.Commit(), 0);
    EXPECT_EQ(t.Saved().substr(0, 19), "no\tname\tupdated\r\n1\t");
}

// Keys of single bytes only are ordered as bytes; a key with a double-byte character keeps the
// character order, in which a double-byte character comes after every single byte (a
// half-width katakana too, whose byte is above the first byte of a double-byte character).
TEST(TableSort, SingleByteKeysAndDoubleByteKeysKeepTheCharacterOrder) {
    const std::vector<std::string> keys = {
        "",           "ABC",  "ab",       "abc",      "abcdefghijklmnopq", "abcdefghijklmnopr",
        "ab\xB1",      // ab + half-width katakana
        "ab\x81\x40",  // ab + full-width blank
        "~",          "\xB1", "\xB1\xB2", "\x81\x40", "\x81\x40\xB1",      "\x88\x9F",
    };
    std::string bytes = "no\tkey\r\n";
    for (size_t i = keys.size(); i-- > 0;) bytes += std::to_string(i) + "\t" + keys[i] + "\r\n";
    OpenTable t(bytes);
    t.table.SetLabelLines(1);
    ASSERT_EQ(t.table.RowCount(), static_cast<int>(keys.size()));
    for (const bool descending : {false, true}) {
        t.table.ClearSortKeys();
        if (descending)
            t.table.AddSortKeyDesc(1);
        else
            t.table.AddSortKey(1);
        t.table.Sort();
        std::vector<std::string> order;
        for (int r = 0; r < t.table.RowCount(); ++r) order.push_back(t.table.GetCell(1, r));
        std::vector<std::string> expected = keys;
        if (descending) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(order, expected) << (descending ? "descending" : "ascending");
    }
}

// Rows beyond the format's 32767 bytes are kept whole, their cells reachable.
TEST(TableFile, RowsLongerThanSixteenBitPositions) {
    const std::string longCell(70000, 'a');
    const std::string bytes = "k\tv\tw\r\n" + longCell + "\tb\t\"表,\"\"x\"\r\nshort\t1\t2\r\n";
    OpenTable t(bytes);
    ASSERT_EQ(t.table.ColCount(), 3);
    EXPECT_EQ(t.table.GetCell(0, 1), longCell);
    EXPECT_EQ(t.table.GetCell(1, 1), "b");
    EXPECT_EQ(t.table.GetCell(2, 1), "表,\"x");
    EXPECT_EQ(t.table.GetCell(2, 2), "2");
    t.table.SetLabelLines(1);
    t.table.ClearSortKeys();
    t.table.AddSortKeyDesc(0);
    t.table.Sort();
    EXPECT_EQ(t.table.GetCell(0, 0), "short");
    t.table.PutCell(1, 1, std::string(40000, 'c'));
    EXPECT_EQ(t.table.GetCell(2, 1), "表,\"x");
    ASSERT_GE(t.table.Commit(), 0);
    EXPECT_EQ(t.Saved(),
              "k\tv\tw\r\nshort\t1\t2\r\n" + longCell + "\t" + std::string(40000, 'c') + "\t\"表,\"\"x\"\r\n");
}

TEST(TableFile, CellCuttingIgnoresTheCompareMode) {
    // Under the folding modes a full-width comma equals a comma; the row format must not.
    const unsigned char old = SetCompareMode(4);
    OpenTable t("a，b,c\r\n");
    SetCompareMode(old);
    EXPECT_EQ(t.table.ColCount(), 2);
    EXPECT_EQ(t.table.GetCell(0, 0), "a，b");
}

TEST(TableFile, TableOf283ColumnsOpensAndSaves) {
    std::vector<std::string> names = {"SEQID", "作成日", "更新日時", "年",      "月度",
                                      "氏名",  "車両名", "排気量",   "登録番号"};
    for (int n = 1; n <= 28; ++n) {
        const std::string k = std::to_string(n);
        for (const char* base : {"月日", "曜日", "使用区間", "使用目的", "発メータ", "着メータ", "走行距離",
                                 "有料道路代", "使用者", "承認印"}) {
            if (n == 28 && names.size() == 283) break;
            names.push_back(base + k);
        }
    }
    names.resize(283);
    ASSERT_EQ(names.back(), "使用目的28");
    std::string bytes, row;
    for (size_t i = 0; i < names.size(); ++i) {
        bytes += (i ? "\t" : "") + names[i];
        row += (i ? "\t" : "") + std::to_string(i);
    }
    bytes += "\r\n" + row + "\r\n";
    OpenTable t(bytes);
    ASSERT_EQ(t.result, static_cast<int>(bytes.size()));
    EXPECT_EQ(t.table.ColCount(), 283);
    t.table.SetLabelLines(1);
    EXPECT_EQ(t.table.GetLabel(282, 0), "使用目的28");
    EXPECT_EQ(t.table.GetCell(282, 0), "282");
    t.table.PutRow(0, t.table.GetRow(0));
    ASSERT_GE(t.table.Commit(), 0);
    EXPECT_EQ(t.Saved(), bytes);
}

}  // namespace
