// Changes to files seen through inotify.
#include "platform/FileWatch.h"

#include <cerrno>
#include <linux/magic.h>
#include <string>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t ChangeEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;

// File systems on a local disk or in memory: every change to their files is made by this system.
bool Changed_OnlyHere(int Fd) {
    struct statfs Fs;
    if (fstatfs(Fd, &Fs) != 0) return false;
    switch (static_cast<unsigned long>(Fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC: return true;
    default: return false;
    }
}

}  // namespace

FileWatch::~FileWatch() {
    if (fd_ >= 0) close(fd_);
}

FileWatch::FileWatch(FileWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), broken_(other.broken_), lost_(other.lost_), seen_(std::move(other.seen_)) {}

FileWatch& FileWatch::operator=(FileWatch&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        broken_ = other.broken_;
        lost_ = other.lost_;
        seen_ = std::move(other.seen_);
    }
    return *this;
}

FileWatchMark FileWatch::Watch(const FileHandle& file) {
    FileWatchMark Mark;
    if (broken_ || !file.IsOpen() || !Changed_OnlyHere(file.Fd())) return Mark;
    if (fd_ < 0) fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        broken_ = true;
        return Mark;
    }
    Take_Events();  // what came before the watch is not counted against it
    // The open file itself, whatever its name leads to now.
    const std::string Self = "/proc/self/fd/" + std::to_string(file.Fd());
    const int W = inotify_add_watch(fd_, Self.c_str(), ChangeEvents);
    if (W < 0) return Mark;
    Mark.watch = W;
    Mark.seen = seen_[W];
    Mark.lost = lost_;
    return Mark;
}

bool FileWatch::Unchanged(const FileWatchMark& mark) {
    if (!mark.Watched() || fd_ < 0) return false;
    Take_Events();
    const auto It = seen_.find(mark.watch);
    return lost_ == mark.lost && It != seen_.end() && It->second == mark.seen;
}

void FileWatch::Take_Events() {
    alignas(inotify_event) char Buf[4096];
    while (true) {
        const ssize_t N = read(fd_, Buf, sizeof Buf);
        if (N < 0 && errno == EINTR) continue;
        if (N < 0 && errno != EAGAIN) ++lost_;  // the watch cannot be read: nothing is known unchanged
        if (N <= 0) return;
        for (ssize_t At = 0; At + static_cast<ssize_t>(sizeof(inotify_event)) <= N;) {
            const auto* E = reinterpret_cast<const inotify_event*>(Buf + At);
            if (E->mask & IN_Q_OVERFLOW) ++lost_;
            if (E->wd >= 0) ++seen_[E->wd];  // a removed watch (IN_IGNORED) counts as a change too
            At += static_cast<ssize_t>(sizeof(inotify_event) + E->len);
        }
    }
}

}  // namespace platform
