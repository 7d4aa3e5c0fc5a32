/*
 * The main preview window: a frameless window with a wrapping tool bar (Panel1) over a label
 * (Image1) that shows the current page picture. The constructor reads the options and defers
 * Start_Job to the event loop. Start_Job checks the parameters, starts Job and shows the first
 * page, then either stays in preview or prints at once and closes. Show_Page and Draw_PageImage
 * render the page at View.Zoom and report its sizes back to View, whose mouse rules move or rezoom
 * the picture through Place_Image. Navigation, printing and closing all read and update the shared
 * Job and PrintRun state, and most handlers do nothing until Job_Up is set or while Job.Printing()
 * is true.
 */
#include "preview/forms/MainFormU.h"

#include "common/HenkanJ.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "fieldctrls/GradBox.h"
#include "fieldctrls/RightEdit.h"
#include "formdraw/MTFile_Lib.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/StartAhead.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LongHint.h"
#include "platform/widgets/MessageBoxSink.h"
#include "platform/widgets/WidgetEnableHook.h"
#include "preview/MainFormU_Association.h"
#include "preview/MainFormU_CleanUp.h"
#include "preview/MainFormU_PageList.h"
#include "preview/forms/PrintDialogs.h"
#include "preview/forms/SmallForms.h"
#include "preview/forms/ToolBarLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <exception>

namespace {

// Turns CP932-encoded text into a QString, so every Japanese caption or tooltip set directly on a
// widget in this file goes through it.
QString Q(std::string_view S) { return platform::FromCp932(S); }

// Yields true when any one of Shift, Ctrl or Alt is held; this is the Modifier flag passed to View
// and to the button handlers.
bool ModifierHeld(Qt::KeyboardModifiers M) { return M & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier); }

// The loupe cursor of the page picture.
QCursor LoupeCursor() {
    // The lens and handle are drawn twice, a wide white stroke under a narrow black one, so the
    // outline shows on both light and dark pages; the ellipse spans 3..20, so its centre (11.5,
    // 11.5) gives the hot spot (11, 11).
    QPixmap P(32, 32);
    P.fill(Qt::transparent);
    QPainter G(&P);
    G.setRenderHint(QPainter::Antialiasing);
    G.setPen(QPen(Qt::white, 4));
    G.drawEllipse(QRectF(3, 3, 17, 17));
    G.drawLine(18, 18, 28, 28);
    G.setPen(QPen(Qt::black, 2));
    G.drawEllipse(QRectF(3, 3, 17, 17));
    G.drawLine(18, 18, 28, 28);
    G.end();
    return QCursor(P, 11, 11);
}

using platform::FlatButton;

// The standard error box of the application object.
void Show_StandardError(const std::string& What) { platform::ShowMessageText(platform::MessageKind::Error, What); }

}  // namespace

// Widgets are built before anything sets their text or visibility, and the job itself starts only
// from Start_Job once the event loop runs.
TMainForm::TMainForm(const std::vector<std::string>& Args, const std::string& ExePath)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("MainForm");
    QFont F(Q("IPAPGothic"));
    F.setPointSize(9);
    setFont(F);
    // FormCreate: a fresh print run, the program folder and its files, the chart angles, the
    // command line.
    Reset_PrintRun();
    Program_Dir = Pavisk_ProgramDir(ExePath);
    Exe_Name = Pavisk_ExeName(ExePath);
    Build_Controls();
    Label2->clear();
    Btn_Stop->hide();
    for (auto& L : PrintRun.MRT3_Lists) L.clear();
    PrintRun.Bar3D_Drawn = true;
    const TViewAngles A = Read_3D_AngleFile(Program_Dir);
    Job.Set_ViewAngles(A.H, A.V);
    // The spin values are set only when H differs from -9999, and each is clamped to 0..90; for
    // example, 95 becomes 90.
    if (A.H != -9999) {
        UpDown1 = std::clamp(A.H, 0, 90);
        UpDown2 = std::clamp(A.V, 0, 90);
    }
    Hz_Angle->setText(QString::number(UpDown1));
    Vert_Angle->setText(QString::number(UpDown2));
    TempDir = GetTempDir();
    // With no temp folder there is no trace file name, and the trace file is deleted in that same
    // folder.
    TraceFileName = TempDir.empty() ? std::string() : platform::JoinPath(TempDir, "Pavisk.trc");
    Delete_TraceFile(TempDir);
    // This wait cursor stays until Start_Job restores it on whichever path it takes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Job_Up = false;
    PrintRun.Page_No = 0;
    Job.Options = Parse_CommandLine(Args);
    const TCommandLine& O = Job.Options;
    if (O.LongHint_Flag) platform::InstallLongHints();
    if (O.NoPrint_Flag) {
        Btn_PrtSetUp->hide();
        Btn_Prt->hide();
        Btn_Utility->hide();
    }
    if (O.StartUp_Flag) {
        StartUpForm = new TStartUpForm();
        StartUpForm->show();
    }
    // The mail button is shown only when UseMail_Flag equals exactly 1.
    Btn_Mail->setVisible(O.UseMail_Flag == 1);
    ProgressBar1->hide();
    Btn_2Top->setEnabled(false);
    Btn_2Back->setEnabled(false);
    // Debug mode is on exactly when Debug.Dat exists in the program folder; it also shows the
    // debug panel.
    Debug_Flag = platform::FileExists(platform::JoinPath(Program_Dir, "Debug.Dat"));
    Job.Set_DebugMode(Debug_Flag);
    Panel2->setVisible(Debug_Flag);
    Ck_MonoTone->setChecked(O.Color_Flag == 0);
    Job.Apply_Options();
    // The zero-delay timer runs Start_Job after the constructor returns and App.exec has started,
    // so the errors and closes it triggers go through a running event loop.
    QTimer::singleShot(0, this, [this] { Start_Job(); });
}

