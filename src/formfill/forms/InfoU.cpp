/*
 * Builds the about box and makes two of its labels work as links. The constructor lays out a
 * gradient background, fixed-position labels (each sized to its text at its own font), and an OK
 * button that is the default. The web-page and mail labels are underlined, show a hand cursor and
 * are watched by this dialog's event filter. A mouse release on either one opens its target
 * through QDesktopServices and then closes the box the same way OK does.
 */
#include "formfill/forms/InfoU.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "fieldctrls/GradBox.h"
#include "formfill/forms/VelboLook.h"
#include "platform/Cp932.h"

namespace {

QString Q(std::string_view S) { return platform::FromCp932(S); }

constexpr int FormWidth = 384;
constexpr int FormHeight = 230;

}  // namespace

std::string Velbo_SupportMailLink() {
    // The result is CP932 text like the other literals, so callers convert it with Q before making
    // a URL, as LabelSupportClick does.
    return std::string("mailto: ") + Velbo_SupportMail + "?subject=「ベルボ」 サポート担当者宛%0D%0A";
}

// Only the title hint is given along with CustomizeWindowHint, so the title bar carries the title
// and none of the window buttons.
TFormInfo::TFormInfo(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FormInfo");
    setFont(Velbo_Font());
    setWindowTitle(Q("バージョン情報"));
    GradBox1 = new TGradBox(this);
    GradBox1->setObjectName("GradBox1");
    GradBox1->SetStartColor(0xFFFF00);  // aqua
    GradBox1->SetEndColor(0xFF0000);    // blue
    GradBox1->SetGradStep(64);
    GradBox1->setGeometry(0, 0, FormWidth, FormHeight);

    // Positions are fixed pixels; adjustSize then makes each label as wide and tall as its text at
    // the font chosen here, e.g. 14-point bold for the version line.
    const auto Text = [this](const char* Name, std::string_view S, int X, int Y, int Points, bool Bold) {
        auto* L = new QLabel(Q(S), this);
        L->setObjectName(Name);
        QFont F = Velbo_Font(Points);
        F.setBold(Bold);
        L->setFont(F);
        L->move(X, Y);
        L->adjustSize();
        return L;
    };
    Label1 = Text("Label1", "ベルボ Ver.1.00", 16, 12, 14, true);
    Label4 = Text("Label4", "この度は、「ベルボ」をご利用頂き誠にありがとうございます。", 16, 46, 9, false);
    Label5 = Text("Label5", "「ベルボ」に関する、御質問・御意見は弊社までお問い合わせ", 16, 70, 9, false);
    Label6 = Text("Label6", "下さい。また、製品に関するカスタマイズや他の申告書への", 16, 86, 9, false);
    Label7 = Text("Label7", "対応等、お気軽に弊社までご連絡下さい。", 16, 102, 9, false);
    Label3 = Text("Label3", "問い合わせ先", 16, 130, 9, true);
    Label2 = Text("Label2", Velbo_MakerLine, 32, 148, 9, false);
    LabelHTML = Text("LabelHTML", Velbo_WebPage, 32, 166, 9, false);
    LabelSupport = Text("LabelSupport", std::string("E-Mail:") + Velbo_SupportMail, 32, 184, 9, false);
    // QLabel has no click signal, so both links get this dialog as event filter; eventFilter turns
    // a release over them into LabelHTMLClick or LabelSupportClick.
    for (QLabel* Link : {LabelHTML, LabelSupport}) {
        QFont F = Link->font();
        F.setUnderline(true);
        Link->setFont(F);
        Link->setCursor(Qt::PointingHandCursor);
        Link->installEventFilter(this);
    }
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setGeometry(FormWidth - 96, FormHeight - 40, 80, 28);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    setFixedSize(FormWidth, FormHeight);
}

void TFormInfo::ButtonOKClick() { accept(); }

void TFormInfo::LabelHTMLClick() {
    QDesktopServices::openUrl(QUrl(Q(Velbo_WebPage)));
    // The box closes whether or not the desktop could open the page, since openUrl's answer is not
    // checked.
    ButtonOKClick();
}

void TFormInfo::LabelSupportClick() {
    // Tolerant parsing accepts the link as built, with its blank after the scheme and its
    // unescaped subject characters.
    QDesktopServices::openUrl(QUrl(Q(Velbo_SupportMailLink()), QUrl::TolerantMode));
    ButtonOKClick();
}

bool TFormInfo::eventFilter(QObject* Watched, QEvent* Event) {
    // Only a button release on one of the two link labels is consumed (true), so the label does no
    // more with it; every other event goes to the base filter.
    if (Event->type() == QEvent::MouseButtonRelease) {
        if (Watched == LabelHTML) {
            LabelHTMLClick();
            return true;
        }
        if (Watched == LabelSupport) {
            LabelSupportClick();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
