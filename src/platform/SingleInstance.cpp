#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Cp932.h"

namespace platform {

namespace {

// The folder of the lock files (UTF-8 OS path), "" when none is usable.
std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
    }
    // A folder of our own under /tmp: made 0700, and refused when somebody else owns it
    // (another user could otherwise take or fake the name).
    std::string folder = "/tmp/velbo-pavisk-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    return folder;
}

// A name as a file name: "/" and NUL cannot be part of one.
std::string LockFileName(std::string_view name) {
    std::string utf8 = Cp932ToUtf8(name);
    for (char& c : utf8)
        if (c == '/' || c == '\0') c = '_';
    return utf8 + ".lock";
}

std::map<std::string, int>& HeldLocks() {
    static std::map<std::string, int> held;  // never closed: held until the process ends
    return held;
}

}  // namespace

std::string InstanceLockPath(std::string_view name) {
    const std::string folder = LockFolder();
    if (folder.empty()) return {};
    return Utf8ToCp932(folder + "/" + LockFileName(name));
}

InstanceLock AcquireInstanceLock(std::string_view name) {
    const std::string folder = LockFolder();
    if (folder.empty()) return InstanceLock::Failed;
    const std::string path = folder + "/" + LockFileName(name);
    if (HeldLocks().count(path)) return InstanceLock::HeldElsewhere;  // the name is taken already
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return InstanceLock::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? InstanceLock::HeldElsewhere : InstanceLock::Failed;
    }
    HeldLocks()[path] = fd;
    return InstanceLock::Acquired;
}

}  // namespace platform
