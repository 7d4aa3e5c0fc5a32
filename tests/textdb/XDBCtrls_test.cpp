// The table grid on Qt's offscreen platform: cell texts, fixed rows and columns, the cut of
// long texts, and the cursor moving both ways.
#include "textdb/grid/XDBCtrls.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "TableFiles.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

namespace {

// Builds one QApplication for the whole run on first call and hands back the same one afterwards.
// The offscreen platform is set only when QT_QPA_PLATFORM is unset, so a value from the
// environment wins. argc and argv are static because QApplication keeps referring to them for as
// long as it lives.
QApplication& App() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "textdb_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Writes the given bytes to a scratch table file, opens it for update with one label line, and
// shows it in a 400x300 grid through a source. Members are destroyed in reverse order after the
// destructor body runs, so the grid is deleted before the source and the table it points at.
struct Shown {
    ScratchFolder folder;
    TXDBTable table{"T"};
    TXDBSource source;
    TXDBGrid* grid;
    explicit Shown(const std::string& bytes, bool labels = true, bool numbers = true) {
        // The application has to exist before any widget is built, which is why the grid is
        // created here and not as a member.
        App();
        grid = new TXDBGrid;
        table.FilePath = folder.Write("t.XDB", bytes);
        table.FileMode = amUpdate;
        table.Open();
        table.SetLabelLines(1);
        source.SetXDBTable(&table);
        grid->SetXDBSource(&source);
        grid->SetShowLabels(labels);
        grid->SetShowNumbers(numbers);
        grid->resize(400, 300);
        grid->show();
    }
    ~Shown() { delete grid; }
    // Goes through every grid column, the number column included when it is shown, using the
    // grid's own (col, row) text.
    std::vector<std::string> RowTexts(int row) const {
        std::vector<std::string> out;
        for (int c = 0; c < grid->ColCount(); ++c) out.push_back(grid->GetCellText(c, row));
        return out;
    }
    // Asks the Qt model for what the view displays; the model's index takes row first, the grid's
    // calls take column first.
    QString Display(int col, int row) const {
        return grid->model()->data(grid->model()->index(row, col), Qt::DisplayRole).toString();
    }
};

using Texts = std::vector<std::string>;

TEST(XDBGrid, LabelOnlyTableShowsNamesAndOneEmptyRow) {
    Shown s("SEQID\t氏名\r\n");
    // One label row and one empty row, because a table without records still shows a row; the
    // three columns are the number column plus the two fields.
    EXPECT_EQ(s.grid->RowCount(), 2);
    EXPECT_EQ(s.grid->ColCount(), 3);
    EXPECT_EQ(s.grid->FixedRows(), 1);
    EXPECT_EQ(s.grid->FixedCols(), 1);
    EXPECT_EQ(s.RowTexts(0), (Texts{"No.", "SEQID", "氏名"}));
    EXPECT_EQ(s.RowTexts(1), (Texts{"", "", ""}));
    EXPECT_EQ(s.Display(2, 0), QString::fromUtf16(u"氏名"));
    // A label cell has no item flags, so the view can neither select nor edit it.
    EXPECT_EQ(s.grid->model()->flags(s.grid->model()->index(0, 1)), Qt::NoItemFlags);
}

TEST(XDBGrid, RecordsAreNumberedAndLabelsCanBeReplaced) {
    Shown s("SEQID\t\t氏名\r\nK1\ta\t表\r\nK2\tb\tソ\r\nK3\tc\t表示\r\n");
    // One label row plus three records.
    EXPECT_EQ(s.grid->RowCount(), 4);
    EXPECT_EQ(s.RowTexts(0), (Texts{"No.", "SEQID", "", "氏名"}));  // a blank name stays blank
    EXPECT_EQ(s.RowTexts(1), (Texts{"1", "K1", "a", "表"}));
    EXPECT_EQ(s.RowTexts(3), (Texts{"3", "K3", "c", "表示"}));
    EXPECT_EQ(s.Display(3, 2), QString::fromUtf16(u"ソ"));

    // An empty replacement keeps the table's name, so SEQID stays, but a column whose own name is
    // blank then shows "<2>" and not an empty label.
    s.grid->SetAlterLabels({"", "", "名前"});
    EXPECT_EQ(s.RowTexts(0), (Texts{"No.", "SEQID", "<2>", "名前"}));

    s.grid->SetShowNumbers(false);
    s.grid->SetShowLabels(false);
    // With the numbers and labels hidden, only the three fields and the three records are left,
    // and row 0 becomes the first record.
    EXPECT_EQ(s.grid->ColCount(), 3);
    EXPECT_EQ(s.grid->RowCount(), 3);
    EXPECT_EQ(s.RowTexts(0), (Texts{"K1", "a", "表"}));

    // Two label rows over three records give 5 rows, and setting label rows shows the labels
    // again.
    s.grid->SetLabelRows(2);  // two label rows over a table of one label line: the first is empty
    EXPECT_TRUE(s.grid->ShowLabels());
    EXPECT_EQ(s.grid->RowCount(), 5);
    EXPECT_EQ(s.RowTexts(0), (Texts{"", "", ""}));
    EXPECT_EQ(s.RowTexts(1), (Texts{"SEQID", "<2>", "名前"}));
}

TEST(XDBGrid, LongTextsAreCutWithoutSplittingACharacter) {
    const std::string single(300, 'x');
    const std::string split = std::string(249, 'y') + "表" + "zz";  // bytes 250 and 251 are one character
    const std::string whole = std::string(248, 'w') + "表" + "zz";  // the character ends at byte 250
    Shown s("k\tv\r\n1\t" + single + "\r\n2\t" + split + "\r\n3\t" + whole + "\r\n");
    // GetCellText keeps the whole text, while the drawn text is cut to at most 250 bytes: the 300
    // x's become 250.
    EXPECT_EQ(s.grid->GetCellText(2, 1), single);
    EXPECT_EQ(s.grid->CellDrawText(2, 1), std::string(250, 'x'));
    // The cut would fall inside the character, so it goes back to the character's start and 249
    // y's are left.
    EXPECT_EQ(s.grid->CellDrawText(2, 2), std::string(249, 'y'));
    // Here the character ends exactly at the limit, so it is kept.
    EXPECT_EQ(s.grid->CellDrawText(2, 3), std::string(248, 'w') + "表");
    // The model gives the cut text, and for one-byte letters its QString length equals the byte
    // count.
    EXPECT_EQ(s.Display(2, 1).size(), 250);
}

TEST(XDBGrid, SelectionMovesTheTableCursorAndBack) {
    Shown s("k\tv\r\na\t1\r\nb\t2\r\nc\t3\r\n");
    // Grid rows are the table cursor plus one, for the one label row.
    EXPECT_EQ(s.grid->Row(), 1);  // the first data row
    // Grid row 2 is the second record, so the table cursor becomes 1.
    s.grid->setCurrentIndex(s.grid->model()->index(2, 1));
    EXPECT_EQ(s.table.Cursor(), 1);
    EXPECT_FALSE(s.grid->SelectCell(1, 0));  // a label cell cannot be selected
    EXPECT_EQ(s.table.Cursor(), 1);

    // Moving the table's cursor to 2 moves the grid to row 2 + 1 = 3.
    s.table.SetCursor(2);
    EXPECT_EQ(s.grid->Row(), 3);

    // Deleting through the table lays the rows out again at the table cursor.
    s.table.DeleteRow(2);
    // Two records are left under one label row, and the cursor falls back to 1, which is grid row
    // 2, now showing b.
    EXPECT_EQ(s.grid->RowCount(), 3);
    EXPECT_EQ(s.grid->Row(), s.table.Cursor() + 1);
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_EQ(s.RowTexts(2), (Texts{"2", "b", "2"}));

    // A sort shows the new order and goes to the first data row.
    s.table.ClearSortKeys();
    s.table.AddSortKeyDesc(0);
    s.table.Sort();
    // Descending on column 0 puts b before a, and the number column counts again from 1.
    EXPECT_EQ(s.RowTexts(1), (Texts{"1", "b", "2"}));
    EXPECT_EQ(s.grid->Row(), 1);
}

TEST(XDBGrid, WithoutSourceOneEmptyCell) {
    App();
    TXDBGrid grid;
    // Without a source the grid still has one empty cell.
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.GetCellText(0, 0), "");
    grid.SetShowNumbers(true);
    // The number column is added, but with nothing to number its cell stays empty.
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.GetCellText(0, 0), "");
}

