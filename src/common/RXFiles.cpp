// Whole-file text access and the scrambled text file form.
#include "common/RXFiles.h"

#include <cstring>
#include <new>

#include "common/RXFuncs.h"

namespace {

// A trailing byte of this value marks end of file. Reads drop one such byte, and appends
// (OpenFileByMode mode 2) write over it.
constexpr char kCtrlZ = 0x1A;

// Expands the name and applies the length rule shared by reads and writes.
int ExpandChecked(std::string_view FileName, std::string& FullName) {
    FullName = platform::ExpandPath(FileName);
    // An expanded name of exactly MaxPathLength bytes still passes; one byte more gives
    // FileErrBadPath.
    if (FullName.empty() || FullName.size() > static_cast<size_t>(MaxPathLength)) return FileErrBadPath;
    return 0;
}

void DropEndOfFileMark(std::string& Text) {
    // Only one final 1A is removed; any earlier 1A bytes stay in the text.
    if (!Text.empty() && Text.back() == kCtrlZ) Text.pop_back();
}

// Reads the whole file after CheckReadPath: the shared core of the plain and scrambled reads.
int ReadWholeFile(std::string_view FileName, std::string& Text) {
    std::string full;
    const int check = CheckReadPath(FileName, full);
    if (check < 0) {
        Text.clear();
        return check;
    }
    platform::FileHandle f;
    const std::int64_t size = OpenFileByMode(f, full, 0);
    if (size < 0) {
        Text.clear();
        return FileErrIO;
    }
    if (size == 0) {
        Text.clear();
        return 0;
    }
    // Larger files are refused because the result is an int byte count.
    if (size > 0x7FFFFFFF) {
        Text.clear();
        return FileErrShortRead;
    }
    // One read of the whole size into the caller's text (no zero fill when it already has the size).
    try {
        Text.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        Text.clear();
        return FileErrShortRead;
    }
    if (ReadBlock(f, Text.data(), size) != size) return FileErrShortRead;
    f.Close();
    DropEndOfFileMark(Text);
    // The answer is the length after the mark is dropped: a 10-byte file ending in 1A answers 9.
    return static_cast<int>(Text.size());
}

int ToWriteCode(platform::ReplaceResult r, size_t len) {
    switch (r) {
    // Success answers the byte count the caller passes, not a count reported by the platform.
    case platform::ReplaceResult::Ok: return static_cast<int>(len);
    case platform::ReplaceResult::CannotCreate: return FileErrCreate;  // no temporary file beside it
    case platform::ReplaceResult::ShortWrite: return FileErrShortWrite;
    case platform::ReplaceResult::IOError: return FileErrIO;
    }
    // Reached only when r holds a value outside the listed enumerators.
    return FileErrIO;
}

}  // namespace

// ---------------------------------------------------------------- internals

bool FolderOfPathExists(std::string_view FullName) { return platform::FolderExists(platform::FolderOfPath(FullName)); }

int CheckReadPath(std::string_view FileName, std::string& FullName) {
    if (int r = ExpandChecked(FileName, FullName); r < 0) return r;
    if (!FolderOfPathExists(FullName)) return FileErrNoFolder;
    if (!platform::FileExists(FullName)) return FileErrNoFile;
    // The expanded name is never empty here, so success is always a positive count and is never
    // confused with an error code.
    return static_cast<int>(FullName.size());
}

int CheckWritePath(std::string_view FileName, std::string& FullName, bool FollowLinks) {
    if (int r = ExpandChecked(FileName, FullName); r < 0) return r;
    if (!FolderOfPathExists(FullName)) return FileErrNoFolder;
    // A link that is replaced itself is judged by nothing it points to.
    if (!FollowLinks && platform::IsSymbolicLink(FullName)) return static_cast<int>(FullName.size());
    // A missing file is not made here: every write makes its file whole beside it and renames
    // it in, so that a write that fails (a full disk) leaves no empty file, and one that another
    // writer made meanwhile is not cut short. Where the folder takes no new file the write
    // answers FileErrCreate.
    const platform::FileInfo info = platform::GetFileInfo(FullName);
    // A missing file passes. An existing one must be a regular, visible, writable file.
    if (info.exists && (info.readOnly || info.hidden || info.isFolder || !info.isRegular)) return FileErrProtected;
    return static_cast<int>(FullName.size());
}

