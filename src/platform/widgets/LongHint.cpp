/*
 * Installs an application style whose tool-tip wake-up delay is LongHint_Pause. It also installs
 * an application event filter that shows each widget's tool tip itself, with the
 * LongHint_HidePause timeout.
 */
#include "platform/widgets/LongHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace platform {

namespace {

class LongHintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return LongHint_Pause;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// Shows each hint with the long hide pause in place of Qt's own timing.
class LongHintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->toolTip().isEmpty()) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), w->toolTip(), w, QRect(), LongHint_HidePause);
        // The event is handled here, so Qt shows no tip of its own; widgets without a tip fall
        // through to Qt.
        return true;
    }
};

}  // namespace

void InstallLongHints() {
    // Keeps a second call from installing a second style and filter.
    static bool done = false;
    if (done) return;
    done = true;
    QApplication::setStyle(new LongHintStyle);
    qApp->installEventFilter(new LongHintFilter(qApp));
}

}  // namespace platform
