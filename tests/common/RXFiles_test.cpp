// Text files and their result codes, the scrambled form, number text, sorting and checks.
#include "common/RXFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/RXFuncs.h"
#include "platform/Files.h"
#include "platform/Cp932.h"

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

// A fresh folder for each test, made the current folder, removed afterwards.
class TextFileTest : public ::testing::Test {
protected:
    // Moves into the scratch folder so each test can hand bare relative names to the functions
    // under test. The old folder is saved first so TearDown can go back to it before the scratch
    // folder is removed. Each ASSERT stops the test early if the folder is missing or the current
    // folder cannot be read or changed.
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        dir_ = scratch_.path();
        // getcwd answers null when the path does not fit the 4096 bytes, and the assertion then
        // stops the test instead of saving a cut-off path.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldCwd_ = cwd;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    // The (void)! pair drops chdir's result without an unused-result warning; TearDown has no way
    // to report the failure anyway.
    void TearDown() override { (void)!chdir(oldCwd_.c_str()); }
    // The fixture's own helpers use absolute names, so they reach the scratch files whatever the
    // current folder is and do not rely on the code under test.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const {
        // Binary mode writes CR LF and Ctrl-Z bytes to disk unchanged. The temporary stream is
        // flushed and closed at the end of the statement, before the code under test opens the
        // file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        // Reads every byte unchanged; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The sort makes comparisons independent of the listing order. Tests use this to show that no
    // temporary file was left beside the target.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : platform::ListFolder(dir_)) out.push_back(e.name);
        std::sort(out.begin(), out.end());
        return out;
    }

    ScratchFolder scratch_{"rxfiles"};
    std::string dir_, oldCwd_;
};

// Only a single Ctrl-Z in the very last position is dropped. One in the middle stays, and of two
// at the end only the last goes. The answer is the length of the text handed back, e.g. 3 for
// "abc" plus Ctrl-Z.
TEST_F(TextFileTest, ReadDropsOneFinalCtrlZ) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"abc\x1A", "abc"},
        {"\x1A", ""},
        {"a\x1A"
         "b",
         "a\x1A"
         "b"},
        {"ab\x1A\x1A", "ab\x1A"},
        {"", ""},
        {"line\r\n", "line\r\n"},
    };
    for (const Case& c : cases) {
        Put("f.txt", c.bytes);
        // The string is filled beforehand so each case shows that the read replaces its contents
        // rather than appending to them.
        std::string text = "old contents";
        EXPECT_EQ(ReadTextFile("f.txt", text), static_cast<int>(c.text.size()));
        EXPECT_EQ(text, c.text);
    }
}

// Each kind of failure answers its own negative code, and nothing about the file is read in those
// cases.
TEST_F(TextFileTest, ReadAnswersTheCodeOfEachFailure) {
    ASSERT_EQ(mkdir(Path("sub").c_str(), 0777), 0);
    std::string text;
    EXPECT_EQ(ReadTextFile("", text), FileErrBadPath);
    EXPECT_EQ(ReadTextFile("missing/f.txt", text), FileErrNoFolder);
    EXPECT_EQ(ReadTextFile("nothing.txt", text), FileErrNoFile);
    EXPECT_EQ(ReadTextFile("sub", text), FileErrNoFile);  // a folder is no file to read
    // A FIFO is neither a folder nor a regular file. Reading it answers FileErrIO, and writing it
    // answers FileErrProtected.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    EXPECT_EQ(ReadTextFile("pipe", text), FileErrIO);  // answered at once, never waiting for a writer
    EXPECT_EQ(WriteTextFile("pipe", "x"), FileErrProtected);
    // A name whose expanded form has 261 characters is refused; 260 are taken.
    const std::string base = dir_ + "/";
    // The filler name is sized so that base plus name is exactly 260 characters. For example, a
    // base of 41 characters gives a name of 219.
    const std::string name260 = std::string(260 - base.size(), 'n');
    Put(name260, "x");
    EXPECT_EQ(ReadTextFile(base + name260, text), 1);
    // One more character makes 261, and both reading and writing refuse it with FileErrBadPath
    // before any file is looked up.
    EXPECT_EQ(ReadTextFile(base + name260 + "n", text), FileErrBadPath);
    EXPECT_EQ(WriteTextFile(base + name260 + "n", "x"), FileErrBadPath);
}

// Backslashes work as separators, and letter case need not match the disk. Dot and dot-dot parts
// are resolved, so all four spellings reach the same four-byte file.
TEST_F(TextFileTest, NamesAreRelativeToTheCurrentFolderWithEitherSeparator) {
    ASSERT_EQ(mkdir(Path("sample").c_str(), 0777), 0);
    Put("sample/ss_fuyou.niv", "data");
    std::string text;
    EXPECT_EQ(ReadTextFile("sample\\ss_fuyou.niv", text), 4);
    EXPECT_EQ(ReadTextFile("sample/ss_fuyou.niv", text), 4);
    EXPECT_EQ(ReadTextFile("Sample\\SS_FUYOU.NIV", text), 4);  // found in another letter case
    EXPECT_EQ(ReadTextFile("./sample/../sample/ss_fuyou.niv", text), 4);
    std::string full;
    // CheckReadPath answers the length of the expanded name it fills in. That name is absolute,
    // uses slashes, and is spelled as the file is found on disk.
    const int r = CheckReadPath("sample\\ss_fuyou.niv", full);
    EXPECT_EQ(r, static_cast<int>(full.size()));
    EXPECT_EQ(full, dir_ + "/sample/ss_fuyou.niv");
}

