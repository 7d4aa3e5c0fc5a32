// The record list window over real table files: newest first, the choices and their answers,
// deleting with the table written at once, the column widths, and damaged or unwritable tables.
#include "formfill/DBFormU_List.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "VelboFixture.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/FileLock.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/DBFormU.h"
#include "formfill/forms/MainU.h"
#include "textdb/grid/XDBCtrls.h"

namespace {

// A job 1 table: the label line, then one row per record (key, creation time, update time and
// the 16 fields, the first of them Value).
std::string Table(const std::vector<std::tuple<const char*, const char*, const char*>>& Records) {
    std::string T = ReplaceAll(Velbo_JobFieldList(1), " ", ",") + "\r\n";
    for (const auto& [Key, Updated, Value] : Records) {
        T += std::string(Key) + ",2024/01/01 09:00:00," + Updated + "," + Value;
        for (int I = 4; I < 19; ++I) T += ",v" + std::to_string(I);
        T += "\r\n";
    }
    return T;
}

const std::vector<std::tuple<const char*, const char*, const char*>> Three = {
    {"2024/01/01-09:00:00", "2024/01/02 10:00:00", "middle"},
    {"2024/01/01-09:00:01", "2024/03/01 10:00:00", "newest"},
    {"2024/01/01-09:00:02", "2024/01/01 10:00:00", "oldest"},
};

}  // namespace

TEST(RecordListRules, ColumnWidths) {
    const std::pair<int, int> Cases[] = {{0, 5}, {40, 45}, {149, 154}, {150, 150}, {200, 150}};
    for (const auto& [Widest, Width] : Cases) EXPECT_EQ(AutoColWidth(Widest), Width) << Widest;
}

TEST(RecordListRules, ChoicesAndDeletes) {
    const std::string Now = "2030/01/01-00:00:00";
    struct Case {
        int Selected, Rows;
        const char* Key;
        bool OpenButton;
        const char* Answer;
        const char* Message;
    };
    const Case Cases[] = {
        {2, 3, "K2", false, "OK K2", ""},
        {2, 3, "K2", true, "OK K2", ""},
        {0, 3, "", false, "", "開きたいデータをクリックして選択して下さい。"},  // the column-name row is no choice
        {0, 3, "", true, "", "開きたいデータをクリックして選択して下さい。"},
        {2, 3, "", false, "", "開きたいデータをクリックして選択して下さい。"},  // a record without a key
        {-1, 3, "", false, "", "Illegal Position Clicked !!"},
        {-1, 3, "", true, "", "開きたいデータをクリックして選択して下さい。"},
        {1, 0, "", false, "OK 2030/01/01-00:00:00", ""},  // no records: a new key
        {0, 0, "", false, "OK 2030/01/01-00:00:00", ""},
        {0, 0, "", true, "", "開きたいデータをクリックして選択して下さい。"},
        {-1, 0, "", false, "", "Illegal Position Clicked !!"},
    };
    for (const Case& C : Cases) {
        const TListChoice R = ChooseRecord(C.Selected, C.Rows, C.Key, C.OpenButton, Now);
        EXPECT_EQ(R.Answer, C.Answer) << C.Selected << "/" << C.Rows << "/" << C.OpenButton;
        EXPECT_EQ(R.Message, C.Message) << C.Selected << "/" << C.Rows << "/" << C.OpenButton;
    }
    const std::tuple<int, int, TListDelete> Deletes[] = {
        {1, 3, TListDelete::DeleteRow}, {3, 3, TListDelete::DeleteRow}, {4, 3, TListDelete::Nothing},
        {0, 3, TListDelete::Nothing},   {-1, 3, TListDelete::Nothing},  {1, 0, TListDelete::CannotDelete},
        {0, 0, TListDelete::Nothing},   {-1, 0, TListDelete::Nothing},
    };
    for (const auto& [Selected, Rows, Action] : Deletes) EXPECT_EQ(DeleteAction(Selected, Rows), Action) << Selected;
    // the row selected after a delete at a row, in a list of so many rows now
    const std::tuple<int, int, int> After[] = {{1, 2, 1}, {2, 2, 2}, {3, 2, 2}, {1, 0, 1}, {3, 3, 3}};
    for (const auto& [Deleted, Rows, Row] : After)
        EXPECT_EQ(RowAfterDelete(Deleted, Rows), Row) << Deleted << "/" << Rows;
    EXPECT_EQ(KeyTimeNow().size(), 19u);
}

