/*
 * Shows and edits the user's profile, and answers the main window through
 * VelboState.DialogResultText. The constructor fills the fields from VelboState with the user ID
 * left empty, and presets "ABORT". After the first show it reloads the profile file, if there is
 * one, and shows all four values. 登録 answers "OK " plus the profile text, 削除 deletes the file,
 * clears the values and answers "DELETE", and 中止 answers "ABORT". Every field is kept to a text
 * rule that bars the profile file's separator. The department memo is kept to three lines both
 * when keys are typed and after any change.
 */
#include "formfill/forms/ProfileU.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include "common/Y_Utility2.h"
#include "fieldctrls/FieldText.h"
#include "fieldctrls/GradBox.h"
#include "fieldctrls/ImeMode.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/ProfileU_File.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/MemoRedraw.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int FormWidth = 430;
constexpr int FormHeight = 185;
constexpr int MemoLines = 3;

// What a profile field may hold: the field-text rule, and never the profile file's separator.
TFieldTextRule ProfileRule(bool OneLine) { return {OneLine, QString(QChar(ProfileSeparator))}; }

// Each single-line field gets a length limit, the one-line profile rule, fixed geometry and the
// given input-method mode.
QLineEdit* Field(QWidget* Parent, const char* Name, int MaxLength, TImeMode Ime, int Y) {
    auto* E = new QLineEdit(Parent);
    E->setObjectName(Name);
    E->setMaxLength(MaxLength);
    UseFieldText(E, ProfileRule(true));
    E->setGeometry(96, Y, 224, 22);
    ApplyImeMode(E, Ime);
    return E;
}

// A profile value shown in its field as it is; what is typed there follows the field's rule.
void ShowValue(QLineEdit* E, std::string_view Value) {
    const QString T = Q(Value);
    UseFieldText(E, ProfileRule(true))->Assign(T);
    E->setText(T);
}

void Caption(QWidget* Parent, std::string_view Text, int Y) {
    auto* L = new QLabel(Q(Text), Parent);
    L->setGeometry(10, Y, 84, 22);
}

std::string Text(const QLineEdit* E) { return platform::ToCp932(E->text()); }
// The memo's lines joined with CR LF.
std::string Text(const QPlainTextEdit* M) {
    // Example: a memo holding "A", a paragraph separator, then "B\nC" gives "A\r\nB\r\nC".
    return platform::ToCp932(M->toPlainText().replace(QChar::ParagraphSeparator, '\n').replace("\n", "\r\n"));
}

}  // namespace

TProfileForm::TProfileForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName("ProfileForm");
    setFont(Velbo_Font());
    setWindowTitle(Q("プロフィール情報登録"));
    // A window closed in any other way than by a choice answers "ABORT".
    VelboState.DialogResultText = "ABORT";
    GradBox1 = new TGradBox(this);
    GradBox1->setObjectName("GradBox1");
    GradBox1->SetStartColor(0x00FF00);  // lime, towards white: the black captions read on all of it
    GradBox1->SetEndColor(0xFFFFFF);
    GradBox1->SetGradStep(128);
    GradBox1->setGeometry(0, 19, FormWidth, FormHeight - 19);
    StatusBar1 = Velbo_StatusBar(this, FormWidth);

    Caption(this, "会社名", 28);
    P_Company = Field(this, "P_Company", 36, imOpen, 28);
    Caption(this, "所属組織名", 56);
    P_Shozoku = new QPlainTextEdit(this);
    P_Shozoku->setObjectName("P_Shozoku");
    P_Shozoku->setGeometry(96, 56, 224, 54);
    // With no wrapping each block is one shown line, so blockCount is the line count that the
    // three-line limit checks; Tab moves focus instead of typing a tab.
    P_Shozoku->setLineWrapMode(QPlainTextEdit::NoWrap);
    P_Shozoku->setTabChangesFocus(true);
    ApplyImeMode(P_Shozoku, imOpen);
    P_Shozoku->installEventFilter(this);
    connect(P_Shozoku, &QPlainTextEdit::textChanged, this, [this] { P_ShozokuChange(); });
    Caption(this, "ユーザID", 118);
    P_EmployeeNo = Field(this, "P_EmployeeNo", 16, imClose, 118);
    Caption(this, "氏名", 146);
    P_Name = Field(this, "P_Name", 36, imOpen, 146);

    const auto Button = [this](const char* Name, std::string_view Caption, std::string_view Hint, int Y) {
        QToolButton* B = platform::FlatButton(this, Name, Caption, Hint);
        B->setAutoRaise(false);
        B->setGeometry(336, Y, 82, 30);
        return B;
    };
    SpeedButtonToroku = Button("SpeedButtonToroku", "登録", "登録を行い、前の画面に戻ります。", 28);
    SpeedButtonDelete = Button("SpeedButtonDelete", "削除", "登録を抹消（削除）し、前の画面に戻ります。", 74);
    SpeedButtonCancel = Button("SpeedButtonCancel", "中止", "登録を中止し、前の画面に戻ります。", 120);
    connect(SpeedButtonToroku, &QToolButton::clicked, this, [this] { SpeedButtonTorokuClick(); });
    connect(SpeedButtonDelete, &QToolButton::clicked, this, [this] { SpeedButtonDeleteClick(); });
    connect(SpeedButtonCancel, &QToolButton::clicked, this, [this] { SpeedButtonCancelClick(); });

    // FormCreate: the fields from the profile values; the user ID starts empty.
    Velbo_SetHintHandler([this](const QString& Hint) { ShowHint(Hint); });
    ShowValue(P_Company, VelboState.ProfileCompany);
    // The company value is shown as it is; the department and the name go through MarkToLineBreaks
    // first.
    P_Shozoku->setPlainText(Q(MarkToLineBreaks(VelboState.ProfileDepartment)));
    ShowValue(P_Name, MarkToLineBreaks(VelboState.ProfileUserName));
    setFixedSize(FormWidth, FormHeight);
}

void TProfileForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (FStarted) return;
    FStarted = true;
    // The file is read once the dialog is on screen and the event loop is idle, not while it is
    // being built.
    QTimer::singleShot(0, this, [this] { LoadProfileOnIdle(); });
}

void TProfileForm::LoadProfileOnIdle() {
    // A damaged file shows empty fields here: the job buttons say what is wrong with it.
    if (!platform::FileExists(ProfilePath())) return;
    // Load_Profile's result is not checked; Show_ProfileValues shows whatever VelboState holds
    // afterwards, and only here does the user ID get filled.
    Load_Profile();
    Show_ProfileValues();
}

void TProfileForm::Show_ProfileValues() {
    ShowValue(P_Company, VelboState.ProfileCompany);
    P_Shozoku->setPlainText(Q(MarkToLineBreaks(VelboState.ProfileDepartment)));
    ShowValue(P_EmployeeNo, MarkToLineBreaks(VelboState.ProfileUserID));
    ShowValue(P_Name, MarkToLineBreaks(VelboState.ProfileUserName));
}

void TProfileForm::ShowHint(const QString& Hint) { Velbo_ShowHint(StatusBar1, Hint); }

void TProfileForm::SpeedButtonTorokuClick() {
    // Values are trimmed before the check, so a field of only blanks or control characters counts
    // as empty; the user ID alone may be empty.
    const std::string Company = TrimControls(Text(P_Company));
    const std::string Department = TrimControls(Text(P_Shozoku));
    const std::string UserID = TrimControls(Text(P_EmployeeNo));
    const std::string UserName = TrimControls(Text(P_Name));
    if (Company.empty() || Department.empty() || UserName.empty()) {
        ShowInfo("未入力の項目があります。");
        return;
    }
    // The memo is shown trimmed before the dialog closes.
    P_Shozoku->setPlainText(Q(Department));
    // The main window drops the first three characters of this answer and registers the rest.
    VelboState.DialogResultText = "OK " + Profile_Text(Company, Department, UserID, UserName);
    accept();
}

void TProfileForm::SpeedButtonDeleteClick() {
    const std::string UserID = TrimControls(Text(P_EmployeeNo));
    // An empty user ID does nothing and shows no message.
    if (UserID.empty()) return;
    if (!platform::AskYesNo("ユーザID=" + UserID + "を削除します。よろしいですか？")) return;
    // The file is deleted and the values are cleared, and the "DELETE" answer makes the main
    // window register nothing.
    platform::DeleteFileAt(ProfilePath());
    VelboState.ProfileCompany.clear();
    VelboState.ProfileDepartment.clear();
    VelboState.ProfileUserID.clear();
    VelboState.ProfileUserName.clear();
    VelboState.DialogResultText = "DELETE";
    accept();
}

void TProfileForm::SpeedButtonCancelClick() {
    VelboState.DialogResultText = "ABORT";
    reject();
}

void TProfileForm::done(int Result) {
    Velbo_SetHintHandler(nullptr);
    QDialog::done(Result);
}

bool TProfileForm::eventFilter(QObject* Watched, QEvent* Event) {
    // P_ShozokuKeyPress: no fourth line by Enter.
    if (Watched == P_Shozoku && Event->type() == QEvent::KeyPress) {
        const auto* K = static_cast<QKeyEvent*>(Event);
        // Enter is swallowed once the memo has three or more lines, wherever the cursor is; a
        // paste is not caught here but trimmed in P_ShozokuChange.
        if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) && P_Shozoku->blockCount() >= MemoLines)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TProfileForm::P_ShozokuChange() {
    // A paste of more lines keeps the first three; a separator or a character the profile file
    // cannot hold goes.
    if (FCutting) return;
    // FCutting stops the recursion, since setPlainText below fires textChanged again.
    const QString Old = P_Shozoku->toPlainText();
    QString New = TakeFieldText(Old, ProfileRule(false));
    // Example: a paste leaving "a\nb\nc\nd" has four blocks, and section keeps "a\nb\nc".
    if (P_Shozoku->blockCount() > MemoLines) New = New.section('\n', 0, MemoLines - 1);
    // An unchanged text is left alone, so ordinary typing keeps its cursor.
    if (New == Old) return;
    FCutting = true;
    MemoRedrawOff(P_Shozoku);
    P_Shozoku->setPlainText(New);
    // After a replacement the cursor goes to the end of the text.
    P_Shozoku->moveCursor(QTextCursor::End);
    MemoRedrawOn(P_Shozoku);
    FCutting = false;
}
