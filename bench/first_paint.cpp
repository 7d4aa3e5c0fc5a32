// Preloaded (LD_PRELOAD) by bench_preview into the programs whose start-up it times, Pavisk
// and the trivial window alike, so that both are timed the same way and neither carries a
// feature of its own for it: once the application stands, an event filter watches its paints;
// the first paint of a label showing a picture (Pavisk's page, the trivial window's picture),
// outside a dialog, writes "shown" on the descriptor named by FIRST_PAINT_FD and ends the
// program. Without FIRST_PAINT_FD the library does nothing.
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>

#include <cstdlib>
#include <unistd.h>

namespace {

class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(int Fd) : Fd_(Fd) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Paint) return false;
        const auto* Label = qobject_cast<QLabel*>(Watched);
        if (!Label || Label->pixmap().isNull() || qobject_cast<QDialog*>(Label->window())) return false;
        Watched->event(Event);  // the picture painted first
        const char Shown[] = "shown\n";
        if (write(Fd_, Shown, sizeof Shown - 1) < 0) std::_Exit(1);
        std::_Exit(0);
    }

private:
    int Fd_;
};

void Watch_FirstPaint() {
    const char* Fd = std::getenv("FIRST_PAINT_FD");
    const int Report = Fd && *Fd ? std::atoi(Fd) : -1;
    // Not passed on: a program the timed one starts is neither watched nor slowed by Qt's libraries.
    unsetenv("LD_PRELOAD");
    unsetenv("FIRST_PAINT_FD");
    if (Report < 0 || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(new TFirstPaint(Report));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch_FirstPaint)
