// An advisory lock on a file that several processes replace: an exclusive flock on a lock file
// beside it, which every writer of the file takes before it reads the file to change it and
// keeps until the new file has been renamed into place. Readers take no lock: a file replaced
// by a rename is never seen half written. The lock file is ".NAME.vp-lock" in the file's own
// folder and is left in place (removing it would let a late writer lock a file nobody else
// sees). Every user who may write the folder may take the lock: the lock file is made readable
// and writable for each class of user that the folder lets write, whatever the maker's umask.
// It is opened for writing, which a lock on a network share needs (there flock is kept as a
// record lock), without following a link and without waiting on a FIFO, and only a regular
// file serves. A lock that cannot be taken is answered with the reason and is never held. The
// lock ends with the holder, also when the process dies.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileLockResult {
    Locked,        // held until Release or the end of the lock object
    Busy,          // another holder kept it for the whole wait
    NotRegular,    // a link, a folder, a FIFO or a device stands in the lock file's place
    NoPermission,  // the lock file is there, but this user may not open it
    CannotCreate,  // no lock file can be made beside the file (a folder that takes no new files)
    CannotOpen,    // the lock file is there, but opening it failed otherwise (an I/O error)
    CannotLock,    // the file system keeps no lock on the lock file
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
