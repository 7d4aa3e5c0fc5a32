/*
 * Gives Velbo's windows a shared look: one font, a bold sunken status-bar label across the top of
 * a window, and hints cut to fit that bar. Hints from the application go to a handler that a
 * window sets, and nothing happens when no application object exists.
 */
#include "formfill/forms/VelboLook.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/widgets/Application.h"

QFont Velbo_Font(int Points) {
    QFont F(QStringLiteral("IPAPGothic"));
    F.setPointSize(Points);
    return F;
}

QLabel* Velbo_StatusBar(QWidget* Parent, int Width) {
    auto* S = new QLabel(Parent);
    S->setObjectName("StatusBar1");
    S->setGeometry(0, 0, Width, 19);
    S->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    S->setAutoFillBackground(true);
    S->setIndent(4);
    QFont F = Velbo_Font();
    F.setBold(true);
    S->setFont(F);
    return S;
}

void Velbo_ShowHint(QLabel* StatusBar, const QString& Hint) {
    // The text may use the contents width less the indent on both sides, so a bar whose contents
    // are 300 px wide leaves 292 px for the hint.
    const int Room = StatusBar->contentsRect().width() - 2 * StatusBar->indent();
    StatusBar->setText(QFontMetrics(StatusBar->font()).elidedText(Hint, Qt::ElideRight, Room));
}

void Velbo_SetHintHandler(std::function<void(const QString&)> Show) {
    if (auto* App = platform::Application::Instance()) App->SetHintHandler(std::move(Show));
}
