/*
 * A window for one job's paper forms. It builds one tab per sheet from the read layouts, with the
 * sheet's picture and labels or check boxes laid over the printed boxes. For each bound, writable
 * label it makes a matching edit, and it keeps shared in-place editors that the table layer opens
 * over a clicked label. Edit and view mode decide whether these take input. Record, period and
 * print commands go through the xdb2 routines, with job, paths, colours and editor state shared in
 * VelboState. Run_SubForm1 reads the layouts once, refuses a job whose layout is refused, and runs
 * the window modally in its own event loop until it closes.
 */
#include "formfill/forms/SubForm1U.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/RightEdit.h"
#include "formbind/Xdb2Funcs.h"
#include "formfill/Layouts.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/SubForm1Window.h"
#include "formfill/forms/TimeU.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/widgets/FlatButton.h"
#include "textdb/xdb_Lib.h"
#include "platform/widgets/PaletteColor.h"

namespace {

// Every caption, path and message literal here is CP932 bytes; Q turns them into a QString, and
// platform::ToCp932 goes the other way when text is put back into labels.
QString Q(std::string_view Cp932) { return platform::FromCp932(Cp932); }
// The edits paint their field on the Base role and their text on the Text role, so these two
// helpers cover both the memo and the line edits.
void SetBackground(QWidget* W, platform::TColor C) { platform::SetPaletteColor(W, QPalette::Base, C); }
void SetTextColor(QWidget* W, platform::TColor C) { platform::SetPaletteColor(W, QPalette::Text, C); }

// The names the window knows, in CP932.
struct TNames {
    // The column names the window looks for among its labels' FieldName values: the profile
    // fields, the trip totals and the trip table's name.
    std::string Department = std::string("所属組織名"), UserID = std::string("社員番号"),
                UserName = std::string("氏名");
    std::string Transport = std::string("交通費計"), Allowance = std::string("手当計"),
                Lodging = std::string("宿泊費計"), Grand = std::string("総合計");
    std::string Advance = std::string("前受金"), AdvanceAmount = std::string("前受金額"),
                Claim = std::string("請求金額"), Refund = std::string("払戻金額");
    std::string TripTable = std::string("出張報告");
    // Space-separated words handed to SetTabOrders for job 1; their order is the order that TAB
    // walks through the fields.
    std::string Job1TabOrder = std::string("申請番号 所属組織名 社員番号 氏名 期間 事由 備考");
    // The sort keys handed to xdb2_SaveRecord with every save.
    std::string SortKeys = std::string("-更新日時");
};
// Built once on first call as a function-local static, then shared by every window.
const TNames& Names() {
    static const TNames N;
    return N;
}

// The date triples (their year, month and day labels are the prefix + Year/Month/Day) and the
// time pairs (prefix + Hour/Minute).
constexpr const char* DatePrefixes[] = {"Y_", "Y_Start_", "Y_End_", "S_", "S_Start_", "S_End_", "S_Kigen_"};
// S_Start_ and S_End_ are also date prefixes, so the start and end of a trip each have a date
// triple and a time pair under one prefix.
constexpr const char* TimePrefixes[] = {"S_Start_", "S_End_"};
// Joined to a prefix to form a label name, e.g. "Y_Start_" + "Month" gives "Y_Start_Month".
constexpr const char* DateParts[] = {"Year", "Month", "Day"};

// Month/day cells are known by their object name alone; e.g. "xdb2S2MMDD4" matches, and
// "xdb2S4MMDD1" does not. A release on such a cell opens the month/day picker in place of
// aa_Click.
bool IsMonthDayCell(std::string_view Name) {
    return Name.starts_with("xdb2S_MMDD") || Name.starts_with("xdb2S2MMDD") || Name.starts_with("xdb2S3MMDD");
}

// Object names are set from the layout's std::string names, so comparisons with layout names and
// prefixes go through this.
std::string ObjectName(const QObject* O) { return O->objectName().toStdString(); }

// The window's fixed size and the least height of the page control; the command row and the scroll
// area are placed from these.
constexpr int WindowWidth = 848, WindowHeight = 716, PageHeight = 620;

}  // namespace

// PickTime calls through this and then reads VelboState.DialogResultText. Any replacement must
// leave its "OK,..." reply there in the same comma-separated form.
std::function<void(QWidget*, int, int, std::string_view, std::string_view)> TSubForm1::TimePicker = Run_TimeForm;

// Reads the layouts itself. Run_SubForm1 uses the other constructor with layouts it has already
// read and checked.
TSubForm1::TSubForm1(QWidget* Parent) : TSubForm1(Parent, ReadWindowLayouts(LayoutFolder())) {}

// FormCreate runs the whole build; by the time the constructor returns, every sheet, field edit
// and tab order exists.
TSubForm1::TSubForm1(QWidget* Parent, const TWindowLayouts& Layouts) : QDialog(Parent), TXdb2Form(this) {
    FormCreate(Layouts);
}

// The layout folder lies beside the program and ends in a slash.
std::string TSubForm1::LayoutFolder() { return VelboState.ExeDir + "/layout/"; }

// Drops the hint handler if this window still holds it, so the handler, which captures this, does
// not outlive the window.
TSubForm1::~TSubForm1() { UnhookHints(); }

// ---- Construction

void TSubForm1::BuildCommandRow(QWidget* Row) {
    // The buttons and the mode controls sit in one horizontal row; the row widget itself is placed
    // by FormCreate.
    auto* Lay = new QHBoxLayout(Row);
    Lay->setContentsMargins(4, 2, 4, 2);
    Lay->setSpacing(2);
    // B is taken by reference so the member pointer is set, and Click is a pointer to a member
    // function bound to this window when clicked.
    auto Button = [&](QToolButton*& B, const char* Name, const char* Caption, void (TSubForm1::*Click)()) {
        B = platform::FlatButton(Row, Name, Caption, "");
        B->setAutoRaise(false);
        B->setMinimumHeight(28);
        connect(B, &QToolButton::clicked, this, [this, Click] { (this->*Click)(); });
        Lay->addWidget(B);
    };
    Button(Btb_Backward, "Btb_Backward", "戻る", &TSubForm1::Btb_BackwardClick);
    Button(Btn_DBOpen, "Btn_DBOpen", "開く", &TSubForm1::Btn_DBOpenClick);
    Button(Btn_OverWrite, "Btn_OverWrite", "保存", &TSubForm1::Btn_OverWriteClick);
    Button(Btn_Save_as_New, "Btn_Save_as_New", "新規保存", &TSubForm1::Btn_Save_as_NewClick);
    Button(Btn_Clear, "Btn_Clear", "クリア", &TSubForm1::Btn_ClearClick);
    Button(Btn_Preview, "Btn_Preview", "印刷プレビュー", &TSubForm1::Btn_PreviewClick);
    Button(SpeedButton1, "SpeedButton1", "印刷", &TSubForm1::SpeedButton1Click);
    // The form's 設定 button: hidden, and without an action.
    Btn_Setting = platform::FlatButton(Row, "Btn_Setting", "設定", "");
    Btn_Setting->hide();
    // A gap between the record buttons and the mode controls.
    Lay->addSpacing(12);
    RadioButton1 = new QRadioButton(Q(std::string("編集画面")), Row);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setToolTip(Q(std::string("データの入力を出来るようにします。")));
    RadioButton2 = new QRadioButton(Q(std::string("照会画面")), Row);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setToolTip(Q(std::string("データの入力を出来ないようにします。")));
    // toggled fires for the button turning off as well. Only the one turning on runs its handler,
    // so each change of mode runs exactly one of the two clicks. The two buttons share a parent,
    // so they are exclusive.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool On) {
        if (On) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool On) {
        if (On) RadioButton2Click();
    });
    ck_Transparent = new QCheckBox(Q(std::string("背景透明")), Row);
    ck_Transparent->setObjectName("ck_Transparent");
    // Only a click gives it focus, so TAB passes over it. In view mode the check boxes hand their
    // focus to it.
    ck_Transparent->setFocusPolicy(Qt::ClickFocus);
    Lay->addWidget(RadioButton1);
    Lay->addWidget(RadioButton2);
    Lay->addWidget(ck_Transparent);
    Lay->addStretch(1);
}

