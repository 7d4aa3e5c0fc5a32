// The table object and what joins it to displays (unit XDBTable).
//
// TXDBTable is TTextDB with the header offset on and change events. A TXDBSource joins one
// table to any number of TXDBLink objects and passes the table's events on; a TXDBLink is a
// display's connection to a source. Each of the three forgets its partner when the partner is
// destroyed, so any of them may go first.
//
// Event order: Changing reaches the source first (a pending cell edit is posted, then the
// links in list order) and then the table's own handler; StatusChanged, SchemeChanged,
// DataUpdated and CursorMoved reach the table's own handler first, then the links.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "textdb/TextDBs.h"

class TXDBSource;
class TXDBLink;

using TNotifyEvent = std::function<void(void* Sender)>;
// ACol -1: a whole row; ARow -1 too: the whole table.
using TXDBUpdatedEvent = std::function<void(void* Sender, int ACol, int ARow)>;

class TXDBTable : public TTextDB {
public:
    explicit TXDBTable(std::string_view Name = {});
    ~TXDBTable() override;

    TXDBSource* XDBSource() const { return FSource; }
    void SetXDBSource(TXDBSource* Source);

    void SetColCount(int Value) override;
    void SetLabelLines(int Value) override;
    void SetCursor(int Value) override;
    int DataRowCount() const { return RowCount(); }
    int DataCursor() const { return Cursor(); }

    int Open() override;
    int Commit() override;
    void PutRow(int ARow, std::string_view Text) override;
    void PutCell(int ACol, int ARow, std::string_view Text) override;
    void InsertRow(int ARow, std::string_view Text) override;
    void DeleteRow(int ARow) override;
    void Sort() override;

    TNotifyEvent OnChanging, OnStatusChanged, OnSchemeChanged, OnCursorMoved;
    TXDBUpdatedEvent OnDataUpdated;

    // Firing, in the order of the unit.
    void Changing();
    void StatusChanged();
    void SchemeChanged();
    void DataUpdated(int ACol, int ARow);
    void CursorMoved();

private:
    friend class TXDBSource;
    TXDBSource* FSource = nullptr;
};

class TXDBSource {
public:
    TXDBSource();
    ~TXDBSource();
    TXDBSource(const TXDBSource&) = delete;
    TXDBSource& operator=(const TXDBSource&) = delete;

    TXDBTable* XDBTable() const { return FTable; }
    void SetXDBTable(TXDBTable* Table);
    bool DelayView() const { return FDelayView; }
    void SetDelayView(bool Value);
    bool Editing() const { return FEditing; }

    void AddLink(TXDBLink* Link);
    void RemoveLink(TXDBLink* Link);
    const std::vector<TXDBLink*>& Links() const { return FLinks; }

    bool Active() const;
    // 0 left, 1 centre, 2 right, 3 by the column kind; every column of this system is text,
    // so code 3 (the default) shows left.
    int ColAlignment(int ACol) const;
    void SetColAlignmentCode(int ACol, int Code);

    // The one-cell edit buffer.
    void EditCell(int ACol, int ARow);
    void SetEditText(std::string_view Text);
    void CancelEdit();
    void PostEdit();
    std::string EditText() const { return FEditText; }

    // Called by the table.
    void TableChanging();
    void TableStatusChanged();
    void TableSchemeChanged();
    void TableDataUpdated(int ACol, int ARow);
    void TableCursorMoved();

private:
    friend class TXDBTable;
    friend class TXDBLink;
    void SendStatusAndScheme();
    template <typename Fire>
    void ForEachLink(Fire&& FireOne);

    TXDBTable* FTable = nullptr;
    std::vector<TXDBLink*> FLinks;
    bool FDelayView = false;
    bool FEditing = false;
    bool FEditModified = false;
    bool FPosting = false;
    int FEditCol = -1;
    int FEditRow = -1;
    std::string FEditText;
    std::array<unsigned char, TC_MaxColumns> FAlignment;
};

class TXDBLink {
public:
    TXDBLink();
    ~TXDBLink();
    TXDBLink(const TXDBLink&) = delete;
    TXDBLink& operator=(const TXDBLink&) = delete;

    TXDBSource* XDBSource() const { return FSource; }
    void SetXDBSource(TXDBSource* Source);

    bool Active() const { return FSource && FSource->Active(); }
    bool Editing() const { return FSource && FSource->Editing(); }
    TXDBTable* Table() const { return FSource ? FSource->XDBTable() : nullptr; }
    int ColAlignment(int ACol) const { return FSource ? FSource->ColAlignment(ACol) : 0; }
    void EditCell(int ACol, int ARow) {
        if (FSource) FSource->EditCell(ACol, ARow);
    }
    void SetEditText(std::string_view Text) {
        if (FSource) FSource->SetEditText(Text);
    }
    void CancelEdit() {
        if (FSource) FSource->CancelEdit();
    }
    void PostEdit() {
        if (FSource) FSource->PostEdit();
    }

    TNotifyEvent OnChanging, OnStatusChanged, OnSchemeChanged, OnCursorMoved;
    TXDBUpdatedEvent OnDataUpdated;

private:
    friend class TXDBSource;
    TXDBSource* FSource = nullptr;
};

// What the slot API needs of a grid it joins to a slot's source: the widget-free face of
// TXDBGrid, so that this library holds no widget code.
class TXDBGridJoint {
public:
    virtual ~TXDBGridJoint() = default;
    virtual void SetXDBSource(TXDBSource* Source) = 0;
    virtual void SetShowLabels(bool Value) = 0;
    virtual void SetShowNumbers(bool Value) = 0;
};