TEST_F(TextFileTest, WriteCreatesOrReplacesAndKeepsTheName) {
    // Each write replaces the whole file and answers the number of bytes written, so writing an
    // empty text leaves a zero-length file and answers 0.
    EXPECT_EQ(WriteTextFile("new.txt", "abc"), 3);
    EXPECT_EQ(Get("new.txt"), "abc");
    EXPECT_EQ(WriteTextFile("new.txt", "x"), 1);
    EXPECT_EQ(Get("new.txt"), "x");
    EXPECT_EQ(WriteTextFile("new.txt", ""), 0);
    EXPECT_EQ(Get("new.txt"), "");
    // A name that exists in another case writes that file.
    Put("Data.TXT", "old");
    EXPECT_EQ(WriteTextFile("DATA.txt", "new"), 3);
    EXPECT_EQ(Get("Data.TXT"), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Data.TXT", "new.txt"}));  // no temporary left over
}

TEST_F(TextFileTest, WriteRefusesProtectedTargetsAndLeavesThemAlone) {
    // A read-only file, a dot-named file and a folder are each refused with FileErrProtected, and
    // appending to the read-only file is refused the same way. The final reads show that neither
    // file was changed.
    Put("ro.txt", "keep");
    ASSERT_EQ(chmod(Path("ro.txt").c_str(), 0444), 0);
    Put(".hidden", "keep");
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0777), 0);
    EXPECT_EQ(WriteTextFile("ro.txt", "new"), FileErrProtected);
    EXPECT_EQ(WriteTextFile(".hidden", "new"), FileErrProtected);
    EXPECT_EQ(WriteTextFile("folder", "new"), FileErrProtected);
    EXPECT_EQ(AppendTextFile("ro.txt", "new"), FileErrProtected);
    // A missing folder is reported as FileErrNoFolder, which is distinct from a protected target.
    EXPECT_EQ(WriteTextFile("nofolder/x.txt", "new"), FileErrNoFolder);
    EXPECT_EQ(Get("ro.txt"), "keep");
    EXPECT_EQ(Get(".hidden"), "keep");
}

TEST_F(TextFileTest, WriteThatFailsHalfwayLeavesTheOldFile) {
    Put("table.txt", "the old rows");
    // A file size limit makes the write stop short, as a full disk would.
    struct sigaction ignore {
    }, old{};
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which would otherwise end the process. While it is
    // ignored, the write returns short and the function can report FileErrShortWrite.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    // The old limit and the old signal action are both restored before any EXPECT runs, so later
    // tests in the same process are not held to 64 bytes.
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    // 64 bytes is well below the 1000 each write tries to store.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const int r = WriteTextFile("table.txt", std::string(1000, 'n'));
    const int s = WriteScrambledFile("table.txt", std::string(1000, 'n'));
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(r, FileErrShortWrite);
    EXPECT_EQ(s, FileErrShortWrite);
    // Both the plain and the scrambled write failed after starting, yet the old contents stay and
    // the listing shows no temporary file.
    EXPECT_EQ(Get("table.txt"), "the old rows");
    EXPECT_EQ(Names(), std::vector<std::string>{"table.txt"});
}

// A folder that takes no new files: the file cannot be replaced, and it is never rewritten in
// place instead (a kill or a full disk in the middle of that would leave it cut short).
TEST_F(TextFileTest, WriteInAFolderThatTakesNoNewFilesFailsAndLeavesTheFile) {
    // Others need search permission on the scratch folder to reach ro once the child has become
    // nobody.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("ro").c_str(), 0755), 0);
    Put("ro/table.XDB", "the old rows");
    // The file itself may be written by anyone, so the only obstacle is the folder. The write must
    // then fail with FileErrCreate rather than rewrite the file in place.
    ASSERT_EQ(chmod(Path("ro/table.XDB").c_str(), 0666), 0);
    ASSERT_TRUE(GiveToNobody(Path("ro")) && GiveToNobody(Path("ro/table.XDB")));
    // With 0555 the folder lets its entries be read and opened but takes no new names.
    ASSERT_EQ(chmod(Path("ro").c_str(), 0555), 0);
    // The inode is saved so the end of the test can show that the same file remains, not a new
    // file with equal contents.
    struct stat before {};
    ASSERT_EQ(stat(Path("ro/table.XDB").c_str(), &before), 0);
    const std::string rows(1000, 'n');
    struct Case {
        const char* what;
        bool fullDisk;
        std::function<int()> write;
    } cases[] = {
        {"plain", false, [&] { return WriteTextFile("ro/table.XDB", rows); }},
        {"scrambled", false, [&] { return WriteScrambledFile("ro/table.XDB", rows); }},
        {"plain on a full disk", true, [&] { return WriteTextFile("ro/table.XDB", rows); }},
    };
    for (const Case& c : cases) {
        // Each write runs in a child process that drops to nobody first. kChildSetupFailed tells a
        // failed setup apart from any answer of the write.
        const std::optional<int> r = RunInChild([&] {
            if (!BecomeNobody()) return kChildSetupFailed;
            // With false, the child outlives the 64-byte limit and returns the write's own answer.
            // The true form used further down lets the child be killed instead.
            if (c.fullDisk) LimitFileSize(64, false);
            return c.write();
        });
        ASSERT_TRUE(r.has_value()) << c.what;
        ASSERT_NE(*r, kChildSetupFailed) << c.what;
        // Even on a full disk the answer is FileErrCreate, because the write fails at making its
        // new file before any byte is written.
        EXPECT_EQ(*r, FileErrCreate) << c.what;
        EXPECT_EQ(Get("ro/table.XDB"), "the old rows") << c.what;
    }
    struct stat after {};
    ASSERT_EQ(stat(Path("ro/table.XDB").c_str(), &after), 0);
    // An unchanged inode shows that the file was neither replaced nor recreated.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // One entry in ro means no temporary file was made there.
    EXPECT_EQ(platform::ListFolder(Path("ro")).size(), 1u);
}

