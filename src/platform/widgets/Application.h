// The application object of both programs (Velbo and Pavisk), in place of the class
// library's one:
// - its event handler catches every exception that an event handler or slot lets out and
//   shows the standard error box through the message sink, so that no exception crosses
//   Qt's event loop; the program then goes on with the next event;
// - it loads Qt's own Japanese translations at start, so that the standard buttons and
//   dialogs (OK/Cancel, Yes/No, the file chooser) read in Japanese;
// - it keeps the application's hint, the hint of the control under the mouse, and tells
//   the window that shows it (the status bars of Velbo's windows) through one hint handler.
// Both programs run as a single copy: their mains ask EndsAsSecondCopy first.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Messages.h"

namespace platform {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs after the error box of an exception (Pavisk ends when its window is still hidden).
    std::function<void()> AfterError;

    // The hint of the control under the mouse: its tool tip, else that of the nearest
    // parent that has one; empty over controls without hints.
    const QString& Hint() const { return hint_; }
    // Called with the new hint whenever it changes. Answers the handler in force before, so
    // that a window gives it back when it closes; an empty handler shows the hint nowhere.
    using HintHandler = std::function<void(const QString&)>;
    HintHandler SetHintHandler(HintHandler handler);

    // The application object, or nullptr when the program runs another one (tests).
    static Application* Instance();

private:
    void SetHint(const QString& hint);
    QString hint_;
    HintHandler hintHandler_;
};

// How a program tells the user that it does not start: each program has its own box and words.
struct SecondCopyNotice {
    MessageKind kind = MessageKind::Information;
    std::string running;  // another copy holds the program's lock
    std::string noLock;   // no lock file can be made; the lock file's path follows in brackets
};

// Takes the single-instance lock of program name, held until the process ends. False for the
// first copy; otherwise shows the notice and answers true, and the program ends (exit code 0)
// without a window.
bool EndsAsSecondCopy(std::string_view name, const SecondCopyNotice& notice);

// Installs Qt's Japanese translations (qtbase_ja) from folder; false when the file is not
// there (the standard texts then stay English).
bool LoadQtTranslations(QCoreApplication& app, const QString& folder);

}  // namespace platform
