#include "platform/widgets/MessageBoxSink.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

#include "platform/Cp932.h"

namespace platform {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString CaptionOf(std::string_view caption) {
    return caption.empty() ? QApplication::applicationName() : FromCp932(caption);
}

// A message box as wide as the longest line of its text at the screen's font, as the system's
// boxes are. Qt's box wraps a text wider than half the screen (500 pixels at most), and
// Japanese text wraps between any two characters, mid-phrase; here only a line wider than the
// screen is wrapped.
class TextWideBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (FitText()) adjustPosition(parentWidget());  // centred again at its own size
    }
    // Qt sizes the box anew at every layout request of a shown box.
    bool event(QEvent* event) override {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) FitText();
        return done;
    }

private:
    // True when the box was made wider.
    bool FitText() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout() || !label->wordWrap()) return false;
        label->setWordWrap(false);
        layout()->activate();
        const QSize whole = layout()->totalMinimumSize();
        const QScreen* shown = screen();
        if (!shown || whole.width() > shown->availableGeometry().width()) {
            label->setWordWrap(true);
            return false;
        }
        setFixedSize(std::max(width(), whole.width()), whole.height());
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return true;
    }
};

}  // namespace

void MessageBoxSink::Show(MessageKind kind, std::string_view caption, std::string_view text) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    TextWideBox box(IconOf(kind), CaptionOf(caption), FromCp932(text), QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxSink::AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    TextWideBox box(IconOf(kind), CaptionOf(caption), FromCp932(text), QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void InstallMessageBoxSink() {
    static MessageBoxSink sink;
    SetMessageSink(&sink);
}

}  // namespace platform
