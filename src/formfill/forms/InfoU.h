// The about box (TFormInfo): the product and version, a thank-you text and the maker's
// contact lines. Clicking the web page or the mail address opens it with the desktop's
// browser or mail program (no shell; a desktop without one fails silently) and closes the box.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class TGradBox;

inline constexpr const char* Velbo_MakerLine = "ベルボ開発チーム";
inline constexpr const char* Velbo_WebPage = "https://example.com/velbo/";
inline constexpr const char* Velbo_SupportMail = "support@example.com";

// The support mail link: "mailto:", a blank, the address, "?subject=", the subject and
// "%0D%0A" (CP932).
std::string Velbo_SupportMailLink();

class TFormInfo : public QDialog {
public:
    explicit TFormInfo(QWidget* Parent = nullptr);

    TGradBox* GradBox1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *LabelHTML = nullptr, *LabelSupport = nullptr;
    QPushButton* ButtonOK = nullptr;

    void ButtonOKClick();
    void LabelHTMLClick();
    void LabelSupportClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