class RecordList : public VelboFolder {
protected:
    void SetUp() override {
        VelboFolder::SetUp();
        VelboState.CurrentJobNo = 1;
        VelboState.CurrentXdbPath = Path("年次有給休暇届.XDB");
    }
    // The centre of a grid cell, in the grid's viewport.
    static QPoint Cell(TDBForm& F, int Row, int Col = 1) {
        return F.XDBGrid1->visualRect(F.XDBGrid1->model()->index(Row, Col)).center();
    }
    static std::string Shown(TDBForm& F, int Row, int Col) { return F.XDBGrid1->GetCellText(Col, Row); }
};

TEST_F(RecordList, ListsNewestFirstAndAnswersTheChosenKey) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    TDBForm F;
    F.show();
    EXPECT_EQ(F.windowTitle(), Q(Velbo_Caption));
    EXPECT_EQ(F.SelectedRow, 1);
    EXPECT_EQ(F.XDBGrid1->RowCount(), 4);
    EXPECT_EQ(Shown(F, 0, 0), "SEQID");
    EXPECT_EQ(Shown(F, 1, 3), "newest");
    EXPECT_EQ(Shown(F, 2, 3), "middle");
    EXPECT_EQ(Shown(F, 3, 3), "oldest");
    EXPECT_EQ(F.XDBGrid1->rowHeight(1), 18);
    EXPECT_FALSE(F.SpeedButton2->isEnabled() || F.SpeedButton3->isEnabled());
    EXPECT_EQ(VelboState.TableDelimiter, ',');
    QTest::mouseDClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 2));
    EXPECT_FALSE(F.isVisible());
    EXPECT_EQ(VelboState.DialogResultText, "OK 2024/01/01-09:00:00");
    EXPECT_TRUE(Sink.entries.empty());
}

TEST_F(RecordList, OpenButtonAndTheColumnNameRow) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    struct Case {
        const char* Name;
        int Row;  // clicked first; -2: nothing clicked
        bool Double;
        const char* Answer;  // nullptr: the window stays
        const char* Message;
    };
    const Case Cases[] = {
        {"open the first row as selected at start", -2, false, "OK 2024/01/01-09:00:01", nullptr},
        {"open a clicked row", 3, false, "OK 2024/01/01-09:00:02", nullptr},
        {"open on the column-name row", 0, false, nullptr, "開きたいデータをクリックして選択して下さい。"},
        {"double-click the column-name row", 0, true, nullptr, "開きたいデータをクリックして選択して下さい。"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Sink.Clear();
        TDBForm F;
        F.show();
        if (C.Row >= 0 && C.Double) QTest::mouseDClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, C.Row));
        if (C.Row >= 0 && !C.Double) {
            QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, C.Row));
            QTest::mouseClick(F.SpeedButton4, Qt::LeftButton);
        }
        if (C.Row == -2) QTest::mouseClick(F.SpeedButton4, Qt::LeftButton);
        if (C.Answer) {
            EXPECT_FALSE(F.isVisible());
            EXPECT_EQ(VelboState.DialogResultText, C.Answer);
        } else {
            EXPECT_TRUE(F.isVisible());
            EXPECT_EQ(Sink.Texts(), std::vector<std::string>{C.Message});
            EXPECT_EQ(VelboState.DialogResultText, "ABORT");
        }
    }
}

TEST_F(RecordList, ClosingWithoutAChoiceAnswersAbort) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    for (int Way = 0; Way < 3; ++Way) {
        SCOPED_TRACE(Way);
        VelboState.DialogResultText = "OK stale";
        TDBForm F;
        F.show();
        if (Way == 0) QTest::mouseClick(F.SpeedButton1, Qt::LeftButton);
        if (Way == 1) F.close();
        if (Way == 2) QTest::keyClick(&F, Qt::Key_Escape);
        EXPECT_FALSE(F.isVisible());
        EXPECT_EQ(VelboState.DialogResultText, "ABORT");
        EXPECT_EQ(TableSlots.xdb_Tables[1], nullptr);  // the slot is free again
    }
    // A double-click beside the cells is no choice.
    TDBForm F;
    F.show();
    QTest::mouseDClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, QPoint(F.XDBGrid1->viewport()->width() - 3, 200));
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"Illegal Position Clicked !!"});
    EXPECT_TRUE(F.isVisible());
}

