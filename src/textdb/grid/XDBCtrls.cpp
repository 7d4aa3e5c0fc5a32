// The table grid.
#include "textdb/grid/XDBCtrls.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <algorithm>

#include "common/RXFuncs.h"
#include "platform/Cp932.h"

namespace {
// Cell text longer than this many bytes is cut by CellDrawText before it is drawn.
constexpr int MaxDrawBytes = 250;
}

// ---------------------------------------------------------------- model

TXDBGridModel::TXDBGridModel(TXDBGrid* Grid) : QAbstractTableModel(Grid), FGrid(Grid) {}

// The model is flat: only the invalid root parent has rows. The count is the grid's FRowCount,
// which includes the label rows.
int TXDBGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FGrid->RowCount(); }

int TXDBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FGrid->ColCount(); }

// Each request reads the grid live, so a Repaint or a layout reset is all it takes to show new
// table contents.
QVariant TXDBGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Label rows and the number column count as fixed, and they get the palette's button brush so
    // they look like headers.
    const bool fixed = index.row() < FGrid->FixedRows() || index.column() < FGrid->FixedCols();
    switch (role) {
    // CellDrawText yields CP932 bytes, so they are converted for Qt here. Without the conversion,
    // double-byte text would show garbled.
    case Qt::DisplayRole: return platform::FromCp932(FGrid->CellDrawText(index.column(), index.row()));
    case Qt::TextAlignmentRole:
        // Every column of this system is text and shows left; so do the fixed cells.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (fixed) return FGrid->palette().brush(QPalette::Button);
        return {};
    default: return {};
    }
}

// Fixed cells get no flags, so a click cannot select them. SetCurrentCell checks the same flags to
// decide whether a row selection goes with the current cell.
Qt::ItemFlags TXDBGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.row() < FGrid->FixedRows() || index.column() < FGrid->FixedCols()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// One dataChanged signal covers every cell, including the fixed parts. The guard keeps index(0, 0)
// from being built on an empty model.
void TXDBGridModel::Repaint() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- grid

TXDBGrid::TXDBGrid(QWidget* Parent) : QTableView(Parent), FModel(new TXDBGridModel(this)) {
    setModel(FModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Table events reach the grid only through its link. Status changes are handled by an empty
    // handler because nothing in the grid depends on them.
    FLink.OnChanging = [this](void*) { LinkChanging(); };
    FLink.OnStatusChanged = [](void*) {};
    FLink.OnSchemeChanged = [this](void*) { LinkSchemeChanged(); };
    FLink.OnDataUpdated = [this](void*, int c, int r) { LinkDataUpdated(c, r); };
    FLink.OnCursorMoved = [this](void*) { LinkCursorMoved(); };
    // A current cell that the user changes moves the table cursor through SelectCell. FMoving
    // blocks this when the grid moved the cell itself, so following the table never writes the
    // cursor back.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (FMoving || !current.isValid()) return;
                SelectCell(current.column(), current.row());
            });
    // With no source yet, the grid is laid out as one data column and one data row plus any fixed
    // parts.
    UpdateColumns();
    UpdateRows(false);
}

// The handlers are cleared before the link leaves its source, so no event raised during detaching
// calls back into a grid that is being destroyed.
TXDBGrid::~TXDBGrid() {
    FLink.OnChanging = nullptr;
    FLink.OnStatusChanged = nullptr;
    FLink.OnSchemeChanged = nullptr;
    FLink.OnDataUpdated = nullptr;
    FLink.OnCursorMoved = nullptr;
    FLink.SetXDBSource(nullptr);
}

void TXDBGrid::SetXDBSource(TXDBSource* Source) { FLink.SetXDBSource(Source); }

// An explicit FLabelRows wins, then the table's label lines, then one row if alternative labels
// exist. Example: FLabelRows 0, a table with 2 label lines → 2; a table with 0 label lines and
// AlterLabels {"a"} → 1.
int TXDBGrid::LabelRowCount() const {
    if (!FShowLabels) return 0;
    int l = FLabelRows;
    if (l == 0 && Connected()) l = FLink.Table()->LabelLines();
    if (l == 0 && !FAlterLabels.empty()) l = 1;
    return l;
}

int TXDBGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int TXDBGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

// The previous FMoving value is restored rather than set to false, so nested calls stay guarded.
// Cells out of range are ignored. A fixed cell becomes current without any selection.
void TXDBGrid::SetCurrentCell(int ACol, int ARow) {
    const bool was = FMoving;
    FMoving = true;
    if (ARow >= 0 && ARow < FRowCount && ACol >= 0 && ACol < FColCount) {
        const QModelIndex i = FModel->index(ARow, ACol);
        if (FModel->flags(i) & Qt::ItemIsSelectable)
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::Clear);
        scrollTo(i);
    }
    FMoving = was;
}

// There is always at least one data column. After the model reset, the current cell goes to the
// first data column in the old row, or in row 0 if there was none.
void TXDBGrid::UpdateColumns() {
    const int n = NumberCols();
    int cols = 1;
    if (Connected() && FLink.Table()->ColCount() > 0) cols = FLink.Table()->ColCount();
    const int row = std::max(Row(), 0);
    FModel->BeginLayout();
    FColCount = cols + n;
    FModel->EndLayout();
    SetCurrentCell(n, row);
}

