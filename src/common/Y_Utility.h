// Small helpers of the form-filling program: file attribute names.
#pragma once

#include <string>
#include <string_view>

// The attribute words of a file, each with a leading blank, in this order: " READONLY"
// (no write bit), " HIDDEN" (name begins with "."), " SYSFILE", " VOLUMEID" (never on Linux),
// " DIRECTORY", " ARCHIVE" (a regular file), then " ANYFILE" when any of those is set.
// A missing file reports every bit. A name of blanks shows a notice and answers "".
std::string FileAttrNames(std::string_view FileName);
