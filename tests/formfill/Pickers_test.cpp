// The date and time pickers: their answers, their refusals and their place on the screen.
#include "formfill/PickersU_Answers.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "VelboFixture.h"
#include "formbind/Xdb2Funcs.h"
#include "formfill/forms/CalendarU.h"
#include "formfill/forms/MainU.h"
#include "formfill/forms/TimeForm.h"
#include "formfill/forms/TimeU.h"

TEST(PickerAnswers, CalendarAndTimeTexts) {
    // CalendarAnswer pads the year to four digits (987 gives "0987") but leaves the month and day
    // unpadded.
    EXPECT_EQ(CalendarAnswer(2004, 4, 5), "OK ,2004,4,5");
    EXPECT_EQ(CalendarAnswer(987, 12, 31), "OK ,0987,12,31");
    // TimeAnswer gives an empty text for a refusal. It accepts only ASCII digits, an hour of 0 to
    // 23 and a minute of 0 to 59. It trims surrounding spaces, keeps a typed leading zero, and
    // either part may be empty.
    const std::tuple<const char*, const char*, const char*> Times[] = {
        {"", "", "OK ,,"},
        {"9", "30", "OK ,9,30"},
        {"09", "05", "OK ,09,05"},  // typed with its leading zero: kept
        {"0", "0", "OK ,0,0"},
        {"23", "59", "OK ,23,59"},
        {" 7 ", "", "OK ,7,"},
        {"", "8", "OK ,,8"},
        // never an hour 24 or a minute 60, nor a text that is no time
        {"24", "0", ""},
        {"0", "60", ""},
        {"-1", "", ""},
        {"1 2", "", ""},
        {"abc", "", ""},
        {"100", "", ""},
        {"１", "", ""},
        {"", "5x", ""},
    };
    for (const auto& [Hour, Minute, Answer] : Times)
        EXPECT_EQ(TimeAnswer(Hour, Minute), Answer) << Hour << "," << Minute;
}

TEST(PickerAnswers, KeepOnScreenMovesUpAndLeftOnly) {
    struct Case {
        int Left, Top, Width, Height, Right, Bottom;
        int WantLeft, WantTop;
    };
    // Only a right or bottom overflow moves the picker. For example, 700+203=903 is past 800, so
    // Left becomes 800-203=597; 500+169=669 is past 600, so Top becomes 431. 597+203 equals
    // exactly 800 and is not moved.
    const Case Cases[] = {
        {100, 100, 203, 169, 800, 600, 100, 100},  // inside
        {700, 100, 203, 169, 800, 600, 597, 100},  // past the right edge
        {100, 500, 203, 169, 800, 600, 100, 431},  // past the bottom
        {750, 590, 171, 75, 800, 600, 629, 525},   // past both: ends exactly at the corner
        {-50, -20, 171, 75, 800, 600, -50, -20},   // top and left are not corrected
        {597, 431, 203, 169, 800, 600, 597, 431},  // touching the edges is inside
    };
    for (const Case& C : Cases) {
        const TPickerPlace P = KeepOnScreen(C.Left, C.Top, C.Width, C.Height, C.Right, C.Bottom);
        EXPECT_EQ(P.Left, C.WantLeft) << C.Left << "," << C.Top;
        EXPECT_EQ(P.Top, C.WantTop) << C.Left << "," << C.Top;
    }
}

class Pickers : public VelboFolder {};

