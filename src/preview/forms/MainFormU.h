// The main window of Pavisk (TMainForm): a borderless, maximised window with its tool bar
// and the picture of the current page, which the user zooms, pans and pages through; the
// job start, printing and closing. The logic lives in preview_core (TPaviskJob,
// TPreviewView); this window wires it to the controls.
#pragma once

#include "preview/MainFormU_Ahead.h"
#include "preview/MainFormU_Job.h"
#include "preview/MainFormU_View.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QFrame;
class TGradBox;
class TRightEdit;
class TStartUpForm;
class TProgressingForm;

class TMainForm : public QWidget {
public:
    // Args: the command line without the program name; ExePath: the program file.
    TMainForm(const std::vector<std::string>& Args, const std::string& ExePath);
    ~TMainForm() override;

    TPaviskJob Job;
    TPreviewView View;
    TPageAhead Ahead;  // the next page's picture, made at idle
    bool Job_Up = false;
    std::string Shown_PageKey;
    bool Debug_Flag = false;

    // Controls (the names of the original window).
    QFrame* Panel1 = nullptr;
    TGradBox* GradBox1 = nullptr;
    QToolButton *Btn_Exit = nullptr, *Btn_AllAriaView = nullptr;
    QToolButton *Btn_2Top = nullptr, *Btn_2Back = nullptr, *Btn_2Next = nullptr, *Btn_2End = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar3 = nullptr;
    QToolButton* Btn_Stop = nullptr;
    QToolButton *Btn_PrtSetUp = nullptr, *Btn_Prt = nullptr, *Btn_Utility = nullptr;
    QCheckBox* Ck_MonoTone = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Panel3 = nullptr;
    TRightEdit *Hz_Angle = nullptr, *Vert_Angle = nullptr;
    QToolButton *UpDown1Up = nullptr, *UpDown1Down = nullptr, *UpDown2Up = nullptr, *UpDown2Down = nullptr;
    int UpDown1 = 30, UpDown2 = 30;  // positions, 0..90 by 10
    QToolButton* Label5 = nullptr;
    QToolButton* Btn_Mail = nullptr;
    QToolButton *Btn_WinMinimize = nullptr, *Btn_WinClose = nullptr;
    QFrame* Panel2 = nullptr;
    QCheckBox* ck_FrameDraw = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Image1 = nullptr;
    TStartUpForm* StartUpForm = nullptr;
    TProgressingForm* ProgressingForm = nullptr;

    // Steps and handlers (public for the widget tests).
    void Start_Job();
    void Show_Page();
    void Draw_PageImage();
    void Set_NavButtons(int Page, int Pages);
    void Go_Page(int Page);
    void Btn_AllAriaViewClick();
    void Ck_MonoToneClick();
    void UpDownClick();
    void Btn_PrtSetUpMouseDown(bool Modifier);
    void Btn_PrtMouseDown(bool Modifier);
    void Btn_ExitMouseUp(bool Modifier);
    void Btn_UtilityClick();
    void Label5Click();
    void Print_Pages();
    // Closes the program after an error or at the end of the job: the lock goes with it.
    void Close_Program();
    bool Closing() const { return FClosing; }
    int Toolbar_Height() const;

    // Waits with the event loop running (the splash stays up meanwhile).
    static void Wait_Ms(int Ms);
    // Ends the message loop (the program); tests keep theirs running.
    std::function<void()> Quit_Hook = [] { QCoreApplication::exit(0); };
    // Tests replace the waits of the error paths.
    std::function<void(int)> Wait_Hook;
    // Tests answer the print dialog: set the choice and answer true to print.
    std::function<bool(class TPrintDialogForm&)> PrintDialog_Hook;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Build_Controls();
    void Set_ToolsEnabled(bool Enabled);
    void Place_Image();
    // The bar as wide as the window, with as many rows as its controls need there.
    void Place_ToolBar();
    void Update_Cursor(bool Modifier);
    // The picture's cursor, drawn once: the window shows it again at every move of the mouse.
    QCursor Loupe_Cursor;
    void Image_Mouse(QEvent* Event);
    // A while after a new picture was painted: the next page's picture made ahead.
    void Prepare_NextPage();
    static constexpr int Ahead_DelayMs = 150;
    bool Ahead_Wanted = false;  // a new picture is waiting to be painted
    bool Ahead_Pending = false;
    // While the job start fits page 1 into the window, which shows nothing yet, only the sizes
    // of the picture are worked out; the picture is made once, at the size it is shown at.
    bool Picture_Held = false;
    void Release_Picture();
    bool FClosing = false;
    bool FCleaned = false;
};

// The program's main block: single copy, the main window, the message loop.
int Pavisk_Main(int argc, char** argv);