TMainForm::~TMainForm() {
    // FormDestroy: the destruction-time work files.
    CleanUp_AtDestroy(Program_Dir, Debug_Flag);
    delete StartUpForm;
    delete ProgressingForm;
    // The hook captures this, so it is cleared here and can no longer reach the destroyed window.
    PrintRun.Progress_Hook = nullptr;
}

void TMainForm::Build_Controls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    GradBox1 = new TGradBox(Panel1);
    GradBox1->setObjectName("GradBox1");
    GradBox1->SetStartColor(0xFFF4E8);
    GradBox1->SetEndColor(0xD0A070);
    GradBox1->SetGradStep(32);
    // The right end of every row keeps room for the two window buttons.
    auto* Bar = new TToolBarLayout(Panel1);
    // The extra 40 pixels on the right cover the two 16-pixel window buttons and their 2-pixel
    // gaps, which Place_ToolBar positions over the bar.
    Bar->setContentsMargins(2, 1, 2 + 40, 1);
    Bar->setSpacing(2);
    Btn_Exit = FlatButton(Panel1, "Btn_Exit", "終了", "パヴィスクが終了します。");
    Btn_AllAriaView =
        FlatButton(Panel1, "Btn_AllAriaView", "全体表示", "用紙全体を表示します。\r\n（ Esc キーでもＯＫ。）");
    Btn_2Top = FlatButton(Panel1, "Btn_2Top", "|<", "先頭の頁を表示します。");
    Btn_2Back = FlatButton(Panel1, "Btn_2Back", "<", "１つ前の頁を表示します。");
    Label2 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumWidth(64);
    QFont LF = Label2->font();
    LF.setPixelSize(15);
    Label2->setFont(LF);
    Btn_2Next = FlatButton(Panel1, "Btn_2Next", ">", "次の頁を表示します。");
    Btn_2End = FlatButton(Panel1, "Btn_2End", ">|", "最終の頁を表示します。");
    ProgressBar3 = new QProgressBar(Panel1);
    ProgressBar3->setObjectName("ProgressBar3");
    ProgressBar3->setFixedWidth(90);
    ProgressBar3->setTextVisible(false);
    ProgressBar3->hide();
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setFixedWidth(90);
    ProgressBar1->setTextVisible(false);
    Btn_Stop = FlatButton(Panel1, "Btn_Stop", "中断", "印刷を中断します。");
    Btn_PrtSetUp = FlatButton(Panel1, "Btn_PrtSetUp", "プリンター設定", "プリンターの設定を行います。");
    Btn_Prt = FlatButton(Panel1, "Btn_Prt", "印刷", "印刷を実行します。");
    Btn_Utility = FlatButton(Panel1, "Btn_Utility", "印刷位置", "印刷領域の設定等を行います。");
    Ck_MonoTone = new QCheckBox(Panel1);
    Ck_MonoTone->setObjectName("Ck_MonoTone");
    Ck_MonoTone->setToolTip(Q("カラーを白黒で単純化します。"));
    Ck_MonoTone->setFocusPolicy(Qt::NoFocus);
    Label4 = new QLabel(Q("単色"), Panel1);
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName("Panel3");
    auto* AngleBar = new QHBoxLayout(Panel3);
    AngleBar->setContentsMargins(0, 0, 0, 0);
    AngleBar->setSpacing(1);
    // The panel keeps its own width: a wide tool bar must not pull its labels off their boxes.
    Panel3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Builds a caption, a read-only edit and up/down arrows into AngleBar, and sets the member
    // pointers through the references. The edits are read-only so that the angles change only
    // through the arrows; the initial "30" is replaced in the constructor.
    auto AngleBox = [this, AngleBar](const char* Name, const char* Caption, TRightEdit*& Edit, QToolButton*& Up,
                                     QToolButton*& Down) {
        auto* Label = new QLabel(Q(Caption), Panel3);
        Label->setObjectName(Name);
        AngleBar->addWidget(Label);
        Edit = new TRightEdit(Panel3);
        Edit->setReadOnly(true);
        Edit->setFixedWidth(30);
        Edit->setText("30");
        AngleBar->addWidget(Edit);
        Up = new QToolButton(Panel3);
        Up->setArrowType(Qt::UpArrow);
        Down = new QToolButton(Panel3);
        Down->setArrowType(Qt::DownArrow);
        for (QToolButton* B : {Up, Down}) {
            B->setFixedSize(14, 18);
            B->setFocusPolicy(Qt::NoFocus);
            AngleBar->addWidget(B);
        }
    };
    AngleBox("Label1", "水平角", Hz_Angle, UpDown1Up, UpDown1Down);
    AngleBar->addSpacing(6);
    AngleBox("Label3", "垂直角", Vert_Angle, UpDown2Up, UpDown2Down);
    Hz_Angle->setObjectName("Hz_Angle");
    Vert_Angle->setObjectName("Vert_Angle");
    Panel3->hide();
    Label5 = FlatButton(Panel1, "Label5", "画面操作", "クリックすると、画面の拡大・縮小方法などを説明します。");
    Btn_Mail = FlatButton(Panel1, "Btn_Mail", "メール", "メール送信などを行います。");
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ck_FrameDraw = new QCheckBox("ck_FrameDraw", Panel2);
    ck_FrameDraw->setObjectName("ck_FrameDraw");
    ck_FrameDraw->setChecked(true);
    // The panel is as wide as the whole caption needs.
    auto* DebugBar = new QHBoxLayout(Panel2);
    DebugBar->setContentsMargins(4, 1, 4, 1);
    DebugBar->addWidget(ck_FrameDraw);
    Panel2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Btn_WinMinimize = FlatButton(this, "Btn_WinMinimize", "_", "");
    Btn_WinClose = FlatButton(this, "Btn_WinClose", "x", "");
    for (QToolButton* B : {Btn_WinMinimize, Btn_WinClose}) B->setFixedSize(16, 16);
    for (QWidget* W : std::initializer_list<QWidget*>{
             Btn_Exit, Btn_AllAriaView, Btn_2Top, Btn_2Back, Label2, Btn_2Next, Btn_2End, ProgressBar3, ProgressBar1,
             Btn_Stop, Btn_PrtSetUp, Btn_Prt, Btn_Utility, Ck_MonoTone, Label4, Panel3, Label5, Btn_Mail, Panel2})
        Bar->addWidget(W);
    // Panel1's layout requests reach eventFilter, which re-places the bar when it gains or loses a
    // row.
    Panel1->installEventFilter(this);
    // The gradient box is pushed below its siblings so that it paints behind the tool bar buttons.
    GradBox1->lower();

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setToolTip(Q("？ボタンを押すと、拡大・縮小・異動などの説明します。"));
    // With mouse tracking, moves arrive without a pressed button, so the cursor switches between
    // loupe and hand as modifiers change over the picture.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Loupe_Cursor = LoupeCursor();
    Image1->setCursor(Loupe_Cursor);
    // Image1 was created after Panel1, so the bar and the window buttons are raised again to stay
    // above a picture panned under them.
    Panel1->raise();
    Btn_WinMinimize->raise();
    Btn_WinClose->raise();

    // Handlers.
    auto ReleaseFilter = [this](QToolButton* B) { B->installEventFilter(this); };
    ReleaseFilter(Btn_Exit);
    ReleaseFilter(Btn_WinClose);
    ReleaseFilter(Btn_PrtSetUp);
    ReleaseFilter(Btn_Prt);
    connect(Btn_AllAriaView, &QToolButton::clicked, this, [this] { Btn_AllAriaViewClick(); });
    connect(Btn_2Top, &QToolButton::clicked, this, [this] { Go_Page(1); });
    // Go_Page clamps the page number, so Back on page 1 or Next on the last page stays on that
    // page.
    connect(Btn_2Back, &QToolButton::clicked, this, [this] { Go_Page(PrintRun.Job_Page - 1); });
    connect(Btn_2Next, &QToolButton::clicked, this, [this] { Go_Page(PrintRun.Job_Page + 1); });
    connect(Btn_2End, &QToolButton::clicked, this, [this] { Go_Page(PrintRun.Job_Pages); });
    connect(Btn_Stop, &QToolButton::clicked, this, [this] {
        // The stop button hides at once, so the abort request is made only once per run.
        Job.Print_Abort = 1;
        Btn_Stop->hide();
    });
    connect(Btn_Utility, &QToolButton::clicked, this, [this] { Btn_UtilityClick(); });
    connect(Ck_MonoTone, &QCheckBox::clicked, this, [this] { Ck_MonoToneClick(); });
    connect(Label5, &QToolButton::clicked, this, [this] { Label5Click(); });
    connect(ck_FrameDraw, &QCheckBox::clicked, this, [this] { Job.Set_FrameDraw(ck_FrameDraw->isChecked()); });
    connect(Btn_WinMinimize, &QToolButton::clicked, this, [this] { showMinimized(); });
    // The angles move in steps of 10 within 0..90; for example, 85 + 10 gives 90, and then
    // UpDownClick shows the values and redraws.
    auto Step = [this](int& Pos, int By) {
        Pos = std::clamp(Pos + By, 0, 90);
        UpDownClick();
    };
    connect(UpDown1Up, &QToolButton::clicked, this, [this, Step] { Step(UpDown1, 10); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this, Step] { Step(UpDown1, -10); });
    connect(UpDown2Up, &QToolButton::clicked, this, [this, Step] { Step(UpDown2, 10); });
    connect(UpDown2Down, &QToolButton::clicked, this, [this, Step] { Step(UpDown2, -10); });
    // The hidden cancel button: Esc fits the whole page.
    auto* Btn_ESC = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc is ignored while printing, because refitting would redraw the page mid-run.
    connect(Btn_ESC, &QShortcut::activated, this, [this] {
        if (!Job.Printing()) Btn_AllAriaViewClick();
    });
    // View redraws the picture through this callback when it zooms, and Draw_PageImage updates
    // View's sizes.
    View.DrawPageImage = [this] { Draw_PageImage(); };
    // The page run reports its progress through the lines of the program.
    PrintRun.Progress_Hook = [this](int Max, int Pos) {
        // A non-positive maximum is skipped, and the position is capped at the maximum; for
        // example, Pos 120 with Max 100 shows a full bar.
        if (Max <= 0) return;
        ProgressBar3->setMaximum(Max);
        ProgressBar3->setValue(std::min(Pos, Max));
    };
}