// A write of a missing file that fails leaves no file at all: an empty one in its place would
// read as a file that holds nothing (a table without its column names, an empty profile).
// The result codes stay: -9 for the write that stopped short, -5 for the folder that takes
// no new file.
TEST_F(TextFileTest, AFailedWriteOfAMissingFileLeavesNoFile) {
    // 0777 lets the nobody child create files in the scratch folder itself, where the three
    // full-disk cases write.
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(Path("ro").c_str(), 0755), 0);
    ASSERT_TRUE(GiveToNobody(Path("ro")));
    // ro takes no new names, so the two closed-folder cases fail at creation.
    ASSERT_EQ(chmod(Path("ro").c_str(), 0555), 0);
    const std::string rows(1000, 'n');
    struct Case {
        const char* what;
        bool fullDisk;
        const char* name;
        std::function<int(const std::string&)> write;
        int answer;
    } cases[] = {
        {"plain on a full disk", true, "new.XDB", [&](const std::string& n) { return WriteTextFile(n, rows); },
         FileErrShortWrite},
        {"scrambled on a full disk", true, "new.XDB", [&](const std::string& n) { return WriteScrambledFile(n, rows); },
         FileErrShortWrite},
        {"own file on a full disk", true, "PrintFile.niv",
         [&](const std::string& n) { return WriteOwnTextFile(n, rows); }, FileErrShortWrite},
        {"plain in a closed folder", false, "ro/new.XDB", [&](const std::string& n) { return WriteTextFile(n, rows); },
         FileErrCreate},
        {"append in a closed folder", false, "ro/new.XDB",
         [&](const std::string& n) { return AppendTextFile(n, rows); }, FileErrCreate},
    };
    for (const Case& c : cases) {
        const std::optional<int> r = RunInChild([&] {
            if (!BecomeNobody()) return kChildSetupFailed;
            if (c.fullDisk) LimitFileSize(64, false);
            // The absolute name keeps the target fixed whatever folder the child is in.
            return c.write(Path(c.name));
        });
        ASSERT_TRUE(r.has_value()) << c.what;
        ASSERT_NE(*r, kChildSetupFailed) << c.what;
        EXPECT_EQ(*r, c.answer) << c.what;
        // Whichever way the write failed, no file of that name exists, not even an empty one.
        EXPECT_FALSE(platform::PathExists(Path(c.name))) << c.what;
    }
    // Only ro remains, so none of the five cases left a target or a temporary file behind.
    EXPECT_EQ(Names(), std::vector<std::string>{"ro"});
}

// A disk that fills up during the write: the old contents stay, nothing is left behind.
TEST_F(TextFileTest, WriteOnAFullDiskLeavesTheOldFile) {
    ASSERT_EQ(mkdir(Path("disk").c_str(), 0700), 0);
    const std::optional<int> r = RunInChild([&] {
        // 64 KiB is the size of the whole disk; the mount happens inside the child.
        if (!MountSmallDisk(Path("disk"), 64 * 1024)) return kChildSetupFailed;
        // Each check inside the child answers its own negative value (-1, -2, -3), so a failing
        // step shows up in the parent's EXPECT.
        if (WriteTextFile("disk/table.XDB", "the old rows") != 12) return -1;
        // The filler takes 60 of the 64 KiB, so at most about 4 KiB stays free, far less than the
        // 16 KiB write that follows.
        Put("disk/filler", std::string(60 * 1024, 'f'));
        const int w = WriteTextFile("disk/table.XDB", std::string(16 * 1024, 'n'));
        if (Get("disk/table.XDB") != "the old rows") return -2;
        // Two entries means the table and the filler, with no temporary file left by the failed
        // write.
        if (platform::ListFolder(Path("disk")).size() != 2) return -3;
        return w;
    });
    ASSERT_TRUE(r.has_value());
    // A setup failure skips the test instead of failing it.
    if (*r == kChildSetupFailed) GTEST_SKIP() << "no memory disk can be mounted here";
    EXPECT_EQ(*r, FileErrShortWrite);
}

// A writer killed in the middle of a write leaves its temporary file; the next write of the
// same file removes it.
TEST_F(TextFileTest, WhatAKilledWriterLeftIsRemovedByTheNextWrite) {
    Put("table.XDB", "the old rows");
    // The unrelated file shows that the next write's cleanup removes only the killed write's
    // leftover.
    Put("notes.txt", "other");
    const std::optional<int> r = RunInChild([&] {
        // With true, the child is killed when it passes the limit, so RunInChild has no value to
        // give back.
        LimitFileSize(64, true);
        return WriteTextFile("table.XDB", std::string(1000, 'n'));
    });
    EXPECT_FALSE(r.has_value());  // killed while writing
    EXPECT_EQ(Get("table.XDB"), "the old rows");
    // Three entries: the table, the notes, and the killed write's temporary file.
    ASSERT_EQ(Names().size(), 3u);  // the killed write's temporary file
    EXPECT_EQ(WriteTextFile("table.XDB", "new rows"), 8);
    EXPECT_EQ(Get("table.XDB"), "new rows");
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.txt", "table.XDB"}));
}