void TSubForm1::AddLayoutItem(int Sheet, const TLayoutItem& Item, const TLayoutPicture& Picture) {
    // The printed box in pixels of the picture, less its ruled lines and a little room: a field
    // and the edit laid one pixel above it keep the lines of the box in view (stacked rows stay
    // apart), and a text flush with either side does not run into them.
    const double S = Picture.Scale();
    // Millimetres from the picture's left and top edge, times the scale, rounded to the nearest
    // pixel. E.g. a cell giving (76, 40, 100, 20) becomes a box at (78, 42) that is 95 by 17
    // pixels after the adjustment below.
    const QRect Cell(static_cast<int>((Item.Left - Picture.LeftMm) * S + 0.5),
                     static_cast<int>((Item.Top - Picture.TopMm) * S + 0.5), static_cast<int>(Item.Width * S + 0.5),
                     static_cast<int>(Item.Height * S + 0.5));
    const QRect Box = Cell.adjusted(2, 2, -3, -1);
    // The sheet's job picks the table, so every field on a sheet is bound to that job's table.
    const std::string& Table = VelboState.JobTables[static_cast<std::size_t>(JobOfSheet(Sheet))].Name;
    QWidget* Parent = TabSheets[static_cast<std::size_t>(Sheet)];
    // Layout items of class CheckBox become bound check boxes; items of any other class become
    // labels.
    if (Item.Class == "CheckBox") {
        auto* C = Add(new Txdb2CheckBox(Parent));
        C->setObjectName(QString::fromStdString(Item.Name));
        C->setText(Q(Item.Caption));
        C->FieldName = Item.FieldName;
        C->FDBSource = Table;
        C->Aso_TrueValue = Item.TrueValue;
        C->setGeometry(Box);
        // Opaque, so that its own caption stands in place of the one the paper prints.
        C->setAutoFillBackground(true);
        QPalette P = C->palette();
        P.setColor(QPalette::Window, Qt::white);
        C->setPalette(P);
        QFont F = C->font();
        F.setPointSize(Item.FontSize);
        C->setFont(F);
        C->setVisible(Item.Visible);
        C->installEventFilter(this);
        // The check box's index into FWindowed is its size before the push_back, and that same
        // number goes into the sheet's tab list. The two steps must stay in this order.
        FCheckBoxes[Item.Name] = C;
        FSheetOf[C] = Sheet;
        FTabOrders[static_cast<std::size_t>(Sheet)].Append(static_cast<int>(FWindowed.size()));
        FWindowed.push_back(C);
        // Only this one check box has an action: it shows or hides the advance-amount label.
        if (Item.Name == "xdb2CheckBox3") connect(C, &QCheckBox::stateChanged, this, [this] { xdb2CheckBox3Click(); });
        return;
    }
    // Every other item is a label. Its Aso_Compo later chooses which kind of field edit
    // CreateFieldEdits makes for it and which in-place editor a click opens.
    auto* L = Add(new Txdb2Label(Parent));
    L->setObjectName(QString::fromStdString(Item.Name));
    L->FieldName = Item.FieldName;
    L->FDBSource = Table;
    L->Aso_Compo = Item.Kind;
    L->FieldType = Item.Type;
    L->LineLength = Item.Length;
    L->LineCount = Item.Lines;
    L->F_ReadOnly = Item.ReadOnly;
    L->GroupNo = Item.Group;
    L->GroupSubNo = Item.SubGroup;
    L->NumPlus = Item.NumPlus;
    L->F_Taborder = Item.Taborder;
    L->ImeType = Item.Ime;
    L->Aso_CompoItems = Item.Items;
    L->Alignment = Item.Align;
    L->AutoSize = false;
    // A label of several lines wraps and starts at the top; a single line is centred vertically.
    L->WordWrap = Item.Lines > 1;
    L->Layout = Item.Lines > 1 ? tlTop : tlCenter;
    QFont F = L->font();
    F.setPointSize(Item.FontSize);
    L->setFont(F);
    L->setGeometry(Box);
    L->setVisible(Item.Visible);
    // The window's event filter turns presses and releases on labels into pickers and editors.
    L->installEventFilter(this);
    // Keyed by layout name; a second item of the same name replaces the first in the map.
    FLabels[Item.Name] = L;
}

void TSubForm1::BuildSheet(int Sheet, const TWindowLayouts& Layouts) {
    // Indexed by sheet number, 1 to 3; entry 0 is unused.
    static const char* Captions[] = {"", "年次有給休暇届", "出張申請書", "旅費精算書"};
    auto* Page = new QWidget;
    Page->setObjectName(QString("TabSheet%1").arg(Sheet));
    // A page is made for a refused sheet as well, so tab index Sheet - 1 always belongs to sheet
    // Sheet.
    TabSheets[static_cast<std::size_t>(Sheet)] = Page;
    zPageControl->addTab(Page, Q(Captions[Sheet]));
    auto* Image = new TFormPicture(Page);
    Image->setObjectName(QString("Image%1").arg(Sheet));
    // Tracking lets a move without a pressed button reach the event filter, which drives drag
    // scrolling and recounts the totals.
    Image->setMouseTracking(true);
    Image->installEventFilter(this);
    Images[static_cast<std::size_t>(Sheet)] = Image;
    if (!Layouts.Refusals[static_cast<std::size_t>(Sheet)].empty()) return;  // a refused sheet stays empty
    const TLayout& Layout = Layouts.Sheets[static_cast<std::size_t>(Sheet)];
    // The file path is CP932 and is converted. A picture that fails to load leaves a null pixmap
    // and a zero-sized image.
    const QPixmap Picture(Q(Layouts.Folder + Layout.Picture.File));
    Image->setPixmap(Picture);
    Image->setGeometry(0, 0, Picture.width(), Picture.height());
    // The items are made after the image, so as later siblings they lie above the picture.
    for (const TLayoutItem& Item : Layout.Items) AddLayoutItem(Sheet, Item, Layout.Picture);
}

// A label on the window itself, in the space the command row leaves at its right. It has no table
// or field, so CreateFieldEdits gives it no edit.
Txdb2Label* TSubForm1::AddOwnLabel() {
    auto* L = Add(new Txdb2Label(this));
    L->setObjectName("xdb2Label164");
    L->Aso_Compo = asLeftEdit;
    L->AutoSize = false;
    L->Transparent = true;
    L->setGeometry(WindowWidth - 120, 28, 100, 20);
    return L;
}

void TSubForm1::CreateZEditors() {
    // A zero-sized label kept only for measuring text; the editor change and font-fit routines are
    // handed it.
    MeasureImage = new QLabel(this);
    MeasureImage->setObjectName("MeasureImage");
    MeasureImage->setGeometry(0, 0, 0, 0);
    auto Place = [this](QWidget* E, const char* Name) {
        E->setObjectName(Name);
        // Hidden at a placeholder place; the editors are shown only when a label's click opens
        // one.
        E->setGeometry(600, 100, 25, 25);
        E->hide();
        E->installEventFilter(this);
        Add(E);
    };
    ZLeftEdit = new TLeftEdit(this);
    ZCenterEdit = new TCenterEdit(this);
    ZRightEdit = new TRightEdit(this);
    Place(ZLeftEdit, "ZLEFTEDIT");
    Place(ZCenterEdit, "zCenterEDIT");
    Place(ZRightEdit, "zRightEDIT");
    for (QLineEdit* E : {static_cast<QLineEdit*>(ZLeftEdit), static_cast<QLineEdit*>(ZCenterEdit),
                         static_cast<QLineEdit*>(ZRightEdit)})
        connect(E, &QLineEdit::textChanged, this, [this, E] { xdb2_EditorChange(MeasureImage, E); });
    ZMemo = new TByteMemo(this);
    Place(ZMemo, "zMemo");
    connect(ZMemo, &QPlainTextEdit::textChanged, this, [this] { zMemoChange(); });
    ZNumEdit = new TSaNumEdit(this);
    // No decimals: the in-place numeric editor takes whole numbers.
    ZNumEdit->SetDecimalLength(0);
    Place(ZNumEdit, "zNumEDIT");
    ZComboBox = new QComboBox(this);
    Place(ZComboBox, "zComboBox");
    // Picking an item writes it to the label being edited and closes the list.
    connect(ZComboBox, &QComboBox::activated, this, [this] {
        if (VelboState.EditLabel) VelboState.EditLabel->SetCaption(platform::ToCp932(ZComboBox->currentText()));
        ZComboBox->hide();
    });
    connect(ZComboBox, &QComboBox::currentTextChanged, this, [this](const QString& T) {
        // A text change is copied only while the combo is visible, so filling the combo before it
        // is shown does not overwrite the label.
        if (VelboState.EditLabel && ZComboBox->isVisible()) VelboState.EditLabel->SetCaption(platform::ToCp932(T));
    });
}

