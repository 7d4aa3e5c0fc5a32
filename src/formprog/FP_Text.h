// Small text helpers of the interpreter's units: split a line into a field list (through the
// field-slot splitter, copied out so that later splits do not disturb it), read a field by
// number without checking the count.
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
