// The one boundary between the system's code-page-932 byte strings and Unicode text
// (QString and UTF-8, for widgets, painting and file names).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Decoding never fails: an invalid byte or pair, and a lead byte at the end, become U+FFFD.
QString FromCp932(std::string_view text);
std::string Cp932ToUtf8(std::string_view text);
// Builds the decoding table now (it is otherwise built by the first text decoded), e.g. on a
// thread of the program's start; the table is the same whichever thread builds it.
void PrepareCp932Decoding();

// Encoding: a character that code page 932 cannot hold becomes "?"; *allEncoded tells
// whether that happened (for widgets that refuse such a character).
std::string ToCp932(const QString& text, bool* allEncoded = nullptr);
std::string Utf8ToCp932(std::string_view utf8, bool* allEncoded = nullptr);

// True when the character can be written in code page 932.
bool IsCp932Encodable(char32_t codePoint);

inline bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace platform
