#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiCase.h"
#include "platform/Cp932.h"

namespace platform {
namespace {

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The name in folder dirOs (UTF-8, "" for the current folder) that equals name without regard
// to ASCII case; empty when there is none.
std::string FindNoCase(const std::string& dirOs, std::string_view name) {
    DIR* d = opendir(dirOs.empty() ? "." : dirOs.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (EqualNoCase(e->d_name, name, CaseWalk::Bytes)) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

mode_t CurrentUmask() {
    static const mode_t mask = [] {
        mode_t m = umask(022);
        umask(m);
        return m;
    }();
    return mask;
}

// ASCII is the same in CP932 and UTF-8: most paths need no conversion at all.
bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool StatOs(const std::string& os, struct stat& st) { return !os.empty() && stat(os.c_str(), &st) == 0; }

}  // namespace

// ---------------------------------------------------------------- path text

std::string NormalizeSeparators(std::string_view path) {
    std::string out(path);
    for (size_t i = 0; i < out.size(); ++i) {
        if (IsCp932LeadByte(U(out[i])))
            ++i;  // its trail byte may be 5C and is no separator
        else if (out[i] == '\\')
            out[i] = '/';
    }
    return out;
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

std::string ExpandPath(std::string_view path) {
    if (path.empty()) return {};
    std::string p = NormalizeSeparators(path);
    if (p[0] != '/') p = CurrentFolder() + "/" + p;
    std::vector<std::string_view> parts;
    std::string_view rest(p);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return "/";
    std::string out;
    out.reserve(p.size());
    for (auto part : parts) {
        out.push_back('/');
        out.append(part);
    }
    return out;
}

std::string FolderOfPath(std::string_view path) {
    std::string p = NormalizeSeparators(path);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return {};
    p.resize(slash);
    return p;
}

std::string NameOfPath(std::string_view path) {
    std::string p = NormalizeSeparators(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || (out.back() != '/' && out.back() != '\\')) out.push_back('/');
    out.append(name);
    return out;
}

bool ResolveInsideFolder(std::string_view folder, std::string_view name, std::string& path) {
    const std::string n = NormalizeSeparators(name);
    path = JoinPath(folder, n);
    if (IsAbsolutePath(n)) return false;
    int depth = 0;
    std::string_view rest(n);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
    }
    // Symbolic links: the real file must lie in the real folder.
    char realFolder[PATH_MAX], realFile[PATH_MAX];
    if (!::realpath(ToOsPath(folder.empty() ? std::string_view("/") : folder).c_str(), realFolder)) return true;
    if (!::realpath(ToOsPath(path).c_str(), realFile)) return true;
    std::string inside(realFolder);
    if (inside != "/") inside += "/";
    return std::string_view(realFile).substr(0, inside.size()) == inside;
}

namespace {

// Glob match stepping whole CP932 characters; ASCII letters without regard to case.
bool GlobMatch(std::string_view name, std::string_view mask) {
    size_t n = 0, m = 0;
    size_t starM = std::string_view::npos, starN = 0;
    auto width = [](std::string_view s, size_t i) -> size_t {
        return (IsCp932LeadByte(U(s[i])) && i + 1 < s.size()) ? 2 : 1;
    };
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starM = ++m;
            starN = n;
            continue;
        }
        if (m < mask.size()) {
            const size_t wm = width(mask, m), wn = width(name, n);
            if (mask[m] == '?' && wm == 1) {
                m += 1;
                n += wn;
                continue;
            }
            if (wm == wn && (wm == 2 ? name.substr(n, 2) == mask.substr(m, 2)
                                     : UpperAsciiChar(name[n]) == UpperAsciiChar(mask[m]))) {
                m += wm;
                n += wn;
                continue;
            }
        }
        if (starM == std::string_view::npos) return false;
        starN += width(name, starN);
        n = starN;
        m = starM;
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask.empty()) return true;
    if (GlobMatch(name, mask)) return true;
    // As on the system's original file system, a mask ending in ".*" takes names without a dot.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return GlobMatch(name, mask.substr(0, mask.size() - 2));
    return false;
}

// ---------------------------------------------------------------- names

std::string FromOsName(std::string_view utf8Name) {
    return IsAscii(utf8Name) ? std::string(utf8Name) : Utf8ToCp932(utf8Name);
}

std::string ToOsPath(std::string_view path) {
    std::string utf8 = NormalizeSeparators(path);
    if (!IsAscii(utf8)) utf8 = Cp932ToUtf8(utf8);
    if (utf8.empty()) return {};
    struct stat st;
    if (lstat(utf8.c_str(), &st) == 0) return utf8;
    // Resolve component by component; once a folder is missing the rest stays as given.
    std::string out;
    size_t i = 0;
    if (utf8[0] == '/') {
        out = "/";
        i = 1;
    }
    bool searching = true;
    while (i <= utf8.size()) {
        size_t slash = utf8.find('/', i);
        if (slash == std::string::npos) slash = utf8.size();
        std::string_view part(utf8.data() + i, slash - i);
        std::string dir = out;  // folder so far ("" = current folder, "/" = root, else no trailing "/")
        std::string candidate = out;
        if (!candidate.empty() && candidate.back() != '/') candidate.push_back('/');
        if (part.empty() || part == "." || part == "..") {
            candidate.append(part);
        } else if (searching) {
            std::string exact = candidate + std::string(part);
            if (lstat(exact.c_str(), &st) == 0) {
                candidate = exact;
            } else {
                std::string found = FindNoCase(dir, part);
                if (found.empty()) {
                    searching = false;
                    candidate.append(part);
                } else {
                    candidate.append(found);
                }
            }
        } else {
            candidate.append(part);
        }
        out = candidate;
        if (slash == utf8.size()) break;
        i = slash + 1;
        if (i == utf8.size()) {  // a trailing separator stays
            out.push_back('/');
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- on disk

bool IsSymbolicLink(std::string_view path) {
    const std::string os = ToOsPath(path);
    struct stat st;
    return !os.empty() && lstat(os.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileInfo GetFileInfo(std::string_view path) {
    FileInfo info;
    const std::string os = ToOsPath(path);
    struct stat st;
    if (!StatOs(os, st)) return info;
    info.exists = true;
    info.isFolder = S_ISDIR(st.st_mode);
    info.isRegular = S_ISREG(st.st_mode);
    // Root may write anything, so the permission bits decide for it; others ask the OS.
    info.readOnly = (st.st_mode & 0222) == 0 || (geteuid() != 0 && access(os.c_str(), W_OK) != 0);
    const std::string name = NameOfPath(ExpandPath(path));
    info.hidden = !name.empty() && name[0] == '.';
    info.size = static_cast<std::int64_t>(st.st_size);
    return info;
}

namespace {
FileStamp StampOf(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}
}  // namespace

bool GetFileStamp(std::string_view path, FileStamp& stamp) {
    struct stat st;
    if (!StatOs(ToOsPath(path), st)) return false;
    stamp = StampOf(st);
    return true;
}

bool PathExists(std::string_view path) {
    struct stat st;
    return StatOs(ToOsPath(path), st);
}

bool FileExists(std::string_view path) {
    struct stat st;
    return StatOs(ToOsPath(path), st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view path) {
    if (path.empty()) return true;  // the root as the folder "" of a name in "/"
    struct stat st;
    return StatOs(ToOsPath(path), st) && S_ISDIR(st.st_mode);
}

std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view mask) {
    std::vector<FolderEntry> out;
    std::string os = folder.empty() ? std::string("/") : ToOsPath(folder);
    DIR* d = opendir(os.c_str());
    if (!d) return out;
    if (os.back() != '/') os.push_back('/');
    while (dirent* e = readdir(d)) {
        std::string_view raw(e->d_name);
        if (raw == "." || raw == "..") continue;
        FolderEntry entry;
        entry.name = FromOsName(raw);
        if (!mask.empty() && mask != "*" && !MatchesMask(entry.name, mask)) continue;
        if (e->d_type == DT_DIR) {
            entry.isFolder = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            entry.isFolder = stat((os + std::string(raw)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back(std::move(entry));
    }
    closedir(d);
    return out;
}

bool DeleteFileAt(std::string_view path) {
    const std::string os = ToOsPath(path);
    struct stat st;
    if (os.empty() || lstat(os.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(os.c_str()) == 0;
}

bool RemoveFolder(std::string_view path) {
    const std::string os = ToOsPath(path);
    return !os.empty() && rmdir(os.c_str()) == 0;
}

bool CreateFolder(std::string_view path) {
    const std::string os = ToOsPath(path);
    return !os.empty() && mkdir(os.c_str(), 0777) == 0;
}

bool RenamePath(std::string_view from, std::string_view to) {
    const std::string a = ToOsPath(from), b = ToOsPath(to);
    return !a.empty() && !b.empty() && rename(a.c_str(), b.c_str()) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly) {
    const std::string os = ToOsPath(path);
    struct stat st;
    if (!StatOs(os, st)) return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~mode_t(0222)) : (mode | (S_IWUSR | (0222 & ~CurrentUmask())));
    return chmod(os.c_str(), mode) == 0;
}

std::string CurrentFolder() {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return {};
    const std::string_view cwd(buf);
    if (cwd == "/") return {};
    return FromOsName(cwd);
}

bool SetCurrentFolder(std::string_view path) {
    const std::string os = path.empty() ? std::string("/") : ToOsPath(path);
    return chdir(os.c_str()) == 0;
}

std::string ProgramFileName() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return FromOsName(std::string_view(buf, static_cast<size_t>(n)));
}

std::string ProgramFolderOf(std::string_view programPath) { return FolderOfPath(programPath); }

std::string ProgramFolder() { return ProgramFolderOf(ProgramFileName()); }

// ---------------------------------------------------------------- handles

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileHandle::Open(std::string_view path, Mode mode) {
    Close();
    const std::string os = ToOsPath(path);
    if (os.empty()) return false;
    int flags = O_CLOEXEC;
    switch (mode) {
    case Read: flags |= O_RDONLY | O_NONBLOCK; break;  // a FIFO must not block the open
    case Rewrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case WriteOnly: flags |= O_WRONLY; break;
    }
    do {
        fd_ = open(os.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ >= 0 && mode == Read) {
        // Only regular files are read: a folder, FIFO or device is no text file.
        struct stat st;
        if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            Close();
        else
            fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
    return fd_ >= 0;
}

void FileHandle::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

std::int64_t FileHandle::Size() const {
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool FileHandle::Stamp(FileStamp& stamp) const {
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return false;
    stamp = StampOf(st);
    return true;
}

bool FileHandle::Seek(std::int64_t offset) { return fd_ >= 0 && lseek(fd_, offset, SEEK_SET) == offset; }

namespace {

// Call (read or write) repeated until Len bytes have moved, the file ends or an error other
// than an interruption comes: the bytes moved, -1 on an error.
template <class Byte, class Op>
std::int64_t MoveAll(int Fd, Byte* Data, std::int64_t Len, Op Call) {
    std::int64_t done = 0;
    while (done < Len) {
        const ssize_t n = Call(Fd, Data + done, static_cast<size_t>(Len - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

}  // namespace

std::int64_t FileHandle::ReadAll(char* buf, std::int64_t len) {
    if (fd_ < 0) return -1;
    return MoveAll(fd_, buf, len, read);
}

std::int64_t FileHandle::WriteAll(const char* buf, std::int64_t len) {
    if (fd_ < 0) return -1;
    return MoveAll(fd_, buf, len, write);
}

BoundedRead ReadFileBounded(std::string_view path, std::int64_t maxBytes, std::string& data) {
    data.clear();
    FileHandle f;
    if (!f.Open(path, FileHandle::Read)) return BoundedRead::CannotOpen;
    const std::int64_t size = f.Size();
    if (size < 0) return BoundedRead::CannotOpen;
    if (size > maxBytes) return BoundedRead::TooLarge;
    data.resize(static_cast<std::size_t>(size));
    const std::int64_t got = f.ReadAll(data.data(), size);  // a file grown meanwhile is read to its old size
    if (got < 0) {
        data.clear();
        return BoundedRead::ReadError;
    }
    data.resize(static_cast<std::size_t>(got));
    return BoundedRead::Ok;
}

// ---------------------------------------------------------------- replace-by-rename

namespace {

// Folder (OS path ending in "/") whose files are written without the disk sync; "" for none.
std::string& UnsyncedFolder() {
    static std::string folder;
    return folder;
}

// The name of the temporary files of writes to name: "." + name + ".vp-tmp-", then the pid of
// the writing process. A long name is cut so that the whole stays within a file name's limit.
std::string TempPrefix(const std::string& name) {
    return "." + name.substr(0, std::min<size_t>(name.size(), 200)) + ".vp-tmp-";
}

// The pid of a temporary file's writer when entry is one of prefix's names, else 0.
pid_t WriterOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return 0;
    long long pid = 0;
    for (char c : entry.substr(prefix.size())) {
        if (c < '0' || c > '9' || pid > 99999999) return 0;
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

bool WriterGone(pid_t pid) { return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH); }

// Deletes the temporary files that writes of dir + name left behind when their process ended
// before the rename: files of ours with the program's temporary name whose writer is gone.
void RemoveLeftoversOs(const std::string& dir, const std::string& name) {
    const std::string prefix = TempPrefix(name);
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const pid_t pid = WriterOf(e->d_name, prefix);
        if (pid <= 0 || !WriterGone(pid)) continue;
        const std::string path = dir + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(path.c_str());
    }
    closedir(d);
}

// The OS path of the file a write of path replaces: a symbolic link is followed when Follow.
std::string ReplaceTarget(std::string_view path, bool Follow = true) {
    std::string os = ToOsPath(path);
    struct stat st;
    if (Follow && !os.empty() && lstat(os.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(os.c_str(), nullptr)) {
            os = real;
            std::free(real);
        }
    }
    return os;
}

void SplitOsPath(const std::string& os, std::string& dir, std::string& name) {
    const size_t slash = os.rfind('/');
    dir = slash == std::string::npos ? std::string() : os.substr(0, slash + 1);
    name = slash == std::string::npos ? os : os.substr(slash + 1);
}

}  // namespace

void SetUnsyncedFolder(std::string_view folder) {
    std::string os = folder.empty() ? std::string() : ToOsPath(ExpandPath(folder));
    if (!os.empty() && os.back() != '/') os.push_back('/');
    UnsyncedFolder() = os;
}

void RemoveWriteLeftovers(std::string_view path) {
    const std::string os = ReplaceTarget(path);
    if (os.empty()) return;
    std::string dir, name;
    SplitOsPath(os, dir, name);
    RemoveLeftoversOs(dir, name);
}

namespace {

// The permission bits and owner that a new file written over os takes: those of the file it
// replaces (existed), else those of a new file of the writer.
struct TNewFileOwner {
    bool existed = false;
    struct stat st {};
};

// Writes the new contents for os to a temporary file beside it: WriteAll(fd, Synced) writes
// them and answers whether all went; Synced: the file is synced to the disk before it is
// renamed in. Answers Ok with the temporary file's path in temp, complete and closed; on any
// failure nothing is left beside os.
template <class TWriteAll>
ReplaceResult WriteTemporary(const std::string& os, const TNewFileOwner& owner, TWriteAll&& WriteAll,
                             std::string& temp) {
    std::string dir, name;
    SplitOsPath(os, dir, name);
    RemoveLeftoversOs(dir, name);
    // The file is never rewritten in place: where no temporary file can be made beside it
    // (a folder that takes no new files, a full disk), the write fails and the file stays.
    temp = dir + TempPrefix(name) + std::to_string(getpid());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return ReplaceResult::CannotCreate;
    const std::string& unsynced = UnsyncedFolder();
    const bool synced = unsynced.empty() || os.compare(0, unsynced.size(), unsynced) != 0;
    bool ok = false;
    try {
        ok = WriteAll(fd, synced);
    } catch (...) {  // from the caller's pieces: the old file stays as it was
        close(fd);
        unlink(temp.c_str());
        throw;
    }
    if (ok) {
        fchmod(fd, owner.existed ? (owner.st.st_mode & 07777) : (0666 & ~CurrentUmask()));
        if (owner.existed && geteuid() == 0) (void)!fchown(fd, owner.st.st_uid, owner.st.st_gid);
        if (synced) ok = fsync(fd) == 0;
    }
    if (close(fd) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return ReplaceResult::ShortWrite;
    }
    return ReplaceResult::Ok;
}

template <class TWriteAll>
ReplaceResult ReplaceWith(std::string_view path, bool Follow, TWriteAll&& WriteAll) {
    const std::string os = ReplaceTarget(path, Follow);
    if (os.empty()) return ReplaceResult::CannotCreate;
    TNewFileOwner owner;
    struct stat& st = owner.st;
    owner.existed = (Follow ? stat(os.c_str(), &st) : lstat(os.c_str(), &st)) == 0 && !S_ISLNK(st.st_mode);
    if (owner.existed && S_ISDIR(st.st_mode)) return ReplaceResult::CannotCreate;
    std::string temp;
    if (const ReplaceResult r = WriteTemporary(os, owner, WriteAll, temp); r != ReplaceResult::Ok) return r;
    if (rename(temp.c_str(), os.c_str()) != 0) {
        unlink(temp.c_str());
        return ReplaceResult::IOError;
    }
    return ReplaceResult::Ok;
}

// An empty regular file at os: it holds nothing that a new file in its place would lose.
bool IsEmptyFileOs(const std::string& os) {
    struct stat st;
    return lstat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// Whether nothing at all is at os.
bool NothingAtOs(const std::string& os) {
    struct stat st;
    return lstat(os.c_str(), &st) != 0 && errno == ENOENT;
}

// Renames the complete temporary file to os where nothing is there (never over a file made
// meanwhile: the rename itself refuses one) or an empty file is. A file system that cannot
// refuse in the rename gets a hard link, which refuses the same way, and one without hard
// links a rename where nothing is there just before.
CreateResult PlaceNewFile(const std::string& temp, const std::string& os) {
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, os.c_str(), RENAME_NOREPLACE) == 0) return CreateResult::Created;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        if (link(temp.c_str(), os.c_str()) == 0) {
            unlink(temp.c_str());
            return CreateResult::Created;
        }
        err = errno;
        if (err != EEXIST && NothingAtOs(os) && rename(temp.c_str(), os.c_str()) == 0) return CreateResult::Created;
    }
    if (err == EEXIST && IsEmptyFileOs(os) && rename(temp.c_str(), os.c_str()) == 0) return CreateResult::Created;
    unlink(temp.c_str());
    return err == EEXIST ? CreateResult::Exists : CreateResult::IOError;
}

bool WriteData(int Fd, std::string_view Data) {
    return MoveAll(Fd, Data.data(), static_cast<std::int64_t>(Data.size()), write) ==
           static_cast<std::int64_t>(Data.size());
}

}  // namespace

ReplaceResult ReplaceFileContents(std::string_view path, std::string_view data) {
    return ReplaceWith(path, true, [data](int fd, bool) { return WriteData(fd, data); });
}

ReplaceResult ReplaceFileContents(std::string_view path, const ContentPieces& next) {
    return ReplaceWith(path, true, [&next](int fd, bool Synced) {
        off_t written = 0;
        for (std::string_view piece = next(); !piece.empty(); piece = next()) {
            if (!WriteData(fd, piece)) return false;
            // The disk starts on each piece while the next one is made, so that the sync at
            // the end waits only for the last pieces (the sync itself is unchanged).
            if (Synced) sync_file_range(fd, written, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
            written += static_cast<off_t>(piece.size());
        }
        return true;
    });
}

ReplaceResult ReplaceFileNoFollow(std::string_view path, std::string_view data) {
    return ReplaceWith(path, false, [data](int fd, bool) { return WriteData(fd, data); });
}

CreateResult CreateFileContents(std::string_view path, std::string_view data) {
    const std::string os = ToOsPath(path);
    if (os.empty()) return CreateResult::CannotCreate;
    if (!NothingAtOs(os) && !IsEmptyFileOs(os)) return CreateResult::Exists;
    std::string temp;
    switch (WriteTemporary(
        os, TNewFileOwner{}, [data](int fd, bool) { return WriteData(fd, data); }, temp)) {
    case ReplaceResult::Ok: return PlaceNewFile(temp, os);
    case ReplaceResult::CannotCreate: return CreateResult::CannotCreate;
    case ReplaceResult::ShortWrite: return CreateResult::ShortWrite;
    case ReplaceResult::IOError: return CreateResult::IOError;
    }
    return CreateResult::IOError;
}

}  // namespace platform