void TSubForm1::FormCreate(const TWindowLayouts& Layouts) {
    setObjectName("SubForm1");
    setWindowTitle(parentWidget() ? parentWidget()->windowTitle() : QString());
    // The snapshot starts empty; saves and opens set it later.
    VelboState.FormSnapshot.clear();
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, Qt::white);
    setPalette(P);
    resize(WindowWidth, WindowHeight);
    setMouseTracking(true);

    setFont(Velbo_Font());
    StatusBar = Velbo_StatusBar(this, WindowWidth);
    auto* Row = new QWidget(this);
    Row->setGeometry(0, 20, WindowWidth - 130, 36);
    BuildCommandRow(Row);

    FScroll = new QScrollArea(this);
    FScroll->setObjectName("ScrollBox");
    // The scroll area fills the window below the command row. It does not resize its widget, so
    // the page control keeps the size FitPageControl gives it, and scroll bars appear when that is
    // larger.
    FScroll->setGeometry(0, 58, WindowWidth, WindowHeight - 58);
    FScroll->setFrameStyle(QFrame::NoFrame);
    FScroll->setWidgetResizable(false);
    zPageControl = new QTabWidget;
    zPageControl->setObjectName("zPageControl");
    zPageControl->resize(WindowWidth - 4, PageHeight);
    FScroll->setWidget(zPageControl);
    // All three sheets are built whatever the job; step 3 hides the tabs of other jobs.
    for (int Sheet = 1; Sheet <= WindowSheets; ++Sheet) BuildSheet(Sheet, Layouts);
    // The current job's refusal, if any, is kept for SheetsWhole, which stops every record
    // command.
    FLayoutRefusal = JobLayoutRefusal(Layouts, VelboState.CurrentJobNo);
    LeftEditLabel = AddOwnLabel();
    // Changing the tab closes any open in-place editor.
    connect(zPageControl, &QTabWidget::currentChanged, this, [this] { xdb2_HideZEditors(*this); });

    // Step 2: the editors; the origin of their placement is taken at the first show, when the
    // page control has laid out its sheets.
    CreateZEditors();
    HookHints();

    // Step 3: the tabs of the job.
    for (int Sheet = 1; Sheet <= WindowSheets; ++Sheet)
        zPageControl->setTabVisible(Sheet - 1, JobOfSheet(Sheet) == VelboState.CurrentJobNo);
    // Job 1 starts on the first tab; any other job starts on the second.
    zPageControl->setCurrentIndex(VelboState.CurrentJobNo == 1 ? 0 : 1);
    // Run after the tab visibility is set, because FitPageControl measures only the visible
    // sheets.
    FitPageControl();
    const std::string& JobList = VelboState.FieldList[static_cast<std::size_t>(VelboState.CurrentJobNo)];
    // The field edits do not exist yet, so this pass orders only the check boxes. Step 7 runs it
    // again once the edits are made.
    SetTabOrders(VelboState.CurrentTableName, JobList);

    // Step 4: the date and time labels start empty.
    for (const char* Prefix : DatePrefixes)
        for (const char* Part : DateParts)
            if (Txdb2Label* L = LabelNamed(std::string(Prefix) + Part)) L->SetCaption("");
    for (const char* Prefix : TimePrefixes)
        for (const char* Part : {"Hour", "Minute"})
            if (Txdb2Label* L = LabelNamed(std::string(Prefix) + Part)) L->SetCaption("");

    // Steps 5-7.
    xdb2_ClearForm(*this, VelboState.CurrentTableName, 0);
    xdb2_SetFontColors(*this, VelboState.DataColor, VelboState.RefDataColor);
    // The field edits take their colours from VelboState, so they are made after the colour
    // settings are applied.
    CreateFieldEdits();
    // The counter restarts with each call, so this pass numbers check boxes and edits together
    // from 1.
    SetTabOrders(VelboState.CurrentTableName, VelboState.CurrentJobNo == 1 ? Names().Job1TabOrder : JobList);

    // Step 8: the window's own TAB-separated lists; the program's lists stay as the main
    // window keeps them, so that the next window still finds their names as words.
    for (std::size_t Job = 1; Job <= 3; ++Job) FTabFieldLists[Job] = TabSeparatedList(VelboState.FieldList[Job]);

    // Step 9: a missing (or empty) table file starts with its label line.
    for (std::size_t Job = 1; Job <= 3; ++Job)
        if (!VelboState.JobTables[Job].Path.empty())
            xdb2_CreateJobTable(VelboState.JobTables[Job].Path, TableLabelLine(VelboState.FieldList[Job]));

    // Steps 10-14.
    Read_ColorSettings(Velbo_ColorFilePath(platform::ToCp932(QCoreApplication::applicationFilePath())));
    xdb2_ClearBeforeData(*this);
    // After the clearing, so the profile's department, ID and name stay on the form.
    PutProfileValues();
    ck_Transparent->setChecked(true);
    // The window starts with view colours, with both backgrounds white; StartupOnIdle then
    // switches it to edit mode.
    xdb2_SetEditMode(*this, 0xFFFFFF, 0xFFFFFF);

    // The trip table's total labels are found once by field name, for CalcTotals. If two labels
    // share one of these fields, the last one visited wins.
    for (const auto& [Name, L] : FLabels) {
        if (L->FDBSource != Names().TripTable) continue;
        const std::string& F = L->FieldName;
        Txdb2Label** Slot = F == Names().Transport       ? &FTotals.Transport
                            : F == Names().Allowance     ? &FTotals.Allowance
                            : F == Names().Lodging       ? &FTotals.Lodging
                            : F == Names().Grand         ? &FTotals.Grand
                            : F == Names().Advance       ? &FTotals.Advance
                            : F == Names().AdvanceAmount ? &FTotals.AdvanceAmount
                            : F == Names().Claim         ? &FTotals.Claim
                            : F == Names().Refund        ? &FTotals.Refund
                                                         : nullptr;
        if (Slot) *Slot = L;
    }
}

// The page control is at least 620 pixels high and as high as the tallest picture of the
// job's sheets needs, so that the whole paper form can be scrolled into view.
void TSubForm1::FitPageControl() {
    // Only the visible tabs count, i.e. the sheets of the current job.
    int Tallest = 0;
    for (int Sheet = 1; Sheet <= 3; ++Sheet)
        if (zPageControl->isTabVisible(Sheet - 1))
            Tallest = std::max(Tallest, Images[static_cast<std::size_t>(Sheet)]->height());
    // The tab bar's height plus 4 pixels is added to the picture's height.
    const int Bar = zPageControl->tabBar()->sizeHint().height() + 4;
    // The width leaves room for a vertical scroll bar. E.g. a tallest picture of 900 with a
    // 24-pixel bar gives 924 + 4 = 928, above 620.
    const int Width = WindowWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    zPageControl->resize(Width, std::max(PageHeight, Tallest + Bar));
}

