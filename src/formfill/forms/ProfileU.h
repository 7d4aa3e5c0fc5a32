// The profile window (TProfileForm): company, department (a memo of at most three lines),
// user ID and name. 登録 answers "OK " + the profile file's text, 削除 deletes the file and
// answers "DELETE", 中止 and any other way of closing answer "ABORT" (DialogResultText). The
// separator of the profile file cannot be typed or pasted into a field.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TGradBox;

class TProfileForm : public QDialog {
public:
    explicit TProfileForm(QWidget* Parent = nullptr);

    QLabel* StatusBar1 = nullptr;
    TGradBox* GradBox1 = nullptr;
    QLineEdit* P_Company = nullptr;
    QPlainTextEdit* P_Shozoku = nullptr;
    QLineEdit* P_EmployeeNo = nullptr;
    QLineEdit* P_Name = nullptr;
    QToolButton *SpeedButtonToroku = nullptr, *SpeedButtonDelete = nullptr, *SpeedButtonCancel = nullptr;

    void LoadProfileOnIdle();
    void ShowHint(const QString& Hint);
    void SpeedButtonTorokuClick();
    void SpeedButtonDeleteClick();
    void SpeedButtonCancelClick();
    void P_ShozokuChange();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;                              // FormClose, however the window closes
    bool eventFilter(QObject* Watched, QEvent* Event) override;  // P_ShozokuKeyPress

private:
    void Show_ProfileValues();
    bool FStarted = false;
    bool FCutting = false;
};