// 削除 from the popup or the button removes the record from the list and from the file at once.
TEST_F(RecordList, DeleteRemovesTheRecordFromTheListAndTheFile) {
    for (int Way = 0; Way < 2; ++Way) {
        SCOPED_TRACE(Way == 0 ? "popup" : "button");
        WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
        TDBForm F;
        F.show();
        const QPoint At = Cell(F, 2);
        if (Way == 0) {
            QTest::mouseClick(F.XDBGrid1->viewport(), Qt::RightButton, {}, At);
            QContextMenuEvent Menu(QContextMenuEvent::Mouse, At, F.XDBGrid1->viewport()->mapToGlobal(At));
            QApplication::sendEvent(F.XDBGrid1->viewport(), &Menu);
            ASSERT_TRUE(F.PopupMenu1->isVisible());
            QTest::mouseClick(F.PopupMenu1, Qt::LeftButton, {}, F.PopupMenu1->actionGeometry(F.Delete1).center());
        } else {
            QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, At);
            QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
        }
        EXPECT_EQ(F.DataRows(), 2);
        EXPECT_EQ(Shown(F, 1, 3), "newest");
        EXPECT_EQ(Shown(F, 2, 3), "oldest");
        EXPECT_EQ(Read("年次有給休暇届.XDB"), Table({Three[1], Three[2]}));
        EXPECT_TRUE(Sink.entries.empty());
        EXPECT_TRUE(F.isVisible());
    }
}

// What the list highlights is what 開く and 削除 act on: at the start, after a click or a key,
// on the column-name row (nothing is highlighted), and after a delete, which highlights the row
// that took the deleted one's place, or the new last row, or in an empty list its one blank row
// (開く on it answers a new key, as it does in a list opened on an empty table).
TEST_F(RecordList, TheHighlightedRowIsTheOneOpenAndDeleteActOn) {
    const std::vector<std::tuple<const char*, const char*, const char*>> One = {Three[0]};
    const char *Newest = std::get<0>(Three[1]), *Middle = std::get<0>(Three[0]), *Oldest = std::get<0>(Three[2]);
    const struct {
        const char* Name;
        const std::vector<std::tuple<const char*, const char*, const char*>>& Records;
        int Click;        // the grid row clicked first, 0 for the column-name row, -1 none
        bool KeyDown;     // then the down arrow
        bool Delete;      // then 削除
        int Highlighted;  // -1 for none
        const char* Key;  // the key it acts on; "" a new key, nullptr none
    } Cases[] = {
        {"at the start", Three, -1, false, false, 1, Newest},
        {"a clicked row", Three, 3, false, false, 3, Oldest},
        {"the down arrow", Three, 1, true, false, 2, Middle},
        {"the column-name row", Three, 0, false, false, -1, nullptr},
        {"after deleting the first row", Three, 1, false, true, 1, Middle},
        {"after deleting a middle row", Three, 2, false, true, 2, Oldest},
        {"after deleting the last row", Three, 3, false, true, 2, Middle},
        {"after deleting the only row", One, 1, false, true, 1, ""},
    };
    const auto Highlighted = [](TDBForm& F) {
        const QModelIndexList Rows = F.XDBGrid1->selectionModel()->selectedRows();
        return Rows.size() == 1 ? Rows[0].row() : -1;
    };
    for (const auto& C : Cases)
        for (const bool Open : {true, false}) {
            SCOPED_TRACE(std::string(C.Name) + (Open ? ", 開く" : ", 削除"));
            WriteTextFile(VelboState.CurrentXdbPath, Table(C.Records));
            Sink.Clear();
            VelboState.DialogResultText = "ABORT";
            TDBForm F;
            F.show();
            if (C.Click >= 0) QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, C.Click));
            if (C.KeyDown) QTest::keyClick(F.XDBGrid1, Qt::Key_Down);
            if (C.Delete) QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
            EXPECT_EQ(Highlighted(F), C.Highlighted);
            const std::string Before = Read("年次有給休暇届.XDB");
            QTest::mouseClick(Open ? F.SpeedButton4 : F.SpeedButtonDelete, Qt::LeftButton);
            const std::string After = Read("年次有給休暇届.XDB");
            if (!C.Key) {
                EXPECT_EQ(Sink.Texts(),
                          std::vector<std::string>(Open ? 1 : 0, "開きたいデータをクリックして選択して下さい。"));
                EXPECT_EQ(After, Before);
            } else if (!*C.Key && Open) {
                EXPECT_EQ(VelboState.DialogResultText.rfind("OK 20", 0), 0u) << VelboState.DialogResultText;
                EXPECT_EQ(VelboState.DialogResultText.size(), 22u);
            } else if (!*C.Key) {
                EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"この行は削除できません。"});
            } else if (Open) {
                EXPECT_EQ(VelboState.DialogResultText, "OK " + std::string(C.Key));
            } else {
                for (const auto& [Key, Updated, Value] : C.Records)  // that record, and no other, is gone
                    EXPECT_EQ(After.find(Key) != std::string::npos,
                              Before.find(Key) != std::string::npos && Key != std::string(C.Key))
                        << Key;
            }
        }
}