void TSubForm1::PutProfileValues() {
    // FieldLabel looks only at the current table, so a job without one of these fields simply
    // skips it.
    auto Put = [this](const std::string& Field, const std::string& Value) {
        if (Txdb2Label* L = FieldLabel(Field)) L->SetCaption(Value);
    };
    // The department is stored with marks in place of line breaks; MarkToLineBreaks turns them
    // back for a label of several lines.
    Put(Names().Department, MarkToLineBreaks(VelboState.ProfileDepartment));
    Put(Names().UserID, VelboState.ProfileUserID);
    Put(Names().UserName, VelboState.ProfileUserName);
}

void TSubForm1::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Only the first show takes the origin and starts up; later shows only call QDialog.
    if (FStarted) return;
    FStarted = true;
    // The editors' origin: where a sheet's (0, 0) lies in the window when nothing is scrolled.
    QWidget* Sheet = TabSheets[static_cast<std::size_t>(zPageControl->currentIndex() + 1)];
    // Adding the scroll values cancels any scrolling already done. E.g. a sheet mapped to y 120
    // with the bar at 40 gives 160.
    const QPoint Origin =
        Sheet->mapTo(this, QPoint(0, 0)) - Sheet->pos() + QPoint(HorzScrollPosition(), VertScrollPosition());
    VelboState.EditorOriginTop = Origin.y();
    VelboState.EditorOriginLeft = Origin.x();
    // A zero timer runs StartupOnIdle once control is back in the event loop, after the window is
    // on screen.
    QTimer::singleShot(0, this, [this] { StartupOnIdle(); });
}

void TSubForm1::StartupOnIdle() {
    // Checking the button runs RadioButton1Click through its toggled handler, which puts the
    // window in edit mode.
    RadioButton1->setChecked(true);
    RefreshRecordButtons();
}

void TSubForm1::RefreshRecordButtons() {
    // The table is opened read-only only to count rows and compare columns, and is freed right
    // after.
    const std::string Error = xdb_DBOpenReadonly(VelboState.CurrentJobNo, VelboState.CurrentXdbPath, this, 1, false,
                                                 true, true, nullptr, true);
    const bool HasRows = xdb_RowCount(VelboState.CurrentJobNo) > 0;
    // A table that cannot be opened has been reported by the table layer; one of other columns
    // is said here once, and every command that works on it is closed.
    const bool Fits = !Error.empty() || TableHasJobColumns(TableSlots.xdb_FieldList[VelboState.CurrentJobNo],
                                                           VelboState.FieldList[VelboState.CurrentJobNo]);
    xdb_Free(VelboState.CurrentJobNo);
    // Open and overwrite need at least one record and the job's columns.
    Btn_OverWrite->setEnabled(HasRows && Fits);
    Btn_DBOpen->setEnabled(HasRows && Fits);
    if (Fits) return;
    // Once closed here, these three stay closed; nothing in this window enables them again.
    for (QToolButton* B : {Btn_Save_as_New, Btn_Preview, SpeedButton1}) B->setEnabled(false);
    // FColumnsSaid makes the message appear only once per window, however often the buttons are
    // refreshed.
    if (!FColumnsSaid) ShowInfo(TableColumnsMessage(VelboState.CurrentXdbPath));
    FColumnsSaid = true;
}

// ---- Lookups

Txdb2Label* TSubForm1::LabelNamed(std::string_view Name) const {
    // Finds a label by its exact layout name; it returns null when the layout has none, and every
    // caller tests for that.
    const auto It = FLabels.find(std::string(Name));
    return It == FLabels.end() ? nullptr : It->second;
}

Txdb2CheckBox* TSubForm1::CheckBoxNamed(std::string_view Name) const {
    // Finds a check box by its exact layout name, or returns null.
    const auto It = FCheckBoxes.find(std::string(Name));
    return It == FCheckBoxes.end() ? nullptr : It->second;
}

Txdb2Label* TSubForm1::FieldLabel(std::string_view FieldName) const {
    // Walks every label of the form and keeps the first one bound to that field of the current
    // table; labels of other tables are never found here.
    Txdb2Label* Found = nullptr;
    ForEach<Txdb2Label>([&](Txdb2Label* L) {
        if (!Found && L->FDBSource == VelboState.CurrentTableName && L->FieldName == FieldName) Found = L;
    });
    return Found;
}

QWidget* TSubForm1::FieldEditOf(const Txdb2Label* Label) const {
    // Filled by NewFieldEdit. Null for a label that has no field edit, such as a read-only one or
    // one past the edit limit.
    const auto It = FEditOf.find(Label);
    return It == FEditOf.end() ? nullptr : It->second;
}

Txdb2Label* TSubForm1::LabelOfEdit(QWidget* Edit) const {
    // Null for the in-place editors and any widget that is not a field edit; zCenterEditKeyPress
    // then falls back to EditLabel.
    const auto It = FLabelOf.find(Edit);
    return It == FLabelOf.end() ? nullptr : It->second;
}

// ---- The generated edits

namespace {
// Each of the five field-edit kinds carries a binding to its table and field. Any other widget
// gives null, and FieldEditChange then does nothing.
const TFieldBinding* BindingOf(QWidget* E) {
    if (auto* L = dynamic_cast<Txdb2LEdit*>(E)) return &L->Binding;
    if (auto* C = dynamic_cast<Txdb2CEdit*>(E)) return &C->Binding;
    if (auto* R = dynamic_cast<Txdb2REdit*>(E)) return &R->Binding;
    if (auto* N = dynamic_cast<Txdb2NumEdit*>(E)) return &N->Binding;
    if (auto* M = dynamic_cast<Txdb2Memo*>(E)) return &M->Binding;
    return nullptr;
}
}  // namespace

template <class E>
E* TSubForm1::NewFieldEdit(Txdb2Label* Label, std::vector<E*>& Edits, char Kind) {
    // Past MaxFieldEdits of a kind, no edit is made. The label keeps an empty F_EditNo, so
    // SetTabOrders and the maps pass it by.
    if (static_cast<int>(Edits.size()) >= MaxFieldEdits) return nullptr;
    // The edit shares the label's parent, so the label's geometry can be reused as is.
    auto* Edit = new E(Label->parentWidget());
    Edit->Binding.FDBSource = Label->FDBSource;
    Edit->Binding.FieldName = Label->FieldName;
    Edit->setObjectName(QString("FieldEdit%1%2").arg(Kind).arg(Edits.size() + 1));
    Edits.push_back(Edit);
    Add(Edit);
    // E.g. the third left edit is named "FieldEditL3", and its label's F_EditNo becomes "L 3".
    Label->F_EditNo = std::string(1, Kind) + " " + std::to_string(Edits.size());
    FEditOf[Label] = Edit;
    FLabelOf[Edit] = Label;
    Edit->installEventFilter(this);
    // Only an edit on a sheet gets a sheet and a place in that sheet's tab list; its index is
    // FWindowed's size before the push_back below.
    for (int S = 1; S <= 3; ++S)
        if (Label->parentWidget() == TabSheets[static_cast<std::size_t>(S)]) {
            FSheetOf[Edit] = S;
            FTabOrders[static_cast<std::size_t>(S)].Append(static_cast<int>(FWindowed.size()));
        }
    FWindowed.push_back(Edit);
    return Edit;
}

