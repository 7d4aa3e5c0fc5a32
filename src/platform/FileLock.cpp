#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/Files.h"

namespace platform {

namespace {

// An open file descriptor of the lock file, or the reason there is none.
struct TOpenedLock {
    int Fd = -1;
    FileLockResult Why = FileLockResult::Locked;
};

TOpenedLock Refused(FileLockResult Why) { return {-1, Why}; }

// Never follows a link and never waits for the other end of a FIFO.
int OpenNoFollow(const std::string& Os, int Flags, mode_t Mode = 0) {
    int Fd = -1;
    do {
        Fd = open(Os.c_str(), Flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, Mode);
    } while (Fd < 0 && errno == EINTR);
    return Fd;
}

// Read and write for each class of user that the folder lets write, its owner always.
mode_t LockModeFor(const struct stat& Folder) {
    mode_t Mode = S_IRUSR | S_IWUSR;
    if (Folder.st_mode & S_IWGRP) Mode |= S_IRGRP | S_IWGRP;
    if (Folder.st_mode & S_IWOTH) Mode |= S_IROTH | S_IWOTH;
    return Mode;
}

// A new lock file goes to the folder's writers, whatever the umask it was made under: its
// mode, and the folder's group where that group writes (a folder without the set-group-ID bit
// does not hand its group down by itself). Root hands it to the folder's owner too, who could
// not open a file of root's that is only root's.
void GiveToFolderWriters(int Fd, const struct stat& Folder) {
    const mode_t Mode = LockModeFor(Folder);
    if (geteuid() == 0)
        (void)!fchown(Fd, Folder.st_uid, Folder.st_gid);
    else if (Mode & S_IWGRP)
        (void)!fchown(Fd, static_cast<uid_t>(-1), Folder.st_gid);
    fchmod(Fd, Mode);
}

// A lock file made before with fewer rights than the folder's writers need (an older build
// made it under its maker's umask) gets them when its owner opens it.
void WidenForFolderWriters(int Fd, const struct stat& Lock, const struct stat& Folder) {
    const mode_t Mode = LockModeFor(Folder);
    if ((Lock.st_mode & Mode) == Mode || (Lock.st_uid != geteuid() && geteuid() != 0)) return;
    fchmod(Fd, (Lock.st_mode & 07777) | Mode);
}

FileLockResult WhyNotOpened(int Err) {
    switch (Err) {
    case ELOOP:
    case EISDIR:
    case ENXIO:
    case ENODEV: return FileLockResult::NotRegular;
    case EACCES:
    case EPERM: return FileLockResult::NoPermission;
    default: return FileLockResult::CannotOpen;
    }
}

// Opens the lock file that is there: for writing, which a lock kept as a record lock on a
// network share needs. Where this user may only read it (a lock file an older build made
// under its owner's umask 022) a read-only open still serves a local lock.
TOpenedLock OpenExistingLock(const std::string& Os, const struct stat& Folder) {
    int Fd = OpenNoFollow(Os, O_RDWR);
    if (Fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) Fd = OpenNoFollow(Os, O_RDONLY);
    if (Fd < 0) return Refused(WhyNotOpened(errno));
    struct stat St {};
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
        close(Fd);
        return Refused(FileLockResult::NotRegular);
    }
    WidenForFolderWriters(Fd, St, Folder);
    return {Fd, FileLockResult::Locked};
}

// The lock file, made when it is missing. A file that is there is opened without O_CREAT,
// which the kernel refuses on another user's file in a sticky folder; one made meanwhile by
// another writer is opened as it is.
TOpenedLock OpenLockFile(const std::string& Os, const struct stat& Folder) {
    for (int Try = 0; Try < 3; ++Try) {
        struct stat St {};
        if (lstat(Os.c_str(), &St) == 0) {
            if (!S_ISREG(St.st_mode)) return Refused(FileLockResult::NotRegular);
            return OpenExistingLock(Os, Folder);
        }
        if (errno != ENOENT) return Refused(WhyNotOpened(errno));
        const int Fd = OpenNoFollow(Os, O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (Fd >= 0) {
            GiveToFolderWriters(Fd, Folder);
            return {Fd, FileLockResult::Locked};
        }
        if (errno != EEXIST) return Refused(FileLockResult::CannotCreate);
    }
    return Refused(FileLockResult::CannotCreate);
}

// Tried again in short steps rather than waited for in one blocking call, so that the wait
// has its bound.
FileLockResult LockWithin(int Fd, int WaitMs) {
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    for (;;) {
        if (flock(Fd, LOCK_EX | LOCK_NB) == 0) return FileLockResult::Locked;
        if (errno == EINTR) continue;
        // ENOLCK, or EBADF where a network share keeps the lock as a record lock that a
        // read-only open cannot take.
        if (errno != EWOULDBLOCK) return FileLockResult::CannotLock;
        if (std::chrono::steady_clock::now() >= Until) return FileLockResult::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

std::string LockFileOf(std::string_view path) {
    const std::string full = ExpandPath(path);
    return JoinPath(FolderOfPath(full), "." + NameOfPath(full) + ".vp-lock");
}

FileLockResult FileLock::Acquire(std::string_view path, int WaitMs) {
    Release();
    const std::string Lock = LockFileOf(path);
    const std::string FolderOs = FolderOfPath(Lock).empty() ? std::string("/") : ToOsPath(FolderOfPath(Lock));
    struct stat Folder {};
    if (stat(FolderOs.c_str(), &Folder) != 0)
        return errno == EACCES ? FileLockResult::NoPermission : FileLockResult::CannotCreate;
    const TOpenedLock Opened = OpenLockFile(ToOsPath(Lock), Folder);
    if (Opened.Fd < 0) return Opened.Why;
    const FileLockResult Result = LockWithin(Opened.Fd, WaitMs);
    if (Result == FileLockResult::Locked)
        fd_ = Opened.Fd;
    else
        close(Opened.Fd);
    return Result;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // ends the flock
    fd_ = -1;
}

}  // namespace platform