TEST_F(Pickers, CalendarAnswersAndAbortsWithoutAChoice) {
    const std::pair<const char*, const char*> Cases[] = {
        {"ok", "OK ,2004,4,5"}, {"clear", "OK ,,,"}, {"corner", "ABORT"}, {"esc", "ABORT"}, {"close", "ABORT"}};
    for (const auto& [Action, Answer] : Cases) {
        SCOPED_TRACE(Action);
        // A stale OK answer is preset so each case proves the dialog writes its own answer. Clear
        // gives three empty fields, and Esc, close and the corner button give ABORT.
        VelboState.DialogResultText = "OK ,1999,1,1";  // the last dialog's answer must not stay
        TCalendarForm F;
        F.show();
        F.MonthCalendar1->setSelectedDate(QDate(2004, 4, 5));
        const std::string A = Action;
        if (A == "ok") QTest::mouseClick(F.SpeedButton1, Qt::LeftButton);
        if (A == "clear") QTest::mouseClick(F.SpeedButton3, Qt::LeftButton);
        if (A == "corner") QTest::mouseClick(F.SpeedButton2, Qt::LeftButton);
        if (A == "esc") QTest::keyClick(&F, Qt::Key_Escape);
        if (A == "close") F.close();
        EXPECT_FALSE(F.isVisible());
        EXPECT_EQ(VelboState.DialogResultText, Answer);
    }
    TCalendarForm F;
    // The calendar is 203 by 169, the size the screen-edge cases further on rely on.
    EXPECT_EQ(F.size(), QSize(203, 169));
    EXPECT_TRUE(F.windowFlags() & Qt::FramelessWindowHint);
}

