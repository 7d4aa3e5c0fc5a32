#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/Files.h"

namespace platform {

std::string LockFileOf(std::string_view path) {
    const std::string full = ExpandPath(path);
    return JoinPath(FolderOfPath(full), "." + NameOfPath(full) + ".vp-lock");
}

FileLockResult FileLock::Acquire(std::string_view path, int WaitMs) {
    Release();
    const std::string os = ToOsPath(LockFileOf(path));
    int fd = -1;
    do {
        // Read-only is enough for flock, and lets a writer lock a lock file another user made.
        fd = open(os.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileLockResult::Unavailable;
    // Tried again in short steps rather than waited for in one blocking call, so that the wait
    // has its bound.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return FileLockResult::Locked;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= Until) {
            close(fd);
            return FileLockResult::Busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(fd);
    return FileLockResult::Unavailable;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // ends the flock
    fd_ = -1;
}

}  // namespace platform