int TMainForm::Toolbar_Height() const { return Panel1->height(); }

// Runs a nested event loop for Ms milliseconds, so the window keeps painting and handling input
// while it waits.
void TMainForm::Wait_Ms(int Ms) {
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// ---------------------------------------------------------------- job start

void TMainForm::Start_Job() {
    const TCommandLine& O = Job.Options;
    auto Wait = [this](int Ms) {
        if (Wait_Hook)
            Wait_Hook(Ms);
        else
            Wait_Ms(Ms);
    };
    auto Fail = [this] {
        QApplication::restoreOverrideCursor();
        Close_Program();
    };
    try {
        // The association question comes up only when asked for and not already set. Answering yes
        // registers both extensions, reports the result and ends the program; answering no
        // continues the start with the wait cursor back.
        if (O.Associate_Flag && !Is_Associated()) {
            QApplication::restoreOverrideCursor();
            if (platform::AskYesNo(Association_Question(Exe_Name))) {
                const std::string Self = platform::ProgramFileName();
                const bool Done =
                    Set_Association(".niv", Self, "PAVISK DATA") && Set_Association(".niw", Self, "PAVISK DATA");
                ShowInfo(Done ? "関連付けがされました。" : "関連付けができませんでした。");
                Close_Program();
                return;
            }
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // Without a data parameter, the start-up form is shown for two seconds first and the
        // program ends after the notice.
        if (O.Param_Count == 0) {
            if (O.StartUp_Flag) {
                Wait(2000);
                delete StartUpForm;
                StartUpForm = nullptr;
            }
            QApplication::restoreOverrideCursor();
            ShowInfo(Msg_NoParameter());
            Fail();
            return;
        }
        if (O.Param_Count > 1) {
            if (O.StartUp_Flag) Wait(2000);
            QApplication::restoreOverrideCursor();
            ShowInfo(Msg_BadParameter(O.Param));
            Fail();
            return;
        }
        // The program closes when Job.Start fails; no notice is shown here.
        if (!Job.Start(Split_DataFiles(O.Words[0], Program_Dir))) {
            Fail();
            return;
        }
        ck_FrameDraw->setVisible(Debug_Flag);
        delete StartUpForm;
        StartUpForm = nullptr;
        if (O.Color_Flag) Ck_MonoTone->setChecked(false);
        // Each start begins at the same quarter zoom as View's default, with no drag in progress.
        View.Zoom = 0.25;
        View.ButtonDown = false;
        setWindowTitle(
            Q(std::string("Ver: ") + Pavisk_Version + " 印刷用紙サイズ: " + HankakuToZenkaku(DrawState.Paper_Name)));
        if (QScreen* S = QGuiApplication::primaryScreen()) setGeometry(S->geometry());
        if (O.Preview_Flag) showMaximized();
        Btn_2Top->setEnabled(false);
        Btn_2Back->setEnabled(false);
        Btn_2Next->setEnabled(PrintRun.Job_Pages > 1);
        Btn_2End->setEnabled(PrintRun.Job_Pages > 1);
        // While the picture is held, Draw_PageImage only computes sizes and builds no image, so
        // the steps below lay out the page without rendering it.
        Picture_Held = true;
        Show_Page();
        QApplication::restoreOverrideCursor();
        Job_Up = true;
        // Direct printing: no preview picture is kept, a progress form mirrors the run, and the
        // program closes afterwards.
        if (!O.Preview_Flag) {
            Release_Picture();
            ProgressingForm = new TProgressingForm(&Job.Print_Abort);
            ProgressingForm->show();
            Print_Pages();
            ProgressingForm->hide();
            Close_Program();
            return;
        }
        // Fitting happens while the picture is still held, so the first image Release_Picture
        // builds is already at the fitted zoom.
        Btn_AllAriaViewClick();
        Release_Picture();
        if (PrintRun.Job_Pages == 1) {
            Btn_2Top->setEnabled(false);
            Btn_2Back->setEnabled(false);
        }
    } catch (const std::exception& E) {
        // No hidden copy may stay behind holding the lock: report and end.
        Picture_Held = false;
        QApplication::restoreOverrideCursor();
        Show_StandardError(E.what());
        Close_Program();
    }
}

// ---------------------------------------------------------------- pages

void TMainForm::Show_Page() {
    ProgressBar3->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restore undoes the wait cursor and hides the progress bar on every exit, including an
    // exception from at() below.
    struct Restore {
        TMainForm* F;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            F->ProgressBar3->hide();
        }
    } R{this};
    Label2->setText(QString::number(PrintRun.Job_Page) + "/" + QString::number(PrintRun.Job_Pages));
    setWindowTitle(Q(Job.Page_Caption()));
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    Panel3->setVisible(Job.Bar3D());
    // The angle panel may have just changed visibility, so the bar's height is settled before the
    // picture is sized under it.
    Place_ToolBar();  // the fit below counts with the bar's height
    Draw_PageImage();
    Set_NavButtons(PrintRun.Job_Page, PrintRun.Job_Pages);
    // PrintFiles is indexed by the page number itself; at() throws when that page has no entry.
    const TPrintFiles& P = PrintRun.PrintFiles.at(static_cast<size_t>(PrintRun.Job_Page));
    const std::string Key = P.Orientation + "," + P.PaperSize;
    // The page is refit only when orientation or paper size differs from the last page shown; for
    // example, portrait A4 followed by landscape A4 refits, while two portrait A4 pages keep zoom
    // and position.
    if (Key != Shown_PageKey) Btn_AllAriaViewClick();
    Shown_PageKey = Key;
}

void TMainForm::Draw_PageImage() {
    int PW = 0, PH = 0;
    // A zero or negative logical DPI falls back to 96.
    const double Dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const TPaperView PV = Job.Paper_View(View.Zoom, Dpi, devicePixelRatioF());
    QImage Img;
    QSize Logical;  // zoom and pan count screen pixels, whatever the screen's density
    if (Picture_Held) {
        const TPaperImageSize S = Job.Paper_ImageSize(PV);
        PW = S.PaperW;
        PH = S.PaperH;
        Logical = QSize(S.ScreenW, S.ScreenH);
    } else {
        // A page prepared ahead is used when Ahead.Take yields one for this view; otherwise the
        // page is rendered now. Either way, preparing the next page is requested for after the
        // picture paints.
        Img = Ahead.Take(Job, PrintRun.Job_Page, PV, PW, PH);
        if (Img.isNull()) Img = Job.Make_PaperImage(View.Zoom, Dpi, PW, PH, devicePixelRatioF());
        // The logical size divides the pixel size by the device pixel ratio; for example,
        // 2000x1000 pixels at ratio 2 give 1000x500.
        if (!Img.isNull()) Logical = Img.deviceIndependentSize().toSize();
        Ahead_Wanted = true;
    }
    View.PaperW = PW;
    View.PaperH = PH;
    // With no size, the label is emptied and View's image size becomes 0x0, which FitWholePage
    // treats as no picture shown.
    if (Logical.isEmpty()) {
        Image1->clear();
        Image1->resize(0, 0);
        View.ImageW = View.ImageH = 0;
        return;
    }
    if (!Img.isNull()) Image1->setPixmap(QPixmap::fromImage(std::move(Img)));
    Image1->resize(Logical);
    View.ImageW = Logical.width();
    View.ImageH = Logical.height();
}

// This does nothing unless the picture is held; otherwise it clears the hold and builds the real
// image at the current zoom.
void TMainForm::Release_Picture() {
    if (!Picture_Held) return;
    Picture_Held = false;
    Draw_PageImage();
}

void TMainForm::Prepare_NextPage() {
    Ahead_Pending = false;
    Ahead_Wanted = false;  // what is prepared now serves every picture drawn so far
    // Preparing is skipped before the job is up, during printing, while closing or when the window
    // is hidden; the flags are still cleared.
    if (!Job_Up || Job.Printing() || FClosing || !isVisible()) return;
    const double Dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    Ahead.Prepare(Job, PrintRun.Job_Page, Job.Paper_View(View.Zoom, Dpi, devicePixelRatioF()));
}

void TMainForm::Place_Image() { Image1->move(View.ImageLeft, View.ImageTop); }

// All four buttons are enabled and then the ends are turned off; for example, page 1 of 3 disables
// First and Back, and a single page disables all four.
void TMainForm::Set_NavButtons(int Page, int Pages) {
    Label2->setText(QString::number(Page) + "/" + QString::number(Pages));
    for (QToolButton* B : {Btn_2Top, Btn_2Back, Btn_2Next, Btn_2End}) B->setEnabled(true);
    if (Page <= 1) {
        Btn_2Top->setEnabled(false);
        Btn_2Back->setEnabled(false);
    }
    if (Page >= Pages) {
        Btn_2Next->setEnabled(false);
        Btn_2End->setEnabled(false);
    }
}

void TMainForm::Go_Page(int Page) {
    if (!Job_Up || Job.Printing()) return;
    // The upper bound is at least 1, so with zero pages any request goes to page 1; a failed load
    // ends the program.
    if (!Job.Load_Page(std::clamp(Page, 1, std::max(1, PrintRun.Job_Pages)), TPagePurpose::Screen)) {
        Close_Program();
        return;
    }
    Show_Page();
}

void TMainForm::Btn_AllAriaViewClick() {
    const int Top = Toolbar_Height();
    // The fit area is the window below the tool bar, and the picture moves only when FitWholePage
    // reports a change.
    if (View.FitWholePage(width(), height() - Top, Top)) Place_Image();
}

void TMainForm::Ck_MonoToneClick() {
    if (!Job_Up || Job.Printing()) return;
    // The colour mode takes effect only through a fresh load of the page; a failed load ends the
    // program.
    Job.Set_Monochrome(Ck_MonoTone->isChecked());
    if (!Job.Load_Page(PrintRun.Job_Page, TPagePurpose::Screen)) {
        Close_Program();
        return;
    }
    Show_Page();
}

void TMainForm::UpDownClick() {
    // The edits follow the spin values even before the job is up, but the page is redrawn only
    // when it can be.
    Hz_Angle->setText(QString::number(UpDown1));
    Vert_Angle->setText(QString::number(UpDown2));
    if (!Job_Up || Job.Printing()) return;
    Job.Set_ViewAngles(UpDown1, UpDown2);
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    Draw_PageImage();
}

void TMainForm::Btn_PrtSetUpMouseDown(bool Modifier) {
    if (!Job_Up || Job.Printing()) return;
    // With a modifier held, field numbers are toggled and the page is redrawn. Otherwise, after
    // the printer dialog is accepted, the page is recorded again without TPageLoad::Loaded, and a
    // failure ends the program.
    if (Modifier) {
        Job.Show_FieldNumbers(!Job.FieldNumbers_Shown());
        Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
        Draw_PageImage();
        return;
    }
    if (Run_PrinterSetupDialog(this)) {
        // The new printer gets the page's paper and orientation before the page is drawn.
        if (!Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen)) {
            Close_Program();
            return;
        }
        Draw_PageImage();
    }
}

