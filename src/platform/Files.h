// Files and paths on Linux. Paths in memory are code-page-932 text with "/" as the separator;
// a single-byte backslash (not a trail byte) is a separator too. Every OS call goes through
// here: names are converted to UTF-8 on the way out and back to CP932 on the way in, and a
// name that does not exist exactly is looked up component by component without regard to
// ASCII letter case, as the system's files were named on a case-blind file system.
// Nothing here throws (but what a caller's callback throws); failures are answered as false,
// -1 or empty results.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// --- path text (pure, no OS calls) ---

// Backslashes that are not trail bytes become "/".
std::string NormalizeSeparators(std::string_view path);

// True for a path that names its place from the root ("/..." after normalising).
bool IsAbsolutePath(std::string_view path);

// The absolute form of a path: normalised separators, relative names taken against the
// current folder, "." and ".." components and doubled separators removed. "" stays "".
std::string ExpandPath(std::string_view path);

// Folder part of a path without a trailing "/" ("" for a name in "/" or a bare name);
// the name part after the last separator.
std::string FolderOfPath(std::string_view path);
std::string NameOfPath(std::string_view path);

// folder + "/" + name, where an empty folder stands for the root.
std::string JoinPath(std::string_view folder, std::string_view name);

// A name read from a file, taken inside a folder: Path := folder + "/" + name (separators
// normalised) in every case; false when the name leads out of the folder: an absolute name,
// ".." components that climb above the folder, or a symbolic link on the way whose target
// lies outside it. A name that does not exist is judged by its text alone.
bool ResolveInsideFolder(std::string_view folder, std::string_view name, std::string& path);

// File masks: "*" any run, "?" one character, ASCII letters without regard to case;
// "*.*" also matches a name without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);

// --- name conversion between memory and the OS ---

// The UTF-8 OS path of a CP932 path: separators normalised, each component that does not
// exist exactly replaced by the one existing name of its folder that equals it without regard
// to ASCII case (the first in folder order when several do). Missing components stay as given,
// so the answer also serves to create a file.
std::string ToOsPath(std::string_view path);

// A UTF-8 name from the OS as CP932 text.
std::string FromOsName(std::string_view utf8Name);

// --- what is on disk ---

struct FileInfo {
    bool exists = false;
    bool isFolder = false;
    bool isRegular = false;
    bool readOnly = false;  // no write permission bit for us
    bool hidden = false;    // the name begins with "."
    std::int64_t size = 0;
};
FileInfo GetFileInfo(std::string_view path);

// What tells one state of a file from another without reading it: which file it is (device
// and inode), its size, the time its contents last changed and the time anything of it last
// changed (set by the system itself at every change; no program can set it back). Times in
// nanoseconds of the system clock.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// False when the file cannot be looked at.
bool GetFileStamp(std::string_view path, FileStamp& stamp);

// The name itself is a symbolic link (whether or not what it points to exists).
bool IsSymbolicLink(std::string_view path);
bool PathExists(std::string_view path);
bool FileExists(std::string_view path);    // exists and is not a folder
bool FolderExists(std::string_view path);  // "" (the root seen as a folder prefix) counts as "/"

struct FolderEntry {
    std::string name;  // CP932
    bool isFolder = false;
};
// The entries of a folder that match the mask ("" or "*" lists everything but "." and "..").
std::vector<FolderEntry> ListFolder(std::string_view folder, std::string_view mask = "*");

bool DeleteFileAt(std::string_view path);  // files only, never folders
bool RemoveFolder(std::string_view path);  // an empty folder
bool CreateFolder(std::string_view path);  // one level
bool RenamePath(std::string_view from, std::string_view to);
bool SetReadOnly(std::string_view path, bool readOnly);

// The current folder (CP932, no trailing "/"; "" when it is the root).
std::string CurrentFolder();
bool SetCurrentFolder(std::string_view path);

// The running program's file and folder; a program in "/" has the folder "".
std::string ProgramFileName();
std::string ProgramFolder();
// The folder rule on a given program path (for callers that know the path).
std::string ProgramFolderOf(std::string_view programPath);