// Another user of the program folder may change the table while the list is open: a delete
// takes the record shown out of the table as the file now holds it, keeping what was saved
// meanwhile, deletes nothing when the record is gone, and waits for no writer beyond its while.
TEST_F(RecordList, DeleteWorksOnTheTableAsItNowIs) {
    const std::tuple<const char*, const char*, const char*> Another = {"2024/01/01-09:00:03", "2024/04/01 10:00:00",
                                                                       "another"};
    const struct {
        const char* Name;
        std::vector<std::tuple<const char*, const char*, const char*>> Meanwhile, After;
        bool Busy;
        std::vector<std::string> Said;
    } Cases[] = {
        {"saved meanwhile", {Another, Three[0], Three[1], Three[2]}, {Another, Three[1], Three[2]}, false, {}},
        {"deleted meanwhile", {Three[1], Three[2]}, {Three[1], Three[2]}, false, {"Record not Found"}},
        {"in use", Three, Three, true, {xdb2_TableInUseMessage(Path("年次有給休暇届.XDB"), "削除")}},
    };
    VelboState.TableWriteWaitMs = 50;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
        TDBForm F;
        F.show();
        QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 2));  // middle
        WriteTextFile(VelboState.CurrentXdbPath, Table(C.Meanwhile));
        platform::FileLock Other;
        if (C.Busy) {
            ASSERT_EQ(Other.Acquire(VelboState.CurrentXdbPath, 0), platform::FileLockResult::Locked);
        }
        Sink.Clear();
        QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
        EXPECT_EQ(Read("年次有給休暇届.XDB"), Table(C.After));
        EXPECT_EQ(Sink.Texts(), C.Said);
        if (!C.Busy) {
            EXPECT_EQ(F.DataRows(), static_cast<int>(C.After.size()));
            EXPECT_EQ(Shown(F, 1, 3), std::get<2>(C.After[0]));
        }
    }
}

// A lock file that cannot serve as one (a folder in its place) refuses the delete with the
// reason: the record stays in the file and in the list.
TEST_F(RecordList, DeleteIsRefusedWhenTheLockCannotBeTaken) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    ASSERT_TRUE(std::filesystem::create_directory(platform::ToOsPath(platform::LockFileOf(VelboState.CurrentXdbPath))));
    TDBForm F;
    F.show();
    QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 2));
    Sink.Clear();
    QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Table(Three));
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{xdb2_LockRefusalMessage(platform::FileLockResult::NotRegular,
                                                                             VelboState.CurrentXdbPath, "削除")});
    EXPECT_EQ(F.DataRows(), 3);
    EXPECT_EQ(Shown(F, 2, 3), "middle");
}

TEST_F(RecordList, DeleteOnTheColumnNameRowOrAnEmptyList) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    {
        TDBForm F;
        F.show();
        QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 0));
        F.Delete1Click();
        EXPECT_EQ(F.DataRows(), 3);
        EXPECT_TRUE(Sink.entries.empty());
    }
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Table(Three));
    WriteTextFile(VelboState.CurrentXdbPath, Table({}));
    TDBForm F;
    F.show();
    F.SpeedButtonDeleteClick();
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"この行は削除できません。"});
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Table({}));
}

// A delete whose write fails (the disk is full) loses nothing: the file keeps every record, and
// the list shows them again as the file holds them.
TEST_F(RecordList, ADeleteThatCannotBeWrittenLosesNothing) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    TDBForm F;
    F.show();
    QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 1));
    {
        ScopedFileSizeLimit Full(16);
        QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
    }
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Table(Three));
    ASSERT_FALSE(Sink.entries.empty());
    EXPECT_NE(Sink.Texts()[0].find("xdb_DBArchive"), std::string::npos) << Sink.Texts()[0];
    EXPECT_EQ(F.DataRows(), 3);
    EXPECT_EQ(Shown(F, 1, 3), "newest");
    // The next delete writes.
    Sink.Clear();
    QTest::mouseClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 1));
    QTest::mouseClick(F.SpeedButtonDelete, Qt::LeftButton);
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Table({Three[0], Three[2]}));
}