std::int64_t OpenFileByMode(platform::FileHandle& F, std::string_view FullName, int Mode) {
    switch (Mode) {
    case 0: {
        if (!F.Open(FullName, platform::FileHandle::Read)) return FileErrIO;
        const std::int64_t size = F.Size();
        if (size < 0) {
            F.Close();
            return FileErrIO;
        }
        return size;
    }
    case 1: return F.Open(FullName, platform::FileHandle::Rewrite) ? 0 : FileErrIO;
    case 2: {
        if (!F.Open(FullName, platform::FileHandle::Read)) return FileErrIO;
        std::int64_t size = F.Size();
        if (size < 0) {
            F.Close();
            return FileErrIO;
        }
        if (size > 0) {
            char last = 0;
            // Reads the last byte so that a final end-of-file mark can be overwritten by the
            // appended text.
            if (!F.Seek(size - 1) || F.ReadAll(&last, 1) != 1) {
                F.Close();
                return FileErrIO;
            }
            // Example: a 100-byte file ending in 1A is positioned at 99, so the next write
            // replaces the mark.
            if (last == kCtrlZ) --size;
        }
        F.Close();
        // The file is reopened write-only, because the read handle was only for inspecting the
        // last byte.
        if (!F.Open(FullName, platform::FileHandle::WriteOnly) || !F.Seek(size)) {
            F.Close();
            return FileErrIO;
        }
        return size;
    }
    default: return FileErrIO;
    }
}

std::int64_t ReadBlock(platform::FileHandle& F, char* Buf, std::int64_t Len) {
    // A length below 1 reads nothing and answers 0. A partial read answers FileErrShortRead, never
    // the partial count.
    if (Len < 1) return 0;
    return F.ReadAll(Buf, Len) == Len ? Len : FileErrShortRead;
}

std::int64_t WriteBlock(platform::FileHandle& F, const char* Buf, std::int64_t Len) {
    if (Len < 1) return 0;
    return F.WriteAll(Buf, Len) == Len ? Len : FileErrShortWrite;
}

bool NextLine(const char* P, int Len, int& Start, int& LineLen) {
    // Start is always 0, and LineLen includes the break. For "ab\r\ncd", LineLen is 4. A lone CR
    // or LF counts as a one-byte break.
    Start = 0;
    LineLen = 0;
    // false only for empty input, which is what ends the walks in LineSpans and ItemBounds
    // callers.
    if (Len <= 0) return false;
    for (int i = 0; i < Len; ++i) {
        if (P[i] == '\r') {
            LineLen = (i + 1 < Len && P[i + 1] == '\n') ? i + 2 : i + 1;
            return true;
        }
        if (P[i] == '\n') {
            LineLen = i + 1;
            return true;
        }
    }
    // With no break, the rest of the input is one line.
    LineLen = Len;
    return true;
}

int LineBounds(const char* P, int Len, int N, int& Start, int& LineLen) {
    return ItemBounds(P, Len, N, Start, LineLen, NextLine);
}

// ---------------------------------------------------------------- text files

int ReadTextFile(std::string_view FileName, std::string& Text) { return ReadWholeFile(FileName, Text); }

platform::BoundedRead ReadPersonTextFile(std::string_view FileName, std::string& Text) {
    const platform::BoundedRead Read = platform::ReadPersonFile(FileName, Text);
    // The mark is dropped from whatever Text holds after the bounded read, matching what
    // ReadTextFile gives.
    DropEndOfFileMark(Text);
    return Read;
}

int WriteTextFile(std::string_view FileName, std::string_view Text) {
    std::string full;
    const int check = CheckWritePath(FileName, full);
    if (check < 0) return check;
    // The new contents go to a temporary file that replaces the old one only when complete.
    return ToWriteCode(platform::ReplaceFileContents(full, Text), Text.size());
}

int WriteOwnTextFile(std::string_view FileName, std::string_view Text) {
    std::string full;
    const int check = CheckWritePath(FileName, full, false);
    if (check < 0) return check;
    // ReplaceFileNoFollow replaces a symbolic link at full rather than writing through it, which
    // matches the FollowLinks false check above.
    return ToWriteCode(platform::ReplaceFileNoFollow(full, Text), Text.size());
}

int WriteTextFile(std::string_view FileName, const platform::ContentPieces& Pieces) {
    std::string full;
    const int check = CheckWritePath(FileName, full);
    if (check < 0) return check;
    size_t written = 0;
    // The lambda runs inside ReplaceFileContents, so written is complete only once that call has
    // returned.
    const platform::ReplaceResult r = platform::ReplaceFileContents(full, [&]() {
        const std::string_view piece = Pieces();
        written += piece.size();
        return piece;
    });
    return ToWriteCode(r, written);
}

