/*
 * Builds and runs the time picker. The constructor lays out a borderless navy window with an
 * editable hour list, minute list, their unit labels and three buttons, and presets the shared
 * answer in VelboState.DialogResultText to the abort text. Run_TimeForm places the window, presets
 * both lists and runs it modally; each button writes its answer before closing. Every show keeps
 * the window on screen, and the first show also moves the focus to a hidden edit once the event
 * loop is idle.
 */
#include "formfill/forms/TimeU.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "common/Y_Utility2.h"
#include "fieldctrls/ImeMode.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/PickersU_Answers.h"
#include "formfill/forms/CalendarU.h"
#include "formfill/forms/TimeForm.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int FormWidth = 171;
constexpr int FormHeight = 75;

QComboBox* TimeList(QWidget* Parent, const char* Name, int Count, int X) {
    auto* C = new QComboBox(Parent);
    C->setObjectName(Name);
    C->setEditable(true);
    // Typed texts are never added as items; they stay only as the edit text that the ＯＫ handler
    // reads.
    C->setInsertPolicy(QComboBox::NoInsert);
    C->setMaxVisibleItems(12);
    for (int I = 0; I < Count; ++I) C->addItem(QString::number(I));
    // Index -1 leaves the list blank until it is preset or the user chooses a value.
    C->setCurrentIndex(-1);
    C->setGeometry(X, 8, 52, 24);
    ApplyImeMode(C, imClose);
    return C;
}

QLabel* Unit(QWidget* Parent, std::string_view Text, int X) {
    auto* L = new QLabel(Q(Text), Parent);
    L->setStyleSheet("color: white;");
    L->setGeometry(X, 8, 20, 24);
    return L;
}

QToolButton* Button(QWidget* Parent, const char* Name, std::string_view Caption, int X) {
    auto* B = new QToolButton(Parent);
    B->setObjectName(Name);
    B->setText(Q(Caption));
    B->setFocusPolicy(Qt::NoFocus);
    B->setGeometry(X, 44, 51, 24);
    return B;
}

}  // namespace

TTimeForm::TTimeForm(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("TimeForm");
    setFont(Velbo_Font());
    // Setting the abort answer first means any close that sets nothing else still answers ABORT.
    VelboState.DialogResultText = PickerAbort;
    setAutoFillBackground(true);
    QPalette P = palette();
    P.setColor(QPalette::Window, QColor(0, 0, 128));  // navy
    setPalette(P);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // This edit sits outside the window, so it can hold the focus without being seen.
    Edit1->setGeometry(-100, -100, 20, 20);
    cb_Hour = TimeList(this, "cb_Hour", TimeHours, 8);
    Unit(this, "時", 62);
    cb_Minute = TimeList(this, "cb_Minute", TimeMinutes, 88);
    Unit(this, "分", 142);
    SpeedButton3 = Button(this, "SpeedButton3", "クリア", 5);
    SpeedButton1 = Button(this, "SpeedButton1", "ＯＫ", 60);
    SpeedButton2 = Button(this, "SpeedButton2", "中止", 115);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    setFixedSize(FormWidth, FormHeight);
}

void TTimeForm::SpeedButton1Click() {
    const std::string Answer =
        TimeAnswer(platform::ToCp932(cb_Hour->currentText()), platform::ToCp932(cb_Minute->currentText()));
    // An empty answer means the texts are not a time, so the window says so and stays open.
    if (Answer.empty()) {
        ShowInfo(TimeRefusedText());
        return;
    }
    VelboState.DialogResultText = Answer;
    accept();
}

void TTimeForm::SpeedButton2Click() {
    VelboState.DialogResultText = PickerAbort;
    // This calls the base reject directly, because the overridden reject leads back here and would
    // recurse.
    QDialog::reject();
}

void TTimeForm::SpeedButton3Click() {
    VelboState.DialogResultText = TimeClear;
    accept();
}

void TTimeForm::BitBtn1Click() { SpeedButton2Click(); }

// Esc and other closes come through reject and are routed to 中止 so that they answer ABORT.
void TTimeForm::reject() { BitBtn1Click(); }

void TTimeForm::FormActivate() { KeepPickerOnScreen(this); }

void TTimeForm::FocusOnIdle() { Edit1->setFocus(); }

void TTimeForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FormActivate();
    if (FStarted) return;
    FStarted = true;
    // The zero-delay timer sets the focus only after the show has been handled.
    QTimer::singleShot(0, this, [this] { FocusOnIdle(); });
}

void Run_TimeForm(QWidget* Parent, int Top, int Left, std::string_view Hour, std::string_view Minute) {
    TTimeForm Form(Parent);
    Form.move(Left, Top);
    // The lists are preset only when both texts are given; otherwise both stay blank.
    if (!Hour.empty() && !Minute.empty()) {
        // The list opens at the given value; a text that is no item of it is shown as typed.
        for (const auto& [List, Text] : {std::pair{Form.cb_Hour, Q(Hour)}, std::pair{Form.cb_Minute, Q(Minute)}}) {
            // findText gives -1 for a text that is not an item. For example, hour "7" selects item
            // 7, while "25" selects nothing and setEditText shows "25" as typed.
            List->setCurrentIndex(List->findText(Text));
            List->setEditText(Text);
        }
    }
    Form.exec();
}
