// Changes to files seen through inotify.
#include "platform/FileWatch.h"

#include <cerrno>
#include <linux/magic.h>
#include <string>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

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

void FileWatch::Forget_All() {
    if (fd_ < 0) return;
    Take_Events();
    for (const auto& Watched : seen_) inotify_rm_watch(fd_, Watched.first);
    seen_.clear();
    ++lost_;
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
            // A watch the system removed (its file gone) is forgotten: its marks answer changed.
            // Files forgotten before are not counted.
            if (const auto It = seen_.find(E->wd); It != seen_.end()) {
                if (E->mask & IN_IGNORED)
                    seen_.erase(It);
                else
                    ++It->second;
            }
            At += static_cast<ssize_t>(sizeof(inotify_event) + E->len);
        }
    }
}

}  // namespace platform
