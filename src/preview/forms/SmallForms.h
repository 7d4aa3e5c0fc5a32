// The small windows of Pavisk: the splash window (unit StartUp), the self-closing zoom-limit
// notice (Alarm), the progress window of direct printing (Progressing) and the print-offset
// dialog (XY_Move).
#pragma once

#include "preview/MainFormU_Print.h"

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// ---------------------------------------------------------------- StartUp

class TStartUpForm : public QWidget {
public:
    explicit TStartUpForm(QWidget* Parent = nullptr);
};

// ---------------------------------------------------------------- Alarm

extern std::int16_t Alarm_Count;  // notices shown in this run
// How long the n-th notice of a run stays: 1500 - 120 n ms up to the eleventh, then 180 ms.
int Alarm_WaitMs(int N);

class TAlarmForm : public QDialog {
public:
    explicit TAlarmForm(QWidget* Parent = nullptr);
    int WaitMs() const { return Wait; }
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    int Wait = 0;
};

// Shows the notice modally; it closes itself.
void Show_ZoomLimitNotice(QWidget* Parent);

// ---------------------------------------------------------------- Progressing

class TProgressingForm : public QDialog {
public:
    explicit TProgressingForm(volatile std::uint8_t* PrintAbort, QWidget* Parent = nullptr);
    // The label reads page " / " last page, the bar follows; both painted at once.
    void Show_Progress(const TPrintProgress& P);
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

private:
    volatile std::uint8_t* Abort;
};

// ---------------------------------------------------------------- XY_Move

// "%.1n": one decimal, thousands separators.
std::string Format_1n(double X);

class TXY_MoveForm : public QDialog {
public:
    // OffsetX/Y: the print offsets in page millimetres (Y down); Landscape: the form's
    // orientation is "H".
    TXY_MoveForm(double OffsetX, double OffsetY, bool Landscape, QWidget* Parent = nullptr);

    std::string Move_Answer = "ABORT";  // "OK " + x + " " + y, or "ABORT"
    double X = 0, Y = 0;                // lbl_X and lbl_Y (Y up)

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* lbl_X = nullptr;
    QLabel* lbl_Y = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Arrow_Key(int Key);  // an arrow key presses its arrow button
    void Move(double DX, double DY, int PX, int PY);
    void Reset();
    void ShowValues();
    bool FLandscape;
};

// Runs the dialog; true when "完了" was pressed (X, Y: the new offsets in page mm).
bool Run_PrintOffsetDialog(QWidget* Parent, double& OffsetX, double& OffsetY, bool Landscape);
