// The helper routines of both programs (unit Y_Utility2): messages, program start and the
// single-instance test, the field slots and the line splitter, number conversion and
// rounding, string, path and CSV helpers, printer font lookup and the library's work texts.
// Texts are code-page-932 byte strings; positions are 1-based byte positions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/AsciiCase.h"

namespace platform {
class EnableHook;
}

// ---------------------------------------------------------------- loosely typed values

// An argument that callers hand as a text or a number alike; the routine uses its text
// (an integer as its decimal digits, a float in the general float format of CvtFloatToStr).
class VariantText {
public:
    VariantText(const char* s) : text_(s ? s : "") {}
    VariantText(std::string_view s) : text_(s) {}
    VariantText(const std::string& s) : text_(s) {}
    VariantText(std::string&& s) : text_(std::move(s)) {}
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    VariantText(T n) : text_(std::to_string(n)) {}
    VariantText(double x);
    VariantText(long double x) : VariantText(static_cast<double>(x)) {}
    VariantText(float x) : VariantText(static_cast<double>(x)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// ---------------------------------------------------------------- messages, programs, files

// The information box with one OK button (through the message sink of platform/Messages.h).
void ShowInfo(const VariantText& Value);
void ShowInfoMessage(const VariantText& Value);

// Starts Program with Params (Params split at blanks outside double quotes; Program is one
// path, a leading quoted part taken without its quotes; a missing "x.exe" is tried as "x").
// No shell is involved. With Wait = 1 waits for the end with Control (may be nullptr)
// disabled and the event loop running. When the program cannot be started shows the plain
// message Program + " を起動できませんでした。" and answers false; true when it started.
bool RunProgram(std::string_view Program, std::string_view Params, int Wait, platform::EnableHook* Control);

// Whether this is the first copy holding the name (the name then stays taken until the process
// ends), another copy (or this process before) holds it, or no lock could be made at all, so
// that nothing tells whether a copy runs: the program then says so and does not start.
enum class TInstanceCheck { First, Running, CannotLock };
TInstanceCheck CheckInstance(std::string_view Name);
// True unless this is the first copy: a name that cannot be locked counts as a running copy.
bool IsAlreadyRunning(std::string_view Name);

// The program that the desktop associates with files of the extension Ext (without the dot),
// or empty. Looks at the MIME type of the extension, the user's and the system's default
// applications and the Exec line of the desktop entry; no work file is written.
std::string FindAssociatedProgram(std::string_view Ext);

// Deletes every file of Folder whose name matches Mask (folders and failures are skipped).
void DeleteFilesByMask(std::string_view Folder, std::string_view Mask);

// Copies the whole file Source to Dest (created or replaced through a temporary file). A
// copy onto the same file leaves it as it is. False when Source cannot be read or Dest
// cannot be written (a read-only Dest included); never throws.
bool CopyFileTo(std::string_view Source, std::string_view Dest);

// ---------------------------------------------------------------- field slots, line splitter

// A field slot: entries 0 to size() - 1, the fields of the last split from index 1. An entry
// past the last field reads empty (so does any index beyond size()); those entries are not
// kept as texts, so that a split costs its fields and not the size of the slot.
class TFieldSlot {
public:
    const std::string& operator[](size_t Index) const {
        return Index >= 1 && Index <= count_ ? fields_[Index] : Empty();
    }
    size_t size() const { return size_; }

    // For the splitter: Size entries, the first Fields of them to be filled through Field(i)
    // (1 <= i <= Fields); the texts of earlier splits are reused as room.
    void Prepare(size_t Size, size_t Fields);
    std::string& Field(size_t Index) { return fields_[Index]; }

private:
    static const std::string& Empty();
    std::vector<std::string> fields_;  // index 0 unused; texts past count_ are left-overs
    size_t count_ = 0;
    size_t size_ = 0;
};

// The eleven slots; fields from index 1; after a split every entry past the last field is
// empty up to index 501 (1024 after an empty line).
extern TFieldSlot FieldSlot0, FieldSlot1, FieldSlot2, FieldSlot3, FieldSlot4, FieldSlot5, FieldSlot6, FieldSlot7,
    FieldSlot8, FieldSlot9, FieldSlot99;

// The slot of a number (0-9, 99), nullptr for any other.
TFieldSlot* FieldSlotOf(int Slot);

// Entry Index of a slot, or an empty text past its end (for indices beyond the guaranteed).
const std::string& SlotField(const TFieldSlot& Slot, int Index);

// Splits Line at the first byte of Delim into slot Slot and answers the field count (0 for
// an empty line). Delimiters inside double quotes stay in the field; with Delim "," each
// field's quoting is removed. A trail byte equal to the delimiter is no delimiter. A Slot
// other than 0-9 and 99 changes no slot. The compare mode is not changed.
int SplitDelimitedLine(std::string_view Line, std::string_view Delim, int Slot);

int SplitToSlot0(std::string_view Line, std::string_view Delim);
int SplitToSlot1(std::string_view Line, std::string_view Delim);
int SplitToSlot2(std::string_view Line, std::string_view Delim);
int SplitToSlot3(std::string_view Line, std::string_view Delim);
int SplitToSlot4(std::string_view Line, std::string_view Delim);
int SplitToSlot5(std::string_view Line, std::string_view Delim);
int SplitToSlot6(std::string_view Line, std::string_view Delim);
int SplitToSlot7(std::string_view Line, std::string_view Delim);
int SplitToSlot8(std::string_view Line, std::string_view Delim);
int SplitToSlot9(std::string_view Line, std::string_view Delim);
int SplitToSlot99(std::string_view Line, std::string_view Delim);

// The fields of Line split as SplitDelimitedLine splits them into slot Slot, as a list (field
// 1 is element 0; an empty Line gives none); the slot is left as it was, so that a caller's
// fields in it survive. Another Slot than 0-9 and 99 gives no field.
std::vector<std::string> SplitToList(std::string_view Line, std::string_view Delim, int Slot);

// ---------------------------------------------------------------- number conversion, rounding

// Rounding of out-of-range values: NaN gives 0; values beyond the result type give its
// smallest or largest value (no overflow).
std::int64_t RoundHalfAway(long double X);  // halves away from zero: 2.5 -> 3, -2.5 -> -3
std::int32_t RoundAway(long double X);      // any fraction away from zero: 2.1 -> 3
std::int64_t TruncToInt64(long double X);   // toward zero

// RoundHalfAway(X) when X > -2147483647 and the rounded value <= 2147483647; otherwise shows
// CvtFloatToStr(X) + " は範囲外です。" and answers 0 (NaN included).
std::int32_t Float2Int(double X);
double Int2Float(std::int32_t N);

// The conversion error of CvtStrToInt and CvtStrToFloat.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integer text: leading blanks, a sign, decimal digits or "$" and hexadecimal digits, nothing
// after; beyond 32 bits fails ("$" values up to FFFFFFFF wrap into 32 bits).
// Float text: blanks around it, a sign, digits with "." as the decimal separator, an exponent;
// values beyond the double range fail; too small ones give 0. Any length of digits is fine.
bool TryStrToInt(std::string_view S, std::int32_t& Value);
// The same rule within 64 bits (amounts and their totals; "$" values up to 16 digits wrap).
bool TryStrToInt64(std::string_view S, std::int64_t& Value);
bool TryStrToFloat(std::string_view S, double& Value);

std::int32_t Str2Int(std::string_view S);      // 0 when S is no integer
double Str2Float(std::string_view S);          // 0 when S is no number
std::int32_t CvtStrToInt(std::string_view S);  // throws EConvertError
std::string CvtIntToStr(std::int64_t N);
double CvtStrToFloat(std::string_view S);  // throws EConvertError
// The general float format: at most 15 significant digits, no trailing zeros; the exponent
// form ("1E20", "1.5E-7") from 1E15 up and below 0.00001; "NAN", "INF", "-INF".
std::string CvtFloatToStr(double X);
bool IsIntegerText(std::string_view S);
bool IsInteger64Text(std::string_view S);  // TryStrToInt64 takes it
bool IsFloatText(std::string_view S);

// ---------------------------------------------------------------- string, path and CSV helpers

std::string ReplaceFirst(const VariantText& Value, std::string_view Old, std::string_view New);
// Every occurrence, left to right, inserted text not searched again; an empty Old changes nothing.
std::string ReplaceAll(const VariantText& Value, std::string_view Old, std::string_view New);
std::string RemoveSpaces(const VariantText& Value);
std::string FixDrivePath(std::string_view Path);
std::string TrimHalfSpaces(std::string_view S);
std::string TrimAllSpaces(std::string_view S);
// The class library's trim: bytes 00-20 removed at both ends.
std::string TrimControls(std::string_view S);
// S cut to at most MaxBytes bytes, never inside a double-byte character (a lead byte at the
// end counts as a whole character).
std::string CutToBytes(std::string_view S, int MaxBytes);
std::string ExtractToken(const VariantText& Value, int N);
std::string QuoteCsvField(std::string_view S);
// A line break inside a value is stored as the two characters "\r" (LineBreakMark) in table
// files, the print data file and the profile file. Every form of line break is written so: CR LF,
// a lone CR and a lone LF (what a paste from another program may hold) are each one mark, since
// Pavisk cuts its data file's lines at each of them. A trail byte is never CR or LF.
inline constexpr std::string_view LineBreakMark = "\\r";
std::string LineBreaksToMark(std::string_view Value);
// A stored value as it is shown and drawn: each mark, and each line break of any form, as CR LF.
// The mark is found at character starts only, so that a trail byte 5C before an "r" stays.
std::string MarkToLineBreaks(std::string_view Value);
// Position of Sub in S, both with ASCII and full-width Latin letters upper-cased; matches
// start at a character; 0 when absent or Sub is empty. The drawing library's chart words and
// the interpreter's program words are found with it as well.
int Pos_NoCase(std::string_view Sub, std::string_view S);
// ASCII letters upper-cased; double-byte characters stay whole (a trail byte may look like a
// letter), and so does a lead byte in the last position.
using platform::UpperAscii;
using platform::UpperAsciiChar;
std::string RepeatString(std::string_view S, int N);
std::string JoinCharsBySeparator(std::string_view S);
std::string CharsWithCounts(std::string_view S);
std::string RightJustify(std::string_view S, int Width, char FillChar);
std::string ExtractWords(std::string_view S, int N, int Count);
int CountLines(std::string_view Text);
std::string ScrambledCopy(std::string_view Text);

// ---------------------------------------------------------------- printer fonts, work texts

extern std::string TempDir;
extern std::string TraceFileName;
extern std::string PrintJobTitle;

// The first font of the printer's list (platform/PrinterFonts.h) whose key equals FontName's
// key (half-width, words joined without blanks; letter case matters), else the font keyed
// "MS明朝", else empty.
std::string ResolvePrinterFont(std::string_view FontName);
// The same over a given list.
std::string ResolvePrinterFontIn(std::string_view FontName, const std::vector<std::string>& Fonts);

// The TEMP folder: the variable TEMP when set and not empty, else the system's temporary
// folder (TMPDIR or "/tmp"), so that a path built on it never points at the root folder.
std::string GetTempDir();
