// The lines of a print data file remembered by their place in the file. The page list reads
// every data file whole to count its records; where each line of it begins is remembered then,
// so that the load of a page reads lines 1 to 5 and only the records its program asks for: the
// same bytes a whole read gives, while the file is the one that was read. A file that is not
// (another file under the name, another size, or its contents or anything of it changed since)
// is read whole again, exactly as without remembering, and remembered afresh.
//
// A file is remembered only when no change after its read can keep its stamp unseen: a change
// within the same tick of the file system's clock could leave every stamp as it was. So it is
// watched for changes from before the read (platform/FileWatch.h), as a file just written (the
// data file Velbo writes just before it starts the job) is; or, where it cannot be watched, it
// must have been still for DataFile_StillNs before it was read.
// Process-wide state of the print run, GUI thread only; Reset_PrintRun forgets it all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

// Where each line of a data file lies: line k (from 1) is Lengths[k - 1] bytes at Starts[k - 1],
// without its break, cut as SplitLines cuts a text.
struct TDataFileLines {
    platform::FileStamp Stamp;  // the file as it was read
    std::string FirstLine;
    std::vector<std::int64_t> Starts;
    std::vector<std::int32_t> Lengths;
    int Count() const { return static_cast<int>(Starts.size()); }
};

// How long a file that is not watched must have been unchanged before it is remembered
// (nanoseconds); whether files are watched.
extern std::int64_t DataFile_StillNs;
extern bool DataFile_Watched;

// The lines of a text as SplitLines cuts it (no stamp).
TDataFileLines Lines_Of(std::string_view Text);

// Reads data file F whole as ReadTextFile does (the same answer and text); when that read a
// file watched since before the read, or one that has been still long enough, its lines are
// remembered for the name F.
int Read_DataText(std::string_view F, std::string& Text);

// Line 1 and the number of lines of data file F: from what is remembered of it while it is the
// file that was read, else from a whole read. False when F cannot be read.
bool Data_FileSummary(std::string_view F, std::string& FirstLine, int& LineCount);

// Forgets every remembered file and the records of the loaded page.
void Forget_DataFileLines();

// ---------------------------------------------------------------- the records of the page

// When F is remembered and still the file that was read: opens it, fills the four section
// lists from its lines 2 to 5 and makes its records the loaded ones, each read from the file
// when it is first asked for. False (nothing changed) otherwise.
bool Use_RecordsOnDemand(std::string_view F);
// The loaded records are those of Data_Records again (a data file read whole, or set by hand).
void Drop_RecordsOnDemand();
bool Records_OnDemand();

// The records of the loaded page taken aside (none are loaded then) while another page is
// loaded and recorded, and put back afterwards, so that the page loaded before reads its
// records on as it did.
struct TRecordSource;
std::shared_ptr<TRecordSource> Take_LoadedRecords();
void Restore_LoadedRecords(const std::shared_ptr<TRecordSource>& Kept);

// Record N (from 1) of the loaded data file; empty past its records (the padding included).
const std::string& Data_Record(long long N);
// The records of the loaded data file, without the padding.
long long Data_RecordCount();
