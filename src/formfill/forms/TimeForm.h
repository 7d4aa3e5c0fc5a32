// The time picker window (TTimeForm) behind Run_TimeForm (TimeU.h): an hour list 0-23 and a
// minute list 0-59 whose texts can also be typed. ＯＫ answers "OK ," + hour + "," + minute
// when both texts are times (else it says so and stays open), クリア "OK ,,", 中止, Esc and
// any other way of closing "ABORT".
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;

class TTimeForm : public QDialog {
public:
    explicit TTimeForm(QWidget* Parent = nullptr);  // FormCreate

    QComboBox *cb_Hour = nullptr, *cb_Minute = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QLineEdit* Edit1 = nullptr;  // outside the visible area: takes the focus first

    void SpeedButton1Click();  // ＯＫ
    void SpeedButton2Click();  // 中止
    void SpeedButton3Click();  // クリア
    void BitBtn1Click();       // Esc
    void FormActivate();
    void FocusOnIdle();

protected:
    void showEvent(QShowEvent* Event) override;
    void reject() override;

private:
    bool FStarted = false;
};
