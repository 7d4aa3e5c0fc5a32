/*
 * Implements the programs' application object and start-up check. notify follows Enter and Leave
 * events to keep the hint of the control under the mouse, and passes it to the hint handler only
 * when it changes. It then delivers each event inside a try block that turns any exception into
 * the error box followed by AfterError. EndsAsSecondCopy maps the lock result to a notice, and
 * LoadQtTranslations installs Qt's translator.
 */
#include "platform/widgets/Application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <exception>

#include "platform/Messages.h"
#include "platform/SingleInstance.h"

namespace platform {

namespace {

// The class library's hint of a control: its own, else its parent's, and so on.
QString HintOf(const QWidget* w) {
    // Gives the nearest non-empty tool tip up the parent chain, or an empty string when there is
    // none or w is null.
    for (; w; w = w->parentWidget())
        if (!w->toolTip().isEmpty()) return w->toolTip();
    return {};
}

void ShowStandardError(const char* what) { ShowMessageText(MessageKind::Error, what); }

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    LoadQtTranslations(*this, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool EndsAsSecondCopy(std::string_view name, const SecondCopyNotice& notice) {
    switch (AcquireInstanceLock(name)) {
    case InstanceLock::Acquired: return false;
    case InstanceLock::HeldElsewhere: ShowMessageText(notice.kind, notice.running); break;
    case InstanceLock::Failed:
        // The lock path follows after a blank line, and it is empty when neither folder is usable.
        ShowMessageText(notice.kind, notice.noLock + "\r\n\r\n( " + InstanceLockPath(name) + " )");
        break;
    }
    return true;
}

Application* Application::Instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
    if (receiver->isWidgetType()) {
        const auto* w = static_cast<const QWidget*>(receiver);
        // Leaving a control puts the mouse over its parent; the control entered next, if
        // any, comes after.
        if (event->type() == QEvent::Enter)
            SetHint(HintOf(w));
        else if (event->type() == QEvent::Leave)
            SetHint(HintOf(w->parentWidget()));
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowStandardError(e.what());
    } catch (...) {
        ShowStandardError("Exception");
    }
    if (AfterError) AfterError();
    // After an exception, the event counts as not handled.
    return false;
}

Application::HintHandler Application::SetHintHandler(HintHandler handler) {
    // The old handler goes back to the caller, so it can be restored later.
    std::swap(handler, hintHandler_);
    return handler;
}

void Application::SetHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    if (hintHandler_) hintHandler_(hint_);
}

bool LoadQtTranslations(QCoreApplication& app, const QString& folder) {
    // Owned by app as its parent, and deleted at once when loading fails.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

}  // namespace platform
