// The ini-file reader of the system, for code-page-932 files written the Windows way: the
// chart parameter file of the form programs and Velbo's colour settings file. Read only; the
// whole file is read once and looked up from memory.
//
// The rules:
// - A line "[name]" (blanks around it and around the name ignored; the name ends at the
//   line's last "]") starts a section. A line "key=value" is one key: the key is the text
//   before the first "=" without its leading blanks, the value the text after it without
//   blanks around it and without one pair of matching quotes (" or ') that enclose it whole.
//   A blank before "=" belongs to the key, so "Ref_Data_Color =1" holds the key
//   "Ref_Data_Color " and no key "Ref_Data_Color".
// - Lines end with LF or CR LF; the last line needs no line end. A line whose first
//   non-blank character is ";" is a comment; a line without "=" (outside a section header)
//   holds no key; lines before the first section belong to none.
// - Section and key names match with Latin letters in either case; every double-byte
//   character (its trail byte included) must match exactly.
// - A name given twice: the first section of that name is searched, and in it the first key.
// - Any bytes (NUL included) are taken as they stand, with no byte-order mark looked for; a
//   missing or unreadable file, and one too large for a person to have written
//   (ReadPersonFile, Files.h), reads as an empty one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    // Reads the file at path (CP932 path text, found as the file helpers find names).
    explicit IniFile(std::string_view path);
    // The file's text itself (tests, fuzzing).
    static IniFile FromText(std::string_view text);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The value, or fallback when the section or the key is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The value as a 32-bit integer: decimal with an optional sign, or hexadecimal after "$"
    // or "0x" (up to 8 digits, taken as the bit pattern); fallback when missing or not a whole
    // number in range.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;

private:
    IniFile() = default;
    void Parse(std::string_view text);
    struct Key {
        std::string name, value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
    };
    const Section* FindSection(std::string_view section) const;
    const Key* FindKey(std::string_view section, std::string_view key) const;
    std::vector<Section> sections_;
};

}  // namespace platform
