// An advisory lock on a file that several processes replace: an exclusive flock on a lock file
// beside it, which every writer of the file takes before it reads the file to change it and
// keeps until the new file has been renamed into place. Readers take no lock: a file replaced
// by a rename is never seen half written. The lock file is ".NAME.vp-lock" in the file's own
// folder, made with the permission bits a new file of the writer gets, and is left in place
// (removing it would let a late writer lock a file nobody else sees). A symbolic link in its
// place is not followed. The lock ends with the holder, also when the process dies.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileLockResult {
    Locked,       // held until Release or the end of the lock object
    Busy,         // another holder kept it for the whole wait
    Unavailable,  // no lock file can be made or opened beside the file
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of path, trying again for at most WaitMs milliseconds while another
    // holder has it.
    FileLockResult Acquire(std::string_view path, int WaitMs);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The lock file of path (CP932).
std::string LockFileOf(std::string_view path);

}  // namespace platform
