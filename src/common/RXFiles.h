// Whole-file text access, the scrambled file form, number text, sorting and data checks
// (unit RXFiles). File routines never throw: they answer a byte count (>= 0) or one of the
// negative result codes below. File contents are bytes as they are (no conversion, no BOM);
// a final Ctrl-Z (1A) is an end-of-file mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"

// ---------------------------------------------------------------- result codes

constexpr int FileErrBadPath = -1;     // expanded name empty or longer than 260 bytes
constexpr int FileErrNoFolder = -2;    // the folder of the file does not exist
constexpr int FileErrNoFile = -3;      // the file to read does not exist
constexpr int FileErrProtected = -4;   // the file to write is read-only, hidden or a folder
constexpr int FileErrCreate = -5;      // the missing file, or the temporary file of a write, could not be made
constexpr int FileErrIO = -7;          // open failed, or the last byte could not be read
constexpr int FileErrShortRead = -8;   // fewer bytes read than the file holds
constexpr int FileErrShortWrite = -9;  // fewer bytes written than given

constexpr int MaxPathLength = 260;

// ---------------------------------------------------------------- text files

int ReadTextFile(std::string_view FileName, std::string& Text);
// Writes through a temporary file renamed over the old one: a failed write leaves it intact;
// where the folder takes no new file the answer is FileErrCreate and the file is not touched.
int WriteTextFile(std::string_view FileName, std::string_view Text);
// The same for a file that is the program's own in its folder (the print data file): a
// symbolic link in its place is replaced by the file, never followed.
int WriteOwnTextFile(std::string_view FileName, std::string_view Text);
// The same with the text given piece by piece (see platform::ContentPieces): a text too large
// to be built whole is written from one piece's room. Answers the bytes written.
int WriteTextFile(std::string_view FileName, const platform::ContentPieces& Pieces);
int AppendTextFile(std::string_view FileName, std::string_view Text);
// A text file that a person writes (the profile, a window layout): the whole file as
// ReadTextFile reads it (without a final 1A), but one larger than platform::MaxPersonFileBytes
// is refused unread.
platform::BoundedRead ReadPersonTextFile(std::string_view FileName, std::string& Text);
// Line N (1-based) with its break (CR LF, CR or LF); empty when absent.
std::string GetLine(std::string_view Text, int N);
// The lines of Text without their breaks: a last line without a break counts, so an empty
// text has none and a break at the end adds no empty line.
std::vector<std::string> SplitLines(std::string_view Text);
// Where each line of Text lies, without its break: the lines SplitLines gives.
struct TLineSpan {
    std::size_t Start, Length;
};
std::vector<TLineSpan> LineSpans(std::string_view Text);
// The lines of a text file as SplitLines gives them; false (Lines untouched) when the file
// cannot be read.
bool ReadTextLines(std::string_view FileName, std::vector<std::string>& Lines);
// Line 1 of a text file without its break, read only as far as that line (a data file's
// records may run to hundreds of megabytes); empty when the file cannot be read.
std::string ReadFirstLine(std::string_view FileName);
// The same, false when the file cannot be read.
bool ReadFirstLine(std::string_view FileName, std::string& Line);

// Internals shared by the plain and the scrambled form.
int CheckReadPath(std::string_view FileName, std::string& FullName);
// A missing file is left for the write to make (whole, renamed in). FollowLinks false: a
// symbolic link at the name is to be replaced itself, whatever it points to.
int CheckWritePath(std::string_view FileName, std::string& FullName, bool FollowLinks = true);
bool FolderOfPathExists(std::string_view FullName);
// Mode 0 read (answers the size), 1 rewrite (answers 0), 2 append (answers the write position,
// over a final 1A). -7 when the file cannot be opened.
std::int64_t OpenFileByMode(platform::FileHandle& F, std::string_view FullName, int Mode);
std::int64_t ReadBlock(platform::FileHandle& F, char* Buf, std::int64_t Len);
std::int64_t WriteBlock(platform::FileHandle& F, const char* Buf, std::int64_t Len);
bool NextLine(const char* P, int Len, int& Start, int& LineLen);
int LineBounds(const char* P, int Len, int N, int& Start, int& LineLen);

// ---------------------------------------------------------------- scrambled text file form

// The marker line that starts a scrambled file (28 bytes, scrambled on its own).
extern const std::string_view ScrambledFileMarker;

