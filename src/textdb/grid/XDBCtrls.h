// The table grid (unit XDBCtrls): a Qt table view over a model that follows a text table
// through a link and a source. The grid's cells include its fixed parts: ShowLabels adds
// fixed rows with the table's label lines, ShowNumbers a fixed first column with the record
// numbers. Selecting a row moves the table cursor; the table's events lay the grid out again.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <string>
#include <vector>

#include "textdb/XDBTable.h"

class TXDBGrid;

// The grid's cells as a model: one model cell per grid cell, fixed cells included.
class TXDBGridModel : public QAbstractTableModel {
public:
    explicit TXDBGridModel(TXDBGrid* Grid);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void BeginLayout() { beginResetModel(); }
    void EndLayout() { endResetModel(); }
    void Repaint();

private:
    TXDBGrid* FGrid;
};

class TXDBGrid : public QTableView, public TXDBGridJoint {
public:
    explicit TXDBGrid(QWidget* Parent = nullptr);
    ~TXDBGrid() override;

    TXDBSource* XDBSource() const { return FLink.XDBSource(); }
    void SetXDBSource(TXDBSource* Source) override;
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool Value) override;
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value) override;
    int LabelRows() const { return FLabelRows; }
    void SetLabelRows(int Value);
    const std::vector<std::string>& AlterLabels() const { return FAlterLabels; }
    void SetAlterLabels(const std::vector<std::string>& Labels);

    // The grid's present counts, fixed parts included.
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int FixedCols() const { return NumberCols(); }
    int FixedRows() const { return LabelRowCount(); }
    // The current cell (-1 when there is none).
    int Row() const;
    int Col() const;

    // The display text of a grid cell, and the part of it that is drawn (at most 250 bytes,
    // never half a character).
    std::string GetCellText(int ACol, int ARow) const;
    std::string CellDrawText(int ACol, int ARow) const;

    void UpdateColumns();
    void UpdateRows(bool Keep);
    // Moves the table cursor to a selected data cell; false for a fixed cell.
    bool SelectCell(int ACol, int ARow);

    TXDBLink& Link() { return FLink; }

private:
    int NumberCols() const { return FShowNumbers ? 1 : 0; }
    int LabelRowCount() const;
    bool Connected() const { return FLink.Active(); }
    void SetCurrentCell(int ACol, int ARow);
    void FollowTableCursor();

    void LinkChanging();
    void LinkSchemeChanged();
    void LinkDataUpdated(int ACol, int ARow);
    void LinkCursorMoved();

    TXDBLink FLink;
    TXDBGridModel* FModel;
    bool FShowNumbers = false;
    bool FShowLabels = false;
    int FLabelRows = 0;
    std::vector<std::string> FAlterLabels;
    int FColCount = 1;
    int FRowCount = 1;
    bool FSelecting = false;  // the grid itself moves the table cursor
    bool FMoving = false;     // the grid moves its own current cell
};