// Files of the kernel's own folders stand in for a disk that fails: names there cannot be
// made, and their files hold fewer bytes than their size says.
TEST(TextFileFailures, CannotCreateAndShortRead) {
    // No new entry can be made under /proc/self, so both writing and appending answer
    // FileErrCreate.
    EXPECT_EQ(WriteTextFile("/proc/self/no-such-entry", "x"), FileErrCreate);
    EXPECT_EQ(AppendTextFile("/proc/self/no-such-entry", "x"), FileErrCreate);
    const std::string sysFile = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat st;
    // The test runs only when the file exists and reports exactly 4096 bytes. A read that delivers
    // fewer bytes than that is then answered with FileErrShortRead.
    if (stat(sysFile.c_str(), &st) != 0 || st.st_size != 4096) GTEST_SKIP() << "no " << sysFile;
    std::string text;
    EXPECT_EQ(ReadTextFile(sysFile, text), FileErrShortRead);
}

TEST_F(TextFileTest, WriteKeepsThePermissionBits) {
    Put("t.txt", "a");
    ASSERT_EQ(chmod(Path("t.txt").c_str(), 0640), 0);
    // The file is replaced through another file, as the leftover temporary of a killed write
    // shows. The 0640 bits must still be the same afterwards.
    EXPECT_EQ(WriteTextFile("t.txt", "bb"), 2);
    struct stat st;
    ASSERT_EQ(stat(Path("t.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A single Ctrl-Z at the end is overwritten by the appended text, and the answer counts only the
// appended bytes. Appending nothing leaves the Ctrl-Z in place and answers 0, and a missing file
// is created.
TEST_F(TextFileTest, AppendWritesOverAFinalCtrlZ) {
    struct Case {
        std::string old, text, result;
        int answer;
    } cases[] = {
        {"xy\x1A", "abc", "xyabc", 3}, {"xy\x1A", "", "xy\x1A", 0}, {"xy", "abc", "xyabc", 3},
        {"", "abc", "abc", 3},         {"\x1A", "q", "q", 1},
    };
    for (const Case& c : cases) {
        Put("log.txt", c.old);
        EXPECT_EQ(AppendTextFile("log.txt", c.text), c.answer);
        EXPECT_EQ(Get("log.txt"), c.result);
    }
    EXPECT_EQ(AppendTextFile("fresh.txt", "abc"), 3);
    EXPECT_EQ(Get("fresh.txt"), "abc");
}

// Lines are numbered from 1 and keep their break, and number 0 or a number past the end gives an
// empty string. A lone CR ends a line too, so in "a", CR, CR LF, "b" the second line is the CR LF
// alone.
TEST(TextLines, GetLineKeepsEachBreak) {
    const std::string text = "a\r\nb\nc";
    EXPECT_EQ(GetLine(text, 1), "a\r\n");
    EXPECT_EQ(GetLine(text, 2), "b\n");
    EXPECT_EQ(GetLine(text, 3), "c");
    EXPECT_EQ(GetLine(text, 4), "");
    EXPECT_EQ(GetLine(text, 0), "");
    EXPECT_EQ(GetLine("a\rb", 2), "b");
    EXPECT_EQ(GetLine("a\r\r\nb", 2), "\r\n");
    EXPECT_EQ(GetLine("", 1), "");
    int start = -1, len = -1;
    // Asked with 0, LineBounds answers the line count, 3, and sets start and len to the last line:
    // "c" at offset 5, length 1.
    EXPECT_EQ(LineBounds(text.data(), static_cast<int>(text.size()), 0, start, len), 3);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(len, 1);
    // "a" plus LF counts one line, not two.
    EXPECT_EQ(LineBounds("a\n", 2, 0, start, len), 1);  // a final break opens no line
    EXPECT_FALSE(NextLine("x", 0, start, len));
}

// The breaks are dropped, and a final break adds no empty line. "\n\n" therefore gives two empty
// lines, not three.
TEST(TextLines, SplitLinesDropsEachBreak) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},                        // a final break adds no empty line
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // all three breaks
        {"a\r\r\nb", {"a", "", "b"}},            // CR, then CR LF
        {"\n\n", {"", ""}},
        {"\x95\x5C\r\n\x83\x0D", {"\x95\x5C", "\x83"}},  // a break is never a trail byte here
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST_F(TextFileTest, FirstLineAndLinesOfAFile) {
    // ReadFirstLine drops the line's break, whether CR LF or LF, and answers an empty string for a
    // missing file.
    Put("data.niv", "form.fmd,plot.ini\r\nsecond\r\n");
    EXPECT_EQ(ReadFirstLine("data.niv"), "form.fmd,plot.ini");
    Put("lf.niv", "one\ntwo");
    EXPECT_EQ(ReadFirstLine("lf.niv"), "one");
    EXPECT_EQ(ReadFirstLine("missing.niv"), "");

    std::vector<std::string> lines = {"kept"};
    // On success the vector is replaced, not appended to, so the earlier "kept" is gone.
    EXPECT_TRUE(ReadTextLines("lf.niv", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    lines = {"kept"};
    EXPECT_FALSE(ReadTextLines("missing.niv", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"kept"}));  // untouched when the file cannot be read
}

// ---------------------------------------------------------------- scrambled form

std::string Scrambled(std::string s) {
    // The parameter is taken by value, so the caller's string is not changed. Each call starts the
    // scramble afresh.
    ScrambleBuffer(s.data(), static_cast<int>(s.size()));
    return s;
}

// Scrambling keeps the length, undoes itself when applied twice, and keeps every byte's class. The
// listed controls and byte values are never changed.
TEST(Scrambler, KeepsTheCharacterStructure) {
    std::string plain =
        "abc\r\n\x82\xA0\x88\x9F xyz\r\n\xB1\xDE\x95\x5C"
        "1234567890";
    // Every byte value from 0 to 255 is appended so that each class appears at least once.
    for (int b = 0; b < 256; ++b) plain.push_back(static_cast<char>(b));
    const std::string s = Scrambled(plain);
    ASSERT_EQ(s.size(), plain.size());
    EXPECT_NE(s, plain);
    EXPECT_EQ(Scrambled(s), plain);
    EXPECT_EQ(UnscrambledCopy(s), plain);
    for (size_t i = 0; i < plain.size(); ++i) {
        const unsigned char p = static_cast<unsigned char>(plain[i]), q = static_cast<unsigned char>(s[i]);
        // Class 2 is the trail-byte class, and the continue skips both checks below for those
        // positions.
        if (ByteClassAt(plain.data(), static_cast<int>(i)) == 2) continue;  // trail bytes have their own classes
        if (p == '\r' || p == '\n' || p < 0x20 || p == 0x7F || p == 0x80 || p == 0xA0 || p >= 0xFD) {
            EXPECT_EQ(q, p) << "byte " << i;
        }
        EXPECT_EQ(ByteClassAt(s.data(), static_cast<int>(i)), ByteClassAt(plain.data(), static_cast<int>(i)))
            << "byte " << i;
    }
    // A lead byte in the last position is mapped within its class.
    std::string lead = "\x82";
    // A lead byte with nothing after it still scrambles to a lead byte, so the class of the last
    // byte is kept as well.
    ScrambleBuffer(lead.data(), 1);
    EXPECT_TRUE(platform::IsCp932LeadByte(static_cast<unsigned char>(lead[0])));
}

TEST(Scrambler, TheCounterRestartsAtEachCall) {
    const std::string line1 = "first line\r\n", line2 = "second line\r\n";
    // Since the counter restarts at each call, text scrambled in pieces must be unscrambled in the
    // same pieces. The second half of a text scrambled whole does not unscramble on its own.
    const std::string separately = Scrambled(line1) + Scrambled(line2);
    const std::string whole = Scrambled(line1 + line2);
    EXPECT_EQ(UnscrambledCopy(separately.substr(0, line1.size())), line1);
    EXPECT_EQ(UnscrambledCopy(separately.substr(line1.size())), line2);
    EXPECT_NE(UnscrambledCopy(whole.substr(line1.size())), line2);
}

TEST(Scrambler, MarkerIsRecognisedExactly) {
    std::string text = "plain text";
    // The marker adds 28 bytes: 10 of text plus 28 gives 38. UnscrambleMarked removes it again and
    // answers 10.
    EXPECT_EQ(ScrambleWithMarker(text), 38);
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(UnscrambleMarked(text), 10);
    EXPECT_EQ(text, "plain text");

    std::string plain = "This is a plain file that is long enough.";
    // A text without the marker is left as it is, and the answer is its own length.
    EXPECT_EQ(UnscrambleMarked(plain), static_cast<int>(plain.size()));
    std::string shortText = Scrambled("short");
    const std::string before = shortText;
    // A text shorter than the marker cannot hold it and stays unchanged.
    UnscrambleMarked(shortText);
    EXPECT_EQ(shortText, before);
    // One letter of the marker in another case: not a scrambled file.
    std::string other = Scrambled("This is RX_scrambled File.\r\n") + "abc";
    const std::string otherBefore = other;
    UnscrambleMarked(other);
    EXPECT_EQ(other, otherBefore);
    // Only the marker: an empty text.
    std::string markerOnly = Scrambled(std::string(ScrambledFileMarker));
    // When the text is only the marker, the answer is 0.
    EXPECT_EQ(UnscrambleMarked(markerOnly), 0);
}

TEST_F(TextFileTest, ScrambledFilesRoundTrip) {
    // An empty text still writes the 28-byte scrambled marker, and the answer counts those bytes.
    EXPECT_EQ(WriteScrambledFile("e.dat", ""), 28);
    EXPECT_EQ(Get("e.dat"), Scrambled(std::string(ScrambledFileMarker)));
    std::string text = "junk";
    EXPECT_EQ(ReadScrambledFile("e.dat", text), 0);
    EXPECT_EQ(text, "");

    const std::string rows = "a,b\r\n\x82\xA0,\x88\x9F\r\n";
    EXPECT_EQ(WriteScrambledFile("r.dat", rows), static_cast<int>(rows.size() + 28));
    // Past the marker, the stored bytes differ from the rows, so the file does not hold them in
    // plain form.
    EXPECT_NE(Get("r.dat").substr(28), rows);
    EXPECT_EQ(ReadScrambledFile("r.dat", text), static_cast<int>(rows.size()));
    EXPECT_EQ(text, rows);

    Put("p.dat", "plain rows\r\n\x1A");
    // A file without the marker is read as plain text, and its final Ctrl-Z is dropped as in
    // ReadTextFile, giving 12.
    EXPECT_EQ(ReadScrambledFile("p.dat", text), 12);
    EXPECT_EQ(text, "plain rows\r\n");
    EXPECT_EQ(ReadScrambledFile("none.dat", text), FileErrNoFile);
    EXPECT_EQ(ReadScrambledFile("", text), FileErrBadPath);
}

// ---------------------------------------------------------------- number text

TEST(NumberText, KindsAndValues) {
    struct Case {
        const char* text;
        // In these cases kind 0 is a blank text, 1 an integer, 2 a real, 3 currency and 4 a text
        // that is not a number.
        int kind;     // of the text
        int asKind;   // requested value kind
        // Currency values are in hundredths: "-12" asked as kind 3 gives -1200.
        long long i;  // expected Int64 value (kinds 1, 3, 4)
        double d;     // expected double (kind 2)
    } cases[] = {
        {"1,234", 1, 1, 1234, 0},
        {"  1,234  ", 1, 1, 1234, 0},
        {"1,,234", 4, 1, 0, 0},
        {",1", 4, 1, 0, 0},
        {"1,234.5", 2, 2, 0, 1234.5},
        {"-12", 1, 3, -1200, 0},
        {"$1,234.567", 3, 3, 123456, 0},
        {"\\500", 3, 3, 50000, 0},
        {"$-1.5", 3, 3, -150, 0},
        {"-$5", 4, 3, 0, 0},
        {"1.5E3", 2, 2, 0, 1500},
        {"1E3", 4, 2, 0, 0},
        {"1.5e-2", 2, 2, 0, 0.015},
        {"- 5", 4, 1, 0, 0},
        {"$ 5", 3, 3, 500, 0},
        {"12345678901234567890", 1, 1, 0, 0},  // 20 digits
        {"1234567890123456789", 1, 1, 1234567890123456789LL, 0},
        {"9999999999999999999", 1, 1, 0, 0},  // 19 digits beyond the range
        {"-9223372036854775808", 1, 1, INT64_MIN, 0},
        {"9223372036854775807", 1, 1, INT64_MAX, 0},
        {"9223372036854775808", 1, 1, 0, 0},
        {"$92233720368547758.07", 3, 3, INT64_MAX, 0},
        {"$99999999999999999", 3, 3, 0, 0},   // 17 digits, hundredths beyond the range
        {"$123456789012345678", 3, 3, 0, 0},  // 18 digits
        {"2.5", 2, 1, 2, 0},
        {"3.5", 2, 1, 4, 0},
        {"-2.5", 2, 1, -2, 0},
        {"0.125", 2, 3, 12, 0},  // 12.5 hundredths, ties to even
        {"$2.50", 3, 1, 2, 0},
        {"$3.50", 3, 1, 4, 0},
        {"7", 1, 2, 0, 7.0},
        {"$90071992547409.93", 3, 2, 0, 90071992547409.94},  // beyond 2^53 hundredths: rounded once
        {"$-90071992547409.93", 3, 2, 0, -90071992547409.94},
        {"$0.07", 3, 2, 0, 0.07},
        {"", 0, 1, 0, 0},
        {"   ", 0, 1, 0, 0},
        {"abc", 4, 1, 0, 0},
        {".", 2, 2, 0, 0},
        {"-", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        TNumberValue v;
        // Preloading 99 shows that every case writes the value, including the ones whose answer is
        // 0.
        v.AsInt64 = 99;
        EXPECT_EQ(ParseNumberText(c.text, c.asKind, v), c.kind) << c.text;
        // Doubles are compared exactly, so a value off by one unit in the last place fails.
        if (c.asKind == 2)
            EXPECT_EQ(v.AsDouble, c.d) << c.text;  // the nearest double, exactly
        else
            EXPECT_EQ(v.AsInt64, c.i) << c.text;
    }
}

// Asked as kind 4, the value is the length of the trimmed text: -1 for an empty text, 0 for blanks
// only, and 4 for "ab c".
TEST(NumberText, TextLengthAsKind4) {
    TNumberValue v;
    ParseNumberText("", 4, v);
    EXPECT_EQ(v.AsInt64, -1);
    ParseNumberText("   ", 4, v);
    EXPECT_EQ(v.AsInt64, 0);
    ParseNumberText("  ab c ", 4, v);
    EXPECT_EQ(v.AsInt64, 4);
}

TEST(NumberText, PositionsOfTheParts) {
    TValDesc d;
    // Positions count from 1 within the trimmed text, and 0 means the part is absent. In
    // "$-1,234.56" the sign is at 2, the comma at 4, the point at 8 and the first fraction digit
    // at 9.
    EXPECT_EQ(ClassifyNumberText(" $-1,234.56 ", d), 3);
    EXPECT_EQ(d.Text, "$-1,234.56");
    EXPECT_EQ(d.CurrencyPos, 1);
    EXPECT_EQ(d.SignPos, 2);
    EXPECT_EQ(d.IntDigitPos, 3);
    EXPECT_EQ(d.CommaPos, 4);
    EXPECT_EQ(d.PointPos, 8);
    EXPECT_EQ(d.FracDigitPos, 9);
    EXPECT_EQ(d.BadPos, 0);
    // The x at 7 is recorded as BadPos, and that makes the whole text kind 4.
    EXPECT_EQ(ClassifyNumberText("1.5E+3x", d), 4);
    EXPECT_EQ(d.ExpMarkPos, 4);
    EXPECT_EQ(d.ExpSignPos, 5);
    EXPECT_EQ(d.ExpDigitPos, 6);
    EXPECT_EQ(d.BadPos, 7);
}

TEST(NumberText, ExtremeTextsNeitherHangNorOverflow) {
    TNumberValue v;
    // Very long digit runs.
    const std::string longInt(100000, '9');
    // 100000 nines do not fit an Int64, so the value is 0 rather than a wrapped number.
    ParseNumberText(longInt, 1, v);
    EXPECT_EQ(v.AsInt64, 0);
    ParseNumberText(longInt + ".5", 2, v);
    EXPECT_TRUE(std::isinf(v.AsDouble));
    ParseNumberText("0." + std::string(100000, '0') + "1", 2, v);
    EXPECT_EQ(v.AsDouble, 0.0);
    ParseNumberText("1." + std::string(100000, '0') + "1", 2, v);
    EXPECT_DOUBLE_EQ(v.AsDouble, 1.0);
    // The 300 zeros put the digits at 1.5e-301, and E310 lifts them to 1.5e9. This works only if
    // the exponent is applied to the digits as a whole, without underflowing first.
    ParseNumberText("0." + std::string(300, '0') + "15E310", 2, v);
    EXPECT_DOUBLE_EQ(v.AsDouble, 1.5e9);
    // Huge exponents give an infinity or zero at once.
    ParseNumberText("1.5E999999999999999999", 2, v);
    EXPECT_TRUE(std::isinf(v.AsDouble));
    ParseNumberText("-1.5E999999999", 2, v);
    EXPECT_TRUE(std::isinf(v.AsDouble) && v.AsDouble < 0);
    ParseNumberText("1.5E-999999999", 2, v);
    EXPECT_EQ(v.AsDouble, 0.0);
    // A real beyond the 64-bit range converts to 0, as do infinities and NaN.
    v.AsInt64 = 5;
    // 1.0E19 is above INT64_MAX (about 9.22e18), so the value is 0.
    ParseNumberText("1.0E19", 1, v);
    EXPECT_EQ(v.AsInt64, 0);
    // As kind 3 the value is scaled by 100. 1.0E17 becomes 1e19 hundredths and does not fit, while
    // 1.0E16 becomes 1e18 and does.
    ParseNumberText("1.0E17", 3, v);
    EXPECT_EQ(v.AsInt64, 0);
    ParseNumberText("1.0E16", 3, v);
    EXPECT_EQ(v.AsInt64, 1000000000000000000LL);
    TNumberValue in, out;
    in.AsDouble = std::nan("");
    // NaN cannot become an integer, so the call answers false and sets out to 0.
    EXPECT_FALSE(ConvertNumberKind(in, 2, 1, out));
    EXPECT_EQ(out.AsInt64, 0);
    in.AsInt64 = INT64_MAX / 10;
    // Multiplying INT64_MAX / 10 by 100 for hundredths overflows, so the call answers false and
    // sets out to 0.
    EXPECT_FALSE(ConvertNumberKind(in, 1, 3, out));
    EXPECT_EQ(out.AsInt64, 0);
    in.AsInt64 = 12;
    // A kind 4 value is not a number, so nothing converts from it.
    EXPECT_FALSE(ConvertNumberKind(in, 4, 1, out));
    EXPECT_EQ(out.AsInt64, 0);
}

// ---------------------------------------------------------------- sorting and checks

int CompareNumbers(std::int32_t a, std::int32_t b, void*) { return a < b ? -1 : (a > b ? 1 : 0); }

// Sorting by a key held elsewhere, as the table sorts row numbers by their cells.
int CompareByKey(std::int32_t a, std::int32_t b, void* ctx) {
    // The items being sorted are row indices into the key vector passed through ctx. Sorting them
    // reorders rows, not keys.
    const auto& keys = *static_cast<std::vector<int>*>(ctx);
    return CompareNumbers(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)], nullptr);
}

TEST(QuickSortItems, SortsRangesInPlace) {
    std::vector<std::int32_t> items{3, 1, 2};
    // The bounds are inclusive, so 0 to 2 sorts three items.
    QuickSortItems(items.data(), 0, 2, CompareNumbers, nullptr);
    EXPECT_EQ(items, (std::vector<std::int32_t>{1, 2, 3}));
    std::vector<std::int32_t> one{7};
    QuickSortItems(one.data(), 0, 0, CompareNumbers, nullptr);
    // A one-item range, and a range whose end is before its start, both leave the item alone.
    QuickSortItems(one.data(), 0, -1, CompareNumbers, nullptr);
    EXPECT_EQ(one, std::vector<std::int32_t>{7});
    std::vector<std::int32_t> part{9, 5, 4, 3, 0};
    // Only positions 1 to 3 are sorted; the 9 and the 0 outside that range stay where they are.
    QuickSortItems(part.data(), 1, 3, CompareNumbers, nullptr);
    EXPECT_EQ(part, (std::vector<std::int32_t>{9, 3, 4, 5, 0}));

    // A fixed seed keeps the random shape the same on every run.
    std::mt19937 rng(7);
    // The shapes are many duplicate keys, ascending keys, descending keys, and all keys equal,
    // each with 200000 rows.
    for (int shape = 0; shape < 4; ++shape) {
        const int n = 200000;
        std::vector<int> keys(n);
        for (int i = 0; i < n; ++i)
            keys[static_cast<size_t>(i)] = shape == 0   ? static_cast<int>(rng() % 1000)
                                           : shape == 1 ? i
                                           : shape == 2 ? n - i
                                                        : 5;
        std::vector<std::int32_t> rows(n);
        for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i)] = i;
        QuickSortItems(rows.data(), 0, n - 1, CompareByKey, &keys);
        std::vector<std::int32_t> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy and matching it to 0..n-1 shows that rows is still a permutation: no row
        // was lost or duplicated.
        for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << "shape " << shape;
        // The keys of neighbouring rows never decrease along the result.
        for (int i = 1; i < n; ++i)
            ASSERT_LE(keys[static_cast<size_t>(rows[static_cast<size_t>(i - 1)])],
                      keys[static_cast<size_t>(rows[static_cast<size_t>(i)])])
                << "shape " << shape;
    }
}

// Only the sign of the answer is checked. A prefix sorts first, a character of a lead byte and a
// trail byte sorts after single bytes, and a lone final lead byte sorts before the full pair.
TEST(CompareDbcs, DoubleByteCharactersSortAfterSingleBytes) {
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"ab", "abc", -1},
        {"b", "a", 1},
        {"\x82\xA0", "z", 1},
        {"", "", 0},
        {"z", "\x82\xA0", -1},
        {"\x82\xA0", "\x82\xA2", -1},
        {"\x88\x9F", "\x82\xA0", 1},
        {"\xB1", "a", 1},
        {"a\x82", "a\x82\xA0", -1},
        {"abc", "abc", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int r = CompareDbcs(c.a.data(), c.b.data(), static_cast<int>(c.a.size()), static_cast<int>(c.b.size()));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
    // A null pointer with a negative length compares below "a".
    EXPECT_EQ(CompareDbcs(nullptr, "a", -5, 1), -1);
}

// With '.' each invalid byte is replaced and the answer counts them. With a replacement of 0 the
// text is left as it is: for "A", FF, "B" that call answers 2 where the replacing call answers 1.
TEST(DataChecks, ReplaceInvalidBytes) {
    struct Case {
        std::string text;
        char replace;
        int answer;
        std::string result;
    } cases[] = {
        {"A\xFF"
         "B",
         '.', 1, "A.B"},
        {"A\xFF"
         "B",
         0, 2,
         "A\xFF"
         "B"},
        {"ab\x82", '.', 1, "ab."},   // a lead byte as the last byte
        {"\x82\x20", '.', 1, ". "},  // a lead byte without a valid trail byte
        {"\x82\xA0\x7F\x80", '.', 2, "\x82\xA0.."},
        {"\t\r\n ~\xA0\xDF", '.', 0, "\t\r\n ~\xA0\xDF"},
        {"", '.', 0, ""},
        {"ok", 0, 0, "ok"},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(ReplaceInvalidBytes(t, c.replace), c.answer) << c.text;
        EXPECT_EQ(t, c.result);
    }
}

// Long texts are checked many bytes at a time: the edges of every byte range, at and around
// the edges of those blocks.
TEST(DataChecks, ReplaceInvalidBytesAtRangeEdgesInLongText) {
    struct Case {
        std::string bytes;
        int invalid;
    } cases[] = {
        {"\x07", 1},
        {"\x08", 0},
        {"\x0D", 0},
        {"\x0E", 1},
        {"\x1F", 1},
        {"\x20", 0},
        {"\x7E", 0},
        {"\x7F", 1},
        {"\xA0", 0},
        {"\xDF", 0},
        {"\xFD", 1},
        {"\xFF", 1},
        // A first byte takes the 80 after it; a single byte leaves it invalid.
        {"\x80\x80", 2},
        {"\x81\x80", 0},
        {"\x9F\x80", 0},
        {"\xA0\x80", 1},
        {"\xDF\x80", 1},
        {"\xE0\x80", 0},
        {"\xFC\x80", 0},
        {"\xFD\x80", 2},
        // Second bytes; after an invalid one the first byte is replaced and the byte judged alone.
        {"\x81\x3F", 1},
        {"\x81\x40", 0},
        {"\x9F\x7E", 0},
        {"\xE0\x7F", 2},
        {"\xFC\xFC", 0},
        {"\x81\xFD", 2},
    };
    // Each pattern is placed at the start, in the middle, and across the offsets near 32, 64 and
    // 128 of a 200-byte run of 'a', which is valid throughout.
    for (const Case& c : cases)
        for (const size_t at : {0, 31, 62, 63, 64, 100, 127}) {
            std::string t(200, 'a');
            t.replace(at, c.bytes.size(), c.bytes);
            EXPECT_EQ(ReplaceInvalidBytes(t, '.'), c.invalid) << "at " << at << ": " << c.bytes;
            // The count of dots must equal the answer, so each invalid byte became exactly one dot
            // and no valid byte was replaced.
            EXPECT_EQ(std::count(t.begin(), t.end(), '.'), c.invalid) << "at " << at << ": " << c.bytes;
        }
}

// In these cases the answer is 0 for TAB, 1 for comma, and 2 when neither counts, as with an empty
// row. Delimiters inside the quote character do not count.
TEST(DataChecks, DetectDelimiter) {
    struct Case {
        std::string row;
        int answer;
    } cases[] = {
        {"\"a\tb\",c", 1},
        {"a\tb,c", 0},
        {"one two", 2},
        {"\"a,b\"", 2},
        {"", 2},
        {"\x82\x09"
         "a",
         0},              // 09 is no trail byte: the lead byte is skipped alone and the TAB counts
        {"\x82\x2C", 1},  // neither is 2C: the comma counts
    };
    // When a TAB and a comma both appear once, as in "a", TAB, "b,c", the answer is 0.
    for (const Case& c : cases)
        EXPECT_EQ(DetectDelimiter(c.row.data(), static_cast<int>(c.row.size()), '"'), c.answer) << c.row;
}

}  // namespace
