/*
 * Tests the small dialogs. The alarm form's waits shorten as notices are counted, and it closes by
 * itself. The XY move dialog moves its print area marker with buttons and arrow keys and answers
 * in mm, counting Y upward. The progress form shows the page count and sets the caller's abort
 * byte.
 */
#include "preview/forms/SmallForms.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(AlarmForm, WaitsShortenWithEveryNotice) {
    // Each notice takes 120 ms off, from 1380, until the wait stays at 180 from the eleventh
    // notice on.
    const int Expected[] = {1380, 1260, 1140, 1020, 900, 780, 660, 540, 420, 300, 180, 180, 180};
    for (int N = 1; N <= 13; ++N) EXPECT_EQ(Alarm_WaitMs(N), Expected[N - 1]) << N;
}

TEST(AlarmForm, ClosesItselfAndCountsTheNotice) {
    // Alarm_Count is shared across tests, so the check is made relative to its value beforehand.
    const int Before = Alarm_Count;
    TAlarmForm Form;
    EXPECT_EQ(Form.exec(), QDialog::Accepted);  // returns without anyone pressing anything
    EXPECT_EQ(Alarm_Count, Before + 1);
    EXPECT_EQ(Form.WaitMs(), Alarm_WaitMs(Before + 1));
}

TEST(XYMoveForm, ResetUpTwiceAndDone) {
    TXY_MoveForm Form(3.5, -2.0, false);
    EXPECT_EQ(Form.lbl_X->text().toStdString(), "3.5");
    EXPECT_EQ(Form.lbl_Y->text().toStdString(), "2.0");  // the dialog counts Y upwards
    // 3.5 mm moves the marker 7 pixels right, and -2.0 mm moves it 4 pixels up from the centre.
    const QPoint Centred((163 - 134) / 2, (230 - 190) / 2);
    EXPECT_EQ(Form.Shape1->pos(), Centred + QPoint(7, -4));  // 2 pixels per mm
    // SpeedButton5 returns the marker to the centre. Each press of SpeedButton2 then moves it up
    // by 1 pixel, which is 0.5 mm, so two presses answer Y 1.0.
    Form.SpeedButton5->click();
    EXPECT_EQ(Form.Shape1->pos(), Centred);
    Form.SpeedButton2->click();
    Form.SpeedButton2->click();
    EXPECT_EQ(Form.Shape1->pos(), Centred + QPoint(0, -2));
    Form.BitBtn1->click();
    EXPECT_EQ(Form.Move_Answer, "OK 0.0 1.0");
}

TEST(XYMoveForm, ArrowKeysMoveThePrintAreaAsTheArrowButtonsDo) {
    TXY_MoveForm Form(0, 0, false);
    Form.show();
    const QPoint Start = Form.Shape1->pos();
    // Wherever the focus is (the buttons take arrow keys for moving the focus otherwise).
    for (QWidget* Focus : std::initializer_list<QWidget*>{Form.BitBtn1, Form.SpeedButton5, &Form}) {
        SCOPED_TRACE(Focus->objectName().toStdString());
        Form.SpeedButton5->click();
        QTest::keyClick(Focus, Qt::Key_Up);
        QTest::keyClick(Focus, Qt::Key_Up);
        QTest::keyClick(Focus, Qt::Key_Right);
        EXPECT_EQ(Form.lbl_Y->text().toStdString(), "1.0");
        EXPECT_EQ(Form.lbl_X->text().toStdString(), "0.5");
        EXPECT_EQ(Form.Shape1->pos(), Start + QPoint(1, -2));
        QTest::keyClick(Focus, Qt::Key_Down);
        QTest::keyClick(Focus, Qt::Key_Left);
        QTest::keyClick(Focus, Qt::Key_Left);
        EXPECT_EQ(Form.lbl_Y->text().toStdString(), "0.5");
        EXPECT_EQ(Form.lbl_X->text().toStdString(), "-0.5");
        EXPECT_EQ(Form.Shape1->pos(), Start + QPoint(-1, -1));
    }
    Form.BitBtn1->click();
    EXPECT_EQ(Form.Move_Answer, "OK -0.5 0.5");
}

TEST(XYMoveForm, AbortAndTheDialogRun) {
    TXY_MoveForm Form(0, 0, true);
    Form.SpeedButton3->click();
    Form.BitBtn2->click();
    EXPECT_EQ(Form.Move_Answer, "ABORT");
    // Format_1n rounds to one decimal with thousands separators. -0.01 rounds to 0.0, with no
    // sign.
    EXPECT_EQ(Format_1n(1234.56), "1,234.6");
    EXPECT_EQ(Format_1n(-0.5), "-0.5");
    EXPECT_EQ(Format_1n(-0.01), "0.0");
}

TEST(ProgressingForm, ShowsThePageAndItsStopButtonAsksToStop) {
    // The stop button writes to this byte, which the form holds by pointer.
    volatile std::uint8_t Abort = 0;
    TProgressingForm Form(&Abort);
    EXPECT_TRUE(Form.Label1->text().isEmpty());
    Form.Show_Progress({2, 5});
    EXPECT_EQ(Form.Label1->text().toStdString(), "2 / 5");
    EXPECT_EQ(Form.ProgressBar1->value(), 2);
    // The maximum is one more than the page count. Only the printed state fills the bar to it.
    EXPECT_EQ(Form.ProgressBar1->maximum(), 6);
    Form.Show_Progress({5, 5});
    Form.Show_Progress({5, 5, true});  // printed: the bar full, the label on the last page
    EXPECT_EQ(Form.Label1->text().toStdString(), "5 / 5");
    EXPECT_EQ(Form.ProgressBar1->value(), 6);
    Form.SpeedButton1->click();
    EXPECT_EQ(Abort, 1);
}