void ScrambleText(char* P, int Len, int Direction);
void ScrambleBuffer(char* P, int Len);
void UnscrambleBuffer(char* P, int Len);
std::string UnscrambledCopy(std::string_view Text);
int ScrambleWithMarker(std::string& Text);
int UnscrambleMarked(std::string& Text);
int ReadScrambledFile(std::string_view FileName, std::string& Text);
int WriteScrambledFile(std::string_view FileName, std::string_view Text);

// ---------------------------------------------------------------- number text

// Kinds of a number text: 0 empty, 1 integer, 2 real, 3 money, 4 bad text.
// Value kinds: 1 Int64, 2 double, 3 Int64 hundredths, 4 the text length.
union TNumberValue {
    std::int64_t AsInt64;
    double AsDouble;
};

// One number text with the 1-based positions of its parts in Text (0: absent).
struct TValDesc {
    std::string Text;  // without blanks at both ends
    std::int32_t ScanPos = 0;
    std::int32_t CurrencyPos = 0;
    std::int32_t SignPos = 0;
    std::int32_t CommaPos = 0;  // the last comma
    std::int32_t PointPos = 0;
    std::int32_t ExpMarkPos = 0;
    std::int32_t ExpSignPos = 0;
    std::int32_t IntDigitPos = 0;
    std::int32_t FracDigitPos = 0;
    std::int32_t ExpDigitPos = 0;
    std::int32_t BadPos = 0;
};

// Value in the requested kind (0 for an empty or bad text; kind 4: the trimmed length, -1 for
// an empty Text). Answers the text's own kind.
int ParseNumberText(std::string_view Text, int Kind, TNumberValue& Value);
int ClassifyNumberText(std::string_view Text, TValDesc& Desc);
bool ScanNumberText(TValDesc& Desc);
// The value in the text's own kind (bad text: its length); answers that kind.
int NumberTextValue(const TValDesc& Desc, TNumberValue& Value);
std::int64_t NumberTextToInt64(const TValDesc& Desc);
std::int64_t NumberTextToMoney(const TValDesc& Desc);
double NumberTextToDouble(const TValDesc& Desc);
// Converts between value kinds 1-3 (from 0 and 4: 0). Answers false when the value does not
// fit the target kind (Out is then 0).
bool ConvertNumberKind(TNumberValue Value, int FromKind, int ToKind, TNumberValue& Out);

// ---------------------------------------------------------------- sorting and data checks

using TItemCompare = int (*)(std::int32_t Item, std::int32_t PivotItem, void* Ctx);
void QuickSortItems(std::int32_t* Items, int Lo, int Hi, TItemCompare Compare, void* Ctx);
// The same sort with the comparison Compare(Item, PivotItem) (below, at or above 0) inlined:
// the same order, ties included, as QuickSortItems is this routine. An item may carry what
// its comparison reads (== tells whether two items are the same one).
template <class TItem, class TCompare>
void QuickSortItemsBy(TItem* Items, int Lo, int Hi, TCompare& Compare) {
    // The smaller part is sorted by recursion and the larger one by the loop, so the depth stays
    // logarithmic; the two parts are disjoint, so the result is the same in either order.
    while (Lo < Hi) {
        int i = Lo, j = Hi;
        const int m = Lo + (Hi - Lo) / 2;
        const TItem p = Items[m];
        for (;;) {
            while (i <= Hi && (Items[i] == p || Compare(Items[i], p) < 0)) ++i;
            while (j >= Lo && (Items[j] == p || Compare(Items[j], p) > 0)) --j;
            if (j > i) {
                std::swap(Items[i], Items[j]);
                ++i;
                --j;
                if (j >= i) continue;
            }
            break;
        }
        if (i < m) {
            std::swap(Items[i], Items[m]);
            ++i;
        } else if (j > m) {
            std::swap(Items[j], Items[m]);
            --j;
        }
        const bool leftSmaller = (j - Lo) < (Hi - i);
        if (leftSmaller) {
            if (j > Lo) QuickSortItemsBy(Items, Lo, j, Compare);
            if (!(i < Hi)) return;
            Lo = i;
        } else {
            if (i < Hi) QuickSortItemsBy(Items, i, Hi, Compare);
            if (!(j > Lo)) return;
            Hi = j;
        }
    }
}
int CompareDbcs(const char* A, const char* B, int LenA, int LenB);
int ReplaceInvalidBytes(std::string& Text, char ReplaceChar);
int DetectDelimiter(const char* P, int Len, char QuoteChar);