void TSubForm1::CreateFieldEdits() {
    // The edit lists are emptied before the edits are made again.
    LEdits.clear(), CEdits.clear(), REdits.clear(), NumEdits.clear(), Memos.clear();
    std::vector<Txdb2Label*> Bound;
    ForEach<Txdb2Label>([&](Txdb2Label* L) {
        // Only labels bound to a field and not read-only get an edit; a read-only field stays a
        // plain label.
        if (!L->FDBSource.empty() && !L->FieldName.empty() && !L->F_ReadOnly) Bound.push_back(L);
    });
    for (Txdb2Label* L : Bound) {
        const QRect Box = L->geometry();
        QFont Smaller = L->font();
        // The edit's font is one point smaller than the label's, never below 1: a 9-point label
        // gives an 8-point edit.
        Smaller.setPointSize(std::max(1, L->font().pointSize() - 1));
        auto TextEdit = [&](TByteEdit* E) {
            // One pixel above the label, as AddLayoutItem's box allows.
            E->setGeometry(Box.left(), Box.top() - 1, Box.width(), Box.height());
            E->setFont(Smaller);
            SetTextColor(E, VelboState.DataColor);
            E->SetMaxLength(L->LineLength);
            ApplyImeMode(E, xdb2_ImeModeOf(L->ImeType));
            SetBackground(E, VelboState.ImeEditColor);
            // Click focus only; SetTabOrders raises an edit to strong focus when its field is in
            // the tab list.
            E->setFocusPolicy(Qt::ClickFocus);
            connect(E, &QLineEdit::textChanged, this, [this, E] { FieldEditChange(E); });
        };
        // A left edit gets no tab order from the layout here, unlike the centre, right, numeric
        // and memo edits. Labels of any other kind get no edit.
        switch (L->Aso_Compo) {
        case asLeftEdit:
            if (auto* E = NewFieldEdit(L, LEdits, 'L')) {
                TextEdit(E);
                E->setFrame(false);
            }
            break;
        case asCenterEdit:
            if (auto* E = NewFieldEdit(L, CEdits, 'C')) {
                TextEdit(E);
                E->setFrame(false);
                SetNewEditTabOrder(E, L->F_Taborder);
            }
            break;
        case asRightEdit:
            if (auto* E = NewFieldEdit(L, REdits, 'R')) {
                TextEdit(E);
                SetNewEditTabOrder(E, L->F_Taborder);
            }
            break;
        case asSaNum:
            if (auto* E = NewFieldEdit(L, NumEdits, 'N')) {
                E->SetAutoSize(false);
                E->SetBorderStyle(bsNone);
                E->setGeometry(Box.left(), Box.top() - 1, Box.width(), Box.height());
                E->setFont(L->font());
                E->SetIntegerLength(L->LineLength);
                E->SetDecimalLength(0);
                E->SetComma(L->FieldType == tyComma);
                E->SetImeMode(imDisable);
                E->SetColor(platform::ToQColor(VelboState.NumColor));
                E->SetAlignment(L->Alignment);
                E->OnChange = [this, E] { FieldEditChange(E); };
                // Enter moves to the next control and is swallowed. Any other key the field type
                // refuses is set to 0, which drops it.
                E->OnKeyPress = [this, E](char& Key) {
                    if (Key == '\r')
                        EnterMovesOn(E), Key = 0;
                    else if (!zCenterEditKeyPress(E, Key))
                        Key = 0;
                };
                // Without a tab order from the layout, the numeric edit takes focus only by a
                // click.
                E->setFocusPolicy(L->F_Taborder != 0 ? Qt::StrongFocus : Qt::ClickFocus);
                SetNewEditTabOrder(E, L->F_Taborder);
            }
            break;
        case asMemo:
            if (auto* E = NewFieldEdit(L, Memos, 'M')) {
                E->setGeometry(Box);
                E->setFrameStyle(QFrame::NoFrame);
                E->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                E->setFont(Smaller);
                SetTextColor(E, VelboState.DataColor);
                ApplyImeMode(E, xdb2_ImeModeOf(L->ImeType));
                // The memo uses a fixed background, not the IME edit colour.
                SetBackground(E, 0xB5FFFF);
                E->setFocusPolicy(L->F_Taborder != 0 ? Qt::StrongFocus : Qt::ClickFocus);
                connect(E, &QPlainTextEdit::textChanged, this, [this, E] { FieldEditChange(E); });
                SetNewEditTabOrder(E, L->F_Taborder);
            }
            break;
        default: break;
        }
    }
    // Chains the tab orders once all edits exist.
    ApplyTabOrders();
}

void TSubForm1::SetTabOrders(std::string_view Table, std::string_view Names) {
    // One counter runs across all sheets. Words are taken in the list's order, and for each word
    // every matching control gets the next number; two controls of one field get two numbers in a
    // row.
    int Counter = 0;
    const int N = WordCount(Names);
    for (int i = 1; i <= N; ++i) {
        const std::string Word = GetWord(Names, i);
        // E.g. the list "A B" with a check box for A and an edit for B gives the check box order 1
        // and the edit order 2 on their sheets.
        for (std::size_t Id = 0; Id < FWindowed.size(); ++Id) {
            QWidget* W = FWindowed[Id];
            const int Sheet = FSheetOf[W];
            if (auto* C = dynamic_cast<Txdb2CheckBox*>(W)) {
                if (C->FDBSource == Table && C->FieldName == Word)
                    FTabOrders[static_cast<std::size_t>(Sheet)].SetTabOrder(static_cast<int>(Id), ++Counter);
                continue;
            }
            Txdb2Label* L = LabelOfEdit(W);
            // An edit counts only if its label belongs to this table, is writable, matches the
            // word and really has an edit, as shown by a non-empty F_EditNo.
            if (L && L->FDBSource == Table && !L->FieldName.empty() && !L->F_ReadOnly && L->FieldName == Word &&
                !L->F_EditNo.empty()) {
                W->setFocusPolicy(Qt::StrongFocus);
                FTabOrders[static_cast<std::size_t>(Sheet)].SetTabOrder(static_cast<int>(Id), ++Counter);
            }
        }
    }
    ApplyTabOrders();
}

void TSubForm1::ApplyTabOrders() {
    // The chain runs through sheet 1's list, then sheet 2's, then sheet 3's, each linked to the
    // one before it.
    QWidget* Previous = nullptr;
    for (int Sheet = 1; Sheet <= 3; ++Sheet)
        for (QWidget* W : TabOrderOf(Sheet)) {
            if (Previous) setTabOrder(Previous, W);
            Previous = W;
        }
}

// Gives the edit just made (the last windowed control) tab order Order on its sheet.
void TSubForm1::SetNewEditTabOrder(QWidget* Edit, int Order) {
    // Relies on being called right after NewFieldEdit, when the new edit is the last entry of
    // FWindowed.
    FTabOrders[static_cast<std::size_t>(FSheetOf[Edit])].SetTabOrder(static_cast<int>(FWindowed.size()) - 1, Order);
}

std::vector<QWidget*> TSubForm1::TabOrderOf(int Sheet) const {
    // The ids are FWindowed indexes, which stay valid because that list only grows.
    std::vector<QWidget*> Out;
    for (int Id : FTabOrders[static_cast<std::size_t>(Sheet)].Order())
        Out.push_back(FWindowed[static_cast<std::size_t>(Id)]);
    return Out;
}

// The argument is not used: Enter simply follows the window's focus chain forward.
void TSubForm1::EnterMovesOn(QWidget*) { focusNextPrevChild(true); }

// ---- Edit and view mode

void TSubForm1::RadioButton1Click() {
    // The open editor is closed before the mode changes. EditModeFlag 1 lets clicks on labels open
    // editors and pickers.
    xdb2_HideZEditors(*this);
    VelboState.EditModeFlag = 1;
    // Edit mode paints the data colours and locks the transparency box.
    xdb2_SetEditMode(*this, VelboState.DataBackColor, VelboState.RefDataBackColor);
    ck_Transparent->setEnabled(false);
    // The edits are shown and filled from the labels, and then the edits of hidden labels are
    // hidden again.
    ShowFieldEdits(true);
    HideHiddenFieldEdits();
}

void TSubForm1::RadioButton2Click() {
    // View mode: editor closed, flag 0, white backgrounds, field edits hidden and transparency box
    // free.
    xdb2_HideZEditors(*this);
    VelboState.EditModeFlag = 0;
    xdb2_SetEditMode(*this, 0xFFFFFF, 0xFFFFFF);
    ck_Transparent->setEnabled(true);
    ShowFieldEdits(false);
    HideHiddenFieldEdits();
}

void TSubForm1::ShowFieldEdits(bool Show) {
    // Every field edit is shown or hidden. On show, each edit is refilled from what its label now
    // shows, e.g. after a record was opened or cleared.
    for (const auto& [Label, Edit] : FEditOf) Edit->setVisible(Show);
    if (Show) LabelsToFieldEdits();
}