void TMainForm::Btn_ExitMouseUp(bool Modifier) {
    if (Job.Printing()) return;
    // A plain release closes the program; a modified one toggles the angle panel and shows the
    // diagnostic text.
    if (!Modifier) {
        Close_Program();
        return;
    }
    Panel3->setVisible(!Panel3->isVisible());
    ShowInfo(Job.Diagnostic_Text());
}

void TMainForm::Btn_PrtMouseDown(bool Modifier) {
    if (!Job_Up || Job.Printing()) return;
    if (!Modifier) {
        Print_Pages();
        return;
    }
    // The form-analysis program, on the form of the page shown.
    const std::string Form = Form_PathOf(PrintRun.DataFile);
    const std::string Tool = platform::JoinPath(Program_Dir, "Tolvane");
    if (!platform::FileExists(Tool)) {
        ShowInfo("Tolvane.exe が見あたりません。");
        return;
    }
    hide();
    platform::WidgetEnableHook Hook(this);
    RunProgram(Tool, "\"" + Form + "\"", 1, &Hook);
    show();
}

void TMainForm::Btn_UtilityClick() {
    if (!Job_Up || Job.Printing()) return;
    double X = Job.User_OffsetX, Y = Job.User_OffsetY;
    if (!Run_PrintOffsetDialog(this, X, Y, PrintRun.BasicInfo.Orientation == "H")) return;
    // An unchanged offset, or a cancelled dialog, keeps the page as it is without redrawing.
    if (X == Job.User_OffsetX && Y == Job.User_OffsetY) return;
    Job.User_OffsetX = X;
    Job.User_OffsetY = Y;
    Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    Draw_PageImage();
}

