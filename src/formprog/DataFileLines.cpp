// The lines of a print data file remembered by their place, and the records of the page.
#include "formprog/DataFileLines.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <unordered_map>

#include "common/RXFiles.h"
#include "formprog/Gloval_Unit.h"
#include "platform/FileWatch.h"

std::int64_t DataFile_StillNs = 2'000'000'000;
bool DataFile_Watched = true;

// The records of the page read from their file as they are asked for.
struct TRecordSource {
    bool On = false;
    platform::FileHandle File;
    std::shared_ptr<const TDataFileLines> Lines;
    std::unordered_map<long long, std::string> Read;  // node-based: the answers stay in place
};

namespace {

// A data file's lines and, when it is watched, the watch that has seen it since before it was read.
struct TRemembered {
    std::shared_ptr<const TDataFileLines> Lines;
    platform::FileWatchMark Mark;
};

// What the print run remembers of its data files, as a new run starts it.
struct TDataFileMemory {
    std::map<std::string, TRemembered, std::less<>> Remembered;
    TRecordSource Source;
};
TDataFileMemory Memory;

// The watch of the data files, kept for the life of the program: closing a watch waits for the
// system to let go of it, which takes milliseconds.
platform::FileWatch& Watch() {
    static platform::FileWatch W;
    return W;
}

std::int64_t Now_Ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The remembered lines of F while the file under the name has the stamp they were read with
// and, when it is watched, nothing of it has changed since.
std::shared_ptr<const TDataFileLines> Still_Remembered(std::string_view F) {
    const auto It = Memory.Remembered.find(F);
    if (It == Memory.Remembered.end()) return nullptr;
    const TRemembered& R = It->second;
    platform::FileStamp Now;
    if (!platform::GetFileStamp(F, Now) || !(Now == R.Lines->Stamp)) return nullptr;
    if (R.Mark.Watched() && !Watch().Unchanged(R.Mark)) return nullptr;
    return R.Lines;
}

// Starts watching the file that data file F names while it is the one stamped Before.
platform::FileWatchMark Watch_DataFile(std::string_view F, const platform::FileStamp& Before) {
    platform::FileHandle File;
    platform::FileStamp Opened;
    if (!DataFile_Watched || !File.Open(F, platform::FileHandle::Read) || !File.Stamp(Opened) ||
        Opened.device != Before.device || Opened.inode != Before.inode)
        return platform::FileWatchMark();
    return Watch().Watch(File);
}

// Line N of remembered lines from an open file; false when the file holds fewer bytes.
bool Read_Line(platform::FileHandle& File, const TDataFileLines& Lines, int N, std::string& Line) {
    const std::size_t i = static_cast<std::size_t>(N - 1);
    Line.assign(static_cast<std::size_t>(Lines.Lengths[i]), '\0');
    if (!File.Seek(Lines.Starts[i])) return false;
    const std::int64_t Got = File.ReadAll(Line.data(), Lines.Lengths[i]);
    Line.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, Got)));
    return Got == Lines.Lengths[i];
}

}  // namespace

TDataFileLines Lines_Of(std::string_view Text) {
    TDataFileLines L;
    const std::vector<TLineSpan> Spans = LineSpans(Text);
    L.Starts.reserve(Spans.size());
    L.Lengths.reserve(Spans.size());
    for (const TLineSpan& S : Spans) {
        L.Starts.push_back(static_cast<std::int64_t>(S.Start));
        L.Lengths.push_back(static_cast<std::int32_t>(S.Length));
    }
    if (!Spans.empty()) L.FirstLine = std::string(Text.substr(0, Spans[0].Length));
    return L;
}