namespace {

// The calendar's heading as a user reads it: the texts its navigation bar shows, left to right.
QString Heading(QCalendarWidget* Calendar) {
    // The navigation bar and year widgets are found by the object names QCalendarWidget gives them
    // internally. If the bar is missing, a marker text makes the comparison fail visibly.
    auto* Bar = Calendar->findChild<QWidget*>("qt_calendar_navigationbar");
    if (!Bar) return "<no navigation bar>";
    std::vector<std::pair<int, QString>> Parts;
    for (QWidget* W : Bar->findChildren<QWidget*>()) {
        // Hidden children, such as the year edit when it is not in use, are skipped. The parts are
        // then sorted by their x position within the calendar, which is the order a user reads
        // them.
        if (!W->isVisibleTo(Calendar)) continue;
        QString Text;
        if (auto* B = qobject_cast<QToolButton*>(W)) Text = B->text();
        if (auto* L = qobject_cast<QLabel*>(W)) Text = L->text();
        if (auto* S = qobject_cast<QAbstractSpinBox*>(W)) Text = S->text();
        if (!Text.isEmpty()) Parts.emplace_back(W->mapTo(Calendar, QPoint(0, 0)).x(), Text);
    }
    std::sort(Parts.begin(), Parts.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    QString Out;
    for (const auto& P : Parts) Out += P.second;
    return Out;
}

}  // namespace

// The heading names the month shown as a Japanese user writes it, the year first, also when the
// user turns to another month or year.
TEST_F(Pickers, TheCalendarHeadingReadsYearThenMonth) {
    TCalendarForm F;
    F.MonthCalendar1->setSelectedDate(QDate(2026, 12, 5));
    F.show();
    EXPECT_EQ(Heading(F.MonthCalendar1), Q("2026年12月"));
    F.MonthCalendar1->showNextMonth();
    EXPECT_EQ(Heading(F.MonthCalendar1), Q("2027年1月"));
    F.MonthCalendar1->setCurrentPage(1999, 4);
    EXPECT_EQ(Heading(F.MonthCalendar1), Q("1999年4月"));
    // A year typed into the heading, confirmed or given up.
    auto* YearButton = F.MonthCalendar1->findChild<QToolButton*>("qt_calendar_yearbutton");
    auto* YearEdit = F.MonthCalendar1->findChild<QSpinBox*>("qt_calendar_yearedit");
    ASSERT_TRUE(YearButton && YearEdit);
    // The rounds are: a year confirmed with Return, then a year given up with Esc, which leaves
    // 2030 in place, then 2030 confirmed again. The qWait lets the edit hide before the checks.
    const std::tuple<const char*, Qt::Key, int, const char*> Typed[] = {{"2030", Qt::Key_Return, 2030, "2030年4月"},
                                                                        {"1980", Qt::Key_Escape, 2030, "2030年4月"},
                                                                        {"2030", Qt::Key_Return, 2030, "2030年4月"}};
    for (const auto& [Text, Key, Year, Shown] : Typed) {
        SCOPED_TRACE(Text);
        QTest::mouseClick(YearButton, Qt::LeftButton);
        ASSERT_TRUE(YearEdit->isVisible());
        YearEdit->selectAll();
        QTest::keyClicks(YearEdit, Text);
        QTest::keyClick(YearEdit, Key);
        QTest::qWait(1);
        EXPECT_FALSE(YearEdit->isVisible());
        EXPECT_EQ(F.MonthCalendar1->yearShown(), Year);
        EXPECT_EQ(Heading(F.MonthCalendar1), Q(Shown));
    }
}

TEST_F(Pickers, TimeListsHoldOnlyTimes) {
    TTimeForm F;
    // The lists are 0 to 23 and 0 to 59 as plain numbers without leading zeros, with 12 hour rows
    // visible at a time.
    ASSERT_EQ(F.cb_Hour->count(), 24);
    EXPECT_EQ(F.cb_Hour->itemText(0), "0");
    EXPECT_EQ(F.cb_Hour->itemText(23), "23");
    ASSERT_EQ(F.cb_Minute->count(), 60);
    EXPECT_EQ(F.cb_Minute->itemText(59), "59");
    EXPECT_EQ(F.cb_Hour->maxVisibleItems(), 12);
    EXPECT_EQ(F.size(), QSize(171, 75));
    // Neither list has the focus when the window opens.
    F.show();
    // The window is activated and given 20 ms so focus can settle before the test checks that
    // neither list holds it.
    QApplication::setActiveWindow(&F);
    QTest::qWait(20);
    EXPECT_FALSE(F.cb_Hour->hasFocus() || F.cb_Minute->hasFocus());
}

TEST_F(Pickers, TimeAnswersRefusalsAndAborts) {
    struct Case {
        const char* Name;
        const char* Hour;  // typed; nullptr: nothing chosen
        const char* Minute;
        const char* Action;
        const char* Answer;  // nullptr: refused, the window stays
    };
    const Case Cases[] = {
        {"nothing chosen", nullptr, nullptr, "ok", "OK ,,"},
        {"typed", "13", "45", "ok", "OK ,13,45"},
        {"hour 24", "24", "0", "ok", nullptr},
        {"minute 60", "9", "60", "ok", nullptr},
        {"not a number", "ab", "1", "ok", nullptr},
        {"clear", "13", "45", "clear", "OK ,,"},
        {"cancel", "13", "45", "cancel", "ABORT"},
        {"esc", "13", "45", "esc", "ABORT"},
        {"close", "13", "45", "close", "ABORT"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Sink.Clear();
        // "OK ,1,2" is preset so each case must overwrite it. Sink.Clear above keeps each case's
        // message count separate.
        VelboState.DialogResultText = "OK ,1,2";
        TTimeForm F;
        F.show();
        if (C.Hour) QTest::keyClicks(F.cb_Hour->lineEdit(), C.Hour);
        if (C.Minute) QTest::keyClicks(F.cb_Minute->lineEdit(), C.Minute);
        const std::string A = C.Action;
        if (A == "ok") QTest::mouseClick(F.SpeedButton1, Qt::LeftButton);
        if (A == "clear") QTest::mouseClick(F.SpeedButton3, Qt::LeftButton);
        if (A == "cancel") QTest::mouseClick(F.SpeedButton2, Qt::LeftButton);
        if (A == "esc") QTest::keyClick(&F, Qt::Key_Escape);
        if (A == "close") F.close();
        // A refused time keeps the window open and posts exactly TimeRefusedText. Closing the
        // window afterwards then answers ABORT.
        if (C.Answer) {
            EXPECT_FALSE(F.isVisible());
            EXPECT_EQ(VelboState.DialogResultText, C.Answer);
            EXPECT_TRUE(Sink.entries.empty());
        } else {
            EXPECT_TRUE(F.isVisible());
            EXPECT_EQ(Sink.Texts(), std::vector<std::string>{TimeRefusedText()});
            F.close();
            EXPECT_EQ(VelboState.DialogResultText, "ABORT");
        }
    }
}

// Run_TimeForm presets the lists and keeps the window on the screen.
TEST_F(Pickers, TheTimePickerOpensPresetAndOnTheScreen) {
    const QRect Screen = QGuiApplication::primaryScreen()->geometry();
    QPoint Place;
    QString Hour, Minute;
    OnModal([&](QWidget* W) {
        auto* F = dynamic_cast<TTimeForm*>(W);
        ASSERT_TRUE(F);
        Place = F->pos();
        Hour = F->cb_Hour->currentText();
        Minute = F->cb_Minute->currentText();
        QTest::mouseClick(F->SpeedButton1, Qt::LeftButton);
    });
    // Run_TimeForm takes the top before the left. Both lie 10 pixels inside the screen's far
    // corner, so the picker is pulled back. The expected place is right()+1-171, because
    // QRect::right() is left+width-1.
    Run_TimeForm(nullptr, Screen.bottom() - 10, Screen.right() - 10, "8", "15");
    EXPECT_EQ(Place, QPoint(Screen.right() + 1 - 171, Screen.bottom() + 1 - 75));
    EXPECT_EQ(Hour, "8");
    EXPECT_EQ(Minute, "15");
    EXPECT_EQ(VelboState.DialogResultText, "OK ,8,15");
    // Only one of the two given: nothing preset.
    OnModal([&](QWidget* W) {
        auto* F = dynamic_cast<TTimeForm*>(W);
        Place = F->pos();
        Hour = F->cb_Hour->currentText();
        QTest::keyClick(F, Qt::Key_Escape);
    });
    // Top 40 and left 30 give the position (30,40). With only the hour given, nothing is preset,
    // so the hour list shows an empty text.
    Run_TimeForm(nullptr, 40, 30, "8", "");
    EXPECT_EQ(Place, QPoint(30, 40));
    EXPECT_EQ(Hour, "");
    EXPECT_EQ(VelboState.DialogResultText, "ABORT");
}

// The program's calendar hook opens the calendar at the request's place and date.
TEST_F(Pickers, TheCalendarHookPlacesAndPresetsTheCalendar) {
    // Installing the hooks sets xdb2_CalendarWindow. Both hooks are set back to nullptr at the end
    // so later tests do not inherit them.
    Set_VelboWindowHooks();
    const QRect Screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* Name;
        TCalendarRequest Request;
        QPoint Place;
        QDate Date;
    };
    // The request holds top, left, a bottom limit, then year, month and day. With top 300 and
    // limit 400, the top becomes 400-169=231; a limit of 0 applies none. A zero date or one that
    // does not exist, such as 2023-02-30, opens at today.
    const Case Cases[] = {
        {"as asked", {50, 60, 0, 2024, 5, 1}, {60, 50}, {2024, 5, 1}},
        {"up to the limit", {300, 60, 400, 2024, 5, 1}, {60, 400 - 169}, {2024, 5, 1}},
        {"past the screen's corner",
         {Screen.bottom() - 5, Screen.right() - 5, 0, 2004, 4, 5},
         {Screen.right() + 1 - 203, Screen.bottom() + 1 - 169},
         {2004, 4, 5}},
        {"no date: today", {10, 10, 0, 0, 0, 0}, {10, 10}, QDate::currentDate()},
        {"no such date: today", {10, 10, 0, 2023, 2, 30}, {10, 10}, QDate::currentDate()},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QPoint Place;
        QDate Date;
        QWidget* Parent = nullptr;
        OnModal([&](QWidget* W) {
            auto* F = dynamic_cast<TCalendarForm*>(W);
            ASSERT_TRUE(F);
            Place = F->pos();
            Parent = F->parentWidget();
            Date = F->MonthCalendar1->selectedDate();
            // The handler picks another date before OK, so the answer has to come from the user's
            // choice, not from the preset date.
            F->MonthCalendar1->setSelectedDate(QDate(2024, 6, 3));
            QTest::mouseClick(F->SpeedButton1, Qt::LeftButton);
        });
        QWidget Owner;
        TCalendarRequest Request = C.Request;
        Request.Owner = &Owner;
        xdb2_CalendarWindow(Request);
        // The calendar opens as a child of the request's Owner.
        EXPECT_EQ(Parent, &Owner);
        EXPECT_EQ(Place, C.Place);
        EXPECT_EQ(Date, C.Date);
        EXPECT_EQ(VelboState.DialogResultText, "OK ,2024,6,3");
    }
    xdb2_CalendarWindow = nullptr;
    xdb2_RecordListWindow = nullptr;
}
