#include "formfill/forms/DBFormU.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/DBFormU_List.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"
#include "platform/widgets/FlatButton.h"
#include "textdb/grid/XDBCtrls.h"
#include "textdb/xdb_Lib.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int RowHeight = 18;
constexpr int SizingMargin = 3;  // pixels beside a column's right edge that grab it

}  // namespace

TDBForm::TDBForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName("DBForm");
    setFont(Velbo_Font());
    setWindowTitle(Q(Velbo_Caption));
    VelboState.DialogResultText = "ABORT";
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    StatusBar1 = Velbo_StatusBar(this, 828);
    StatusBar1->setFixedHeight(19);
    Layout->addWidget(StatusBar1);
    auto* Row = new QHBoxLayout();
    Row->setContentsMargins(4, 3, 4, 3);
    const auto Button = [this, Row](const char* Name, std::string_view Caption, std::string_view Hint) {
        QToolButton* B = platform::FlatButton(this, Name, Caption, Hint);
        B->setMinimumSize(72, 28);
        Row->addWidget(B);
        return B;
    };
    SpeedButton1 = Button("SpeedButton1", "戻る", "前の画面に戻ります。");
    SpeedButton4 = Button("SpeedButton4", "開く", "選択中のレコード（クリックして反転させたレコード）を開きます。");
    SpeedButtonDelete =
        Button("SpeedButtonDelete", "削除", "選択中のレコード（クリックして反転させたレコード）を削除します。");
    SpeedButton2 = Button("SpeedButton2", "列幅自動調整", "");
    SpeedButton3 = Button("SpeedButton3", "並べ替え", "");
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Row->addStretch();
    Layout->addLayout(Row);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButtonDelete, &QToolButton::clicked, this, [this] { SpeedButtonDeleteClick(); });

    XDBGrid1 = new TXDBGrid(this);
    XDBGrid1->setObjectName("XDBGrid1");
    XDBGrid1->setToolTip(
        Q("ダブルクリックするとそのデータがベルボ帳票上に表示されます。　また、右クリックでそのデータを"
          "削除できます。"));
    XDBGrid1->verticalHeader()->setMinimumSectionSize(RowHeight);
    XDBGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    XDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    XDBGrid1->setWordWrap(false);
    // The row of column names is a fixed row, drawn as cells that take no choice: in the text
    // colour of the data, not greyed.
    QPalette P = XDBGrid1->palette();
    P.setColor(QPalette::Disabled, QPalette::Text, P.color(QPalette::Active, QPalette::Text));
    XDBGrid1->setPalette(P);
    XDBGrid1->viewport()->installEventFilter(this);
    XDBGrid1->viewport()->setMouseTracking(true);
    XDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(XDBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { FollowHighlight(); });
    Layout->addWidget(XDBGrid1, 1);
    PopupMenu1 = new QMenu(this);
    Delete1 = PopupMenu1->addAction(Q("削除"));
    Delete1->setObjectName("Delete1");
    connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
    connect(XDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { PopupMenu1->popup(XDBGrid1->viewport()->mapToGlobal(P)); });

    Slot = VelboState.CurrentJobNo;
    Open_Table();
    Velbo_SetHintHandler([this](const QString& Hint) { ShowHint(Hint); });
    resize(828, 663);
    QApplication::restoreOverrideCursor();
    SelectRow(1);
}

TDBForm::~TDBForm() { xdb_Free(Slot); }

void TDBForm::Open_Table() {
    xdb_Free(Slot);
    const std::string Error =
        xdb_DBOpenUpdate(Slot, VelboState.CurrentXdbPath, this, 1, false, true, false, XDBGrid1, true);
    FTableOpen = Error.empty();
    if (!FTableOpen) {
        // The list stays empty and the file as it is.
        ShowInfo("記録ファイルを読み込めないため、一覧を表示できません。\r\n\r\n" + Error);
        return;
    }
    VelboState.TableDelimiter = TableSlots.xdb_Tables[Slot]->EffectiveDelimiter();
    xdb_Sort(Slot, "-更新日時");
    AutoColWidths();
}

int TDBForm::DataRows() const { return FTableOpen ? TableSlots.xdb_Tables[Slot]->RowCount() : 0; }

