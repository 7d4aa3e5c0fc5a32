/*
 * Builds the borderless date picker and the helpers it uses. The constructor presets the abort
 * answer, places the calendar and three buttons at fixed positions, and wires each button to a
 * handler that writes DialogResultText and closes the picker. HeadYearFirst puts the year before
 * the month in the calendar's navigation bar, and TYearFirstHeading keeps 年 after the year.
 * Run_CalendarForm places the picker, picks its opening date and runs it modally, and each time it
 * is shown it moves itself onto the screen.
 */
#include "formfill/forms/CalendarU.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

#include "formbind/Xdb2Globals.h"
#include "formfill/PickersU_Answers.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int FormWidth = 203;
constexpr int FormHeight = 169;

QToolButton* PickerButton(QWidget* Parent, const char* Name, std::string_view Caption) {
    auto* B = new QToolButton(Parent);
    B->setObjectName(Name);
    B->setText(Q(Caption));
    B->setFocusPolicy(Qt::NoFocus);
    return B;
}

// The month calendar heads its month as a Japanese user writes one, "2026年12月": the year
// button, its text ending in 年, before the month button. The calendar writes the bare year on
// that button whenever it turns to another month, and when it shows the button again after the
// year was typed (or the typing given up), so the 年 goes on again after it. The year edit keeps
// a bare number: the calendar reads the year back from it.
class TYearFirstHeading : public QObject {
public:
    // It is parented to the year button, so it is destroyed with that button. The first Head()
    // sets the text for the month shown at creation.
    TYearFirstHeading(QCalendarWidget* Calendar, QToolButton* Year) : QObject(Year), FCalendar(Calendar), FYear(Year) {
        connect(Calendar, &QCalendarWidget::currentPageChanged, this, [this] { Head(); });
        Year->installEventFilter(this);
        Head();
    }
    bool eventFilter(QObject*, QEvent* Event) override {
        // A zero timer defers Head until after the calendar has written the bare year on the newly
        // shown button. The event itself is never consumed.
        if (Event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { Head(); });
        return false;
    }

private:
    void Head() { FYear->setText(QString::number(FCalendar->yearShown()) + Q("年")); }
    QCalendarWidget* FCalendar;
    QToolButton* FYear;
};

void HeadYearFirst(QCalendarWidget* Calendar) {
    auto* Bar = Calendar->findChild<QWidget*>("qt_calendar_navigationbar");
    auto* Row = Bar ? qobject_cast<QBoxLayout*>(Bar->layout()) : nullptr;
    auto* Month = Calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
    auto* Year = Calendar->findChild<QToolButton*>("qt_calendar_yearbutton");
    // These are object names of the calendar's own child widgets. When any of them is not found,
    // the heading is left as the calendar makes it.
    if (!Row || !Month || !Year) return;
    new TYearFirstHeading(Calendar, Year);
    const int MonthAt = Row->indexOf(Month);
    // The year is moved only when it stands after the month, so a second call changes nothing.
    if (MonthAt < 0 || Row->indexOf(Year) < MonthAt) return;
    Row->removeWidget(Year);
    Row->insertWidget(MonthAt, Year);
}

}  // namespace

void KeepPickerOnScreen(QWidget* Picker) {
    const QScreen* S = Picker->screen() ? Picker->screen() : QGuiApplication::primaryScreen();
    if (!S) return;
    const QRect G = S->geometry();
    const TPickerPlace P = KeepOnScreen(Picker->x(), Picker->y(), Picker->frameGeometry().width(),
                                        Picker->frameGeometry().height(), G.right() + 1, G.bottom() + 1);
    Picker->move(P.Left, P.Top);
}

TCalendarForm::TCalendarForm(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("CalendarForm");
    setFont(Velbo_Font());
    // This is set before anything else, so every close without a choice answers ABORT.
    VelboState.DialogResultText = PickerAbort;
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, QColor(0, 0, 128));  // navy
    setPalette(P);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName("MonthCalendar1");
    MonthCalendar1->setFont(Velbo_Font(8));
    MonthCalendar1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    HeadYearFirst(MonthCalendar1);
    // The calendar starts below the 16-pixel top strip that holds the corner button, and it leaves
    // 26 pixels at the bottom for the row of クリア and ＯＫ.
    MonthCalendar1->setGeometry(2, 16, FormWidth - 4, FormHeight - 16 - 26);
    SpeedButton2 = PickerButton(this, "SpeedButton2", "");
    SpeedButton2->setGeometry(FormWidth - 15, 2, 13, 12);
    SpeedButton3 = PickerButton(this, "SpeedButton3", "クリア");
    SpeedButton3->setGeometry(2, FormHeight - 24, 60, 22);
    SpeedButton1 = PickerButton(this, "SpeedButton1", "ＯＫ");
    SpeedButton1->setGeometry(FormWidth - 62, FormHeight - 24, 60, 22);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    setFixedSize(FormWidth, FormHeight);
}

void TCalendarForm::SpeedButton1Click() {
    const QDate D = MonthCalendar1->selectedDate();
    VelboState.DialogResultText = CalendarAnswer(D.year(), D.month(), D.day());
    accept();
}

void TCalendarForm::SpeedButton2Click() {
    VelboState.DialogResultText = PickerAbort;
    // This calls the base reject directly, because the overridden reject leads back here through
    // BitBtn1Click and would loop.
    QDialog::reject();
}

void TCalendarForm::SpeedButton3Click() {
    VelboState.DialogResultText = CalendarClear;
    accept();
}

void TCalendarForm::BitBtn1Click() { SpeedButton2Click(); }

void TCalendarForm::reject() { BitBtn1Click(); }

void TCalendarForm::FormActivate() { KeepPickerOnScreen(this); }

void TCalendarForm::showEvent(QShowEvent* Event) {
    // The base show runs first, so the frame geometry that KeepPickerOnScreen reads is that of the
    // shown window.
    QDialog::showEvent(Event);
    FormActivate();
}

void Run_CalendarForm(const TCalendarRequest& Request) {
    TCalendarForm Form(Request.Owner ? Request.Owner : QApplication::activeWindow());
    int Top = Request.Top;
    // Only a positive limit moves the picker. Top 500, height 169 and limit 600 give 669 > 600, so
    // Top becomes 431.
    if (Request.LimitBottom > 0 && Top + Form.height() > Request.LimitBottom) Top = Request.LimitBottom - Form.height();
    Form.move(Request.Left, Top);
    const QDate D(Request.Year, Request.Month, Request.Day);
    // isValid refuses dates that do not exist, such as month 13, and year 0 is treated as no date;
    // either opens on today.
    Form.MonthCalendar1->setSelectedDate(Request.Year != 0 && D.isValid() ? D : QDate::currentDate());
    Form.exec();
}