void TMainForm::Label5Click() {
    std::string Help =
        "画面の拡大・縮小の方法\r\n\r\n\r\n"
        "ＥＳＣキー　用紙全体を表示します。\r\n\r\n"
        "左クリック　クリックした場所を画面の中央にして、２倍の大きさに拡大表示します。\r\n\r\n"
        "拡大したい場所を左ボタンを押し下げたまま、マウスで指定するとその部分を拡大表示します\r\n\r\n"
        "画面を移動するには、Shift, Ctrl, Alt のいずれかのキーを押しながら、マウスの左ボタンを\r\n"
        "押したまま移動すると可能になります。";
    if (Job.Options.NoPrint_Flag)
        Help += std::string("\r\n\r\n") + "\r\n" + "本バージョンはプレビューのみで、印刷はできません。";
    ShowInfo(Help);
}

// ---------------------------------------------------------------- printing

void TMainForm::Set_ToolsEnabled(bool Enabled) {
    // While printing only the stop button is usable.
    for (QWidget* W : Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (W != Btn_Stop && W != GradBox1 && W != ProgressBar1 && W != ProgressBar3 && W != Label2)
            W->setEnabled(Enabled);
    // The window buttons are disabled too, so the window cannot be closed or minimised through
    // them mid-print.
    Btn_WinMinimize->setEnabled(Enabled);
    Btn_WinClose->setEnabled(Enabled);
    Image1->setEnabled(Enabled);
}

// Loops on the print dialog until a range is chosen and, for the built-in PDF printer, the output
// file may be written. It then switches the bar into printing mode, runs Job.Print_Pages, restores
// the bar and reports the outcome.
void TMainForm::Print_Pages() {
    if (Job.Printing()) return;
    if (Ck_MonoTone->isChecked()) Job.Set_Monochrome(true);
    // The counter and page are kept because the progress callback overwrites Label2 during the
    // run.
    const QString KeptCounter = Label2->text();
    const int KeptPage = PrintRun.Job_Page;
    const std::string DefaultPdf =
        Pdf_DefaultFile(Job.DataFiles.empty() ? PrintRun.DataFile : Job.DataFiles.front(), platform::DocumentsFolder());
    TPrintDialogForm Dialog(PrintRun.Job_Pages, PrintRun.Job_Page, Job.Options.Print_Range, DefaultPdf, this);
    int From = 0, To = 0;
    for (;;) {
        const bool Go = PrintDialog_Hook ? PrintDialog_Hook(Dialog) : Dialog.exec() == QDialog::Accepted;
        if (!Go) return;
        Dialog.ApplyPrinter();
        if (!Print_RangeOf(Dialog.Choice(), Dialog.FromPage(), Dialog.ToPage(), PrintRun.Job_Page, PrintRun.Job_Pages,
                           From, To))
            return;
        platform::Printer& Pr = platform::Printer::Instance();
        if (!Pr.IsBuiltInPdf()) break;
        // No replacing a file unasked; "No" goes back to the dialog for another name.
        const int Docs = static_cast<int>(Plan_PrintDocuments(From, To).size());
        if (Pdf_MayWrite(platform::Utf8ToCp932(Pr.OutputFileName()), Docs)) break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget* W : std::initializer_list<QWidget*>{Btn_AllAriaView, Btn_2Top, Btn_2Back, Btn_2Next, Btn_2End})
        W->hide();
    ProgressBar3->hide();
    ProgressBar1->setMaximum(TPrintProgress{From, To}.BarMaximum());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Btn_Stop->show();
    Set_ToolsEnabled(false);
    // Clearing the key makes the Show_Page after printing refit the page.
    Shown_PageKey.clear();
    std::string Error;
    const TPrintResult R = Job.Print_Pages(
        From, To, KeptPage,
        [this](const TPrintProgress& P) {
            ProgressBar1->setValue(P.BarPosition());
            if (!P.Done) Label2->setText(QString::number(P.Page) + "/" + QString::number(P.Last));
            if (ProgressingForm) ProgressingForm->Show_Progress(P);
        },
        [] { QCoreApplication::processEvents(); }, Error);
    // Printing has ended: the progress window goes before any notice comes up.
    if (ProgressingForm) ProgressingForm->hide();
    Btn_Stop->hide();
    Set_ToolsEnabled(true);
    QApplication::restoreOverrideCursor();
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    for (QWidget* W : std::initializer_list<QWidget*>{Btn_AllAriaView, Btn_2Top, Btn_2Back, Btn_2Next, Btn_2End})
        W->show();
    // Any other failure text is shown. "ERROR CLOSE" is not shown; it ends the program after the
    // PDF notice.
    if (R == TPrintResult::Failed && !Error.empty() && Error != "ERROR CLOSE") ShowInfo(Error);
    if (!Job.Pdf_Written.empty()) ShowInfo(Msg_PdfWritten(Job.Pdf_Written));
    if (Error == "ERROR CLOSE") {
        Close_Program();
        return;
    }
    // After printing, the preview page is shown again and the page counter shown before printing
    // is put back.
    if (Job.Options.Preview_Flag && !FClosing) {
        Show_Page();
        Label2->setText(KeptCounter);
    }
}

// ---------------------------------------------------------------- closing

void TMainForm::Close_Program() {
    // FClosing turns repeat calls into no-ops; close() runs closeEvent before Quit_Hook is called
    // here.
    if (FClosing) return;
    FClosing = true;
    close();
    if (Quit_Hook) Quit_Hook();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    // During printing, any close request is refused.
    if (Job.Printing()) {
        // The lists are in use until the print loop ends.
        Event->ignore();
        return;
    }
    // FCleaned makes the close-time cleanup run at most once, even if closeEvent comes more than
    // once.
    if (!FCleaned) {
        FCleaned = true;
        CleanUp_AtClose(Program_Dir);
    }
    Event->accept();
    FClosing = true;
    if (Quit_Hook) Quit_Hook();
}

void TMainForm::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Place_ToolBar();
}

