// The message sink of the programs: modal QMessageBox dialogs (texts converted from CP932).
#pragma once

#include "platform/Messages.h"

class QWidget;

namespace platform {

class MessageBoxSink : public MessageSink {
public:
    // parent: the window the boxes belong to; nullptr takes the active window.
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void Show(MessageKind kind, std::string_view caption, std::string_view text) override;
    bool AskYesNo(MessageKind kind, std::string_view caption, std::string_view text) override;

private:
    QWidget* parent_;
};

// Installs one process-wide MessageBoxSink (for a program's main()).
void InstallMessageBoxSink();

}  // namespace platform