namespace {
// The first edit of Edits bound to the label's column.
template <class E>
E* FirstEditOf(const std::vector<E*>& Edits, const Txdb2Label* L) {
    // Only the first edit of a column is found, so a second edit of the same column is not
    // refilled.
    for (E* Edit : Edits)
        if (Edit->Binding.FDBSource == L->FDBSource && Edit->Binding.FieldName == L->FieldName) return Edit;
    return nullptr;
}
}  // namespace

void TSubForm1::LabelsToFieldEdits() {
    // Each label checks all five kinds; a label without an edit matches none and changes nothing.
    ForEach<Txdb2Label>([this](Txdb2Label* L) {
        if (auto* E = FirstEditOf(LEdits, L)) E->SetText(L->Caption());
        if (auto* E = FirstEditOf(CEdits, L)) E->SetText(L->Caption());
        if (auto* E = FirstEditOf(REdits, L)) E->SetText(L->Caption());
        if (auto* E = FirstEditOf(NumEdits, L)) E->SetText(L->Caption());
        if (auto* E = FirstEditOf(Memos, L)) E->SetText(L->Caption());
    });
}

void TSubForm1::HideHiddenFieldEdits() {
    // A label hidden on its own sheet, by its layout or by the advance check box, keeps its edit
    // hidden too.
    for (const auto& [Label, Edit] : FEditOf)
        if (!Label->isVisibleTo(Label->parentWidget())) Edit->hide();
}

void TSubForm1::FieldEditChange(QWidget* Edit) {
    // An edit's text goes back to the first label bound to its table and field, the same one
    // FieldLabel-style lookups find.
    const TFieldBinding* B = BindingOf(Edit);
    if (!B) return;
    Txdb2Label* Found = nullptr;
    ForEach<Txdb2Label>([&](Txdb2Label* L) {
        if (!Found && L->FDBSource == B->FDBSource && L->FieldName == B->FieldName) Found = L;
    });
    if (!Found) return;
    std::string Text;
    if (auto* T = dynamic_cast<TByteEdit*>(Edit))
        Text = T->Text();
    else if (auto* N = dynamic_cast<TSaNumEdit*>(Edit))
        Text = N->Text();
    else if (auto* M = dynamic_cast<TByteMemo*>(Edit))
        Text = M->Text();
    // Comma fields get their digits grouped by xdb2_CommaFormat before the label shows them.
    Found->SetCaption(Found->FieldType == tyComma ? xdb2_CommaFormat(Text) : Text);
}

bool TSubForm1::zCenterEditKeyPress(QWidget* Edit, char Key) {
    // True lets the key pass; it is true as well when no label is being edited.
    const Txdb2Label* L = LabelOfEdit(Edit);
    if (!L) L = VelboState.EditLabel;  // an in-place editor edits EditLabel
    if (!L) return true;
    return FieldKeyPasses(L->FieldType, Key);
}

void TSubForm1::FieldNumKeyUp(QWidget* Edit) {
    // A key release in a numeric field edit puts the value on its label and recounts every total.
    xdb2_EditToLabel(*this, Edit);
    CalcTotals();
}

void TSubForm1::CalcTotals() {
    // Put skips any total the layout has no label for.
    auto Put = [](Txdb2Label* L, const std::string& Sum) {
        if (L) L->SetCaption(xdb2_CommaFormat(Sum));
    };
    // Groups 1, 2, 3 and 5 give the transport, allowance, lodging and grand totals; groups 6 and 7
    // give the claim and the refund.
    Put(FTotals.Transport, xdb2_GroupSum(*this, 1, 1, 0));
    Put(FTotals.Allowance, xdb2_GroupSum(*this, 2, 1, 0));
    Put(FTotals.Lodging, xdb2_GroupSum(*this, 3, 1, 0));
    Put(FTotals.Grand, xdb2_GroupSum(*this, 5, 1, 0));
    // The advance shows the advance amount regrouped: "12,000" loses its commas and is formatted
    // again.
    if (FTotals.AdvanceAmount) Put(FTotals.Advance, ReplaceAll(FTotals.AdvanceAmount->Caption(), ",", ""));
    Put(FTotals.Claim, xdb2_GroupSum(*this, 6, 1, 0));
    Put(FTotals.Refund, xdb2_GroupSum(*this, 7, 1, 0));
}

// ---- Choice, date, time and month/day fields

void TSubForm1::aa_Click(Txdb2Label* Label) {
    // Only in edit mode. Any open editor is closed before the one of the label's kind is opened.
    if (VelboState.EditModeFlag != 1) return;
    xdb2_HideZEditors(*this);
    xdb2_OpenEditor(*this, Label, Label->Aso_Compo);
}

void TSubForm1::PickDate(Txdb2Label* Year, Txdb2Label* Month, Txdb2Label* Day) {
    // The picker appears 20 pixels below the mouse pointer.
    const QPoint At = QCursor::pos();
    xdb2_PickDate(*this, Year, Month, Day, zPageControl, StatusBar, At.y() + 20, At.x());
    // The hint handler is set to this window again after every picker and after opening a record.
    HookHints();
}

void TSubForm1::PickDateOf(const std::string& Prefix) {
    // A date is picked only when all three labels of the prefix exist.
    Txdb2Label *Y = LabelNamed(Prefix + "Year"), *M = LabelNamed(Prefix + "Month"), *D = LabelNamed(Prefix + "Day");
    if (Y && M && D) PickDate(Y, M, D);
}

void TSubForm1::PickTime(Txdb2Label* Hour, Txdb2Label* Minute) {
    const QPoint At = QCursor::pos();
    // The current time is passed only when both hour and minute are set; otherwise the picker
    // starts empty.
    const bool Both = !Hour->Caption().empty() && !Minute->Caption().empty();
    TimePicker(this, At.y() + 20, At.x(), Both ? Hour->Caption() : "", Both ? Minute->Caption() : "");
    // Any reply not starting with "OK" leaves both labels as they are.
    if (VelboState.DialogResultText.starts_with("OK")) {
        SplitToSlot9(VelboState.DialogResultText, ",");
        // Fields 2 and 3 of the comma-split reply become the hour and the minute.
        Hour->SetCaption(SlotField(FieldSlot9, 2));
        Minute->SetCaption(SlotField(FieldSlot9, 3));
    }
    HookHints();
}

void TSubForm1::PickMonthDay(Txdb2Label* Cell) {
    // Cells of the xdb2S3MMDD prefix leave an open editor open; every other month/day cell closes
    // it first.
    if (!ObjectName(Cell).starts_with("xdb2S3MMDD")) xdb2_HideZEditors(*this);
    // Each cell remembers its last pick, and the picker starts from it; the first use starts from
    // an empty entry.
    std::string& Last = FLastMonthDay[Cell];
    Last = xdb2_PickMonthDay(*this, Last, "/", Cell, zPageControl, StatusBar);
    HookHints();
}

void TSubForm1::xdb2CheckBox3Click() {
    xdb2_HideZEditors(*this);
    Txdb2CheckBox* C = CheckBoxNamed("xdb2CheckBox3");
    // The loop body runs at most once, and only when both the label and the check box exist. The
    // advance amount is shown exactly while the box is checked.
    for (Txdb2Label* L = FieldLabel(Names().AdvanceAmount); L && C; L = nullptr) L->setVisible(C->isChecked());
}

// ---- Events of the controls

void TSubForm1::Picture_Event(int, QEvent* Event) {
    // eventFilter passes only presses, moves and releases, all of them mouse events. The sheet
    // number is not used.
    auto* M = static_cast<QMouseEvent*>(Event);
    const QPoint P = M->position().toPoint();
    switch (Event->type()) {
    // A press starts drag scrolling, a move drags and recounts the totals, and a release recounts,
    // closes any editor and ends the drag.
    case QEvent::MouseButtonPress: xdb2_DragScroll(*this, TDragEvent::MouseDown, P.x(), P.y()); break;
    case QEvent::MouseMove:
        xdb2_DragScroll(*this, TDragEvent::MouseMove, P.x(), P.y());
        CalcTotals();
        break;
    case QEvent::MouseButtonRelease:
        CalcTotals();  // the click
        xdb2_HideZEditors(*this);
        xdb2_DragScroll(*this, TDragEvent::MouseUp, P.x(), P.y());
        break;
    default: break;
    }
}

