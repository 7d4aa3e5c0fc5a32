/*
 * Converts Shift-JIS text between half-width and full-width forms. HankakuToZenkaku widens ASCII
 * letters and digits through JIS row 23, symbols through the kSymbolPairs table, and half-width
 * katakana through kHalfKanaCell, joining a following voicing mark into one kana where it can.
 * ZenkakuToHankaku goes back through kFullKana, the same pair table and row 23. Both walk the text
 * one whole character at a time, taking an IsSjisLeadByte byte and the byte after it as one
 * double-byte character. JisToSjis and SjisToJis turn JIS row/cell codes into Shift-JIS byte pairs
 * and back, so the tables can be kept as JIS cells.
 */
#include "common/HenkanJ.h"

#include "platform/Cp932.h"

#include <array>

namespace {

// Symbol pairs: half byte, full lead, full trail; the first match wins.
// clang-format off
constexpr unsigned char kSymbolPairs[39][3] = {
    {0x20, 0x81, 0x40}, {0x21, 0x81, 0x49}, {0x22, 0x81, 0x68}, {0x23, 0x81, 0x94}, {0x24, 0x81, 0x90},
    {0x25, 0x81, 0x93}, {0x26, 0x81, 0x95}, {0x27, 0x81, 0x66}, {0x28, 0x81, 0x69}, {0x29, 0x81, 0x6A},
    {0x3D, 0x81, 0x81}, {0x60, 0x81, 0x65}, {0x7C, 0x81, 0x62}, {0x2D, 0x81, 0x7C}, {0x5E, 0x81, 0x4F},
    {0x5C, 0x81, 0x8F}, {0x7E, 0x81, 0x50}, {0x7B, 0x81, 0x6F}, {0x40, 0x81, 0x97}, {0x5B, 0x81, 0x6D},
    {0x2B, 0x81, 0x7B}, {0x2A, 0x81, 0x96}, {0x7D, 0x81, 0x70}, {0x3B, 0x81, 0x47}, {0x3A, 0x81, 0x46},
    {0x5D, 0x81, 0x6E}, {0x3C, 0x81, 0x83}, {0x3E, 0x81, 0x84}, {0x3F, 0x81, 0x48}, {0x5F, 0x81, 0x51},
    {0xA4, 0x81, 0x41}, {0xA1, 0x81, 0x42}, {0xA5, 0x81, 0x45}, {0x2C, 0x81, 0x43}, {0x2E, 0x81, 0x44},
    {0x2F, 0x81, 0x5E}, {0xB0, 0x81, 0x5B}, {0xA2, 0x81, 0x75}, {0xA3, 0x81, 0x76},
};
// clang-format on

std::string MakeHalfSymbols() {
    // Builds the bytes in table order, so HankakuSymbols[i] stays paired with entry i of
    // ZenkakuSymbols.
    std::string s;
    for (const auto& p : kSymbolPairs) s.push_back(static_cast<char>(p[0]));
    return s;
}

std::string MakeFullSymbols() {
    // Two bytes per pair, lead byte first, so pair i begins at offset 2i.
    std::string s;
    for (const auto& p : kSymbolPairs) {
        s.push_back(static_cast<char>(p[1]));
        s.push_back(static_cast<char>(p[2]));
    }
    return s;
}

// Half-width katakana A6-DF: the JIS row-25 cell of the full-width kana (0: no entry).
constexpr unsigned char kHalfKanaCell[0xE0 - 0xA6] = {
    0x72,                          // A6 ｦ
    0x21, 0x23, 0x25, 0x27, 0x29,  // A7-AB ｧｨｩｪｫ
    0x63, 0x65, 0x67, 0x43,        // AC-AF ｬｭｮｯ
    0x00,                          // B0 ｰ (a symbol pair)
    0x22, 0x24, 0x26, 0x28, 0x2A,  // B1-B5 ｱｲｳｴｵ
    0x2B, 0x2D, 0x2F, 0x31, 0x33,  // B6-BA ｶｷｸｹｺ
    0x35, 0x37, 0x39, 0x3B, 0x3D,  // BB-BF ｻｼｽｾｿ
    0x3F, 0x41, 0x44, 0x46, 0x48,  // C0-C4 ﾀﾁﾂﾃﾄ
    0x4A, 0x4B, 0x4C, 0x4D, 0x4E,  // C5-C9 ﾅﾆﾇﾈﾉ
    0x4F, 0x52, 0x55, 0x58, 0x5B,  // CA-CE ﾊﾋﾌﾍﾎ
    0x5E, 0x5F, 0x60, 0x61, 0x62,  // CF-D3 ﾏﾐﾑﾒﾓ
    0x64, 0x66, 0x68,              // D4-D6 ﾔﾕﾖ
    0x69, 0x6A, 0x6B, 0x6C, 0x6D,  // D7-DB ﾗﾘﾙﾚﾛ
    0x6F, 0x73,                    // DC-DD ﾜﾝ
    0x00, 0x00,                    // DE-DF ﾞﾟ
};

// These are the kana whose voiced form is the next JIS cell (ｶ..ﾄ and ﾊ..ﾎ). ｳ is not among them,
// so ｳﾞ becomes ウ followed by the separate full-width mark.
bool IsVoiceable(unsigned char b) { return (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE); }
// Only ﾊ..ﾎ have a half-voiced form, two cells after the plain kana.
bool IsHalfVoiceable(unsigned char b) { return b >= 0xCA && b <= 0xCE; }

constexpr unsigned char kMarkNone = 0, kMarkVoiced = 0xDE, kMarkHalfVoiced = 0xDF;

// One half-width result: the kana byte, then the mark byte if mark is not kMarkNone.
struct HalfKana {
    unsigned char kana;
    unsigned char mark;
};

// Full-width kana by JIS cell 21-76 (rows 24 and 25 alike).
// clang-format off
constexpr HalfKana kFullKana[0x77 - 0x21] = {
    {0xA7, 0}, {0xB1, 0}, {0xA8, 0}, {0xB2, 0}, {0xA9, 0}, {0xB3, 0}, {0xAA, 0}, {0xB4, 0},  // 21-28
    {0xAB, 0}, {0xB5, 0},                                                                    // 29-2A
    {0xB6, 0}, {0xB6, kMarkVoiced}, {0xB7, 0}, {0xB7, kMarkVoiced}, {0xB8, 0}, {0xB8, kMarkVoiced},  // 2B-30
    {0xB9, 0}, {0xB9, kMarkVoiced}, {0xBA, 0}, {0xBA, kMarkVoiced},                          // 31-34
    {0xBB, 0}, {0xBB, kMarkVoiced}, {0xBC, 0}, {0xBC, kMarkVoiced}, {0xBD, 0}, {0xBD, kMarkVoiced},  // 35-3A
    {0xBE, 0}, {0xBE, kMarkVoiced}, {0xBF, 0}, {0xBF, kMarkVoiced},                          // 3B-3E
    {0xC0, 0}, {0xC0, kMarkVoiced}, {0xC1, 0}, {0xC1, kMarkVoiced}, {0xAF, 0},               // 3F-43
    {0xC2, 0}, {0xC2, kMarkVoiced}, {0xC3, 0}, {0xC3, kMarkVoiced}, {0xC4, 0}, {0xC4, kMarkVoiced},  // 44-49
    {0xC5, 0}, {0xC6, 0}, {0xC7, 0}, {0xC8, 0}, {0xC9, 0},                                   // 4A-4E
    {0xCA, 0}, {0xCA, kMarkVoiced}, {0xCA, kMarkHalfVoiced},                                 // 4F-51
    {0xCB, 0}, {0xCB, kMarkVoiced}, {0xCB, kMarkHalfVoiced},                                 // 52-54
    {0xCC, 0}, {0xCC, kMarkVoiced}, {0xCC, kMarkHalfVoiced},                                 // 55-57
    {0xCD, 0}, {0xCD, kMarkVoiced}, {0xCD, kMarkHalfVoiced},                                 // 58-5A
    {0xCE, 0}, {0xCE, kMarkVoiced}, {0xCE, kMarkHalfVoiced},                                 // 5B-5D
    {0xCF, 0}, {0xD0, 0}, {0xD1, 0}, {0xD2, 0}, {0xD3, 0},                                   // 5E-62
    {0xAC, 0}, {0xD4, 0}, {0xAD, 0}, {0xD5, 0}, {0xAE, 0}, {0xD6, 0},                        // 63-68
    {0xD7, 0}, {0xD8, 0}, {0xD9, 0}, {0xDA, 0}, {0xDB, 0},                                   // 69-6D
    {0xDC, 0}, {0xDC, 0}, {0xB2, 0}, {0xB4, 0}, {0xB5, 0}, {0xDD, 0},                        // 6E-73 ヮワヰヱヲン
    {0xB3, kMarkVoiced}, {0xB6, 0}, {0xB9, 0},                                               // 74-76 ヴヵヶ
};
// clang-format on

inline void AppendCode(std::uint16_t code, std::string& s) {
    // High byte first, which for a Shift-JIS code is the lead byte.
    s.push_back(static_cast<char>(code >> 8));
    s.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

const std::string HankakuSymbols = MakeHalfSymbols();
const std::string ZenkakuSymbols = MakeFullSymbols();

bool IsSjisLeadByte(std::uint8_t B) { return platform::IsCp932LeadByte(B); }

std::uint16_t JisToSjis(std::uint16_t Code) {
    // Worked example for JIS 0x2330: j1 = 0x23 is odd, so s1 = (0x24 >> 1) + 0x70 = 0x82 and s2 =
    // 0x30 + 0x1F = 0x4F, giving 0x824F.
    const unsigned j1 = Code >> 8, j2 = Code & 0xFF;
    const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    unsigned s2;
    if (j1 & 1)
        s2 = j2 + (j2 >= 0x60 ? 0x20 : 0x1F);
    else
        s2 = j2 + 0x7E;
    return static_cast<std::uint16_t>(((s1 & 0xFF) << 8) | (s2 & 0xFF));
}

std::uint16_t SjisToJis(std::uint16_t Code) {
    const unsigned s1 = Code >> 8, s2 = Code & 0xFF;
    // This reverses JisToSjis. For 0x824F, j1 = (0x82 - 0x70) << 1 = 0x24. The trail 0x4F is below
    // 0x9F, so j1 drops to 0x23 and j2 = 0x4F - 0x1F = 0x30, giving 0x2330 again.
    unsigned j1 = (s1 - (s1 <= 0x9F ? 0x70 : 0xB0)) << 1;
    unsigned j2;
    if (s2 < 0x9F) {
        j1 -= 1;
        j2 = s2 - (s2 >= 0x80 ? 0x20 : 0x1F);
    } else {
        j2 = s2 - 0x7E;
    }
    return static_cast<std::uint16_t>(((j1 & 0xFF) << 8) | (j2 & 0xFF));
}

void AppendDbcsChar(std::uint16_t Code, std::string& S) { AppendCode(Code, S); }

std::uint16_t DbcsCharCode(std::string_view S) {
    if (S.empty()) return 0;
    const unsigned hi = static_cast<unsigned char>(S[0]);
    const unsigned lo = S.size() > 1 ? static_cast<unsigned char>(S[1]) : 0;
    return static_cast<std::uint16_t>((hi << 8) | lo);
}

std::uint16_t HankakuSymbolToZenkaku(std::uint8_t B) {
    // Linear search, so for a byte that appears more than once the first entry decides. Every lead
    // byte in the table is nonzero, so a found code is always above 0xFF and can never equal B.
    for (const auto& p : kSymbolPairs)
        if (p[0] == B) return static_cast<std::uint16_t>((p[1] << 8) | p[2]);
    return B;
}

std::string HankakuToZenkaku(std::string_view S) {
    std::string out;
    out.reserve(S.size() * 2);
    const size_t n = S.size();
    // i moves forward inside the body: by two for a double-byte character, by one for a single
    // byte, and by one more when a voicing mark is taken into the kana before it.
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        if (IsSjisLeadByte(b)) {
            out.append(S.substr(i, 2));  // a lead byte at the end is copied alone
            i += 2;
            continue;
        }
        ++i;
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            // Letters and digits sit in JIS row 23 at their ASCII value. For example, 'A' (0x41)
            // becomes 0x2341, which JisToSjis turns into 0x8260.
            AppendCode(JisToSjis(static_cast<std::uint16_t>(0x2300 + b)), out);
            continue;
        }
        // B0 and A1-A5 are outside this range, so they are widened as symbol pairs instead.
        const bool kanaRange = (b >= 0xA6 && b <= 0xAF) || (b >= 0xB1 && b <= 0xDF);
        if (!kanaRange) {
            const std::uint16_t full = HankakuSymbolToZenkaku(b);
            if (full != b)
                AppendCode(full, out);
            else
                out.push_back(static_cast<char>(b));
            continue;
        }
        // The table starts at A6. A zero cell marks bytes with no kana of their own: the two
        // marks, and B0.
        const unsigned char cell = kHalfKanaCell[b - 0xA6];
        if (cell == 0) {  // ﾞ and ﾟ on their own stay half-width
            out.push_back(static_cast<char>(b));
            continue;
        }
        // Example: ｶ (B6) gives cell 0x2B, so code 0x252B. A following ﾞ on a voiceable kana adds
        // 1, giving 0x252C, which JisToSjis writes as 0x834B.
        std::uint16_t code = static_cast<std::uint16_t>(0x2500 + cell);
        std::uint16_t mark = 0;
        if (i < n) {
            const unsigned char next = static_cast<unsigned char>(S[i]);
            if (next == kMarkVoiced || next == kMarkHalfVoiced) {
                ++i;
                // The mark is consumed either way. It becomes part of the kana, or, when the kana
                // cannot take it, it is written after the kana as its own full-width character.
                if (next == kMarkVoiced && IsVoiceable(b))
                    code += 1;
                else if (next == kMarkHalfVoiced && IsHalfVoiceable(b))
                    code += 2;
                else  // no combined kana: the kana and the full-width mark
                    mark = next == kMarkVoiced ? 0x212B : 0x212C;
            }
        }
        AppendCode(JisToSjis(code), out);
        if (mark) AppendCode(JisToSjis(mark), out);
    }
    return out;
}

