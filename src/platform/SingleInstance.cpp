#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "platform/Environment.h"

namespace platform {

namespace {

// The folders a lock may live in, in the order they are tried (UTF-8 OS paths).
std::vector<std::string> LockFolders() {
    std::vector<std::string> folders;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) folders.push_back(runtime);
    }
    // Refused when somebody else owns it: another user could otherwise take or fake the name.
    const std::string own = UserTempFolder();
    if (!own.empty()) folders.push_back(Cp932ToUtf8(own));
    return folders;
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

// The lock in one folder; Failed when no lock can be made there.
InstanceLock LockIn(const std::string& path) {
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

}  // namespace

std::string InstanceLockPath(std::string_view name) {
    const std::vector<std::string> folders = LockFolders();
    if (folders.empty()) return {};
    return Utf8ToCp932(folders.front() + "/" + LockFileName(name));
}

InstanceLock AcquireInstanceLock(std::string_view name) {
    for (const std::string& folder : LockFolders()) {
        const InstanceLock r = LockIn(folder + "/" + LockFileName(name));
        if (r != InstanceLock::Failed) return r;
    }
    return InstanceLock::Failed;
}

}  // namespace platform
