// The table object with change events, the source and the link.
#include "textdb/XDBTable.h"

#include <algorithm>

// ---------------------------------------------------------------- TXDBTable

TXDBTable::TXDBTable(std::string_view AName) : TTextDB(AName) { SetHeaderOffset(true); }

// Detaching through the source clears both sides of the pairing, so the source is not left
// pointing at this table, and its links hear the status and scheme change.
TXDBTable::~TXDBTable() {
    if (FSource) FSource->SetXDBTable(nullptr);
}

// Setting FSource is left to the source's SetXDBTable, which fills both sides of the pairing and
// first frees the source from any table it held before.
void TXDBTable::SetXDBSource(TXDBSource* Source) {
    if (Source == FSource) return;
    if (Source)
        Source->SetXDBTable(this);
    else if (FSource)
        FSource->SetXDBTable(nullptr);
}

// The source is told before this table's own handler, so an edit pending in the source is posted
// before anyone reacts to the coming change. The events after a change run in the other order: own
// handler first, then the source.
void TXDBTable::Changing() {
    if (FSource) FSource->TableChanging();
    if (OnChanging) OnChanging(this);
}

void TXDBTable::StatusChanged() {
    if (OnStatusChanged) OnStatusChanged(this);
    if (FSource) FSource->TableStatusChanged();
}

void TXDBTable::SchemeChanged() {
    if (OnSchemeChanged) OnSchemeChanged(this);
    if (FSource) FSource->TableSchemeChanged();
}

void TXDBTable::DataUpdated(int ACol, int ARow) {
    if (OnDataUpdated) OnDataUpdated(this, ACol, ARow);
    if (FSource) FSource->TableDataUpdated(ACol, ARow);
}

void TXDBTable::CursorMoved() {
    if (OnCursorMoved) OnCursorMoved(this);
    if (FSource) FSource->TableCursorMoved();
}

// An unchanged count returns without any event; otherwise the change sits between Changing and
// SchemeChanged.
void TXDBTable::SetColCount(int Value) {
    if (Value == ColCount()) return;
    Changing();
    TTextDB::SetColCount(Value);
    SchemeChanged();
}

void TXDBTable::SetLabelLines(int Value) {
    if (Value == LabelLines()) return;
    Changing();
    TTextDB::SetLabelLines(Value);
    SchemeChanged();
}

// Unlike the setters above, this one fires its events even when Value equals the current cursor.
void TXDBTable::SetCursor(int Value) {
    Changing();
    TTextDB::SetCursor(Value);
    CursorMoved();
}

// Status and scheme are sent whether or not the open succeeds. A detected count of 0 turns a
// success into 0. The base SetColCount is called directly, so the override does not add a second
// Changing and SchemeChanged pair.
int TXDBTable::Open() {
    Changing();
    int r = TTextCells::Open();
    if (r >= 0) {
        const int n = DetectColCount();
        if (n == 0)
            r = 0;
        else
            TTextDB::SetColCount(n);
    }
    StatusChanged();
    SchemeChanged();
    return r;
}

int TXDBTable::Commit() {
    Changing();
    const int r = TTextCells::Commit();
    StatusChanged();
    return r;
}

// Column -1 tells listeners the whole row ARow changed.
void TXDBTable::PutRow(int ARow, std::string_view Text) {
    Changing();
    TTextDB::PutRow(ARow, Text);
    DataUpdated(-1, ARow);
}

void TXDBTable::PutCell(int ACol, int ARow, std::string_view Text) {
    Changing();
    TTextDB::PutCell(ACol, ARow, Text);
    DataUpdated(ACol, ARow);
}

// (-1, -1) tells listeners every row may have moved. The cursor event follows because the row
// under the cursor can change.
void TXDBTable::InsertRow(int ARow, std::string_view Text) {
    Changing();
    TTextDB::InsertRow(ARow, Text);
    DataUpdated(-1, -1);
    CursorMoved();
}

void TXDBTable::DeleteRow(int ARow) {
    Changing();
    TTextDB::DeleteRow(ARow);
    DataUpdated(-1, -1);
    CursorMoved();
}

// A table without columns returns before Changing, so no events fire.
void TXDBTable::Sort() {
    if (ColCount() == 0) return;
    Changing();
    TTextDB::Sort();
    DataUpdated(-1, -1);
    CursorMoved();
}

// ---------------------------------------------------------------- TXDBSource

TXDBSource::TXDBSource() { FAlignment.fill(3); }

// Each SetXDBSource(nullptr) erases that link from FLinks, so the loop takes the last link until
// the list is empty.
TXDBSource::~TXDBSource() {
    while (!FLinks.empty()) FLinks.back()->SetXDBSource(nullptr);
    SetXDBTable(nullptr);
}

void TXDBSource::SendStatusAndScheme() {
    TableStatusChanged();
    TableSchemeChanged();
}

// The old table is dropped first, and links hear status and scheme while Active() is false. A new
// table that belongs to another source is taken from it, so a table is held by one source at a
// time.
void TXDBSource::SetXDBTable(TXDBTable* Table) {
    if (Table == FTable) return;
    if (FTable) {
        FTable->FSource = nullptr;
        FTable = nullptr;
        SendStatusAndScheme();
    }
    if (Table) {
        if (Table->FSource) Table->FSource->SetXDBTable(nullptr);
        Table->FSource = this;
        FTable = Table;
        SendStatusAndScheme();
    }
}

