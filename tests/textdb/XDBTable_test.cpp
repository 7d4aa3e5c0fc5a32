// The table's events and their way through the source to the links.
#include "textdb/XDBTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "TableFiles.h"

namespace {

// Records every event of the table and of two links, in the order they arrive.
struct EventLog {
    // Every tag, in the order its handler ran.
    std::vector<std::string> events;
    // The Data tag carries the column and row; -1 in place of either stands for every column or
    // every row.
    void Bind(TXDBTable& t) {
        t.OnChanging = [this](void*) { events.push_back("table:Changing"); };
        t.OnStatusChanged = [this](void*) { events.push_back("table:Status"); };
        t.OnSchemeChanged = [this](void*) { events.push_back("table:Scheme"); };
        t.OnCursorMoved = [this](void*) { events.push_back("table:Cursor"); };
        t.OnDataUpdated = [this](void*, int c, int r) {
            events.push_back("table:Data(" + std::to_string(c) + "," + std::to_string(r) + ")");
        };
    }
    // The name is captured by value, so the handlers stay valid after the caller's string is gone.
    void Bind(TXDBLink& l, const std::string& name) {
        l.OnChanging = [this, name](void*) { events.push_back(name + ":Changing"); };
        l.OnStatusChanged = [this, name](void*) { events.push_back(name + ":Status"); };
        l.OnSchemeChanged = [this, name](void*) { events.push_back(name + ":Scheme"); };
        l.OnCursorMoved = [this, name](void*) { events.push_back(name + ":Cursor"); };
        l.OnDataUpdated = [this, name](void*, int c, int r) {
            events.push_back(name + ":Data(" + std::to_string(c) + "," + std::to_string(r) + ")");
        };
    }
    // A moved-from vector has no guaranteed contents; clearing it leaves an empty log for the next
    // step.
    std::vector<std::string> Take() {
        auto e = std::move(events);
        events.clear();
        return e;
    }
};

// Chain of table, source and two links; a is added before b, and that is the order in which the
// links are told. The table is not opened here, so a test sees Open's own events.
struct Chain {
    ScratchFolder folder;
    TXDBTable table{"T"};
    TXDBSource source;
    TXDBLink a, b;
    EventLog log;
    explicit Chain(const std::string& bytes = "k\tv\r\n1\t2\r\n3\t4\r\n") {
        table.FilePath = folder.Write("t.XDB", bytes);
        table.FileMode = amUpdate;
        source.SetXDBTable(&table);
        source.AddLink(&a);
        source.AddLink(&b);
        log.Bind(table);
        log.Bind(a, "a");
        log.Bind(b, "b");
    }
};

using Events = std::vector<std::string>;

TEST(XDBTable, OperationsFireTheirEventsInOrder) {
    Chain c;
    // The links hear Changing before the table does, but Status and Scheme reach the table first
    // and the links after it.
    EXPECT_EQ(c.table.Open(), 15);
    EXPECT_EQ(c.log.Take(), (Events{"a:Changing", "b:Changing", "table:Changing", "table:Status", "a:Status",
                                    "b:Status", "table:Scheme", "a:Scheme", "b:Scheme"}));
    // Setting one label line changes the scheme, so Changing is followed by Scheme.
    c.table.SetLabelLines(1);
    EXPECT_EQ(c.log.Take(),
              (Events{"a:Changing", "b:Changing", "table:Changing", "table:Scheme", "a:Scheme", "b:Scheme"}));
    // The same value again fires nothing at all.
    c.table.SetLabelLines(1);  // no change, no event
    EXPECT_TRUE(c.log.Take().empty());

    // One row per operation, run in order on the same table, so each step starts from where the
    // one before left the rows and the cursor.
    struct Step {
        const char* name;
        std::function<void(TXDBTable&)> run;
        Events after;  // the events after the three Changing events
    } steps[] = {
        {"PutRow", [](TXDBTable& t) { t.PutRow(1, "5\t6"); }, {"table:Data(-1,1)", "a:Data(-1,1)", "b:Data(-1,1)"}},
        {"InsertRow",
         [](TXDBTable& t) { t.InsertRow(0, "0\t0"); },
         {"table:Data(-1,-1)", "a:Data(-1,-1)", "b:Data(-1,-1)", "table:Cursor", "a:Cursor", "b:Cursor"}},
        {"DeleteRow",
         [](TXDBTable& t) { t.DeleteRow(0); },
         {"table:Data(-1,-1)", "a:Data(-1,-1)", "b:Data(-1,-1)", "table:Cursor", "a:Cursor", "b:Cursor"}},
        {"Sort",
         [](TXDBTable& t) { t.Sort(); },
         {"table:Data(-1,-1)", "a:Data(-1,-1)", "b:Data(-1,-1)", "table:Cursor", "a:Cursor", "b:Cursor"}},
        {"Cursor", [](TXDBTable& t) { t.SetCursor(1); }, {"table:Cursor", "a:Cursor", "b:Cursor"}},
        {"ColCount", [](TXDBTable& t) { t.SetColCount(3); }, {"table:Scheme", "a:Scheme", "b:Scheme"}},
        {"Commit", [](TXDBTable& t) { t.Commit(); }, {"table:Status", "a:Status", "b:Status"}},
    };
    // The expected list for each step is the three Changing events followed by that step's own
    // events.
    for (const auto& s : steps) {
        s.run(c.table);
        Events expected{"a:Changing", "b:Changing", "table:Changing"};
        expected.insert(expected.end(), s.after.begin(), s.after.end());
        EXPECT_EQ(c.log.Take(), expected) << s.name;
    }
    // The SetCursor(1) step left the cursor at 1, and the scheme change and the commit did not
    // move it.
    EXPECT_EQ(c.table.Cursor(), 1);
}

TEST(XDBTable, OpeningAnEmptyFileAnswersZeroWithoutColumns) {
    Chain c("");
    // An empty file opens with 0, stays enabled and has no columns.
    EXPECT_EQ(c.table.Open(), 0);
    EXPECT_TRUE(c.table.Enabled());
    EXPECT_EQ(c.table.ColCount(), 0);
    c.table.Sort();  // nothing happens without columns
    // Drops whatever the open and the first sort logged, so the check below sees only the second
    // sort.
    c.log.Take();
    c.table.Sort();
    EXPECT_TRUE(c.log.Take().empty());
    // Reading a cell of a table without columns throws, and does not hand back an empty text.
    EXPECT_THROW(c.table.GetCell(0, 0), ETextCellsError);
}

TEST(XDBTable, DelayViewHoldsTheLinksBack) {
    Chain c;
    c.table.Open();
    c.log.Take();
    // While the view is delayed, only the table's own handlers run; the links get no Changing,
    // Data or Cursor event.
    c.source.SetDelayView(true);
    c.table.Sort();
    EXPECT_EQ(c.log.Take(), (Events{"table:Changing", "table:Data(-1,-1)", "table:Cursor"}));
    // Ending the delay tells each link once, grouped by kind: Status to both links, then Scheme to
    // both.
    c.source.SetDelayView(false);
    EXPECT_EQ(c.log.Take(), (Events{"a:Status", "b:Status", "a:Scheme", "b:Scheme"}));
}

TEST(XDBTable, PartnersForgetEachOtherWhenDestroyed) {
    ScratchFolder folder;
    auto table = std::make_unique<TXDBTable>("T");
    auto source = std::make_unique<TXDBSource>();
    auto link = std::make_unique<TXDBLink>();
    table->FilePath = folder.Write("t.XDB", "a\r\n");
    table->Open();
    source->SetXDBTable(table.get());
    EXPECT_EQ(table->XDBSource(), source.get());
    link->SetXDBSource(source.get());
    EXPECT_TRUE(link->Active());
    EventLog log;
    log.Bind(*link, "l");

    // Destroying the table clears the source's pointer and makes the link inactive, telling it
    // Status and then Scheme.
    table.reset();  // the source and the link learn it
    EXPECT_EQ(source->XDBTable(), nullptr);
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(log.Take(), (Events{"l:Status", "l:Scheme"}));

    auto other = std::make_unique<TXDBTable>("U");
    // A table can also be joined from its own side, and the source then reports it.
    other->SetXDBSource(source.get());
    EXPECT_EQ(source->XDBTable(), other.get());
    // Destroying the source clears the pointers held by both the link and the table.
    source.reset();
    EXPECT_EQ(link->XDBSource(), nullptr);
    EXPECT_EQ(other->XDBSource(), nullptr);
    other->Sort();  // no source left to reach
    link.reset();
}

TEST(XDBTable, LinkingASecondSourceTakesTheTableAway) {
    ScratchFolder folder;
    TXDBTable table("T");
    TXDBSource s1, s2;
    // A table belongs to one source: the second SetXDBTable takes it from the first, which is left
    // with nullptr.
    s1.SetXDBTable(&table);
    s2.SetXDBTable(&table);
    EXPECT_EQ(s1.XDBTable(), nullptr);
    EXPECT_EQ(s2.XDBTable(), &table);
    EXPECT_EQ(table.XDBSource(), &s2);
    TXDBLink link;
    s1.AddLink(&link);
    // Adding a link that is already there keeps one entry.
    s1.AddLink(&link);
    EXPECT_EQ(s1.Links().size(), 1u);
    // Joining the link to s2 also removes it from s1.
    s2.AddLink(&link);
    EXPECT_TRUE(s1.Links().empty());
    EXPECT_EQ(link.XDBSource(), &s2);
}

TEST(XDBSource, EditBufferPostsOnceAndOnlyChanges) {
    Chain c;
    c.table.Open();
    c.table.SetLabelLines(1);
    // EditCell takes column 1 of record 0, and the links see editing too; the buffer starts with
    // the cell's text "2".
    c.source.EditCell(1, 0);
    EXPECT_TRUE(c.a.Editing());
    EXPECT_EQ(c.source.EditText(), "2");
    c.source.SetEditText("2");
    c.log.Take();
    // Posting the unchanged text writes nothing, fires no event and leaves the table unchanged.
    c.source.PostEdit();  // the same text: nothing is written
    EXPECT_TRUE(c.log.Take().empty());
    EXPECT_FALSE(c.table.Changed());

    c.source.EditCell(1, 1);
    c.source.SetEditText("x,y");
    // The sort's Changing step posts the pending edit before rows move; the search over every row
    // is needed because the sort may have moved the edited record.
    c.table.Sort();  // Changing posts the pending edit first
    EXPECT_FALSE(c.source.Editing());
    bool found = false;
    for (int r = 0; r < c.table.RowCount(); ++r) found |= c.table.GetCell(1, r) == "x,y";
    EXPECT_TRUE(found);

    c.source.EditCell(0, 0);
    c.source.SetEditText("zz");
    // Cancelling drops the buffer, so the cell keeps its old text.
    c.source.CancelEdit();
    EXPECT_NE(c.table.GetCell(0, 0), "zz");
    EXPECT_EQ(c.source.ColAlignment(0), 0);
}

}  // namespace
