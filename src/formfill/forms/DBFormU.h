// The record list window (TDBForm): the records of the current job's table (table slot
// CurrentJobNo, file CurrentXdbPath) in a grid, newest update first, under the row of column
// names. A double-click or 開く on a record answers "OK " + its key; 戻る and any other way of
// closing answer "ABORT" (DialogResultText). 削除 and the grid's popup delete the selected
// record and write the table at once (through a temporary file renamed over the old one: a
// failed write leaves the file, and the list shows it again as it is).
#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QAction;
class QToolButton;
class TXDBGrid;

class TDBForm : public QDialog {
public:
    explicit TDBForm(QWidget* Parent = nullptr);
    ~TDBForm() override;

    QLabel* StatusBar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton4 = nullptr, *SpeedButtonDelete = nullptr;
    QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;  // 列幅自動調整, 並べ替え: never enabled
    TXDBGrid* XDBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Delete1 = nullptr;

    int Slot = 0;
    // The grid row that 開く and 削除 act on, and the one the grid highlights (none for the
    // column-name row); -1 after a click beside the cells. A click, a key or a change of the
    // list that moves the highlight moves it too.
    int SelectedRow = 1;

    // Each column as wide as its widest text (column names included) + 5, at most 150. A cell
    // draws its text inside the style's margins, which the text's width includes here.
    void AutoColWidths();
    int CellTextMargin() const;
    void ShowHint(const QString& Hint);
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButtonDeleteClick();
    void XDBGrid1DblClick();
    void XDBGrid1MouseDown(const QPoint& Pos);
    void Delete1Click();
    int DataRows() const;
    // Selects grid row Row and highlights it (a data row), or nothing (any other row).
    void SelectRow(int Row);

protected:
    void done(int Result) override;  // FormClose, however the window closes
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Open_Table();
    void Choose(bool OpenButton);
    bool ColumnSizing(QEvent* Event);
    void FollowHighlight();
    bool FTableOpen = false;
    bool FSelecting = false;  // SelectRow moves the highlight
    int FSizingCol = -1;      // the column whose right edge the user drags
};
