// The data-entry window of Velbo (TSubForm1). It shows the paper form of the current job on
// one tab (job 1) or two (job 2): each tab sheet holds the form's picture and the field labels
// and check boxes that its layout file lays over the printed boxes. Over every editable label
// it lays a generated edit of the field's kind, so that in edit mode the user types straight
// into the form; each change goes back into the label, which is what the binding routines
// read, save and print. Choice fields open the in-place combo, date and time fields their
// pickers, and the amounts of the travel-expense sheet are totalled as the user works. The
// command buttons save, open, clear, preview, print and go back.
//
// The window registers every bound control with its form registry in creation order: the
// controls of the three sheets in layout order, the window's own unbound label, the in-place
// editors, then the generated edits. Its scroll position is that of the scroll area that
// holds the page control.
#pragma once

#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/Xdb2Edits.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Form.h"
#include "formfill/Layouts.h"
#include "formfill/SubForm1_Core.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TCenterEdit;
class TLeftEdit;
class TRightEdit;
class TSaNumEdit;

// A form picture: a bitmap of the paper form; the window watches its mouse events.
class TFormPicture : public QLabel {
public:
    using QLabel::QLabel;
};

class TSubForm1 : public QDialog, public TXdb2Form {
public:
    // The window on the layouts of the layout folder, or on those given.
    explicit TSubForm1(QWidget* Parent = nullptr);
    TSubForm1(QWidget* Parent, const TWindowLayouts& Layouts);
    ~TSubForm1() override;

    // The time picker the window opens (Run_TimeForm; tests set a fake).
    static std::function<void(QWidget* Parent, int Top, int Left, std::string_view Hour, std::string_view Minute)>
        TimePicker;

    // The folder of the sheets' layout files and pictures: "layout/" in the program folder.
    static std::string LayoutFolder();

    // The most generated edits of one kind.
    static constexpr int MaxFieldEdits = MaxControlsOfKind;

    // ---- Controls (real names)
    QLabel* StatusBar = nullptr;
    QToolButton *Btb_Backward = nullptr, *Btn_DBOpen = nullptr, *Btn_OverWrite = nullptr, *Btn_Save_as_New = nullptr,
                *Btn_Clear = nullptr, *Btn_Preview = nullptr, *SpeedButton1 = nullptr,
                *Btn_Setting = nullptr;  // hidden, without an action
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QCheckBox* ck_Transparent = nullptr;
    QTabWidget* zPageControl = nullptr;
    std::array<QWidget*, 4> TabSheets{};    // 1-3
    std::array<TFormPicture*, 4> Images{};  // 1-3
    Txdb2Label* LeftEditLabel = nullptr;    // the window's own unbound label outside the tabs

    // The six in-place editors and the measuring picture.
    TLeftEdit* ZLeftEdit = nullptr;
    TCenterEdit* ZCenterEdit = nullptr;
    TRightEdit* ZRightEdit = nullptr;
    QPlainTextEdit* ZMemo = nullptr;
    TSaNumEdit* ZNumEdit = nullptr;
    QComboBox* ZComboBox = nullptr;
    QLabel* MeasureImage = nullptr;

    // The generated edits, in creation order per kind.
    std::vector<Txdb2LEdit*> LEdits;
    std::vector<Txdb2CEdit*> CEdits;
    std::vector<Txdb2REdit*> REdits;
    std::vector<Txdb2NumEdit*> NumEdits;
    std::vector<Txdb2Memo*> Memos;

    // The field label or check box of a component name; nullptr when there is none.
    Txdb2Label* LabelNamed(std::string_view Name) const;
    Txdb2CheckBox* CheckBoxNamed(std::string_view Name) const;
    // The label of a column of the current job's table (tab 2 before tab 3 for job 2).
    Txdb2Label* FieldLabel(std::string_view FieldName) const;
    // The generated edit of a label (nullptr when it has none).
    QWidget* FieldEditOf(const Txdb2Label* Label) const;
    // The window's own TAB-separated copies of the three column-name lists.
    const std::array<std::string, 4>& TabFieldLists() const { return FTabFieldLists; }
    // The tab order of a sheet's windowed controls (check boxes and generated edits).
    std::vector<QWidget*> TabOrderOf(int Sheet) const;

