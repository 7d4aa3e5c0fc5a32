// The date picker (TCalendarForm): a small borderless window with a month calendar. ＯＫ answers
// "OK ,yyyy,m,d", クリア "OK ,,,", the corner button, Esc and any other way of closing "ABORT"
// (DialogResultText). It keeps itself on the screen when it opens.
#pragma once

#include <QDialog>

#include "formbind/Xdb2Funcs.h"

class QCalendarWidget;
class QToolButton;

class TCalendarForm : public QDialog {
public:
    explicit TCalendarForm(QWidget* Parent = nullptr);

    QCalendarWidget* MonthCalendar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;

    void SpeedButton1Click();  // ＯＫ
    void SpeedButton2Click();  // the corner button: cancel
    void SpeedButton3Click();  // クリア
    void BitBtn1Click();       // Esc
    void FormActivate();

protected:
    void showEvent(QShowEvent* Event) override;
    void reject() override;
};

// The calendar of the binding routines' date pickers: placed at the request's top-left (moved
// up so that its bottom does not pass the request's limit), opened on its date (today for year
// 0 or a date that does not exist), shown modally.
void Run_CalendarForm(const TCalendarRequest& Request);

// Moves a picker window up and left so that it lies on its screen.
void KeepPickerOnScreen(QWidget* Picker);
