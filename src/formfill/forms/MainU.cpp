/*
 * Builds the main window and runs the program's start, jobs, profile and samples through the
 * shared VelboState. The constructor calls Velbo_FormCreate to fill that state, then builds
 * fixed-geometry controls with the job buttons hidden and the job and profile buttons disabled.
 * The first show posts StartupOnIdle, which enables them or closes the window on a
 * field-definition error. A job click loads the profile and, only when that succeeds, stores the
 * job in VelboState and runs the data-entry window; otherwise it opens the profile dialog. Child
 * windows install their own hint handler, so each path calls Take_Hint again afterwards to send
 * hints back to this status bar.
 */
#include "formfill/forms/MainU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/Y_Utility2.h"
#include "fieldctrls/GradBox.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/MainU_Start.h"
#include "formfill/ProfileU_File.h"
#include "formfill/forms/CalendarU.h"
#include "formfill/forms/DBFormU.h"
#include "formfill/forms/InfoU.h"
#include "formfill/forms/ProfileU.h"
#include "formfill/forms/SubForm1U.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBoxSink.h"
#include "platform/widgets/WidgetEnableHook.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int ClientWidth = 482;
constexpr int ClientHeight = 280;

// Caption and tooltip arrive as CP932 text and are converted; geometry is absolute inside Parent.
QPushButton* Button(QWidget* Parent, const char* Name, std::string_view Caption, std::string_view Hint, int X, int Y,
                    int W, int H) {
    auto* B = new QPushButton(Q(Caption), Parent);
    B->setObjectName(Name);
    B->setToolTip(Q(Hint));
    B->setGeometry(X, Y, W, H);
    return B;
}

// A bold 10-point white caption, sized to its text after the font is set.
QLabel* Caption(QWidget* Parent, const char* Name, std::string_view Text, int X, int Y) {
    auto* L = new QLabel(Q(Text), Parent);
    L->setObjectName(Name);
    QFont F = Velbo_Font(10);
    F.setBold(true);
    L->setFont(F);
    L->setStyleSheet("color: white;");
    L->move(X, Y);
    L->adjustSize();
    return L;
}

}  // namespace