    // ---- Methods and handlers (real names)
    void StartupOnIdle();
    void CreateZEditors();
    void CreateFieldEdits();
    void SetTabOrders(std::string_view Table, std::string_view Names);
    void ShowFieldEdits(bool Show);
    void LabelsToFieldEdits();
    void HideHiddenFieldEdits();
    void FieldEditChange(QWidget* Edit);
    void FieldNumKeyUp(QWidget* Edit);
    void CalcTotals();
    void RadioButton1Click();
    void RadioButton2Click();
    void aa_Click(Txdb2Label* Label);
    void PickDate(Txdb2Label* Year, Txdb2Label* Month, Txdb2Label* Day);
    void PickTime(Txdb2Label* Hour, Txdb2Label* Minute);
    void PickMonthDay(Txdb2Label* Cell);
    void xdb2CheckBox3Click();
    void zMemoChange();
    void zNumEditKeyUp(int Key);
    // Whether the key (a character, 8 for backspace) may go into the field being edited by Edit.
    bool zCenterEditKeyPress(QWidget* Edit, char Key);

    bool CheckLeavePeriod();
    bool CheckTripPeriod();
    // Saves the form over the record shown, or as a new record (AsNew, or no record shown).
    void SaveRecord(bool AsNew);
    void Btn_OverWriteClick();
    void Btn_Save_as_NewClick();
    void Btn_DBOpenClick();
    void Btn_ClearClick();
    void Btn_PreviewClick();
    void SpeedButton1Click();
    void Btb_BackwardClick();

    // ---- The form registry's scroll position: that of the page control's scroll area
    int HorzScrollPosition() const override;
    int VertScrollPosition() const override;
    void SetHorzScrollPosition(int Position) override;
    void SetVertScrollPosition(int Position) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FormCreate(const TWindowLayouts& Layouts);
    void BuildCommandRow(QWidget* Row);
    void BuildSheet(int Sheet, const TWindowLayouts& Layouts);
    void AddLayoutItem(int Sheet, const TLayoutItem& Item, const TLayoutPicture& Picture);
    Txdb2Label* AddOwnLabel();
    template <class E>
    E* NewFieldEdit(Txdb2Label* Label, std::vector<E*>& Edits, char Kind);
    void SetNewEditTabOrder(QWidget* Edit, int Order);
    void ApplyTabOrders();
    void FitPageControl();
    void PutProfileValues();
    void RefreshRecordButtons();
    void PickDateOf(const std::string& Prefix);
    bool CheckJobPeriod();
    bool SheetsWhole();
    void HookHints();
    void UnhookHints();
    void PrintForm(int Preview);
    void EnterMovesOn(QWidget* From);
    void Picture_Event(int Sheet, QEvent* Event);
    Txdb2Label* LabelOfEdit(QWidget* Edit) const;

    QScrollArea* FScroll = nullptr;
    std::map<std::string, Txdb2Label*> FLabels;
    std::map<std::string, Txdb2CheckBox*> FCheckBoxes;
    std::map<const Txdb2Label*, QWidget*> FEditOf;
    std::map<const QWidget*, Txdb2Label*> FLabelOf;
    std::map<const Txdb2Label*, std::string> FLastMonthDay;
    std::map<QObject*, int> FSheetOf;  // sheet of each windowed control
    std::array<TTabOrderList, 4> FTabOrders;
    std::vector<QWidget*> FWindowed;  // the windowed controls by id
    std::array<std::string, 4> FTabFieldLists;
    std::string FLayoutRefusal;  // why the job's sheets are not whole ("" when they are)
    struct TTotals {
        Txdb2Label *Transport = nullptr, *Allowance = nullptr, *Lodging = nullptr, *Grand = nullptr, *Advance = nullptr,
                   *AdvanceAmount = nullptr, *Claim = nullptr, *Refund = nullptr;
    } FTotals;
    bool FStarted = false;
    bool FColumnsSaid = false;  // a table file of other columns has been reported
    bool FHooked = false;
    std::function<void(const QString&)> FPreviousHint;
};
