// The one letter-case rule of the system: only the ASCII letters A-Z and a-z fold; no other
// byte ever changes. Code page 932 text is walked character by character, because the trail
// byte of a double-byte character may lie in the letter range (0x83 0x41 is a katakana, not
// 0x83 followed by "A") and must stay as it is. UTF-8 text can be walked byte by byte: every
// byte of its multi-byte characters is 0x80 or above.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class CaseWalk {
    Cp932Chars,  // a lead byte and the byte after it are one character (a lead byte at the end alone)
    Bytes,       // every byte on its own (UTF-8 names of the operating system)
};

inline char UpperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAsciiChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperAscii(std::string_view text, CaseWalk walk = CaseWalk::Cp932Chars);
std::string LowerAscii(std::string_view text, CaseWalk walk = CaseWalk::Cp932Chars);

// The two texts are equal when their ASCII letters are taken without regard to case (names of
// files, ini sections and keys); with Cp932Chars a double-byte character compares whole.
bool EqualNoCase(std::string_view a, std::string_view b, CaseWalk walk = CaseWalk::Cp932Chars);

}  // namespace platform