namespace {

// The widths of CP932 texts in a font, as the grid's canvas measures them, without shaping
// every cell of a large table (that costs seconds): a text's width is its characters'
// advances plus the kerning of each neighbouring pair, every character and pair measured once.
// A quick sum of the advances alone first skips the texts that cannot reach the widest so far.
class TTextWidths {
public:
    explicit TTextWidths(const QFont& Font)
        : FMetrics(Font), FAdvance(0x10000, -1), FSingleKerning(0x10000, Unmeasured) {}
    bool CouldReach(std::string_view S, int Widest) {
        qreal Sum = 0;
        ForEachChar(S, [&](std::uint32_t C, std::string_view Text) { Sum += Advance(C, Text); });
        return Sum + 3 + Sum / 20 > Widest;
    }
    int Width(std::string_view S) {
        qreal Sum = 0;
        std::uint32_t Last = 0;
        std::string_view LastText;
        ForEachChar(S, [&](std::uint32_t C, std::string_view Text) {
            Sum += Advance(C, Text);
            if (Last) Sum += Kerning(Last, LastText, C, Text);
            Last = C;
            LastText = Text;
        });
        return qRound(Sum);
    }

private:
    // Calls F with each character's code (its bytes as a number) and its bytes.
    template <class F>
    static void ForEachChar(std::string_view S, F&& Fn) {
        for (size_t I = 0; I < S.size();) {
            const size_t N = platform::IsCp932LeadByte(static_cast<unsigned char>(S[I])) && I + 1 < S.size() ? 2 : 1;
            std::uint32_t Code = static_cast<unsigned char>(S[I]);
            if (N == 2) Code = Code << 8 | static_cast<unsigned char>(S[I + 1]);
            Fn(Code, S.substr(I, N));
            I += N;
        }
    }
    qreal Advance(std::uint32_t C, std::string_view Text) {
        qreal& A = FAdvance[C];
        if (A < 0) A = FMetrics.horizontalAdvance(Q(Text));
        return A;
    }
    qreal Kerning(std::uint32_t A, std::string_view AText, std::uint32_t B, std::string_view BText) {
        const auto Measure = [&] {
            return FMetrics.horizontalAdvance(Q(std::string(AText) + std::string(BText))) - Advance(A, AText) -
                   Advance(B, BText);
        };
        if (A < 0x100 && B < 0x100) {  // the pairs of half-width characters, most of a table
            qreal& K = FSingleKerning[A << 8 | B];
            if (K == Unmeasured) K = Measure();
            return K;
        }
        const std::uint64_t Key = std::uint64_t(A) << 32 | B;
        auto At = FKerning.find(Key);
        if (At == FKerning.end()) At = FKerning.emplace(Key, Measure()).first;
        return At->second;
    }
    static constexpr qreal Unmeasured = -1e9;
    QFontMetricsF FMetrics;
    std::vector<qreal> FAdvance;        // by character code; -1 until measured
    std::vector<qreal> FSingleKerning;  // by pair of single-byte characters
    std::unordered_map<std::uint64_t, qreal> FKerning;
};

}  // namespace

int TDBForm::CellTextMargin() const {
    return 2 * (XDBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, XDBGrid1) + 1);
}

void TDBForm::AutoColWidths() {
    TTextWidths Widths(XDBGrid1->font());
    const int Margin = CellTextMargin();
    // Row by row, as the table keeps its cells; a column at the most width takes no more looks.
    std::vector<int> Widest(static_cast<size_t>(XDBGrid1->ColCount()), 0);
    for (int R = 0; R < XDBGrid1->RowCount(); ++R)
        for (int C = 0; C < XDBGrid1->ColCount(); ++C) {
            int& W = Widest[static_cast<size_t>(C)];
            if (W >= ListMaxColWidth) continue;
            const std::string Text = XDBGrid1->CellDrawText(C, R);
            if (Widths.CouldReach(Text, W - Margin)) W = std::max(W, Widths.Width(Text) + Margin);
        }
    for (int C = 0; C < XDBGrid1->ColCount(); ++C) XDBGrid1->setColumnWidth(C, AutoColWidth(Widest[size_t(C)]));
}

void TDBForm::ShowHint(const QString& Hint) { Velbo_ShowHint(StatusBar1, Hint); }