int AppendTextFile(std::string_view FileName, std::string_view Text) {
    std::string full;
    const int check = CheckWritePath(FileName, full);
    if (check < 0) return check;
    // A missing file is made holding the text; one that another writer made meanwhile takes
    // the text at its end.
    if (!platform::PathExists(full)) {
        // If another writer made the file between the PathExists test and this call, Exists falls
        // through to the ordinary append below.
        switch (platform::CreateFileContents(full, Text)) {
        case platform::CreateResult::Created: return static_cast<int>(Text.size());
        case platform::CreateResult::Exists: break;
        case platform::CreateResult::CannotCreate: return FileErrCreate;
        case platform::CreateResult::ShortWrite: return FileErrShortWrite;
        case platform::CreateResult::IOError: return FileErrIO;
        }
    }
    // Also reached when an existing file is given empty text: the call answers 0 without opening
    // the file.
    if (Text.empty()) return 0;
    platform::FileHandle f;
    if (OpenFileByMode(f, full, 2) < 0) return FileErrIO;
    const std::int64_t r = WriteBlock(f, Text.data(), static_cast<std::int64_t>(Text.size()));
    f.Close();
    // On success the answer is the number of bytes appended.
    return r < 0 ? FileErrShortWrite : static_cast<int>(r);
}

std::string GetLine(std::string_view Text, int N) {
    if (N <= 0) return {};
    int s, l;
    // LineBounds answering 0 means there is no line N.
    if (LineBounds(Text.data(), static_cast<int>(Text.size()), N, s, l) == 0) return {};
    return std::string(Text.substr(static_cast<size_t>(s), static_cast<size_t>(l)));
}

namespace {
std::string_view WithoutBreak(std::string_view Line) {
    // Only one break is removed, with CR LF taken as a single break.
    if (Line.size() >= 2 && Line.substr(Line.size() - 2) == "\r\n")
        Line.remove_suffix(2);
    else if (!Line.empty() && (Line.back() == '\r' || Line.back() == '\n'))
        Line.remove_suffix(1);
    return Line;
}
}  // namespace

// Spans are offsets into Text. For "ab\r\ncd" they are {0,2} and {4,2}; "a\n" gives a single span,
// and an empty text gives none.
std::vector<TLineSpan> LineSpans(std::string_view Text) {
    std::vector<TLineSpan> Spans;
    const char* P = Text.data();
    int Len = static_cast<int>(Text.size());
    int Start = 0, LineLen = 0;
    while (NextLine(P, Len, Start, LineLen)) {
        const std::string_view Line = WithoutBreak(std::string_view(P + Start, static_cast<std::size_t>(LineLen)));
        Spans.push_back({static_cast<std::size_t>(Line.data() - Text.data()), Line.size()});
        // P and Len step past the line and its break. The loop then ends when NextLine sees no
        // bytes left.
        P += Start + LineLen;
        Len -= Start + LineLen;
        // Guards against a walk that makes no progress.
        if (LineLen <= 0) break;
    }
    return Spans;
}

std::vector<std::string> SplitLines(std::string_view Text) {
    std::vector<std::string> Lines;
    const std::vector<TLineSpan> Spans = LineSpans(Text);
    Lines.reserve(Spans.size());
    for (const TLineSpan& S : Spans) Lines.emplace_back(Text.substr(S.Start, S.Length));
    return Lines;
}

bool ReadTextLines(std::string_view FileName, std::vector<std::string>& Lines) {
    std::string Text;
    if (ReadTextFile(FileName, Text) < 0) return false;
    Lines = SplitLines(Text);
    return true;
}

bool ReadFirstLine(std::string_view FileName, std::string& Line) {
    Line.clear();
    platform::FileHandle F;
    // The name is opened as given, without the expansion and checks that ReadTextFile uses.
    if (!F.Open(FileName, platform::FileHandle::Read)) return false;
    char Buf[4096];
    while (true) {
        const std::int64_t N = F.ReadAll(Buf, sizeof Buf);
        if (N < 0) return false;
        const std::string_view Block(Buf, static_cast<std::size_t>(N));
        const auto Brk = Block.find_first_of("\r\n");
        Line.append(Block.substr(0, Brk));
        // A block shorter than the buffer is taken as end of file, so a file with no break is read
        // to its end.
        if (Brk != std::string_view::npos || N < static_cast<std::int64_t>(sizeof Buf)) return true;
    }
}

std::string ReadFirstLine(std::string_view FileName) {
    std::string Line;
    // The result flag is ignored. Line is cleared first, so a file that cannot be opened gives an
    // empty line.
    ReadFirstLine(FileName, Line);
    return Line;
}

// ---------------------------------------------------------------- scrambled form

const std::string_view ScrambledFileMarker = "This is RX_Scrambled File.\r\n";

