// A program folder of its own for each test of Velbo's windows, the program-wide state reset,
// a recording message sink (no test waits on a box), and a step run inside the next modal
// window's own event loop.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "common/RXFiles.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/forms/MainU.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"

class VelboFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Dir =
            std::filesystem::temp_directory_path() / ("velbo_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Reset_VelboState();
        VelboState.ExeDir = Dir.string();
        Previous = platform::SetMessageSink(&Sink);
    }
    void TearDown() override {
        xdb_Free("ALLRESET");
        platform::SetMessageSink(Previous);
        Reset_VelboState();
        std::filesystem::remove_all(Dir);
    }
    std::string Path(const std::string& Name) const { return Dir.string() + "/" + Name; }
    std::string Read(const std::string& Name) const {
        std::string T;
        return ReadTextFile(Path(Name), T) < 0 ? "<none>" : T;
    }
    std::filesystem::path Dir;
    platform::RecordingMessageSink Sink{true};
    platform::MessageSink* Previous = nullptr;
};

// The main window, made on the test's own program folder.
class VelboMainWindow : public VelboFolder {
protected:
    void SetUp() override {
        VelboFolder::SetUp();
        Form1 = std::make_unique<TForm1>(Path("Velbo"));
    }
    void TearDown() override {
        Form1.reset();
        VelboFolder::TearDown();
    }
    std::unique_ptr<TForm1> Form1;
};

// Runs Step on the next modal window as soon as it is shown (from inside its exec()); gives up
// after a few seconds so that a window that never comes fails the test instead of hanging it.
// The answer stops it when it is deleted before that.
inline QPointer<QTimer> OnModal(std::function<void(QWidget*)> Step, int WaitMs = 5000) {
    auto* T = new QTimer;
    auto Tries = std::make_shared<int>(0);
    T->setInterval(5);
    QObject::connect(T, &QTimer::timeout, [T, Step, Tries, WaitMs] {
        QWidget* W = QApplication::activeModalWidget();
        if (!W && ++*Tries * 5 < WaitMs) return;
        T->stop();
        T->deleteLater();
        if (W) Step(W);
    });
    T->start();
    return T;
}

// Writes to files fail past Bytes while the object lives (as on a full disk), for root too.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t Bytes) {
        Signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Old);
        rlimit Small = Old;
        Small.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &Small);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, Signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit Old{};
    void (*Signal)(int) = nullptr;
};

inline QString Q(std::string_view S) { return platform::FromCp932(S); }

// Types Text into W as a user does: ASCII by keys, every other character as the input method
// commits it.
inline void TypeText(QWidget* W, const QString& Text) {
    for (const QChar C : Text) {
        if (C.unicode() >= 0x20 && C.unicode() < 0x7F) {
            QTest::keyClick(W, static_cast<char>(C.unicode()));
        } else {
            QInputMethodEvent E;
            E.setCommitString(QString(C));
            QApplication::sendEvent(W, &E);
        }
    }
}