// While FDelayView is set, ForEachLink fires nothing. Clearing it resends status and scheme so the
// links can catch up, but only when a table is active.
void TXDBSource::SetDelayView(bool Value) {
    if (Value == FDelayView) return;
    FDelayView = Value;
    if (!FDelayView && Active()) SendStatusAndScheme();
}

void TXDBSource::AddLink(TXDBLink* Link) {
    if (Link) Link->SetXDBSource(this);
}

void TXDBSource::RemoveLink(TXDBLink* Link) {
    if (Link && Link->FSource == this) Link->SetXDBSource(nullptr);
}

bool TXDBSource::Active() const { return FTable && FTable->Enabled(); }

// Code 3 is the constructor's fill value and is answered as 0. An inactive table or a column out
// of range also gives 0.
int TXDBSource::ColAlignment(int ACol) const {
    if (!Active() || ACol < 0 || ACol >= FTable->ColCount() || ACol >= TC_MaxColumns) return 0;
    const int code = FAlignment[static_cast<size_t>(ACol)];
    return code == 3 ? 0 : code;
}

void TXDBSource::SetColAlignmentCode(int ACol, int Code) {
    if (ACol >= 0 && ACol < TC_MaxColumns && Code >= 0 && Code <= 3)
        FAlignment[static_cast<size_t>(ACol)] = static_cast<unsigned char>(Code);
}

// A pending edit of another cell is posted before the new one starts. The edit text starts as the
// cell's current content.
void TXDBSource::EditCell(int ACol, int ARow) {
    if (FEditing) PostEdit();
    if (!Active()) return;
    FEditCol = ACol;
    FEditRow = ARow;
    FEditText = FTable->GetCell(ACol, ARow);
    FEditing = true;
    FEditModified = false;
}

void TXDBSource::SetEditText(std::string_view Text) {
    if (!FEditing) return;
    FEditText = Text;
    FEditModified = true;
}

void TXDBSource::CancelEdit() {
    FEditing = false;
    FEditModified = false;
}

// FPosting guards against re-entry: PutCell fires Changing, which reaches TableChanging and
// PostEdit while FEditing is still true. A cell is written only if it was modified and its text
// differs. If PutCell throws, the edit ends and the exception passes on.
void TXDBSource::PostEdit() {
    if (!FEditing || FPosting) return;
    FPosting = true;
    try {
        if (FEditModified && Active() && FEditText != FTable->GetCell(FEditCol, FEditRow))
            FTable->PutCell(FEditCol, FEditRow, FEditText);
    } catch (...) {
        FPosting = false;
        FEditing = false;
        throw;
    }
    FPosting = false;
    FEditing = false;
    FEditModified = false;
}

// Links may leave the source from inside a handler; the walk goes over a copy of the list and
// skips links that have left meanwhile.
template <typename Fire>
void TXDBSource::ForEachLink(Fire&& FireOne) {
    if (FDelayView) return;
    const std::vector<TXDBLink*> links = FLinks;
    for (TXDBLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) FireOne(*link);
}

// A pending edit is posted before the links are told of the change.
void TXDBSource::TableChanging() {
    if (FEditing) PostEdit();
    ForEachLink([](TXDBLink& l) {
        if (l.OnChanging) l.OnChanging(&l);
    });
}

void TXDBSource::TableStatusChanged() {
    ForEachLink([](TXDBLink& l) {
        if (l.OnStatusChanged) l.OnStatusChanged(&l);
    });
}

void TXDBSource::TableSchemeChanged() {
    ForEachLink([](TXDBLink& l) {
        if (l.OnSchemeChanged) l.OnSchemeChanged(&l);
    });
}

void TXDBSource::TableDataUpdated(int ACol, int ARow) {
    ForEachLink([ACol, ARow](TXDBLink& l) {
        if (l.OnDataUpdated) l.OnDataUpdated(&l, ACol, ARow);
    });
}

void TXDBSource::TableCursorMoved() {
    ForEachLink([](TXDBLink& l) {
        if (l.OnCursorMoved) l.OnCursorMoved(&l);
    });
}

// ---------------------------------------------------------------- TXDBLink

TXDBLink::TXDBLink() = default;

// The handlers are cleared first, so leaving the source fires none of them during destruction.
TXDBLink::~TXDBLink() {
    OnChanging = nullptr;
    OnStatusChanged = nullptr;
    OnSchemeChanged = nullptr;
    OnCursorMoved = nullptr;
    OnDataUpdated = nullptr;
    SetXDBSource(nullptr);
}

// The link tells its own handlers of status and scheme only when the source it leaves or joins
// holds a table.
void TXDBLink::SetXDBSource(TXDBSource* Source) {
    if (Source == FSource) return;
    if (FSource) {
        TXDBSource* old = FSource;
        old->FLinks.erase(std::remove(old->FLinks.begin(), old->FLinks.end(), this), old->FLinks.end());
        FSource = nullptr;
        if (old->XDBTable()) {
            if (OnStatusChanged) OnStatusChanged(this);
            if (OnSchemeChanged) OnSchemeChanged(this);
        }
    }
    if (Source) {
        Source->FLinks.push_back(this);
        FSource = Source;
        if (Source->XDBTable()) {
            if (OnStatusChanged) OnStatusChanged(this);
            if (OnSchemeChanged) OnSchemeChanged(this);
        }
    }
}
