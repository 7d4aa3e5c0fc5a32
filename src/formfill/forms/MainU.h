// The main window of Velbo (TForm1): the job buttons that open the data-entry window after the
// profile is loaded, the profile button, the three sample previews that run Pavisk, the about
// box and the clean-up at the end. Its state setup is formfill_core's Velbo_FormCreate; this
// window wires it to the controls. The program's main block is Velbo_Main.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class TGradBox;

class TForm1 : public QMainWindow {
public:
    // ProgramPath: the program file (its folder is the program folder).
    explicit TForm1(const std::string& ProgramPath);
    ~TForm1() override;  // FormDestroy

    QLabel* StatusBar1 = nullptr;
    TGradBox* GradBox1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *Btn_Job1 = nullptr, *Btn_Job2 = nullptr, *Btn_Profile = nullptr;
    QFrame* GroupBox1 = nullptr;
    QPushButton *Btn_Prt1 = nullptr, *Btn_Prt2 = nullptr, *Btn_Prt3 = nullptr, *Btn_Exit = nullptr;
    QAction* VersionInfo = nullptr;

    void StartupOnIdle();
    void ShowHint(const QString& Hint);
    void Btn_Job1Click() { Btn_JobClick(1); }
    void Btn_Job2Click() { Btn_JobClick(2); }
    void Btn_ProfileClick();
    void Btn_Prt1Click();
    void Btn_Prt2Click();
    void Btn_Prt3Click();
    void Btn_ExitClick();
    void VersionInfoClick();
    void OpenJob(int Job);

    // Runs when the window has closed: the program ends then (Velbo_Main sets it).
    std::function<void()> OnClosed;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void Btn_JobClick(int Job);
    void Run_Sample(const char* DataFiles);
    void Take_Hint();
    bool FStarted = false;
};

// The program-wide hooks of the binding routines: the record list and the calendar windows.
void Set_VelboWindowHooks();

// The single-copy test at start: false for the first copy; for a second copy (or when no lock
// can be taken) it says so in the plain box and answers true.
bool Velbo_SecondCopy();

int Velbo_Main(int argc, char** argv);
