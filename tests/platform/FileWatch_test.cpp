// Changes to a watched file seen whatever the clock: every kind of change made after the watch,
// by the file's name or another of its names, and nothing that only looks at the file.
#include "platform/FileWatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "../common/ScratchFolder.h"
#include "platform/Files.h"

namespace {

using namespace platform;

// The bytes of a file, written in place.
void Put(const std::string& Path, const std::string& Bytes) {
    FileHandle F;
    ASSERT_TRUE(F.Open(Path, FileHandle::Rewrite));
    ASSERT_EQ(F.WriteAll(Bytes.data(), static_cast<std::int64_t>(Bytes.size())),
              static_cast<std::int64_t>(Bytes.size()));
}

struct TCase {
    const char* Name;
    std::function<void(const std::string& F, const std::string& Dir)> Do;
    bool Changed;
};

TEST(FileWatch, EveryChangeAfterTheWatchIsSeenAndNothingThatOnlyLooks) {
    const auto InPlace = [](const std::string& F, const char* Bytes, int Flags) {
        const int Fd = open(F.c_str(), O_WRONLY | Flags);
        ASSERT_GE(Fd, 0);
        ASSERT_EQ(write(Fd, Bytes, 3), 3);
        close(Fd);
    };
    const std::vector<TCase> Cases = {
        {"rewritten in place, same size and bytes", [&](auto& F, auto&) { InPlace(F, "abc", 0); }, true},
        {"rewritten in place, same size", [&](auto& F, auto&) { InPlace(F, "xyz", 0); }, true},
        {"appended to", [&](auto& F, auto&) { InPlace(F, "xyz", O_APPEND); }, true},
        {"truncated by name", [](auto& F, auto&) { ASSERT_EQ(truncate(F.c_str(), 1), 0); }, true},
        {"mode changed", [](auto& F, auto&) { ASSERT_EQ(chmod(F.c_str(), 0600), 0); }, true},
        {"times put back",
         [](auto& F, auto&) {
             struct stat St;
             ASSERT_EQ(stat(F.c_str(), &St), 0);
             const struct timespec Times[2] = {St.st_atim, St.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, F.c_str(), Times, 0), 0);
         },
         true},
        {"written through another name",
         [&](auto& F, auto& Dir) {
             ASSERT_EQ(link(F.c_str(), (Dir + "/other").c_str()), 0);
             InPlace(Dir + "/other", "xyz", 0);
         },
         true},
        {"renamed", [](auto& F, auto& Dir) { ASSERT_EQ(rename(F.c_str(), (Dir + "/moved").c_str()), 0); }, true},
        {"deleted", [](auto& F, auto&) { ASSERT_EQ(unlink(F.c_str()), 0); }, true},
        {"another file renamed over its name",
         [](auto& F, auto& Dir) {
             ASSERT_TRUE(ReplaceFileContents(Dir + "/new", "abcdef") == ReplaceResult::Ok);
             ASSERT_EQ(rename((Dir + "/new").c_str(), F.c_str()), 0);
         },
         true},
        {"read, looked at and opened for reading",
         [](auto& F, auto&) {
             FileHandle H;
             ASSERT_TRUE(H.Open(F, FileHandle::Read));
             char Buf[16];
             ASSERT_EQ(H.ReadAll(Buf, sizeof Buf), 6);
             FileStamp S;
             ASSERT_TRUE(GetFileStamp(F, S));
         },
         false},
        {"another file of the folder written",
         [](auto&, auto& Dir) { ASSERT_TRUE(ReplaceFileContents(Dir + "/sibling", "x") == ReplaceResult::Ok); }, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const ScratchFolder Dir("filewatch");
        ASSERT_FALSE(Dir.path().empty());
        const std::string Path = Dir / "f";
        Put(Path, "abcdef");
        {
            // The access time set back, so that the reads below would change it.
            const struct timespec Old[2] = {{1000, 0}, {0, UTIME_OMIT}};
            ASSERT_EQ(utimensat(AT_FDCWD, Path.c_str(), Old, 0), 0);
        }
        FileWatch Watch;
        FileHandle F;
        ASSERT_TRUE(F.Open(Path, FileHandle::Read));
        const FileWatchMark Mark = Watch.Watch(F);
        F.Close();
        ASSERT_TRUE(Mark.Watched());
        EXPECT_TRUE(Watch.Unchanged(Mark));
        C.Do(Path, Dir.path());
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(!Watch.Unchanged(Mark), C.Changed);
        EXPECT_EQ(!Watch.Unchanged(Mark), C.Changed);  // asked again: the answer stays
    }
}

// No mark, the mark of a file that could not be watched, and the marks given before the
// watch forgot its files never answer unchanged; the file watched again does.
TEST(FileWatch, AMarkNotWatchedOrForgottenIsNeverTakenAsUnchanged) {
    FileWatch Watch;
    EXPECT_FALSE(Watch.Unchanged(FileWatchMark()));
    FileHandle Closed;
    const FileWatchMark NotOpen = Watch.Watch(Closed);
    EXPECT_FALSE(NotOpen.Watched());
    EXPECT_FALSE(Watch.Unchanged(NotOpen));

    const ScratchFolder Dir("filewatch");
    Put(Dir / "f", "abc");
    FileHandle F;
    ASSERT_TRUE(F.Open(Dir / "f", FileHandle::Read));
    const FileWatchMark Before = Watch.Watch(F);
    ASSERT_TRUE(Watch.Unchanged(Before));
    Watch.Forget_All();
    EXPECT_FALSE(Watch.Unchanged(Before));
    const FileWatchMark Again = Watch.Watch(F);
    EXPECT_TRUE(Watch.Unchanged(Again));
    EXPECT_FALSE(Watch.Unchanged(Before));
}

}  // namespace