namespace {

// Read_DataText; Lines := the lines of F when they are remembered by this read, else null.
int Read_AndRemember(std::string_view F, std::string& Text, std::shared_ptr<const TDataFileLines>& Lines) {
    Lines = nullptr;
    const std::int64_t Started = Now_Ns();
    platform::FileStamp Before, After;
    const bool Stamped = platform::GetFileStamp(F, Before);
    platform::FileWatchMark Mark = Stamped ? Watch_DataFile(F, Before) : platform::FileWatchMark();
    const int R = ReadTextFile(F, Text);
    if (R < 0) return R;
    // Remembered only when nothing changed during the read and no later change can pass
    // unseen: the file is watched since before the read, or it had been still long before it
    // (a change in the same tick of the file system's clock then cannot keep its stamp).
    if (!Watch().Unchanged(Mark)) Mark = platform::FileWatchMark();
    if (Stamped && platform::GetFileStamp(F, After) && After == Before &&
        (Mark.Watched() || Before.changedNs <= Started - DataFile_StillNs)) {
        auto L = std::make_shared<TDataFileLines>(Lines_Of(Text));
        L->Stamp = Before;
        Lines = L;
        Memory.Remembered[std::string(F)] = TRemembered{std::move(L), Mark};
    }
    return R;
}

}  // namespace

int Read_DataText(std::string_view F, std::string& Text) {
    std::shared_ptr<const TDataFileLines> Lines;
    return Read_AndRemember(F, Text, Lines);
}

bool Data_FileSummary(std::string_view F, std::string& FirstLine, int& LineCount) {
    if (const auto L = Still_Remembered(F)) {
        FirstLine = L->FirstLine;
        LineCount = L->Count();
        return true;
    }
    std::string Text;
    std::shared_ptr<const TDataFileLines> Remembered;
    if (Read_AndRemember(F, Text, Remembered) < 0) return false;
    const TDataFileLines Unremembered = Remembered ? TDataFileLines() : Lines_Of(Text);
    const TDataFileLines& L = Remembered ? *Remembered : Unremembered;
    FirstLine = L.FirstLine;
    LineCount = L.Count();
    return true;
}

void Forget_DataFileLines() {
    Memory = TDataFileMemory();
    Watch().Forget_All();
}

bool Use_RecordsOnDemand(std::string_view F) {
    const auto L = Still_Remembered(F);
    if (!L) return false;
    platform::FileHandle File;
    platform::FileStamp Opened;
    if (!File.Open(F, platform::FileHandle::Read) || !File.Stamp(Opened) || !(Opened == L->Stamp)) return false;
    std::vector<std::string> Sections;  // lines 2 to 5
    for (int N = 2; N <= std::min(5, L->Count()); ++N) {
        Sections.emplace_back();
        if (!Read_Line(File, *L, N, Sections.back())) return false;
    }
    Drop_RecordsOnDemand();
    std::vector<std::string>* Lists[] = {&PrintRun.Data_Header, &PrintRun.Data_Footer, &PrintRun.Data_Father,
                                         &PrintRun.Data_Mother};
    for (std::size_t k = 0; k < Sections.size(); ++k) Lists[k]->push_back(std::move(Sections[k]));
    Memory.Source.On = true;
    Memory.Source.File = std::move(File);
    Memory.Source.Lines = L;
    return true;
}

void Drop_RecordsOnDemand() { Memory.Source = TRecordSource(); }

std::shared_ptr<TRecordSource> Take_LoadedRecords() {
    auto Kept = std::make_shared<TRecordSource>(std::move(Memory.Source));
    Drop_RecordsOnDemand();
    return Kept;
}

void Restore_LoadedRecords(const std::shared_ptr<TRecordSource>& Kept) {
    if (Kept) Memory.Source = std::move(*Kept);
}

bool Records_OnDemand() { return Memory.Source.On; }

const std::string& Data_Record(long long N) {
    static const std::string Empty;
    if (!Memory.Source.On)
        return (N >= 1 && N <= static_cast<long long>(PrintRun.Data_Records.size()))
                   ? PrintRun.Data_Records[static_cast<std::size_t>(N - 1)]
                   : Empty;
    if (N < 1 || N > Data_RecordCount()) return Empty;
    auto It = Memory.Source.Read.find(N);
    if (It == Memory.Source.Read.end()) {
        It = Memory.Source.Read.emplace(N, std::string()).first;
        Read_Line(Memory.Source.File, *Memory.Source.Lines, static_cast<int>(N + 5), It->second);
    }
    return It->second;
}

long long Data_RecordCount() {
    if (Memory.Source.On) return std::max(0, Memory.Source.Lines->Count() - 5);
    return std::max<long long>(0, static_cast<long long>(PrintRun.Data_Records.size()) - Data_Padding);
}