void TMainForm::Place_ToolBar() {
    const int Old = Panel1->height();
    // The bar's height follows how many rows its buttons need at this width, with a minimum of 26
    // pixels. The window buttons are centred vertically at its right end.
    Panel1->setGeometry(0, 0, width(), std::max(26, Panel1->heightForWidth(width())));
    GradBox1->setGeometry(0, 0, Panel1->width(), Panel1->height());
    Btn_WinClose->move(GradBox1->width() - Btn_WinClose->width() - 2, (Panel1->height() - 16) / 2);
    Btn_WinMinimize->move(Btn_WinClose->x() - Btn_WinMinimize->width() - 2, Btn_WinClose->y());
    // A row more or less: the picture keeps its place under the bar.
    if (Panel1->height() != Old) {
        // For example, when the bar grows from 26 to 52 pixels, ImageTop grows by 26, so the
        // picture keeps its place under the bar.
        View.ImageTop += Panel1->height() - Old;
        Place_Image();
    }
}

void TMainForm::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // At the first show, the bar is laid out for the real window width.
    resizeEvent(nullptr);
}

void TMainForm::keyReleaseEvent(QKeyEvent* Event) {
    // Releasing Shift, Ctrl or Alt over the window turns the hand cursor back into the loupe.
    Update_Cursor(ModifierHeld(Event->modifiers()));
    QWidget::keyReleaseEvent(Event);
}