// With Keep, the old row is kept but clamped to the new last row. Example: 2 label rows and a
// table that shrinks to 5 rows give FRowCount 7, so old row 11 becomes min(11, 6) = 6.
void TXDBGrid::UpdateRows(bool Keep) {
    const int l = LabelRowCount();
    int rows = 1;
    if (Connected() && FLink.Table()->RowCount() > 0) rows = FLink.Table()->RowCount();
    const int oldRow = Row();
    const int col = std::max(Col(), NumberCols());
    FModel->BeginLayout();
    FRowCount = rows + l;
    FModel->EndLayout();
    if (Keep && oldRow >= 0)
        SetCurrentCell(col, std::min(oldRow, FRowCount - 1));
    else {
        SetCurrentCell(col, l);
        scrollToTop();
    }
}

void TXDBGrid::SetShowNumbers(bool Value) {
    if (Value == FShowNumbers) return;
    FShowNumbers = Value;
    UpdateColumns();
    FModel->Repaint();
}

void TXDBGrid::SetShowLabels(bool Value) {
    if (Value == FShowLabels) return;
    FShowLabels = Value;
    UpdateRows(false);
    FModel->Repaint();
}

// The value is clamped to 0..3 and also switches ShowLabels. There is no early return on an equal
// value, so the grid is always laid out again.
void TXDBGrid::SetLabelRows(int Value) {
    Value = std::clamp(Value, 0, 3);
    FLabelRows = Value;
    FShowLabels = Value > 0;
    UpdateRows(false);
    FModel->Repaint();
}

void TXDBGrid::SetAlterLabels(const std::vector<std::string>& Labels) {
    if (Labels == FAlterLabels) return;
    FAlterLabels = Labels;
    if (FShowLabels) {
        UpdateRows(false);
        FModel->Repaint();
    }
}

std::string TXDBGrid::GetCellText(int ACol, int ARow) const {
    if (!Connected()) return {};
    TXDBTable* table = FLink.Table();
    const int c = ACol - NumberCols();
    const int r = ARow - LabelRowCount();
    if (c >= table->ColCount() || r >= table->RowCount()) return {};
    if (c < 0) {
        // The number column shows 1-based record numbers, "No." in the label row just above the
        // data, and nothing higher up.
        if (r >= 0) return std::to_string(r + 1);
        return r == -1 ? "No." : "";
    }
    if (r < 0) {
        const int line = r + table->LabelLines();
        std::string s = line >= 0 ? table->GetLabel(c, line) : std::string();
        if (r == -1 && !FAlterLabels.empty()) {
            if (c < static_cast<int>(FAlterLabels.size()) && !FAlterLabels[static_cast<size_t>(c)].empty())
                s = FAlterLabels[static_cast<size_t>(c)];
            if (s.empty()) s = "<" + std::to_string(c + 1) + ">";
        }
        return s;
    }
    return table->GetCell(c, r);
}

std::string TXDBGrid::CellDrawText(int ACol, int ARow) const {
    std::string s = GetCellText(ACol, ARow);
    if (s.size() > static_cast<size_t>(MaxDrawBytes))
        s.resize(ByteClassAt(s.data(), MaxDrawBytes - 1) == 1 ? MaxDrawBytes - 1 : MaxDrawBytes);
    return s;
}

bool TXDBGrid::SelectCell(int ACol, int ARow) {
    // A pending cell edit is posted before anything else, even when the chosen cell is then
    // refused.
    FLink.PostEdit();
    if (ARow < LabelRowCount() || ACol < NumberCols() || ARow >= FRowCount || ACol >= FColCount) return false;
    // FSelecting marks the grid as the one moving the cursor. This makes the grid ignore the
    // Changing and CursorMoved events that SetCursor raises.
    if (Connected() && !FSelecting) {
        FSelecting = true;
        FLink.Table()->SetCursor(ARow - LabelRowCount());
        FSelecting = false;
    }
    return true;
}

void TXDBGrid::FollowTableCursor() {
    if (!Connected()) return;
    SetCurrentCell(std::max(Col(), NumberCols()), FLink.Table()->Cursor() + LabelRowCount());
}

// A change made elsewhere posts the pending cell edit. A change caused by the grid's own selecting
// or moving does not.
void TXDBGrid::LinkChanging() {
    if (FSelecting || FMoving) return;
    FLink.PostEdit();
}

void TXDBGrid::LinkSchemeChanged() {
    UpdateColumns();
    UpdateRows(false);
    FollowTableCursor();
    FModel->Repaint();
}

// An update of the whole table (ARow -1) lays the rows out again and keeps the current row. Any
// other update only repaints.
void TXDBGrid::LinkDataUpdated(int ACol, int ARow) {
    if (FMoving) return;
    if (ARow == -1) UpdateRows(true);
    FModel->Repaint();
}

void TXDBGrid::LinkCursorMoved() {
    if (FSelecting || FMoving) return;
    FollowTableCursor();
    FModel->Repaint();
}