TForm1::TForm1(const std::string& ProgramPath) : QMainWindow(nullptr) {
    setObjectName("Form1");
    setFont(Velbo_Font());
    // FormCreate: the program folder, the jobs, the column lists and the colours.
    Velbo_FormCreate(ProgramPath);
    setWindowTitle(Q(Velbo_Caption));

    auto* Menu = menuBar()->addMenu(Q("情報"));
    Menu->setObjectName("Info1");
    VersionInfo = Menu->addAction(Q("バージョン"));
    VersionInfo->setObjectName("VersionInfo");
    connect(VersionInfo, &QAction::triggered, this, [this] { VersionInfoClick(); });

    auto* Client = new QWidget(this);
    Client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(Client);
    GradBox1 = new TGradBox(Client);
    GradBox1->setObjectName("GradBox1");
    GradBox1->SetStartColor(0xFF0000);  // blue
    GradBox1->SetGradStep(128);
    GradBox1->setGeometry(0, 19, ClientWidth, ClientHeight - 19);
    StatusBar1 = Velbo_StatusBar(Client, ClientWidth);

    Label1 = Caption(Client, "Label1", "データ入力とプレビュー＆印刷", 16, 34);
    Btn_Job1 = Button(Client, "Btn_Job1", "年次有給休暇届　　　　",
                      "年次有給休暇届の入力フォームとプレビュー＆印刷を行います。", 16, 58, 212, 34);
    Btn_Job2 = Button(Client, "Btn_Job2", "出張申請・旅費精算書",
                      "出張関連届の入力フォームとプレビュー＆印刷を行います。", 16, 100, 212, 34);
    Btn_Profile = Button(Client, "Btn_Profile", "プロフィール情報の登録",
                         "会社名や所属組織名、社員番号、名前を事前登録します。", 16, 164, 212, 34);
    Label2 = Caption(Client, "Label2", "印刷サンプル集", 254, 34);
    GroupBox1 = new QFrame(Client);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setFrameStyle(QFrame::Box | QFrame::Plain);
    GroupBox1->setStyleSheet("QFrame#GroupBox1 { border: 1px solid white; }");
    GroupBox1->setGeometry(254, 58, 212, 140);
    Btn_Prt1 = Button(GroupBox1, "Btn_Prt1", "年末調整用　用紙　Ａ",
                      "年末調整資料：平成１５年分の扶養控除申告書のサンプルをプレビューします。", 12, 10, 188, 34);
    Btn_Prt2 = Button(GroupBox1, "Btn_Prt2", "年末調整用　用紙　Ｂ",
                      "年末調整資料：平成１４年分の保険料控除 兼 配偶者特別控除申告書のサンプルをプレビューします。",
                      12, 52, 188, 34);
    Btn_Prt3 = Button(GroupBox1, "Btn_Prt3", "自家用車使用届",
                      "顔写真付き自家用車使用届９枚分のサンプルをプレビューします。", 12, 94, 188, 34);
    Btn_Exit = Button(Client, "Btn_Exit", "終了", "プログラムが終了します。", 370, 232, 96, 32);

    // The job buttons stay hidden and disabled, and the profile button disabled, until
    // StartupOnIdle runs after the first show.
    Btn_Job1->hide();
    Btn_Job2->hide();
    Btn_Job1->setEnabled(false);
    Btn_Job2->setEnabled(false);
    Btn_Profile->setEnabled(false);
    connect(Btn_Job1, &QPushButton::clicked, this, [this] { Btn_Job1Click(); });
    connect(Btn_Job2, &QPushButton::clicked, this, [this] { Btn_Job2Click(); });
    connect(Btn_Profile, &QPushButton::clicked, this, [this] { Btn_ProfileClick(); });
    connect(Btn_Prt1, &QPushButton::clicked, this, [this] { Btn_Prt1Click(); });
    connect(Btn_Prt2, &QPushButton::clicked, this, [this] { Btn_Prt2Click(); });
    connect(Btn_Prt3, &QPushButton::clicked, this, [this] { Btn_Prt3Click(); });
    connect(Btn_Exit, &QPushButton::clicked, this, [this] { Btn_ExitClick(); });

    Take_Hint();
    // Not resizable, centred on the screen.
    adjustSize();
    setFixedSize(sizeHint());
    // With no primary screen the window keeps the position Qt gave it.
    if (const QScreen* S = QGuiApplication::primaryScreen())
        move(S->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TForm1::~TForm1() {
    // FormDestroy: the work files of this program.
    Velbo_SetHintHandler(nullptr);
    Velbo_CleanUp(VelboState.ExeDir);
}

void TForm1::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // show() is called again after every job and after the profile dialog, so FStarted keeps
    // start-up to the first show only.
    if (FStarted) return;
    FStarted = true;
    // A zero timer runs start-up once the event loop is idle, after the window is on screen, so a
    // message box then appears over a visible window.
    QTimer::singleShot(0, this, [this] { StartupOnIdle(); });
}

void TForm1::StartupOnIdle() {
    // The profile values start empty; a job click fills them from the profile file through
    // Load_Profile.
    VelboState.ProfileCompany.clear();
    VelboState.ProfileDepartment.clear();
    VelboState.ProfileUserID.clear();
    VelboState.ProfileUserName.clear();
    Btn_Profile->setEnabled(true);
    Btn_Job1->show();
    Btn_Job2->show();
    Btn_Job1->setEnabled(true);
    Btn_Job2->setEnabled(true);
    if (VelboState.FieldDefinitionError) {
        ShowInfo("Field Definision Error ==> Exit");
        // Closing here ends the program through OnClosed, as Exit does.
        close();
    }
}

void TForm1::ShowHint(const QString& Hint) { Velbo_ShowHint(StatusBar1, Hint); }

void TForm1::Take_Hint() {
    Velbo_SetHintHandler([this](const QString& Hint) { ShowHint(Hint); });
}

void TForm1::Btn_JobClick(int Job) {
    if (platform::FileExists(ProfilePath())) {
        // Example: a profile file that exists and loads opens the job at once; a file that fails
        // to load shows the damaged-file text; a missing file shows the registration request. Both
        // of the last two then fall through to the profile dialog.
        if (Load_Profile() == TProfileLoad::Loaded) return OpenJob(Job);
        ShowInfo(Profile_DamagedText());
    } else {
        ShowInfo(
            "プロフィール情報が登録されていません。\r\n\r\nご使用の前に、あなたのプロフィールを登録してください。"
            "\r\n\r\n\r\n登録画面を表示します。");
    }
    // The job is not opened afterwards: the user presses its button again.
    Btn_ProfileClick();
}

void TForm1::OpenJob(int Job) {
    // Job is 1 or 2 from the buttons and is used directly as the index into JobTables.
    VelboState.CurrentJobNo = Job;
    VelboState.CurrentXdbPath = VelboState.JobTables[Job].Path;
    VelboState.CurrentTableName = VelboState.JobTables[Job].Name;
    Run_SubForm1(this);
    // The data-entry window takes over the hints and may hide this window, so both are restored
    // once Run_SubForm1 returns.
    Take_Hint();
    show();
}

void TForm1::Btn_ProfileClick() {
    {
        // The dialog's done clears the hint handler, so it must end before Take_Hint installs this
        // window's handler again.
        TProfileForm ProfileForm(this);
        ProfileForm.exec();
    }
    show();
    Take_Hint();
    // A prefix test: only an answer that starts with "OK" registers, and substr(3) drops "OK " to
    // leave the profile text. "DELETE" and "ABORT" register nothing.
    if (VelboState.DialogResultText.rfind("OK", 0) == 0)
        Register_Profile(std::string_view(VelboState.DialogResultText).substr(3));
}

void TForm1::Run_Sample(const char* DataFiles) {
    platform::WidgetEnableHook Hook(this);
    // The preview program in the program folder gets the comma-separated data files and fixed
    // options, e.g. Btn_Prt3 gives the single sample file followed by " -LONGHINT -COLOR
    // -NOSTARTUP".
    RunProgram(platform::JoinPath(VelboState.ExeDir, "Pavisk"), std::string(DataFiles) + " -LONGHINT -COLOR -NOSTARTUP",
               1, &Hook);
}

void TForm1::Btn_Prt1Click() { Run_Sample("sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv"); }
void TForm1::Btn_Prt2Click() { Run_Sample("sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv"); }
void TForm1::Btn_Prt3Click() { Run_Sample("sample\\自家用車使用届.niv"); }

void TForm1::closeEvent(QCloseEvent* Event) {
    QMainWindow::closeEvent(Event);
    // OnClosed runs only when the close is accepted, so a refused close does not end the program.
    if (Event->isAccepted() && OnClosed) OnClosed();
}

void TForm1::Btn_ExitClick() {
    // The hint handler is cleared before closing because it captures this window.
    Velbo_SetHintHandler(nullptr);
    close();
}

void TForm1::VersionInfoClick() {
    {
        // The box lives only inside this block and is destroyed before the hints are routed back
        // here.
        TFormInfo FormInfo(this);
        FormInfo.exec();
    }
    Take_Hint();
}

// ---------------------------------------------------------------- hooks and main block

void Set_VelboWindowHooks() {
    xdb2_RecordListWindow = [] {
        // The record list is parented to whichever window is active when the binding routines ask
        // for it, usually the data-entry window.
        TDBForm DBForm(QApplication::activeWindow());
        DBForm.exec();
    };
    xdb2_CalendarWindow = [](const TCalendarRequest& Request) { Run_CalendarForm(Request); };
}

bool Velbo_SecondCopy() {
    return platform::EndsAsSecondCopy("Velbo",
                                      {platform::MessageKind::Plain, "Velbo は既に実行中です。",
                                       "Velbo は二重起動を確かめるロックファイルを作成できないため、起動しません。"});
}

int Velbo_Main(int argc, char** argv) {
    platform::Application App(argc, argv);
    platform::InstallMessageBoxSink();
    // A second copy returns 0 before any hook or window is made.
    if (Velbo_SecondCopy()) return 0;
    Set_VelboWindowHooks();
    // The program ends when its main window closes, not when its last visible window does: the
    // main window is hidden while a data-entry window runs, and that one while the record list or
    // Pavisk runs, so a picker or list closing then would otherwise end the program.
    App.setQuitOnLastWindowClosed(false);
    TForm1 Form1(platform::ProgramFileName());
    Form1.OnClosed = [] { QCoreApplication::quit(); };
    TFormInfo FormInfo(nullptr);  // made at start, never shown
    Form1.show();
    return App.exec();
}