TEST(XDBGrid, SlotJoinedToGridAndFreed) {
    App();
    // Every message shown while the sink is in scope is recorded, not displayed.
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped(sink);
    xdb_Free("ALLRESET");
    ScratchFolder folder;
    const std::string path = folder.Write("t.XDB", "SEQID\t更新日時\r\nK1\t2024/01/01\r\nK2\t2024/02/01\r\n");
    TXDBGrid grid;
    // Opening slot 9 with the grid passed joins the slot's source to it.
    ASSERT_EQ(xdb_DBOpenUpdate(9, path, nullptr, 1, false, true, true, &grid, true), "");
    EXPECT_EQ(grid.XDBSource(), TableSlots.xdb_Sources[9]);
    EXPECT_EQ(grid.RowCount(), 3);
    // The descending date puts K2 (2024/02/01) first, and the second record's number is "2".
    ASSERT_EQ(xdb_Sort(9, "-更新日時"), 0);
    EXPECT_EQ(grid.GetCellText(1, 1), "K2");
    EXPECT_EQ(grid.GetCellText(0, 2), "2");
    // Slot 10 was never opened, so joining it is refused with the slot error text.
    EXPECT_EQ(xdb_Joint2Grid(10, &grid), "DBNo=10 DBNo は未定義（アクティブでない） [ xdb_Joint2Grid ]");
    xdb_Free(9);
    // Freeing the slot takes its source away from the grid; the number column stays on, so there
    // are two columns.
    EXPECT_EQ(grid.XDBSource(), nullptr);
    EXPECT_EQ(grid.RowCount(), 1);  // no table, no label rows: one empty row
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.GetCellText(1, 0), "");
}

// When the grid goes out of scope it removes its link from the source, so a later table event has
// no dangling grid to call.
TEST(XDBGrid, GridDestroyedBeforeItsTable) {
    App();
    ScratchFolder folder;
    TXDBTable table("T");
    TXDBSource source;
    table.FilePath = folder.Write("t.XDB", "a\tb\r\n");
    table.Open();
    source.SetXDBTable(&table);
    {
        TXDBGrid grid;
        grid.SetXDBSource(&source);
        EXPECT_EQ(source.Links().size(), 1u);
    }
    EXPECT_TRUE(source.Links().empty());
    table.Sort();  // reaches no grid
}

}  // namespace
