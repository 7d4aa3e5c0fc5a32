// File attribute names and the memo redraw switch.
#include "common/Y_Utility.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Messages.h"
#include "platform/widgets/MemoRedraw.h"

#include "ScratchFolder.h"

namespace {

class FileAttrNamesTest : public ::testing::Test {
protected:
    // A scratch folder with no path means the fixture could not be set up, so the test stops here.
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        dir_ = scratch_.path();
    }
    std::string Make(const std::string& name, mode_t mode = 0644) const {
        const std::string p = dir_ + "/" + name;
        std::ofstream(p) << "x";
        // The mode is set after the file is written, so a 0444 file can still be created with its
        // one byte.
        chmod(p.c_str(), mode);
        return p;
    }
    ScratchFolder scratch_{"attrs"};
    std::string dir_;
};

TEST_F(FileAttrNamesTest, NamesTheAttributesInOrder) {
    const std::string fifo = dir_ + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path, words;
    } cases[] = {
        {Make("plain.txt"), " ARCHIVE ANYFILE"},
        {Make(".both", 0444), " READONLY HIDDEN ARCHIVE ANYFILE"},
        {Make("ro.txt", 0444), " READONLY ARCHIVE ANYFILE"},
        {dir_, " DIRECTORY ANYFILE"},
        {dir_ + "/missing.txt", " READONLY HIDDEN SYSFILE VOLUMEID DIRECTORY ARCHIVE ANYFILE"},
        {fifo, ""},  // none of the six attributes
        {dir_ + "\\PLAIN.TXT", " ARCHIVE ANYFILE"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileAttrNames(c.path), c.words) << c.path;
}

TEST(FileAttrNames, ABlankNameShowsTheNotice) {
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped(sink);
    EXPECT_EQ(FileAttrNames("   "), "");
    EXPECT_EQ(FileAttrNames(""), "");
    // Each call on a blank or empty name records the notice once, so two calls give two entries.
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"引数が空白です。", "引数が空白です。"}));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        // Returning false lets the paint event still reach the viewport.
        return false;
    }
};

QApplication& App() {
    static int argc = 1;
    static char name[] = "common_tests";
    static char* argv[] = {name, nullptr};
    // argc and argv are static because QApplication keeps references to them for its whole life;
    // an existing qApp is reused so the suite creates only one.
    static QApplication* app = qApp ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *app;
}

TEST(MemoRedraw, BulkChangeShowsTheFinalLinesWithOneRepaint) {
    App();
    QPlainTextEdit memo;
    memo.resize(200, 100);
    memo.show();
    // Processing events after show lets the first paints happen before the counter is installed,
    // so counting starts at zero.
    QApplication::processEvents();
    PaintCounter counter;
    memo.viewport()->installEventFilter(&counter);

    MemoRedrawOff(&memo);
    EXPECT_FALSE(memo.updatesEnabled());
    for (int i = 0; i < 50; ++i) memo.appendPlainText(QStringLiteral("line %1").arg(i));
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0);

    MemoRedrawOn(&memo);
    EXPECT_TRUE(memo.updatesEnabled());
    // MemoRedrawOn must repaint at once: the count is 1 without any processEvents call.
    EXPECT_EQ(counter.count, 1);  // painted at once, before any event is processed
    EXPECT_EQ(memo.document()->blockCount(), 50);
    EXPECT_EQ(memo.document()->lastBlock().text(), QStringLiteral("line 49"));
}

}  // namespace
