// The application shell: exceptions stop at the event handler, Qt's Japanese texts, the
// application's hint, flat buttons and long hints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LongHint.h"

#include "../../common/ScratchFolder.h"

namespace {

// Dereferences the one application object, whose presence the first test asserts.
platform::Application& App() { return *platform::Application::Instance(); }

// An object whose event handler throws what it is told to.
class Thrower : public QObject {
public:
    enum What { Std, Other };
    explicit Thrower(What what) : what_(what) {}
    // Only User events throw; other events go to QObject so the object is still built and
    // destroyed normally.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (what_ == Std) throw std::runtime_error("ファイルが壊れています");
        throw 42;
    }

private:
    What what_;
};

// The application's event handler catches a std::exception, showing its what() text, and any other
// thrown value, showing "Exception". Both appear as Error messages, AfterError runs once per
// exception, and sendEvent returns false.
TEST(Application, AnExceptionInAnEventShowsTheStandardErrorBoxAndTheLoopGoesOn) {
    ASSERT_NE(platform::Application::Instance(), nullptr);
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    int afterError = 0;
    App().AfterError = [&] { ++afterError; };
    for (Thrower::What what : {Thrower::Std, Thrower::Other}) {
        Thrower t(what);
        QEvent e(QEvent::User);
        EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
    }
    // Cleared so that no later error calls a lambda holding a reference to a local that no longer
    // exists.
    App().AfterError = nullptr;
    ASSERT_EQ(sink.entries.size(), 2u);
    EXPECT_EQ(sink.entries[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(sink.entries[0].text, "ファイルが壊れています");
    EXPECT_EQ(sink.entries[1].text, "Exception");
    EXPECT_EQ(afterError, 2);
}

TEST(Application, AnExceptionInASlotIsCaughtAtTheEventHandler) {
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("slot"); });
    QTimer::singleShot(0, [&] { later = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The first slot's exception is shown and the second queued slot still runs.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"slot"});
    EXPECT_TRUE(later);  // the next event still ran
}

TEST(Application, QtsOwnTextsReadInJapanese) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Skipped when Qt's Japanese translation file is not installed.
    if (!QFileInfo::exists(folder + "/qtbase_ja.qm")) GTEST_SKIP() << "no qtbase_ja.qm in " << folder.toStdString();
    // Loaded by the application object at start.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), platform::FromCp932("キャンセル"));
    ScratchFolder empty("shelltest");
    // A folder without translation files makes LoadQtTranslations return false.
    EXPECT_FALSE(platform::LoadQtTranslations(App(), QString::fromStdString(empty.path())));
}

// Entering a widget sets the hint to the nearest tool tip up its parent chain, and leaving it
// returns to the parent's hint. The handler is called only when the hint changes, so the four
// events give three calls.
TEST(Application, TheHintFollowsTheMouseAndGoesToTheHintHandler) {
    QWidget window;
    window.setToolTip("window hint");
    QWidget* panel = new QWidget(&window);
    QWidget* button = new QWidget(panel);
    button->setToolTip("button hint");
    QStringList shown;
    const auto previous = App().SetHintHandler([&](const QString& h) { shown << h; });
    const auto Send = [](QWidget* w, QEvent::Type type) {
        QEvent e(type);
        QCoreApplication::sendEvent(w, &e);
    };
    Send(&window, QEvent::Enter);
    Send(panel, QEvent::Enter);  // no hint of its own: the window's, unchanged
    Send(button, QEvent::Enter);
    Send(button, QEvent::Leave);  // back over the panel
    EXPECT_EQ(App().Hint(), "window hint");
    // SetHintHandler returns the handler it replaces, so putting back the previous one hands back
    // this test's handler.
    const auto mine = App().SetHintHandler(previous);
    EXPECT_TRUE(static_cast<bool>(mine));
    Send(button, QEvent::Enter);  // the handler given back is not called
    EXPECT_EQ(shown, (QStringList{"window hint", "button hint", "window hint"}));
}

// The lock folders of the test's own: a closed runtime folder, or one where neither the
// runtime folder nor the user's folder under the temporary folder can hold a lock.
struct LockEnvironment {
    // The scratch folders exist only for the lifetime of this object, and the old variables are
    // kept so the destructor can restore them.
    ScratchFolder runtime{"shell-run"}, temp{"shell-tmp"};
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTemp = qgetenv("TEMP");
    // When usable is false, XDG_RUNTIME_DIR points to a folder that does not exist.
    explicit LockEnvironment(bool usable) {
        chmod(runtime.path().c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", usable ? runtime.path().c_str() : "/nonexistent-runtime");
        qputenv("TEMP", temp.path().c_str());
        // A file where the user's lock folder would be made.
        std::ofstream(temp / ("velbo-pavisk-" + std::to_string(geteuid()))) << "x";
    }
    ~LockEnvironment() {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldTemp.isNull())
            qunsetenv("TEMP");
        else
            qputenv("TEMP", oldTemp);
    }
};

// In a fresh lock folder the first call takes the lock, returns false and shows nothing; the
// second call finds the lock held and shows the notice's first text. When no lock can be made, the
// call still ends the program and shows the second text followed by a blank line and "(  )".
TEST(SingleCopy, ASecondCopyOrAMissingLockShowsTheProgramsNoticeInItsBox) {
    const platform::SecondCopyNotice notice{platform::MessageKind::Plain, "既に実行中です。", "起動しません。"};
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    {
        const LockEnvironment env(true);
        EXPECT_FALSE(platform::EndsAsSecondCopy("shelltest", notice));
        EXPECT_TRUE(sink.entries.empty());
        EXPECT_TRUE(platform::EndsAsSecondCopy("shelltest", notice));
    }
    {
        const LockEnvironment env(false);
        EXPECT_TRUE(platform::EndsAsSecondCopy("shelltest-nowhere", notice));
    }
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"既に実行中です。", "起動しません。\r\n\r\n(  )"}));
    // Both boxes use the kind given in the notice.
    for (const auto& e : sink.entries) EXPECT_EQ(e.kind, platform::MessageKind::Plain);
}

// FlatButton converts the CP932 caption and hint, turning CRLF in the hint into LF, and makes an
// auto-raised button that never takes focus.
TEST(FlatButton, TakesItsCaptionAndHintFromCp932) {
    QWidget bar;
    QToolButton* b = platform::FlatButton(&bar, "Btn_2Top", "先頭", "先頭の頁を\r\n表示します。");
    EXPECT_EQ(b->parent(), &bar);
    EXPECT_EQ(b->objectName(), "Btn_2Top");
    EXPECT_EQ(b->text(), platform::FromCp932("先頭"));
    EXPECT_EQ(b->toolTip(), platform::FromCp932("先頭の頁を\n表示します。"));
    EXPECT_TRUE(b->autoRaise());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

// A second call leaves the tool tip wake-up delay at LongHint_Pause.
TEST(LongHint, HintsComeAfterTheShortPause) {
    platform::InstallLongHints();
    platform::InstallLongHints();  // once only
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), platform::LongHint_Pause);
}

}  // namespace