bool TSubForm1::eventFilter(QObject* Watched, QEvent* Event) {
    // Checked in order: the pictures, the labels, check boxes in view mode, the in-place numeric
    // editor, numeric field edits, and then key presses in the other edits.
    const QEvent::Type T = Event->type();
    for (int Sheet = 1; Sheet <= 3; ++Sheet)
        if (Watched == Images[static_cast<std::size_t>(Sheet)]) {
            if (T == QEvent::MouseButtonPress || T == QEvent::MouseMove || T == QEvent::MouseButtonRelease)
                Picture_Event(Sheet, Event);
            // Events on the pictures are observed, never consumed.
            return false;
        }
    if (auto* L = dynamic_cast<Txdb2Label*>(Watched)) {
        const std::string Name = ObjectName(L);
        // In edit mode, pressing any part of a date opens the date picker for its whole triple,
        // and pressing an hour or minute opens the time picker for its pair.
        if (T == QEvent::MouseButtonPress && VelboState.EditModeFlag == 1) {
            for (const char* Prefix : DatePrefixes)
                for (const char* Part : DateParts)
                    if (Name == std::string(Prefix) + Part) PickDateOf(Prefix);
            for (const char* Prefix : TimePrefixes)
                if (Name == std::string(Prefix) + "Hour" || Name == std::string(Prefix) + "Minute")
                    PickTime(LabelNamed(std::string(Prefix) + "Hour"), LabelNamed(std::string(Prefix) + "Minute"));
        }
        // Only a release inside the label acts, so a drag that ends outside it opens nothing.
        if (T == QEvent::MouseButtonRelease &&
            L->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint())) {
            if (IsMonthDayCell(Name))
                PickMonthDay(L);
            else
                aa_Click(L);
        }
        // Labels never consume an event, so the picture-level handling still sees them.
        return false;
    }
    // In view mode, a check box passes any focus to the transparency box and swallows presses,
    // releases, double clicks and keys, so its value cannot change.
    if (dynamic_cast<Txdb2CheckBox*>(Watched) && VelboState.EditModeFlag == 0) {
        // In view mode a check box hands the focus on and takes no click or key.
        if (T == QEvent::FocusIn) ck_Transparent->setFocus();
        if (T == QEvent::MouseButtonPress || T == QEvent::MouseButtonRelease || T == QEvent::MouseButtonDblClick ||
            T == QEvent::KeyPress) {
            if (T == QEvent::MouseButtonPress) ck_Transparent->setFocus();
            return true;
        }
        return false;
    }
    auto* Widget = qobject_cast<QWidget*>(Watched);
    if (!Widget) return false;
    // The in-place numeric editor copies its value on key release; the key still reaches it.
    if (T == QEvent::KeyRelease && Watched == ZNumEdit) {
        zNumEditKeyUp(static_cast<QKeyEvent*>(Event)->key());
        return false;
    }
    if (T == QEvent::KeyRelease && dynamic_cast<Txdb2NumEdit*>(Watched)) {
        FieldNumKeyUp(Widget);
        return false;
    }
    // Beyond this point only key presses are handled.
    if (T != QEvent::KeyPress) return false;
    auto* K = static_cast<QKeyEvent*>(Event);
    const bool Enter = K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter;
    const bool IsZEdit = Watched == ZLeftEdit || Watched == ZCenterEdit || Watched == ZRightEdit;
    if (IsZEdit) {
        // In an in-place line edit, Enter, or Escape when EditorEscEnabled allows it, closes the
        // editors and is swallowed. Other keys go on to the byte filtering below.
        if (Enter || (K->key() == Qt::Key_Escape && VelboState.EditorEscEnabled)) {
            xdb2_HideZEditors(*this);
            return true;
        }
    } else if (Watched == ZMemo) {
        if (K->key() == Qt::Key_Escape && VelboState.EditorEscEnabled) {
            ZMemo->hide();
            return true;
        }
        // Enter is swallowed once the memo has EditorLineCount lines or more, e.g. a limit of 3
        // with 3 lines. A limit of 0 or less swallows every Enter.
        if (Enter && ZMemo->document()->blockCount() >= VelboState.EditorLineCount) return true;
        return false;
    } else if (!dynamic_cast<TByteEdit*>(Watched)) {
        // Any other widget that is not a byte edit is left alone here.
        return false;  // memos and numeric edits filter their own keys
    }
    if (Enter) {
        EnterMovesOn(Widget);
        return true;
    }
    const QString Text = K->text();
    // Backspace is tested against the field type as the byte '\b'.
    if (K->key() == Qt::Key_Backspace) return !zCenterEditKeyPress(Widget, '\b');
    // Keys with no text, or a control character, pass unfiltered, e.g. arrows and Delete.
    if (Text.isEmpty() || Text.at(0).isNull() || Text.at(0) < QChar(' ')) return false;
    const std::string Bytes = platform::ToCp932(Text);
    // The first CP932 byte of the typed text decides the whole key, so a double-byte character is
    // judged by its lead byte. True swallows a refused key.
    return !Bytes.empty() && !zCenterEditKeyPress(Widget, Bytes[0]);
}

void TSubForm1::zMemoChange() {
    // setPlainText and undo below emit textChanged again. The static flag stops that re-entry, and
    // it is shared by every window.
    static bool Busy = false;
    if (Busy || !VelboState.EditLabel) return;
    Busy = true;
    ZMemo->setUpdatesEnabled(false);
    QString T = ZMemo->toPlainText();
    // TAB characters are taken out of the memo's text.
    if (T.contains('\t')) ZMemo->setPlainText(T.remove('\t'));
    // An edit that goes past the line limit is undone, e.g. a paste that makes 5 lines under a
    // limit of 3 brings back the text before it.
    if (VelboState.EditorLineCount > 0 && ZMemo->document()->blockCount() > VelboState.EditorLineCount) ZMemo->undo();
    // Clearing the undo history keeps a later undo from bringing back text that was removed here.
    ZMemo->document()->clearUndoRedoStacks();
    const QStringList Lines = ZMemo->toPlainText().split('\n');
    std::string Caption;
    // At most EditorLineCount lines, or all lines when the limit is 0 or less, are joined with CR
    // LF for the label.
    for (int i = 0; i < Lines.size() && (VelboState.EditorLineCount <= 0 || i < VelboState.EditorLineCount); ++i)
        Caption += (i ? "\r\n" : "") + platform::ToCp932(Lines[i]);
    // The joined lines go through MarkToLineBreaks and then onto the label being edited, which is
    // set to start at its top.
    VelboState.EditLabel->SetCaption(MarkToLineBreaks(Caption));
    VelboState.EditLabel->Layout = tlTop;
    ZMemo->setUpdatesEnabled(true);
    Busy = false;
}

void TSubForm1::zNumEditKeyUp(int Key) {
    if (!VelboState.EditLabel) return;
    // The editor bounds the digits typed by the field's length itself; a stored value it shows
    // stays whole.
    const std::string T = ReplaceAll(ZNumEdit->Text(), "\t", "");
    // Fields of the COMMA kind show grouped digits; any other kind shows the text as typed.
    VelboState.EditLabel->SetCaption(VelboState.EditKind == "COMMA" ? xdb2_CommaFormat(T) : T);
    // A label marked for automatic font size gets the size that fits its new caption, measured
    // with MeasureImage.
    if (VelboState.EditLabel->F_AutoFontSize) {
        QFont F = VelboState.EditLabel->font();
        F.setPointSize(xdb2_FitFontSize(MeasureImage, VelboState.EditLabel, VelboState.EditLabel->Caption()));
        VelboState.EditLabel->setFont(F);
    }
    // Escape closes the editors only after the value has been copied.
    if (Key == Qt::Key_Escape && VelboState.EditorEscEnabled) xdb2_HideZEditors(*this);
}

void TSubForm1::mouseMoveEvent(QMouseEvent* Event) {
    // With mouse tracking on, moving the pointer over the window's own area closes any open
    // editor.
    xdb2_HideZEditors(*this);
    QDialog::mouseMoveEvent(Event);
}

