// The date pickers of the data-entry window and the scrolling of its form by dragging a picture.
//
// The calendar is the program's window, reached through xdb2_CalendarWindow: these routines
// work out where it opens and on which date, and read its answer. Only an answer that begins
// with "OK" changes a field; the answer is "ABORT" before the window opens, so that a window
// closed without answering (or no window at all) is a cancel and never repeats an earlier pick.
#include <QDate>
#include <QWidget>
#include <algorithm>

#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"

std::function<void(const TCalendarRequest&)> xdb2_CalendarWindow;

namespace {

// The calendar's start date from a year, month and day text (each an integer text or empty):
// today (Year 0) unless all three are given. A day past the end of its month (31 June) starts
// on the month's last day, so that the calendar still opens on the month the fields name; a
// month outside 1-12, a year outside 1-9999 or a day below 1 names no month day and starts on
// today.
void SetStartDate(TCalendarRequest& R, const std::string& Year, const std::string& Month, const std::string& Day) {
    if (Year.empty() || Month.empty() || Day.empty()) return;
    const int Y = Str2Int(Year), M = Str2Int(Month), D = Str2Int(Day);
    if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1) return;
    R.Year = Y;
    R.Month = M;
    R.Day = std::min(D, QDate(Y, M, 1).daysInMonth());
}

std::string IntegerOrEmpty(const std::string& S) { return IsIntegerText(S) ? S : std::string(); }

// The bottom the calendar must not pass: the form's.
int FormBottom(const TXdb2Form& Form) {
    const QRect G = Form.Window()->frameGeometry();
    return G.top() + G.height();
}

// Shows the calendar and answers whether it answered a choice (a date or the clear button).
bool RunCalendar(const TCalendarRequest& R) {
    VelboState.DialogResultText = "ABORT";
    if (xdb2_CalendarWindow) xdb2_CalendarWindow(R);
    return VelboState.DialogResultText.starts_with("OK");
}

struct TDragState {
    bool Dragging = false;
    int X = 0;
    int Y = 0;
};
TDragState Drag;

}  // namespace

void xdb2_PickDate(TXdb2Form& Form, Txdb2Label* YearLabel, Txdb2Label* MonthLabel, Txdb2Label* DayLabel,
                   QWidget* /*PageControl*/, QWidget* /*StatusBar*/, int Top, int Left) {
    TCalendarRequest R;
    R.Owner = Form.Window();
    R.Top = Top;
    R.Left = Left;
    R.LimitBottom = FormBottom(Form);
    for (Txdb2Label* L : {YearLabel, MonthLabel, DayLabel})
        if (!IsIntegerText(L->Caption())) L->SetCaption("");
    SetStartDate(R, YearLabel->Caption(), MonthLabel->Caption(), DayLabel->Caption());
    if (!RunCalendar(R)) return;
    SplitToSlot9(VelboState.DialogResultText, ",");
    YearLabel->SetCaption(FieldSlot9[2]);
    MonthLabel->SetCaption(FieldSlot9[3]);
    DayLabel->SetCaption(FieldSlot9[4]);
}

std::string xdb2_PickMonthDay(TXdb2Form& Form, std::string_view Last, std::string_view Style, Txdb2Label* Cell,
                              QWidget* PageControl, QWidget* StatusBar) {
    SplitToSlot1(Last, ",");
    const std::string Y = IntegerOrEmpty(FieldSlot1[2]), M = IntegerOrEmpty(FieldSlot1[3]),
                      D = IntegerOrEmpty(FieldSlot1[4]);
    const QRect G = Form.Window()->frameGeometry();
    TCalendarRequest R;
    R.Owner = Form.Window();
    R.Top = G.top() + Cell->y() + Cell->height() + PageControl->y() + StatusBar->height() + 33;
    R.Left = G.left() + Cell->x();
    R.LimitBottom = FormBottom(Form);
    SetStartDate(R, Y, M, D);
    if (!RunCalendar(R)) return std::string(Last);
    std::string Result = VelboState.DialogResultText;
    SplitToSlot9(Result, ",");
    const std::string& Month = FieldSlot9[3];
    const std::string& Day = FieldSlot9[4];
    if (TrimControls(Month).empty() || TrimControls(Day).empty())
        Cell->SetCaption("     ");
    else
        Cell->SetCaption(Style == "月日" ? Month + "月" + Day + "日" : Month + "/" + Day);
    return Result;
}

void xdb2_DragScroll(TXdb2Form& Form, TDragEvent Event, int X, int Y) {
    if (Event == TDragEvent::MouseDown) {
        Drag = {true, X, Y};
    } else if (Event == TDragEvent::MouseUp) {
        Drag.Dragging = false;
    } else if (Event == TDragEvent::MouseMove && Drag.Dragging) {
        Form.SetHorzScrollPosition(Form.HorzScrollPosition() + Drag.X - X);
        Form.SetVertScrollPosition(Form.VertScrollPosition() + Drag.Y - Y);
    }
}
