/*
 * Maps a CP932 face name onto the substitution table. A leading "@" is removed and kept as the
 * vertical flag. The rest is reduced to a key by FaceKey, and the key is compared with the table
 * entries in order. A match gives the IPA family and marks an MS face; with no match the name
 * passes through unchanged as both family texts. The Unicode overload converts to CP932 first, so
 * both overloads take the same path.
 */
#include "platform/FontSubstitution.h"

#include <array>

#include "platform/AsciiCase.h"
#include "platform/Cp932.h"

namespace platform {

namespace {

// The name without blanks (half- and full-width), full-width ASCII letters made half-width
// and ASCII letters upper-cased. Steps whole characters; a lead byte at the end is kept.
std::string FaceKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A lead byte and its trail byte are handled as one character. A lead byte with no trail
        // byte falls to the single-byte path below and is kept.
        if (IsCp932LeadByte(c) && i + 1 < name.size()) {
            const unsigned char t = static_cast<unsigned char>(name[i + 1]);
            i += 2;
            if (c == 0x81 && t == 0x40) continue;  // full-width blank
            // Both full-width letter ranges, 26 letters each, land on 'A'..'Z', so a full-width
            // letter of either case matches its half-width upper-case form.
            if (c == 0x82 && t >= 0x60 && t <= 0x79) {
                key.push_back(static_cast<char>('A' + (t - 0x60)));
            } else if (c == 0x82 && t >= 0x81 && t <= 0x9A) {
                key.push_back(static_cast<char>('A' + (t - 0x81)));
            } else {
                key.push_back(static_cast<char>(c));
                key.push_back(static_cast<char>(t));
            }
            continue;
        }
        ++i;
        // Only half-width blanks and tabs are dropped here; the full-width blank is dropped above.
        if (c == ' ' || c == '\t') continue;
        key.push_back(UpperAsciiChar(static_cast<char>(c)));
    }
    return key;
}

struct TableEntry {
    const char* key;  // as FaceKey gives it
    const char* family;
};

// Katakana may come full- or half-width; the English names are listed as well.
const std::array<TableEntry, 10> kTable = {{
    {"MS明朝", "IPAMincho"},
    {"MSP明朝", "IPAPMincho"},
    {"MSゴシック", "IPAGothic"},
    {"MSPゴシック", "IPAPGothic"},
    {"MSｺﾞｼｯｸ", "IPAGothic"},
    {"MSPｺﾞｼｯｸ", "IPAPGothic"},
    {"MSMINCHO", "IPAMincho"},
    {"MSPMINCHO", "IPAPMincho"},
    {"MSGOTHIC", "IPAGothic"},
    {"MSPGOTHIC", "IPAPGothic"},
}};

}  // namespace

FontSubstitution SubstituteFontName(std::string_view faceName) {
    FontSubstitution result;
    std::string_view name = faceName;
    // For "@ＭＳ ゴシック" the "@" sets vertical, the full-width ＭＳ becomes "MS" and the blank goes, so
    // the key matches the IPAGothic entry.
    if (!name.empty() && name.front() == '@') {
        result.vertical = true;
        name.remove_prefix(1);
    }
    const std::string key = FaceKey(name);
    for (const TableEntry& entry : kTable) {
        if (key == entry.key) {
            result.familyCp932 = entry.family;
            result.family = QString::fromLatin1(entry.family);
            result.msFace = true;
            return result;
        }
    }
    // With no match, the name without its "@" is used as it stands, so an unknown face is asked of
    // Qt by its own name.
    result.familyCp932 = std::string(name);
    result.family = FromCp932(name);
    return result;
}

FontSubstitution SubstituteFontName(const QString& faceName) { return SubstituteFontName(ToCp932(faceName)); }

const std::vector<std::string>& SubstitutedMsFaceNames() {
    static const std::vector<std::string> names = {
        "ＭＳ 明朝",  "ＭＳ Ｐ明朝",  "ＭＳ ゴシック",  "ＭＳ Ｐゴシック",
        "@ＭＳ 明朝", "@ＭＳ Ｐ明朝", "@ＭＳ ゴシック", "@ＭＳ Ｐゴシック",
    };
    return names;
}

}  // namespace platform