namespace {

// The running counter: k := (k + kStep) mod kModulus at every position of the walk.
// Both programs share these values; changing them makes old scrambled files unreadable.
constexpr int kStep = 17;
// k advances once per character walked. The two bytes of a double-byte character share one k, so
// the first character uses k = 17 and the second k = 34.
constexpr int kModulus = 251;

// Rotates b within lo..hi by k, reversed so that the mapping is its own inverse.
inline unsigned char Rotate(unsigned char b, int lo, int hi, int k) {
    // The offset is mirrored and shifted by k, so applying it twice gives b back. Example in
    // 0x20..0x7E (n = 95), k = 17: 0x20 has offset 0 and goes to (94 + 17) % 95 = 16, i.e. 0x30.
    // Then 0x30 has offset 16 and goes to (94 - 16 + 17) % 95 = 0, i.e. 0x20.
    const int n = hi - lo + 1;
    return static_cast<unsigned char>(lo + ((n - 1 - (b - lo) + k) % n));
}

inline bool MapFirst(unsigned char& b, int k) {
    // Each byte stays within its own range, so lead bytes stay lead bytes and unscrambling finds
    // the same character boundaries. Bytes outside every range, such as CR, LF and 1A, are left
    // unchanged.
    if (b >= 0x20 && b <= 0x7E)
        b = Rotate(b, 0x20, 0x7E, k);
    else if (b >= 0x81 && b <= 0x9F) {
        b = Rotate(b, 0x81, 0x9F, k);
        // true tells the walk that the next byte is a trail byte and takes the same k.
        return true;
    } else if (b >= 0xA1 && b <= 0xDF)
        b = Rotate(b, 0xA1, 0xDF, k);
    else if (b >= 0xE0 && b <= 0xFC) {
        b = Rotate(b, 0xE0, 0xFC, k);
        return true;
    }
    return false;
}

inline void MapTrail(unsigned char& b, int k) {
    if (b >= 0x40 && b <= 0x7E)
        b = Rotate(b, 0x40, 0x7E, k);
    else if (b >= 0x80 && b <= 0xFC)
        b = Rotate(b, 0x80, 0xFC, k);
}

}  // namespace

void ScrambleText(char* P, int Len, int Direction) {
    (void)Direction;  // the mapping is its own inverse
    auto* u = reinterpret_cast<unsigned char*>(P);
    int k = 0;
    for (int i = 0; i < Len; ++i) {
        k = (k + kStep) % kModulus;
        // A lead byte in the last position is mapped, but it has no trail byte to map.
        if (MapFirst(u[i], k) && i + 1 < Len) {
            MapTrail(u[i + 1], k);
            ++i;
        }
    }
}

void ScrambleBuffer(char* P, int Len) { ScrambleText(P, Len, 1); }
void UnscrambleBuffer(char* P, int Len) { ScrambleText(P, Len, 0); }

std::string UnscrambledCopy(std::string_view Text) {
    std::string out(Text);
    UnscrambleBuffer(out.data(), static_cast<int>(out.size()));
    return out;
}

int ScrambleWithMarker(std::string& Text) {
    const size_t oldLen = Text.size();
    // The body and the marker are each scrambled with a counter starting at 0, so the body's
    // counter does not continue from the marker.
    if (!Text.empty()) ScrambleBuffer(Text.data(), static_cast<int>(Text.size()));
    std::string marker(ScrambledFileMarker);
    ScrambleBuffer(marker.data(), static_cast<int>(marker.size()));
    Text.insert(0, marker);
    // The answer is the new length: the original text plus the 28 marker bytes.
    return static_cast<int>(oldLen + ScrambledFileMarker.size());
}

int UnscrambleMarked(std::string& Text) {
    const size_t m = ScrambledFileMarker.size();
    // Needs at least a whole marker's worth of bytes. Only a head that unscrambles to the marker
    // causes any change, so unmarked text is returned as it was read.
    if (Text.size() > m - 1) {
        std::string head = Text.substr(0, m);
        UnscrambleBuffer(head.data(), static_cast<int>(head.size()));
        if (head == ScrambledFileMarker) {
            Text.erase(0, m);
            UnscrambleBuffer(Text.data(), static_cast<int>(Text.size()));
        }
    }
    return static_cast<int>(Text.size());
}

int ReadScrambledFile(std::string_view FileName, std::string& Text) {
    // The final 1A is dropped before unscrambling. Scrambling never changes a 1A byte, so the mark
    // is still recognised in a scrambled file.
    const int r = ReadWholeFile(FileName, Text);
    if (r < 0) return r;
    return UnscrambleMarked(Text);
}

int WriteScrambledFile(std::string_view FileName, std::string_view Text) {
    std::string data(Text);
    // Scrambling happens before the path check, so an error code is still answered only after that
    // work has been done.
    ScrambleWithMarker(data);
    std::string full;
    const int check = CheckWritePath(FileName, full);
    if (check < 0) return check;
    return ToWriteCode(platform::ReplaceFileContents(full, data), data.size());
}
