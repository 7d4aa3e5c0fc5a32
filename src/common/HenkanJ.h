// Half-width / full-width conversion of Shift-JIS text and JIS code arithmetic (unit HenkanJ).
// Letters, digits, ASCII and half-width punctuation and katakana with their voicing marks.
// Every routine steps whole characters and never reads past the end of its text: a lead byte
// in the last position is copied as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The 39 symbol pairs: HankakuSymbols[i] (one byte) is the half-width form of the two bytes
// ZenkakuSymbols[2i], ZenkakuSymbols[2i+1]. The first match wins.
extern const std::string HankakuSymbols;  // 39 bytes
extern const std::string ZenkakuSymbols;  // 78 bytes

std::string HankakuToZenkaku(std::string_view S);
std::string ZenkakuToHankaku(std::string_view S);

// The full-width code (lead byte high) of the symbol pair of B, or B itself without a pair.
std::uint16_t HankakuSymbolToZenkaku(std::uint8_t B);

std::uint16_t JisToSjis(std::uint16_t Code);
std::uint16_t SjisToJis(std::uint16_t Code);

// Appends the two bytes of Code, high byte first.
void AppendDbcsChar(std::uint16_t Code, std::string& S);

// The first two bytes of S as a code, high byte first; a text of one byte gives that byte
// as the high byte, an empty text 0.
std::uint16_t DbcsCharCode(std::string_view S);

// True for the lead bytes of a double-byte character, 81-9F and E0-FC (the platform's one
// lead-byte test).
bool IsSjisLeadByte(std::uint8_t B);