void TDBForm::SelectRow(int Row) {
    FSelecting = true;
    SelectedRow = Row;
    const QModelIndex At = XDBGrid1->model()->index(Row, std::max(XDBGrid1->Col(), XDBGrid1->FixedCols()));
    if (At.flags() & Qt::ItemIsSelectable)
        XDBGrid1->selectionModel()->setCurrentIndex(At,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        XDBGrid1->selectionModel()->clearSelection();
    FSelecting = false;
}

// The grid moved its highlight (a key, or the list laid out again): that row is the selected one.
void TDBForm::FollowHighlight() {
    if (FSelecting) return;
    const QModelIndexList Rows = XDBGrid1->selectionModel()->selectedRows();
    SelectedRow = Rows.isEmpty() ? -1 : Rows.front().row();
}

void TDBForm::XDBGrid1MouseDown(const QPoint& Pos) {
    const QModelIndex At = XDBGrid1->indexAt(Pos);
    SelectRow(At.isValid() ? At.row() : -1);
}

void TDBForm::Choose(bool OpenButton) {
    if (!FTableOpen) return;
    const int Rows = DataRows();
    const std::string Key = SelectedRow >= 1 && SelectedRow <= Rows
                                ? TableSlots.xdb_Tables[Slot]->GetCell(0, SelectedRow - 1)
                                : std::string();
    const TListChoice C = ChooseRecord(SelectedRow, Rows, Key, OpenButton, KeyTimeNow());
    if (C.Answer.empty()) {
        ShowInfo(C.Message);
        return;
    }
    VelboState.DialogResultText = C.Answer;
    accept();
}

void TDBForm::XDBGrid1DblClick() { Choose(false); }

void TDBForm::SpeedButton4Click() { Choose(true); }

void TDBForm::SpeedButtonDeleteClick() {
    if (!FTableOpen) return;
    switch (DeleteAction(SelectedRow, DataRows())) {
    case TListDelete::Nothing: return;
    case TListDelete::CannotDelete: ShowInfo(ListCannotDeleteText); return;
    case TListDelete::DeleteRow: break;
    }
    // Another user may have saved into the table or deleted from it since the list read it: the
    // record goes out of the table as the file now holds it, read again under the table's lock.
    const std::string Key = TableSlots.xdb_Tables[Slot]->GetCell(0, SelectedRow - 1);
    const int Deleted = SelectedRow;
    platform::FileLock Lock;
    if (!xdb2_LockTableForWrite(Lock, VelboState.CurrentXdbPath, "削除")) return;
    Open_Table();
    if (!FTableOpen) return;
    const int Row = xdb2_RowOfKey(Slot, Key);
    if (Row >= 0) {
        TableSlots.xdb_Tables[Slot]->DeleteRow(Row);
        // The table file is replaced only by a complete new one; when that fails the file keeps
        // the record, and so does the list, read again from it.
        if (xdb_DBArchive(Slot) != 0) Open_Table();
    }
    Lock.Release();
    SelectRow(RowAfterDelete(Row >= 0 ? Row + 1 : Deleted, DataRows()));
    if (Row < 0) ShowInfo("Record not Found");
}

void TDBForm::Delete1Click() { SpeedButtonDeleteClick(); }

void TDBForm::SpeedButton1Click() {
    xdb_Free(Slot);
    FTableOpen = false;
    VelboState.DialogResultText = "ABORT";
    reject();
}

void TDBForm::done(int Result) {
    Velbo_SetHintHandler(nullptr);
    xdb_Free(Slot);
    FTableOpen = false;
    QDialog::done(Result);
}

bool TDBForm::ColumnSizing(QEvent* Event) {
    auto* M = static_cast<QMouseEvent*>(Event);
    const QPoint P = M->position().toPoint();
    const auto EdgeAt = [this](const QPoint& At) {
        if (XDBGrid1->rowAt(At.y()) != 0) return -1;  // the column-name row holds the edges
        for (int C = 0; C < XDBGrid1->ColCount(); ++C) {
            const int Right = XDBGrid1->columnViewportPosition(C) + XDBGrid1->columnWidth(C);
            if (std::abs(At.x() - Right) <= SizingMargin) return C;
        }
        return -1;
    };
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (M->button() != Qt::LeftButton) return false;
        FSizingCol = EdgeAt(P);
        return FSizingCol >= 0;
    case QEvent::MouseMove:
        if (FSizingCol >= 0) {
            XDBGrid1->setColumnWidth(FSizingCol, std::max(5, P.x() - XDBGrid1->columnViewportPosition(FSizingCol)));
            return true;
        }
        XDBGrid1->viewport()->setCursor(EdgeAt(P) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return false;
    case QEvent::MouseButtonRelease:
        if (FSizingCol < 0) return false;
        FSizingCol = -1;
        return true;
    default: return false;
    }
}

bool TDBForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != XDBGrid1->viewport()) return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (ColumnSizing(Event)) return true;
        XDBGrid1MouseDown(static_cast<QMouseEvent*>(Event)->position().toPoint());
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: return ColumnSizing(Event);
    case QEvent::MouseButtonDblClick:
        XDBGrid1MouseDown(static_cast<QMouseEvent*>(Event)->position().toPoint());
        XDBGrid1DblClick();
        return true;
    default: return QDialog::eventFilter(Watched, Event);
    }
}
