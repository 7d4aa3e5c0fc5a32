#include "platform/widgets/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace

void MessageBoxSink::Show(MessageKind kind, std::string_view caption, std::string_view text) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    QMessageBox box(IconOf(kind), CaptionOf(caption), FromCp932(text), QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBoxSink::AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) {
    QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
    QMessageBox box(IconOf(kind), CaptionOf(caption), FromCp932(text), QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void InstallMessageBoxSink() {
    static MessageBoxSink sink;
    SetMessageSink(&sink);
}

}  // namespace platform
