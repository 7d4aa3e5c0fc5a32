/*
 * Folds the case of ASCII letters in byte strings and compares such strings without regard to
 * case. In CP932 mode each double-byte character is stepped over as a whole, so its trail byte
 * never changes. Upper and lower folding share one template walk.
 */
#include "platform/AsciiCase.h"

#include "platform/Cp932.h"

namespace platform {
namespace {

size_t WidthAt(std::string_view s, size_t i, CaseWalk walk) {
    // A lead byte that is the last byte counts as width 1, so the walk never steps past the end.
    return walk == CaseWalk::Cp932Chars && IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2
                                                                                                                 : 1;
}

template <char (*Fold)(char)>
std::string Folded(std::string_view text, CaseWalk walk) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); i += WidthAt(out, i, walk)) out[i] = Fold(out[i]);
    return out;
}

}  // namespace

std::string UpperAscii(std::string_view text, CaseWalk walk) { return Folded<UpperAsciiChar>(text, walk); }

std::string LowerAscii(std::string_view text, CaseWalk walk) { return Folded<LowerAsciiChar>(text, walk); }

bool EqualNoCase(std::string_view a, std::string_view b, CaseWalk walk) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        const size_t w = WidthAt(a, i, walk);
        // A double-byte character must match byte for byte; the width comes from a alone, and the
        // equal sizes keep b's two bytes in range.
        if (w == 2 ? a.substr(i, 2) != b.substr(i, 2) : UpperAsciiChar(a[i]) != UpperAsciiChar(b[i])) return false;
        i += w;
    }
    return true;
}

}  // namespace platform
