// Small text helpers of the interpreter's units: split a line into a field list (through the
// field-slot splitter, copied out so that later splits do not disturb it), read a field by
// number without checking the count, and the upper-casing the command-word tests use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using TFields = std::vector<std::string>;

// Fields from index 1 (index 0 empty); commas inside double quotes do not split.
TFields Split_Fields(std::string_view Line, char Delim = ',');
// The line with Count commas appended, split: every field up to Count past the last exists.
TFields Split_Padded(std::string_view Line, int Count = 1000);

// Field N, empty when the list has no such field.
inline const std::string& Fld(const TFields& F, int N) {
    static const std::string Empty;
    return (N >= 0 && N < static_cast<int>(F.size())) ? F[N] : Empty;
}
// Sets field N, growing the list as needed.
void Set_Fld(TFields& F, int N, std::string Value);

// Fields 1..Count, each through QuoteCsvField, joined with ",".
std::string Join_Quoted(const TFields& F, int Count);
// Fields 1..Count joined with "," as they stand.
std::string Join_Plain(const TFields& F, int Count);
// Number of fields the list holds (its last index).
inline int Fld_Count(const TFields& F) { return F.empty() ? 0 : static_cast<int>(F.size()) - 1; }

// ASCII letters upper-cased; the second byte of a double-byte character is left alone.
std::string Upper_Ascii(std::string_view S);

// Lines of a text: breaks are CR LF, CR or LF; a last line without a break counts.
std::vector<std::string> Split_Lines(std::string_view Text);

// The class library's trim: bytes 00-20 removed at both ends.
std::string Trim_Ctl(std::string_view S);