TEST_F(RecordList, ADamagedTableIsSaidAndLeftAsItIs) {
    std::string Garbage(4000, '\0');
    for (size_t I = 0; I < Garbage.size(); ++I) Garbage[I] = static_cast<char>((I * 7919) % 251);
    WriteTextFile(VelboState.CurrentXdbPath, Garbage);
    VelboState.DialogResultText = "OK stale";
    TDBForm F;
    F.show();
    // The table layer's word, then what it means for the list.
    ASSERT_FALSE(Sink.entries.empty());
    EXPECT_EQ(Sink.Texts().back().rfind("記録ファイルを読み込めないため、一覧を表示できません。", 0), 0u);
    EXPECT_EQ(F.DataRows(), 0);
    Sink.Clear();
    QTest::mouseDClick(F.XDBGrid1->viewport(), Qt::LeftButton, {}, Cell(F, 1));
    F.SpeedButtonDeleteClick();
    EXPECT_TRUE(F.isVisible());
    EXPECT_TRUE(Sink.entries.empty());
    F.close();
    EXPECT_EQ(VelboState.DialogResultText, "ABORT");
    EXPECT_EQ(Read("年次有給休暇届.XDB"), Garbage);
}

TEST_F(RecordList, ColumnsFitTheirWidestTextUpTo150) {
    std::string Long(60, 'W');
    WriteTextFile(VelboState.CurrentXdbPath, Table({{"2024/01/01-09:00:00", "2024/01/02 10:00:00", "ab"},
                                                    {"2024/01/01-09:00:01", "2024/01/02 10:00:01", Long.c_str()}}));
    TDBForm F;
    F.show();
    const QFontMetrics M(F.XDBGrid1->font());
    const int Margin = F.CellTextMargin();
    EXPECT_GT(Margin, 0);
    const int Key = std::max(M.horizontalAdvance("SEQID"), M.horizontalAdvance("2024/01/01-09:00:00")) + Margin;
    ASSERT_LT(Key, 150);
    EXPECT_EQ(F.XDBGrid1->columnWidth(0), Key + 5);
    EXPECT_EQ(F.XDBGrid1->columnWidth(3), 150);  // the long text
    EXPECT_EQ(F.XDBGrid1->columnWidth(18),
              std::max(M.horizontalAdvance(Q("備考")), M.horizontalAdvance("v18")) + Margin + 5);
}

// The widths are those the grid's canvas measures, also for pairs that the font kerns and for
// mixed half- and full-width text.
TEST_F(RecordList, ColumnWidthsAreTheCanvasWidths) {
    const char* Texts[] = {"AVAWToTyLT.", "ｱｲｳｴｵ ﾊﾟﾋﾟ", "表ソ申請・旅費", "Yo fi ffl 12.345", "ＡＢ　ａｂ１２"};
    for (const char* Text : Texts) {
        SCOPED_TRACE(Text);
        WriteTextFile(VelboState.CurrentXdbPath, Table({{"K", "2024/01/02 10:00:00", Text}}));
        TDBForm F;
        const QFontMetrics M(F.XDBGrid1->font());
        const int Widest =
            std::max(M.horizontalAdvance(Q(Text)), M.horizontalAdvance(Q("申請年"))) + F.CellTextMargin();
        ASSERT_LT(Widest, 150);
        EXPECT_EQ(F.XDBGrid1->columnWidth(3), Widest + 5);
    }
}

// The program's record-list hook shows the list modally.
TEST_F(RecordList, TheHookShowsTheListModally) {
    WriteTextFile(VelboState.CurrentXdbPath, Table(Three));
    Set_VelboWindowHooks();
    OnModal([](QWidget* W) {
        auto* F = dynamic_cast<TDBForm*>(W);
        ASSERT_TRUE(F);
        QTest::mouseClick(F->SpeedButton4, Qt::LeftButton);
    });
    xdb2_RecordListWindow();
    EXPECT_EQ(VelboState.DialogResultText, "OK 2024/01/01-09:00:01");
    xdb2_RecordListWindow = nullptr;
    xdb2_CalendarWindow = nullptr;
}
