// Paths and files on Linux: separators, case-blind lookup, masks, attributes, listings and the
// replace-by-rename writer.
#include "platform/Files.h"
#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../common/ChildProcess.h"

namespace {

using namespace platform;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { (void)!std::system(("chmod -R u+w " + dir_ + " && rm -rf " + dir_).c_str()); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Put(const std::string& osName, const std::string& bytes) const {
        std::ofstream(Path(osName), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& osName) const {
        std::ifstream in(Path(osName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> List(const std::string& mask) const {
        std::vector<std::string> out;
        for (const FolderEntry& e : ListFolder(dir_, mask)) out.push_back(e.name + (e.isFolder ? "/" : ""));
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir_;
};

TEST(PathText, SeparatorsAndParts) {
    EXPECT_EQ(NormalizeSeparators("sample\\ss_fuyou.niv"), "sample/ss_fuyou.niv");
    EXPECT_EQ(NormalizeSeparators("\x95\x5C\\x"), "\x95\x5C/x");  // the trail byte of 表 stays
    EXPECT_EQ(NormalizeSeparators("a\\\x82"), "a/\x82");
    EXPECT_TRUE(IsAbsolutePath("/a"));
    EXPECT_TRUE(IsAbsolutePath("\\a"));
    EXPECT_FALSE(IsAbsolutePath("a/b"));
    EXPECT_FALSE(IsAbsolutePath(""));
    EXPECT_EQ(FolderOfPath("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(FolderOfPath("/c.txt"), "");
    EXPECT_EQ(FolderOfPath("c.txt"), "");
    EXPECT_EQ(FolderOfPath("a\\b"), "a");
    EXPECT_EQ(NameOfPath("/a/b\\c.txt"), "c.txt");
    EXPECT_EQ(JoinPath("", "Velbo"), "/Velbo");
    EXPECT_EQ(JoinPath("/opt/app", "Profile.Dat"), "/opt/app/Profile.Dat");
    EXPECT_EQ(JoinPath("/opt/app/", "x"), "/opt/app/x");
}

TEST(PathText, ProgramFolderOfAProgramInTheRootIsEmpty) {
    EXPECT_EQ(ProgramFolderOf("/Velbo"), "");
    EXPECT_EQ(JoinPath(ProgramFolderOf("/Velbo"), "Profile.Dat"), "/Profile.Dat");
    EXPECT_EQ(ProgramFolderOf("/opt/vp/bin/Pavisk"), "/opt/vp/bin");
    EXPECT_EQ(ProgramFolderOf("\\opt\\Pavisk"), "/opt");
    const std::string self = ProgramFileName();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(JoinPath(ProgramFolder(), NameOfPath(self)), self);
    EXPECT_TRUE(FileExists(self));
}

TEST(PathText, ExpandPath) {
    const std::string cwd = CurrentFolder();
    EXPECT_EQ(ExpandPath(""), "");
    EXPECT_EQ(ExpandPath("/a/./b/../c"), "/a/c");
    EXPECT_EQ(ExpandPath("\\a\\\\b\\"), "/a/b");
    EXPECT_EQ(ExpandPath("/.."), "/");
    EXPECT_EQ(ExpandPath("x.txt"), cwd + "/x.txt");
    EXPECT_EQ(ExpandPath("sub\\x.txt"), cwd + "/sub/x.txt");
}

TEST(PathText, MasksIgnoreLetterCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"TmpA", "Tmp*.*", true},
        {"Tmp1", "Tmp*.*", true},
        {"tmp_mrt3.dat", "Tmp*.*", true},
        {"XTmp", "Tmp*.*", false},
        {"Tmp_MRT3.001", "Tmp_MRT3.*", true},
        {"TMP_MRT3", "Tmp_MRT3.*", true},
        {"a.xdbx", "*.XDBx", true},
        {"a.xdb", "*.XDBx", false},
        {"abc", "*.*", true},
        {"a.b.c", "*.*", true},
        {"", "*", true},
        {"ab", "a?", true},
        {"a\x82\xA0", "a?", true},  // ? takes a whole double-byte character
        {"a\x82\xA0", "a??", false},
        {"\x82\xA0.txt", "*.TXT", true},
        {"\x82\x81", "\x82\x60", false},  // only ASCII letters fold
        {"abc", "a*c*", true},
        {"abcbd", "a*b?", true},
        {"abc", "abd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " / " << c.mask;
}

TEST_F(FilesTest, NamesAreFoundInAnotherLetterCase) {
    ASSERT_EQ(mkdir(Path("Sample").c_str(), 0777), 0);
    Put("Sample/SS_Fuyou.niv", "x");
    EXPECT_EQ(ToOsPath(dir_ + "\\sample\\ss_fuyou.NIV"), Path("Sample/SS_Fuyou.niv"));
    EXPECT_TRUE(FileExists(dir_ + "/SAMPLE/ss_fuyou.niv"));
    EXPECT_TRUE(FolderExists(dir_ + "/sample"));
    EXPECT_FALSE(FileExists(dir_ + "/sample"));
    EXPECT_FALSE(FolderExists(dir_ + "/sample/ss_fuyou.niv"));
    // A missing name keeps its own spelling below the part that was found.
    EXPECT_EQ(ToOsPath(dir_ + "/sample/New.txt"), Path("Sample/New.txt"));
    EXPECT_EQ(ToOsPath(dir_ + "/none/sample"), Path("none/sample"));
    // The exact name wins over one in another case.
    Put("Sample/ss_fuyou.niv", "y");
    EXPECT_EQ(ToOsPath(dir_ + "/sample/ss_fuyou.niv"), Path("Sample/ss_fuyou.niv"));
}

TEST_F(FilesTest, CodePage932NamesAreUtf8OnDisk) {
    const std::string sjis = "\x94\x4E\x8E\x9F.XDB";          // 年次.XDB in CP932
    const std::string utf8 = "\xE5\xB9\xB4\xE6\xAC\xA1.XDB";  // the same in UTF-8
    Put(utf8, "rows");
    EXPECT_EQ(ToOsPath(dir_ + "/" + sjis), Path(utf8));
    EXPECT_TRUE(FileExists(dir_ + "/" + sjis));
    EXPECT_TRUE(FileExists(dir_ + "/" + "\x94\x4E\x8E\x9F.xdb"));
    EXPECT_EQ(List("*.xdb"), std::vector<std::string>{sjis});
}

TEST_F(FilesTest, ListingWithMasks) {
    Put("TmpA", "");
    Put("Tmp_MRT3.001", "");
    Put("other.txt", "");
    ASSERT_EQ(mkdir(Path("Tmp1").c_str(), 0777), 0);
    EXPECT_EQ(List("Tmp*.*"), (std::vector<std::string>{"Tmp1/", "TmpA", "Tmp_MRT3.001"}));
    EXPECT_EQ(List("*"), (std::vector<std::string>{"Tmp1/", "TmpA", "Tmp_MRT3.001", "other.txt"}));
    EXPECT_EQ(List("*.TXT"), std::vector<std::string>{"other.txt"});
    EXPECT_TRUE(ListFolder(dir_ + "/missing").empty());
}

TEST_F(FilesTest, ReadOnlyAndHidden) {
    Put("plain.txt", "abc");
    Put(".hidden", "");
    Put("ro.txt", "");
    ASSERT_EQ(chmod(Path("ro.txt").c_str(), 0444), 0);
    FileInfo plain = GetFileInfo(Path("plain.txt"));
    EXPECT_TRUE(plain.exists);
    EXPECT_TRUE(plain.isRegular);
    EXPECT_FALSE(plain.readOnly);
    EXPECT_FALSE(plain.hidden);
    EXPECT_EQ(plain.size, 3);
    EXPECT_TRUE(GetFileInfo(Path(".hidden")).hidden);
    EXPECT_TRUE(GetFileInfo(Path("ro.txt")).readOnly);
    EXPECT_TRUE(GetFileInfo(dir_).isFolder);
    EXPECT_FALSE(GetFileInfo(Path("none")).exists);
    EXPECT_TRUE(SetReadOnly(Path("plain.txt"), true));
    EXPECT_TRUE(GetFileInfo(Path("plain.txt")).readOnly);
    EXPECT_TRUE(SetReadOnly(Path("PLAIN.txt"), false));
    EXPECT_FALSE(GetFileInfo(Path("plain.txt")).readOnly);
}

TEST_F(FilesTest, DeleteRenameAndFolders) {
    Put("a.txt", "a");
    ASSERT_TRUE(CreateFolder(Path("Sub")));
    EXPECT_FALSE(CreateFolder(Path("Sub")));
    EXPECT_FALSE(DeleteFileAt(Path("sub")));  // never a folder
    EXPECT_TRUE(RenamePath(Path("A.TXT"), Path("sub\\b.txt")));
    EXPECT_EQ(Get("Sub/b.txt"), "a");
    EXPECT_FALSE(PathExists(Path("a.txt")));
    EXPECT_TRUE(DeleteFileAt(Path("SUB/B.txt")));
    EXPECT_FALSE(DeleteFileAt(Path("Sub/b.txt")));
    EXPECT_TRUE(RemoveFolder(Path("sub")));
    EXPECT_FALSE(FolderExists(Path("Sub")));
    EXPECT_FALSE(DeleteFileAt(""));
}

TEST_F(FilesTest, NamesFromFilesStayInsideTheirFolder) {
    ASSERT_EQ(mkdir(Path("forms").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(Path("forms/sub").c_str(), 0755), 0);
    Put("forms/a.fmd", "x");
    Put("forms/sub/b.fmd", "x");
    Put("outside.fmd", "x");
    ASSERT_EQ(symlink(Path("outside.fmd").c_str(), Path("forms/link.fmd").c_str()), 0);
    ASSERT_EQ(symlink(dir_.c_str(), Path("forms/up").c_str()), 0);
    ASSERT_EQ(symlink("a.fmd", Path("forms/same.fmd").c_str()), 0);
    const std::string folder = Path("forms");
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {
        {"a.fmd", true},
        {"sub/b.fmd", true},
        {"sub\\b.fmd", true},
        {"sub/../a.fmd", true},
        {"same.fmd", true},
        {"missing.fmd", true},
        {"../outside.fmd", false},
        {"sub/../../outside.fmd", false},
        {"..\\outside.fmd", false},
        {"/etc/passwd", false},
        {"link.fmd", false},
        {"up/outside.fmd", false},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(ResolveInsideFolder(folder, c.name, path), c.inside) << c.name;
        EXPECT_EQ(path, folder + "/" + NormalizeSeparators(c.name)) << c.name;
    }
}

TEST_F(FilesTest, CurrentFolder) {
    const std::string old = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(dir_));
    EXPECT_EQ(CurrentFolder(), dir_);
    EXPECT_EQ(ExpandPath("x"), dir_ + "/x");
    ASSERT_TRUE(SetCurrentFolder("/"));
    EXPECT_EQ(CurrentFolder(), "");
    EXPECT_EQ(ExpandPath("x"), "/x");
    ASSERT_TRUE(SetCurrentFolder(old));
}

TEST_F(FilesTest, ReplaceFileContents) {
    EXPECT_EQ(ReplaceFileContents(Path("new.txt"), "abc"), ReplaceResult::Ok);
    EXPECT_EQ(Get("new.txt"), "abc");
    Put("Keep.TXT", "old");
    ASSERT_EQ(chmod(Path("Keep.TXT").c_str(), 0600), 0);
    EXPECT_EQ(ReplaceFileContents(Path("keep.txt"), "new"), ReplaceResult::Ok);
    EXPECT_EQ(Get("Keep.TXT"), "new");
    struct stat st;
    ASSERT_EQ(stat(Path("Keep.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A link keeps pointing at the file, which gets the new contents.
    ASSERT_EQ(symlink(Path("Keep.TXT").c_str(), Path("link").c_str()), 0);
    EXPECT_EQ(ReplaceFileContents(Path("link"), "via link"), ReplaceResult::Ok);
    EXPECT_EQ(Get("Keep.TXT"), "via link");
    struct stat lst;
    ASSERT_EQ(lstat(Path("link").c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));
    EXPECT_EQ(ReplaceFileContents(dir_ + "/missing/x.txt", "x"), ReplaceResult::CannotCreate);
    EXPECT_EQ(ReplaceFileContents(dir_, "x"), ReplaceResult::CannotCreate);
    EXPECT_EQ(List("*"), (std::vector<std::string>{"Keep.TXT", "link", "new.txt"}));
}

// A new file is written beside its place and renamed in where there is no file or an empty
// one; a file that holds something (another writer's, made meanwhile), a link or a folder in
// its place stays as it is. Nothing is left beside it either way.
TEST_F(FilesTest, CreateFileContentsNeverReplacesWhatHoldsSomething) {
    Put("empty.XDB", "");
    Put("rows.XDB", "rows");
    ASSERT_EQ(symlink(Path("target").c_str(), Path("link.XDB").c_str()), 0);
    ASSERT_EQ(mkdir(Path("folder.XDB").c_str(), 0777), 0);
    const struct {
        const char* Name;
        CreateResult Answer;
        mode_t Kind;
        const char* After;  // of a regular file
    } Cases[] = {
        {"new.XDB", CreateResult::Created, S_IFREG, "label"}, {"empty.XDB", CreateResult::Created, S_IFREG, "label"},
        {"rows.XDB", CreateResult::Exists, S_IFREG, "rows"},  {"link.XDB", CreateResult::Exists, S_IFLNK, ""},
        {"folder.XDB", CreateResult::Exists, S_IFDIR, ""},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(CreateFileContents(Path(C.Name), "label"), C.Answer) << C.Name;
        struct stat St {};
        ASSERT_EQ(lstat(Path(C.Name).c_str(), &St), 0) << C.Name;
        EXPECT_EQ(St.st_mode & S_IFMT, C.Kind) << C.Name;
        if (C.Kind == S_IFREG) {
            EXPECT_EQ(Get(C.Name), C.After) << C.Name;
        }
    }
    EXPECT_FALSE(PathExists(Path("target")));
    EXPECT_EQ(CreateFileContents(dir_ + "/missing/x.txt", "x"), CreateResult::CannotCreate);
    EXPECT_EQ(List("*"), (std::vector<std::string>{"empty.XDB", "folder.XDB/", "link.XDB", "new.XDB", "rows.XDB"}));
}

// Contents given piece by piece are written whole; when the pieces fail with an exception,
// the old file stays as it was and no temporary file is left.
TEST_F(FilesTest, ReplaceFileContentsFromPieces) {
    const std::vector<std::string> pieces = {"ab", std::string(70000, 'c'), "d"};
    size_t next = 0;
    EXPECT_EQ(ReplaceFileContents(Path("t.txt"),
                                  [&]() -> std::string_view {
                                      return next < pieces.size() ? std::string_view(pieces[next++])
                                                                  : std::string_view();
                                  }),
              ReplaceResult::Ok);
    EXPECT_EQ(Get("t.txt"), "ab" + std::string(70000, 'c') + "d");
    Put("t.txt", "old");
    next = 0;
    auto failing = [&]() -> std::string_view {
        if (next == 1) throw std::bad_alloc();
        return pieces[next++];
    };
    EXPECT_THROW(ReplaceFileContents(Path("t.txt"), failing), std::bad_alloc);
    EXPECT_EQ(Get("t.txt"), "old");
    EXPECT_EQ(ReplaceFileContents(Path("empty.txt"), [] { return std::string_view(); }), ReplaceResult::Ok);
    EXPECT_EQ(Get("empty.txt"), "");
    EXPECT_EQ(List("*"), (std::vector<std::string>{"empty.txt", "t.txt"}));
}

// The temporary files of writes carry the name of their file and the pid of their writer:
// only those of this user whose writer has ended are removed, nothing else in the folder.
TEST_F(FilesTest, WriteLeftoversAreRemovedOnlyWhenTheirWriterIsGone) {
    auto endedPid = [] {
        const pid_t pid = fork();
        if (pid == 0) _exit(0);
        waitpid(pid, nullptr, 0);
        return std::to_string(pid);
    };
    const pid_t running = fork();
    if (running == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(running, 0);
    const std::string ended = endedPid(), ended2 = endedPid();
    struct Entry {
        std::string name;
        bool stays;
    } entries[] = {
        {"t.XDB", true},
        {".t.XDB.vp-tmp-" + ended, false},
        {".t.XDB.vp-tmp-" + std::to_string(running), true},  // still writing
        {".t.XDB.vp-tmp-" + ended + "x", true},
        {".u.XDB.vp-tmp-" + ended, true},  // another file's
        {".t.XDB~abc123", true},
        {"t.XDB.vp-tmp-" + ended, true},
        {".t.XDB.vp-tmp-" + ended2, geteuid() == 0},  // another user's (as root: nobody's)
    };
    for (const Entry& e : entries) Put(e.name, "x");
    if (geteuid() == 0)
        ASSERT_EQ(chown(Path(".t.XDB.vp-tmp-" + ended2).c_str(), 65534, 65534), 0);
    else
        ASSERT_EQ(unlink(Path(".t.XDB.vp-tmp-" + ended2).c_str()), 0);
    RemoveWriteLeftovers(Path("T.xdb"));
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    std::vector<std::string> expected;
    for (const Entry& e : entries)
        if (e.stays) expected.push_back(e.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(List("*"), expected);
}

TEST_F(FilesTest, FileHandleReadsAndWritesWhole) {
    FileHandle f;
    EXPECT_FALSE(f.Open(Path("none"), FileHandle::Read));
    EXPECT_FALSE(f.Open(dir_, FileHandle::Read));  // a folder is no file
    ASSERT_TRUE(f.Open(Path("f.bin"), FileHandle::Rewrite));
    EXPECT_EQ(f.WriteAll("hello", 5), 5);
    f.Close();
    ASSERT_TRUE(f.Open(Path("F.BIN"), FileHandle::Read));
    EXPECT_EQ(f.Size(), 5);
    char buf[16];
    EXPECT_EQ(f.ReadAll(buf, 16), 5);
    FileHandle moved = std::move(f);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_EQ(f.ReadAll(buf, 1), -1);
}

// A file a person writes is read whole up to the bound and refused beyond it, by its size.
TEST_F(FilesTest, PersonFilesAreReadUpToTheirBound) {
    const std::string Bound(static_cast<std::size_t>(MaxPersonFileBytes), 'x');
    struct Case {
        const char* Name;
        std::string Bytes;  // "-": no file
        BoundedRead Read;
    };
    const Case Cases[] = {
        {"empty", "", BoundedRead::Ok},
        {"at the bound", Bound, BoundedRead::Ok},
        {"one byte over", Bound + "x", BoundedRead::TooLarge},
        {"missing", "-", BoundedRead::CannotOpen},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::remove(Path("p.txt").c_str());
        if (C.Bytes != "-") Put("p.txt", C.Bytes);
        std::string Text = "old";
        EXPECT_EQ(ReadPersonFile(Path("P.TXT"), Text), C.Read);
        EXPECT_TRUE(Text == (C.Read == BoundedRead::Ok ? C.Bytes : ""));
    }
    std::string Text;
    EXPECT_EQ(ReadPersonFile(dir_, Text), BoundedRead::CannotOpen);  // a folder
}

}  // namespace

// The write lock of a file: one holder at a time (two opens in one process conflict as two
// processes do), a lock file beside the file that stays, every user who may write the folder
// able to take it, and whatever cannot serve as a lock file refused with the reason, never
// followed, waited on or taken for a lock.
namespace {

class FileLockTest : public FilesTest {
protected:
    // The permission bits of the lock file of Table.
    mode_t LockMode(const std::string& Table) const {
        struct stat St {};
        return stat(ToOsPath(LockFileOf(Table)).c_str(), &St) == 0 ? St.st_mode & 07777 : 0;
    }
};

// What a lock taken in a child process answered: the child ends when it would wait longer
// than a few seconds (a lock file that blocks its opener), and that is no answer.
std::optional<int> AcquireInChild(const std::string& Table, bool AsNobody, int WaitMs = 0) {
    return RunInChild([&] {
        if (AsNobody && !BecomeNobody()) return kChildSetupFailed;
        alarm(5);
        FileLock Lock;
        return static_cast<int>(Lock.Acquire(Table, WaitMs));
    });
}

TEST_F(FileLockTest, OneHolderAtATimeThroughALockFileBesideTheFile) {
    Put("t.XDB", "rows");
    const std::string Table = Path("t.XDB");
    EXPECT_EQ(LockFileOf(Table), Path(".t.XDB.vp-lock"));
    FileLock First, Second;
    EXPECT_EQ(First.Acquire(Table, 0), FileLockResult::Locked);
    EXPECT_TRUE(First.Held());
    EXPECT_EQ(Second.Acquire(Table, 30), FileLockResult::Busy);
    EXPECT_FALSE(Second.Held());
    First.Release();
    EXPECT_EQ(Second.Acquire(Table, 0), FileLockResult::Locked);
    Second.Release();
    EXPECT_TRUE(FileExists(LockFileOf(Table)));
    EXPECT_EQ(Get("t.XDB"), "rows");
}

// A user with a private umask makes the lock file for every user the folder lets write (a
// group-shared folder hands its group down, a folder open to all lets all in), so that the
// next writer, another user, takes the same lock. A lock file that its owner made too narrow
// before is widened when the owner takes it again.
TEST_F(FileLockTest, EveryUserWhoMayWriteTheFolderCanTakeTheLockWhateverTheUmask) {
    const struct {
        const char* Name;
        mode_t Folder, Lock;
    } Cases[] = {
        {"open to all", 0777, 0666},     {"open to all, sticky", 01777, 0666},
        {"group-shared", 02770, 0660},   {"group-shared, others read", 02775, 0660},
        {"the owner's own", 0700, 0600},
    };
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    const mode_t Old = umask(077);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Folder = Path(C.Name);
        ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
        ASSERT_EQ(chmod(Folder.c_str(), C.Folder), 0);
        const std::string Table = Folder + "/t.XDB";
        FileLock Lock;
        ASSERT_EQ(Lock.Acquire(Table, 0), FileLockResult::Locked);
        EXPECT_EQ(LockMode(Table), C.Lock);
        Lock.Release();
        ASSERT_EQ(chmod(ToOsPath(LockFileOf(Table)).c_str(), 0600), 0);
        ASSERT_EQ(Lock.Acquire(Table, 0), FileLockResult::Locked);
        EXPECT_EQ(LockMode(Table), C.Lock) << "widened again";
    }
    umask(Old);
    // Another user, in the folder open to all: takes the lock the first one made, and waits
    // while the first one holds it.
    const std::string Table = Path("open to all") + "/t.XDB";
    const std::optional<int> Free = AcquireInChild(Table, true);
    ASSERT_TRUE(Free.has_value());
    if (*Free == kChildSetupFailed) GTEST_SKIP() << "the test cannot become another user";
    EXPECT_EQ(*Free, static_cast<int>(FileLockResult::Locked));
    FileLock Held;
    ASSERT_EQ(Held.Acquire(Table, 0), FileLockResult::Locked);
    EXPECT_EQ(AcquireInChild(Table, true, 30), static_cast<int>(FileLockResult::Busy));
}

// A link, a folder, a FIFO or a file this user may not open in the lock file's place, or a
// folder that takes no lock file: refused at once with the reason, nothing made where a link
// points, nothing planted changed. A lock file that an older build left readable only (its
// owner's umask 022) still serves: a local lock needs no write.
TEST_F(FileLockTest, WhatCannotServeAsALockFileIsRefusedWithTheReason) {
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    const auto Plant = [&](const std::string& Name, const std::function<int(const std::string&)>& Make) {
        ASSERT_EQ(Make(Path("." + Name + ".vp-lock")), 0) << Name;
    };
    Plant("link.XDB", [&](const std::string& P) { return symlink(Path("elsewhere").c_str(), P.c_str()); });
    Plant("folder.XDB", [](const std::string& P) { return mkdir(P.c_str(), 0777); });
    Plant("fifo.XDB", [](const std::string& P) { return mkfifo(P.c_str(), 0666); });
    Plant("private.XDB", [](const std::string& P) { return close(open(P.c_str(), O_CREAT | O_WRONLY, 0)); });
    Plant("readable.XDB", [](const std::string& P) { return close(open(P.c_str(), O_CREAT | O_WRONLY, 0644)); });
    ASSERT_EQ(mkdir(Path("closed").c_str(), 0555), 0);
    const struct {
        const char* Table;
        FileLockResult Answer;
    } Cases[] = {
        {"link.XDB", FileLockResult::NotRegular},       {"folder.XDB", FileLockResult::NotRegular},
        {"fifo.XDB", FileLockResult::NotRegular},       {"private.XDB", FileLockResult::NoPermission},
        {"closed/t.XDB", FileLockResult::CannotCreate}, {"readable.XDB", FileLockResult::Locked},
    };
    for (const auto& C : Cases) {
        const std::optional<int> R = AcquireInChild(Path(C.Table), true);
        ASSERT_TRUE(R.has_value()) << C.Table << ": no answer";
        if (*R == kChildSetupFailed) GTEST_SKIP() << "the test cannot become another user";
        EXPECT_EQ(*R, static_cast<int>(C.Answer)) << C.Table;
    }
    EXPECT_FALSE(PathExists(Path("elsewhere")));
    EXPECT_FALSE(PathExists(Path("closed/.t.XDB.vp-lock")));
    struct stat St {};
    ASSERT_EQ(lstat(Path(".private.XDB.vp-lock").c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 07777, 0u);
    // The same refusals for the test's own user: links, folders and FIFOs stop root too.
    for (const char* Table : {"link.XDB", "folder.XDB", "fifo.XDB"})
        EXPECT_EQ(AcquireInChild(Path(Table), false), static_cast<int>(FileLockResult::NotRegular)) << Table;
}

}  // namespace