void TMainForm::Update_Cursor(bool Modifier) {
    Image1->setCursor(Modifier ? QCursor(Qt::OpenHandCursor) : Loupe_Cursor);
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    // A control of the bar shown or hidden: the bar may take a row more or less.
    if (Watched == Panel1 && Event->type() == QEvent::LayoutRequest) Place_ToolBar();
    if (Watched == Image1) {
        // The next page is prepared Ahead_DelayMs after the current picture paints. Ahead_Pending
        // keeps repeated paints from queueing it twice.
        if (Event->type() == QEvent::Paint && Ahead_Wanted && !Ahead_Pending) {
            // From the moment the picture is painted and looked at: a step before that would
            // hold up its painting.
            Ahead_Wanted = false;
            Ahead_Pending = true;
            QTimer::singleShot(Ahead_DelayMs, this, [this] { Prepare_NextPage(); });
        }
        Image_Mouse(Event);
        // Returning false lets the label and the buttons still handle their own events.
        return false;
    }
    if (Event->type() == QEvent::MouseButtonRelease && (Watched == Btn_Exit || Watched == Btn_WinClose)) {
        auto* M = static_cast<QMouseEvent*>(Event);
        // The exit action runs only when the left button is released inside the button, so
        // dragging off the button cancels it. It is queued so that it runs after the button has
        // finished handling the release.
        if (M->button() == Qt::LeftButton && static_cast<QWidget*>(Watched)->rect().contains(M->position().toPoint())) {
            const bool Mod = ModifierHeld(M->modifiers());
            QTimer::singleShot(0, this, [this, Mod] { Btn_ExitMouseUp(Mod); });
        }
        return false;
    }
    if (Event->type() == QEvent::MouseButtonPress && (Watched == Btn_PrtSetUp || Watched == Btn_Prt)) {
        auto* M = static_cast<QMouseEvent*>(Event);
        if (M->button() == Qt::LeftButton) {
            const bool Mod = ModifierHeld(M->modifiers());
            const bool Setup = Watched == Btn_PrtSetUp;
            QTimer::singleShot(0, this, [this, Mod, Setup] {
                if (Setup)
                    Btn_PrtSetUpMouseDown(Mod);
                else
                    Btn_PrtMouseDown(Mod);
            });
        }
        return false;
    }
    return QWidget::eventFilter(Watched, Event);
}