// --- file handles and whole-file writes ---

// An open file: a thin owner of a descriptor. All sizes in bytes; negative answers are
// failures. Moves, never copies.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Read opens regular files only (never blocks on a FIFO); Rewrite creates or truncates.
    enum Mode { Read, Rewrite, WriteOnly };
    bool Open(std::string_view path, Mode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    std::int64_t Size() const;           // -1 on failure
    bool Stamp(FileStamp& stamp) const;  // the open file's stamp; false on failure
    bool Seek(std::int64_t offset);
    std::int64_t ReadAll(char* buf, std::int64_t len);         // loops until len or EOF; -1 on error
    std::int64_t WriteAll(const char* buf, std::int64_t len);  // loops until len; -1 on error
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
};

// --- whole files of a bounded size ---

enum class BoundedRead { Ok, CannotOpen, TooLarge, ReadError };
// The whole regular file into data, as it is, when it holds at most maxBytes: the size of the
// open file is checked before a byte is read or room is taken for it (data is empty unless Ok).
BoundedRead ReadFileBounded(std::string_view path, std::int64_t maxBytes, std::string& data);

// The colour settings, the chart parameters, the profile and the window layouts are files that
// a person writes (the profile by the program's own window) and hold a few KB. A file beyond
// this size is none of them: it is refused by its size, unread, and its reader answers it as a
// damaged file.
inline constexpr std::int64_t MaxPersonFileBytes = 256 * 1024;
inline BoundedRead ReadPersonFile(std::string_view path, std::string& text) {
    return ReadFileBounded(path, MaxPersonFileBytes, text);
}

// Result of ReplaceFileContents.
enum class ReplaceResult { Ok, CannotCreate, ShortWrite, IOError };

// Writes data to a temporary file in the target's folder, syncs it to the disk and renames it
// over the target, so a failed or interrupted write leaves the old file as it was. The file is
// never rewritten in place: when no temporary file can be made beside it (a folder that takes
// no new files) the answer is CannotCreate and the file is untouched. The new file keeps the
// old one's permission bits; a symbolic link is followed and its target replaced.
// The temporary file is "." + name + ".vp-tmp-" + the writer's pid; what a writer that died
// before its rename left behind is removed by the next write of the same file.
ReplaceResult ReplaceFileContents(std::string_view path, std::string_view data);

// The contents of a replacing write given piece by piece: called until it answers an empty
// piece, each piece written before the next call. An exception from it ends the write and
// leaves the old file as it was.
using ContentPieces = std::function<std::string_view()>;
ReplaceResult ReplaceFileContents(std::string_view path, const ContentPieces& next);

// As ReplaceFileContents, but a symbolic link at path is replaced itself and never followed
// (work files of the program's own in a folder of the user's).
ReplaceResult ReplaceFileNoFollow(std::string_view path, std::string_view data);

// Result of CreateFileContents.
enum class CreateResult { Created, Exists, CannotCreate, ShortWrite, IOError };

// Makes a new file of data where there is none, written whole to a temporary file beside it,
// synced and renamed in, so that the file is never seen empty or half written. A file that
// holds something, a link or a folder at path is never replaced, also when another process
// made it while the data was written (Exists); an empty file holds nothing to lose and is
// replaced. A failure (CannotCreate as for ReplaceFileContents, ShortWrite) leaves nothing
// beside path. The new file has the permission bits a new file of the writer gets.
CreateResult CreateFileContents(std::string_view path, std::string_view data);

// Removes the temporary files that interrupted writes of the file left beside it: files of
// this user with the name above whose writing process no longer runs. Nothing else is touched.
void RemoveWriteLeftovers(std::string_view path);

// Files under folder are written without the disk sync (scratch files of a test driver that
// writes thousands of files a second); an empty folder turns this off. Off unless set.
void SetUnsyncedFolder(std::string_view folder);

}  // namespace platform