std::string ZenkakuToHankaku(std::string_view S) {
    std::string out;
    out.reserve(S.size());
    const size_t n = S.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(S[i]);
        // Single bytes (ASCII and half-width kana alike) pass through unchanged. Only double-byte
        // characters are narrowed.
        if (!IsSjisLeadByte(b) || i + 1 >= n) {  // a lead byte at the end is copied as it is
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const unsigned char t = static_cast<unsigned char>(S[i + 1]);
        i += 2;
        const std::uint16_t jis = SjisToJis(static_cast<std::uint16_t>((b << 8) | t));
        const unsigned row = jis >> 8, cell = jis & 0xFF;
        const bool validTrail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
        // Rows 24 and 25 share kFullKana, so full-width hiragana also become half-width katakana.
        // The trail-byte test keeps a malformed pair from matching a kana through the wrapped
        // arithmetic of SjisToJis.
        if (validTrail && (row == 0x24 || row == 0x25) && cell >= 0x21 && cell <= 0x76) {
            const HalfKana& k = kFullKana[cell - 0x21];
            out.push_back(static_cast<char>(k.kana));
            if (k.mark != kMarkNone) out.push_back(static_cast<char>(k.mark));
            continue;
        }
        bool done = false;
        // Symbols are tried before row 23, so any pair listed in kSymbolPairs takes its table
        // form.
        for (const auto& p : kSymbolPairs) {
            if (p[1] == b && p[2] == t) {
                out.push_back(static_cast<char>(p[0]));
                done = true;
                break;
            }
        }
        if (done) continue;
        // A full-width letter or digit's cell equals its ASCII code. For example, JIS 0x2341 gives
        // 'A'.
        if (validTrail && row == 0x23 && cell >= 0x21 && cell <= 0x7E) {
            out.push_back(static_cast<char>(cell));
            continue;
        }
        // A character with no half-width form is copied as its two bytes.
        out.push_back(static_cast<char>(b));
        out.push_back(static_cast<char>(t));
    }
    return out;
}