// P is in the label's own pixels and W in window pixels. During a release, the wait cursor covers
// a zoom that may rebuild the image, and the whole window is the area the picture is centred in.
void TMainForm::Image_Mouse(QEvent* Event) {
    if (Job.Printing() || !Job_Up) return;
    const auto T = Event->type();
    if (T != QEvent::MouseButtonPress && T != QEvent::MouseMove && T != QEvent::MouseButtonRelease) return;
    auto* M = static_cast<QMouseEvent*>(Event);
    const QPoint P = M->position().toPoint();
    const QPoint W = mapFromGlobal(M->globalPosition().toPoint());
    const bool Mod = ModifierHeld(M->modifiers());
    if (T == QEvent::MouseButtonPress) {
        View.MouseDown(P.x(), P.y(), W.x(), W.y(), Mod);
        return;
    }
    if (T == QEvent::MouseMove) {
        Update_Cursor(Mod);
        if (View.MouseMove(P.x(), P.y(), W.x(), W.y())) Place_Image();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TViewAction A =
        View.MouseUp(P.x(), P.y(), W.x(), W.y(), M->button() == Qt::LeftButton, Mod, width(), height());
    QApplication::restoreOverrideCursor();
    if (A == TViewAction::Panned || A == TViewAction::Zoomed) Place_Image();
    if (A == TViewAction::LimitNotice) Show_ZoomLimitNotice(this);
}

// ---------------------------------------------------------------- main block

int Pavisk_Main(int argc, char** argv) {
    platform::StartAhead Ahead;
    platform::Application App(argc, argv);
    // The event loop does not end merely because the last window closes.
    App.setQuitOnLastWindowClosed(false);
    platform::InstallMessageBoxSink();
    // A second running copy, or a failed lock file, ends the program before any window is built.
    if (platform::EndsAsSecondCopy(
            "Pavisk", {platform::MessageKind::Information, "Pavisk は\r\n\r\n既に実行されています。",
                       "Pavisk は\r\n\r\n二重起動を確かめるロックファイルを作成できないため、起動しません。"}))
        return 0;
    const std::vector<std::string> All = platform::ArgumentsToCp932(argc, argv);
    // The program name is dropped from the arguments, and an empty list stays empty.
    const std::vector<std::string> Args(All.begin() + (All.empty() ? 0 : 1), All.end());
    Ahead.Await_Fonts();  // the window's first font is loaded as it is built
    TMainForm MainForm(Args, platform::ProgramFileName());
    // While the window is hidden (start, direct printing) an error ends the program, so that
    // no hidden copy keeps the single-instance lock.
    App.AfterError = [&MainForm] {
        // An error while the window is hidden ends the program, so no hidden copy keeps the
        // single-instance lock; a visible window stays open.
        if (!MainForm.isVisible()) MainForm.Close_Program();
    };
    const int R = App.exec();
    App.AfterError = nullptr;
    return R;
}