void TSubForm1::keyPressEvent(QKeyEvent* Event) {
    // QDialog's handling would reject the dialog on Escape.
    if (Event->key() == Qt::Key_Escape) return;  // the window closes by 戻る or its close box only
    QDialog::keyPressEvent(Event);
}

// ---- Hints

void TSubForm1::HookHints() {
    // Status hints of the program go to this window's status bar until UnhookHints.
    Velbo_SetHintHandler([this](const QString& Hint) { Velbo_ShowHint(StatusBar, Hint); });
    FHooked = true;
}

void TSubForm1::UnhookHints() {
    // The handler is cleared only if this window set it.
    if (FHooked) Velbo_SetHintHandler(nullptr);
    FHooked = false;
}

// ---- The form checks and record commands

namespace {
TDateTexts DateOf(const TSubForm1& W, const std::string& Prefix) {
    // A date or time label missing from the layout reads as empty text.
    auto Cap = [&](const char* Part) {
        const Txdb2Label* L = W.LabelNamed(Prefix + Part);
        return L ? L->Caption() : std::string();
    };
    return {Cap("Year"), Cap("Month"), Cap("Day")};
}
TTimeTexts TimeOf(const TSubForm1& W, const std::string& Prefix) {
    auto Cap = [&](const char* Part) {
        const Txdb2Label* L = W.LabelNamed(Prefix + Part);
        return L ? L->Caption() : std::string();
    };
    return {Cap("Hour"), Cap("Minute")};
}
bool Passes(const std::string& Problem) {
    // An empty problem passes. Otherwise the text is shown as an information message and the
    // command stops.
    if (Problem.empty()) return true;
    platform::ShowMessageText(platform::MessageKind::Information, Problem);
    return false;
}
}  // namespace

bool TSubForm1::CheckLeavePeriod() {
    // The leave period is checked from its start and end dates.
    return Passes(LeavePeriodProblem(DateOf(*this, "Y_Start_"), DateOf(*this, "Y_End_")));
}

bool TSubForm1::CheckTripPeriod() {
    // The trip period is checked from the start and end dates, each with its time.
    return Passes(TripPeriodProblem(DateOf(*this, "S_Start_"), TimeOf(*this, "S_Start_"), DateOf(*this, "S_End_"),
                                    TimeOf(*this, "S_End_")));
}

// Job 1 is checked as leave; every other job is checked as a trip.
bool TSubForm1::CheckJobPeriod() { return VelboState.CurrentJobNo == 1 ? CheckLeavePeriod() : CheckTripPeriod(); }

// A sheet of the job that its layout refused has no fields: the form would save or print their
// empty values in place of a record's, so nothing works on the record.
bool TSubForm1::SheetsWhole() {
    // An empty refusal means every sheet of the job was laid out.
    if (FLayoutRefusal.empty()) return true;
    platform::ShowMessageText(platform::MessageKind::Error, FLayoutRefusal);
    return false;
}

void TSubForm1::SaveRecord(bool AsNew) {
    if (!SheetsWhole() || !CheckJobPeriod()) return;
    // A reference to the job's stored record key, so a successful save updates it in place.
    std::string& Key = JobRecordKey(VelboState.CurrentJobNo);
    // A new record takes the place of the one shown only once it is saved: a refused save
    // leaves 保存 replacing the record shown.
    const std::string Saved =
        xdb2_SaveRecord(*this, VelboState.CurrentJobNo, VelboState.CurrentXdbPath, 0, VelboState.CurrentTableName,
                        AsNew ? std::string() : Key, Names().SortKeys);
    if (!Saved.empty()) Key = Saved;
    // The snapshot is taken after every save attempt that gets past the checks.
    VelboState.FormSnapshot =
        xdb2_FormSnapshot(*this, VelboState.CurrentJobNo, VelboState.CurrentXdbPath, 0, VelboState.CurrentTableName);
}

void TSubForm1::Btn_OverWriteClick() { SaveRecord(false); }

// After saving, the buttons are refreshed, so 開く and 保存 open once the table has a record.
void TSubForm1::Btn_Save_as_NewClick() {
    if (!SheetsWhole() || !CheckJobPeriod()) return;
    SaveRecord(true);
    RefreshRecordButtons();
}

void TSubForm1::Btn_DBOpenClick() {
    if (!SheetsWhole()) return;
    std::string& Key = JobRecordKey(VelboState.CurrentJobNo);
    // xdb2_OpenRecord has taken the form's snapshot already: the form has not changed since.
    Key =
        xdb2_OpenRecord(*this, VelboState.CurrentTableName, VelboState.CurrentJobNo, VelboState.CurrentXdbPath, Key, 0);
    RefreshRecordButtons();
    HookHints();
}

void TSubForm1::Btn_ClearClick() {
    // Clearing empties the profile fields too, so they are put back.
    xdb2_ClearForm(*this, VelboState.CurrentTableName, 1);
    PutProfileValues();
}

void TSubForm1::PrintForm(int Preview) {
    if (!SheetsWhole() || !CheckJobPeriod()) return;
    // Preview 1 shows the print on screen, and 0 prints. The company comes from the profile, and
    // the print data goes to PrintFile.niv beside the program.
    xdb2_PrintForm(VelboState.CurrentJobNo, VelboState.CurrentXdbPath, *this, VelboState.ProfileCompany, 1, 0,
                   VelboState.CurrentTableName, JobFormFile(VelboState.CurrentJobNo),
                   VelboState.ExeDir + "/PrintFile.niv", Preview);
}

void TSubForm1::Btn_PreviewClick() { PrintForm(1); }
void TSubForm1::SpeedButton1Click() { PrintForm(0); }

void TSubForm1::Btb_BackwardClick() {
    // close() goes through closeEvent, which forgets the key and unhooks again; the second unhook
    // does nothing.
    ForgetJobRecordKey(VelboState.CurrentJobNo);
    UnhookHints();
    close();
}

void TSubForm1::closeEvent(QCloseEvent* Event) {
    // QDialog::closeEvent rejects the visible dialog, which emits finished and ends Run_SubForm1's
    // loop.
    ForgetJobRecordKey(VelboState.CurrentJobNo);
    UnhookHints();
    QDialog::closeEvent(Event);
}

// ---- The scroll position

int TSubForm1::HorzScrollPosition() const { return FScroll->horizontalScrollBar()->value(); }
// The scroll values are in pixels of the page control moved out of view.
int TSubForm1::VertScrollPosition() const { return FScroll->verticalScrollBar()->value(); }
void TSubForm1::SetHorzScrollPosition(int Position) { FScroll->horizontalScrollBar()->setValue(Position); }
void TSubForm1::SetVertScrollPosition(int Position) { FScroll->verticalScrollBar()->setValue(Position); }

void Run_SubForm1(QWidget* Parent) {
    // The layouts are read once, for both the check and the window.
    const TWindowLayouts Layouts = ReadWindowLayouts(TSubForm1::LayoutFolder());
    // A refused layout for the current job stops here with an error message, before any window is
    // made.
    if (const std::string Refusal = JobLayoutRefusal(Layouts, VelboState.CurrentJobNo); !Refusal.empty()) {
        platform::ShowMessageText(platform::MessageKind::Error, Refusal);
        return;
    }
    TSubForm1 Window(Parent, Layouts);
    // The parent stays hidden after the window closes; nothing in this function shows it again.
    if (Parent) Parent->hide();  // the main window gives way while the job's window runs
    // The record routines and the print hand-off hide the window while the record list or Pavisk
    // runs. A dialog's own exec() ends at any hide, so the window runs modally in a loop that only
    // its closing (finished) ends.
    Window.setWindowModality(Qt::ApplicationModal);
    QEventLoop Loop;
    // The loop ends only when the window finishes, e.g. by 戻る or its close box, which both close
    // through closeEvent.
    QObject::connect(&Window, &QDialog::finished, &Loop, &QEventLoop::quit);
    Window.show();
    // The window lives on this stack frame and is destroyed when the loop ends and the function
    // returns.
    Loop.exec();
}
