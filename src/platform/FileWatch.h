// Changes to files seen as the system makes them (Linux inotify), with no clock involved: a
// file is watched as the file itself (its device and inode), not by its name, and every write
// to it, truncation, change of its attributes, close after writing, move or removal from the
// moment it is watched is seen, however soon after the last change it comes. What the stamps
// of a file cannot tell (a change within the same tick of the file system's clock) the watch
// tells.
// Only files on file systems whose every change passes through this system are watched (a
// network file system's other clients change files unseen); a file that cannot be watched
// gets an unwatched mark, which never answers unchanged. Writes through a shared memory
// mapping are not reported by the system; the stamps show them as they show them to any reader.
// One owner, one thread; nothing here throws. Closing a watch waits for the system to let go of
// it (milliseconds): an owner that watches again and again keeps one and forgets its files.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Files.h"

namespace platform {

// A watched file as it was when watched.
struct FileWatchMark {
    int watch = -1;          // the system's watch; -1: not watched
    std::uint64_t seen = 0;  // changes seen on it until then
    std::uint64_t lost = 0;  // times the system lost changes until then
    bool Watched() const { return watch >= 0; }
};

class FileWatch {
public:
    FileWatch() = default;
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Starts watching the open file (the system's watch is set up on first use).
    FileWatchMark Watch(const FileHandle& file);
    // True while nothing of the mark's file has changed since it was watched.
    bool Unchanged(const FileWatchMark& mark);
    // Stops watching every file: the marks given so far answer changed from now on.
    void Forget_All();

private:
    void Take_Events();

    int fd_ = -1;
    bool broken_ = false;                          // the system gave no watch: none is tried again
    std::uint64_t lost_ = 0;                       // queue overflows seen
    std::unordered_map<int, std::uint64_t> seen_;  // per watch: changes seen
};

}  // namespace platform
