/*
 * Tests the platform calls that read the environment: the temporary folder taken from TEMP and
 * then TMPDIR, the XDG documents folder, CP932 conversion of environment values and program
 * arguments, the single-instance lock file, and the user's private folders. Each test saves the
 * variables it touches in an EnvScope, changes them case by case, and relies on the scope's
 * destructor to put them back when the test ends. Tests that touch the disk make their folders
 * with mkdtemp under /tmp and remove them at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

#include <fcntl.h>
#include <functional>
#include <filesystem>
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/SingleInstance.h"

namespace {

// Sets environment values for one test and puts the old ones back.
class EnvScope {
public:
    // Each name's value is kept, or nullopt when it is unset, so the destructor can tell an empty
    // value from an unset one.
    explicit EnvScope(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    // An unset variable is unset again rather than set to an empty string.
    ~EnvScope() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Names are copied into std::string, so they outlive the initializer list they came from.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(TempFolder, TakesTempThenTmpdirAndIsNeverEmpty) {
    EnvScope env({"TEMP", "TMPDIR"});
    struct Case {
        const char* temp;    // nullptr: unset
        const char* tmpdir;  // nullptr: unset
        const char* folder;
    };
    // TEMP wins over TMPDIR; a trailing slash is dropped ("/var/tmp/a/" gives "/var/tmp/a"); an
    // empty TEMP gives way to TMPDIR; both empty or unset give /tmp; the root keeps its single
    // slash.
    const Case cases[] = {
        {"/var/tmp/a", "/x", "/var/tmp/a"},
        {"/var/tmp/a/", nullptr, "/var/tmp/a"},
        {"", "/x", "/x"},
        {"", "", "/tmp"},
        {nullptr, nullptr, "/tmp"},
        {"/", nullptr, "/"},
    };
    for (const Case& c : cases) {
        if (c.temp)
            setenv("TEMP", c.temp, 1);
        else
            unsetenv("TEMP");
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(platform::TempFolder(), c.folder);
        const std::string file = platform::TempFilePath("Pavisk.trc");
        // For "/" the name is joined with no second slash, giving "/Pavisk.trc"; otherwise the
        // result is, for example, "/var/tmp/a/Pavisk.trc".
        EXPECT_EQ(file, std::string(c.folder) + (std::string(c.folder) == "/" ? "" : "/") + "Pavisk.trc");
        // TempEnvironmentValue answers with the raw TEMP value, empty or not, and "" when TEMP is
        // unset, not with the folder chosen.
        EXPECT_EQ(platform::TempEnvironmentValue(), c.temp ? c.temp : "");
    }
    // a path built on an empty TEMP does not land in the root folder
    setenv("TEMP", "", 1);
    unsetenv("TMPDIR");
    EXPECT_EQ(platform::TempFilePath("Temp1.fmd"), "/tmp/Temp1.fmd");
}

TEST(DocumentsFolder, TheXdgDocumentsFolderWhenItExistsElseHome) {
    EnvScope env({"HOME", "XDG_CONFIG_HOME"});
    char tmpl[] = "/tmp/docs_test_XXXXXX";
    // mkdtemp fills in the XXXXXX of tmpl in place, and the path is copied from it.
    const std::string home = mkdtemp(tmpl);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The folder name goes into user-dirs.dirs in UTF-8, as it is on disk, while DocumentsFolder
    // is expected to answer in CP932.
    const std::string docs = platform::Cp932ToUtf8("書類");
    mkdir((home + "/.config").c_str(), 0700);
    FILE* f = std::fopen((home + "/.config/user-dirs.dirs").c_str(), "w");
    std::fprintf(f, "XDG_DOCUMENTS_DIR=\"$HOME/%s\"\n", docs.c_str());
    std::fclose(f);
    EXPECT_EQ(platform::DocumentsFolder(), platform::Utf8ToCp932(home));  // named but not there
    mkdir((home + "/" + docs).c_str(), 0700);
    // Once the folder exists, the answer is the home folder plus the CP932 name.
    EXPECT_EQ(platform::DocumentsFolder(), platform::Utf8ToCp932(home) + "/書類");
    std::filesystem::remove_all(home);
}

TEST(Environment, ValuesAndArgumentsAreCp932) {
    EnvScope env({"Y2_TEST_VALUE"});
    // The value is stored in UTF-8, and EnvironmentValue hands it back in CP932.
    setenv("Y2_TEST_VALUE", platform::Cp932ToUtf8("年次").c_str(), 1);
    EXPECT_EQ(platform::EnvironmentValue("Y2_TEST_VALUE"), "年次");
    EXPECT_TRUE(platform::HasEnvironmentValue("Y2_TEST_VALUE"));
    unsetenv("Y2_TEST_VALUE");
    // An unset value reads as an empty string, so its presence is checked with
    // HasEnvironmentValue.
    EXPECT_EQ(platform::EnvironmentValue("Y2_TEST_VALUE"), "");
    EXPECT_FALSE(platform::HasEnvironmentValue("Y2_TEST_VALUE"));

    const std::string utf8 = platform::Cp932ToUtf8("データ.niv");
    // argv ends with nullptr as main's does, but the count of 3 bounds the conversion.
    const char* argv[] = {"Pavisk", utf8.c_str(), "-COLOR", nullptr};
    EXPECT_EQ(platform::ArgumentsToCp932(3, argv), (std::vector<std::string>{"Pavisk", "データ.niv", "-COLOR"}));
}

TEST(InstanceLock, UsesTheRuntimeFolderAndTellsFailureApart) {
    EnvScope env({"XDG_RUNTIME_DIR", "TEMP", "TMPDIR"});
    char pattern[] = "/tmp/y2lockXXXXXX";
    const std::string dir = mkdtemp(pattern);
    char tempPattern[] = "/tmp/y2tempXXXXXX";
    const std::string temp = mkdtemp(tempPattern);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    unsetenv("TEMP");
    setenv("TMPDIR", temp.c_str(), 1);
    // The fallback folder under TMPDIR carries the effective uid, so each user has one of their
    // own.
    const std::string own = temp + "/velbo-pavisk-" + std::to_string(geteuid());
    // The pid in the name keeps test runs in parallel from sharing a lock.
    const std::string name = "y2-platform-" + std::to_string(getpid());
    EXPECT_EQ(platform::InstanceLockPath(name), dir + "/" + name + ".lock");
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLock::Acquired);
    // While the first acquire still holds the lock, a second one for the same name answers
    // HeldElsewhere, even within one process.
    EXPECT_EQ(platform::AcquireInstanceLock(name), platform::InstanceLock::HeldElsewhere);
    // a name with a separator stays inside the folder
    EXPECT_EQ(platform::InstanceLockPath("a/b"), dir + "/a_b.lock");
    // the lock file's place in the runtime folder taken by a folder: the user's own folder serves
    mkdir((dir + "/blocked.lock").c_str(), 0700);
    // A folder at the lock file's place in the runtime folder passes the lock to the user's own
    // folder.
    EXPECT_EQ(platform::AcquireInstanceLock("blocked"), platform::InstanceLock::Acquired);
    struct stat st {};
    EXPECT_EQ(stat((own + "/blocked.lock").c_str(), &st), 0);
    // ... and when it cannot serve either, no lock can be made
    mkdir((dir + "/blocked2.lock").c_str(), 0700);
    mkdir((own + "/blocked2.lock").c_str(), 0700);
    // With both places blocked, the answer is Failed, told apart from HeldElsewhere.
    EXPECT_EQ(platform::AcquireInstanceLock("blocked2"), platform::InstanceLock::Failed);
    // without a runtime folder the user's own folder is the first
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::InstanceLockPath("x"), own + "/x.lock");
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(temp);
}

// The user's own folders: made closed to others, and refused when they are not the user's alone.
TEST(UserFolders, AreTheUsersAloneOrNothing) {
    EnvScope env({"XDG_RUNTIME_DIR", "TEMP", "TMPDIR"});
    char pattern[] = "/tmp/y2userXXXXXX";
    const std::string temp = mkdtemp(pattern);
    unsetenv("TEMP");
    setenv("TMPDIR", temp.c_str(), 1);
    const std::string own = temp + "/velbo-pavisk-" + std::to_string(geteuid());
    const std::string runtime = temp + "/runtime";
    // Mode 0700 lets the runtime folder pass as private.
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);

    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(platform::UserPrivateFolder(), runtime);
    EXPECT_FALSE(std::filesystem::exists(own));  // not made while the runtime folder serves
    ASSERT_EQ(chmod(runtime.c_str(), 0777), 0);  // open to others: the temporary folder's own one
    // The runtime folder, once open to others, is passed over, and the user's own folder is made;
    // lstat, which follows no link, then checks that it is a real folder with mode 0700.
    EXPECT_EQ(platform::UserPrivateFolder(), own);
    struct stat st {};
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::UserTempFolder(), own);

    struct Case {
        const char* what;
        // make returns false when this user cannot set up the case, and the case is then skipped.
        std::function<bool()> make;
    } refused[] = {
        {"open to others", [&] { return mkdir(own.c_str(), 0700) == 0 && chmod(own.c_str(), 0755) == 0; }},
        {"a link to a folder of ours", [&] { return symlink(runtime.c_str(), own.c_str()) == 0; }},
        {"a file", [&] { return close(open(own.c_str(), O_CREAT | O_WRONLY, 0600)) == 0; }},
        {"somebody else's",
         [&] { return geteuid() == 0 && mkdir(own.c_str(), 0700) == 0 && chown(own.c_str(), 65534, 65534) == 0; }},
    };
    // With no runtime folder, the user's own folder is the only candidate.
    unsetenv("XDG_RUNTIME_DIR");
    for (const Case& c : refused) {
        // Each case starts with no folder of the user's own.
        std::filesystem::remove_all(own);
        if (!c.make()) continue;  // cannot be made by this user
        // Every refused case answers with an empty path, never the folder.
        EXPECT_EQ(platform::UserPrivateFolder(), "") << c.what;
    }
    std::filesystem::remove_all(temp);
}

}  // namespace
