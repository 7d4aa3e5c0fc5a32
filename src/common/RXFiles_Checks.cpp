// Sorting of row-order items, byte-order comparison of Shift-JIS runs and the data checks.
#include "common/RXFiles.h"

#include <array>
#include <utility>

#include "common/RXFuncs.h"

namespace {

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }
inline bool ValidSingle(unsigned char b) {
    return (b >= 0x08 && b <= 0x0D) || (b >= 0x20 && b <= 0x7E) || (b >= 0xA0 && b <= 0xDF);
}
inline bool ValidTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// What a byte is where a character starts: one table look-up in place of five range tests,
// in the loop over every byte of a file.
enum : unsigned char { kInvalid, kSingle, kLead };
const std::array<unsigned char, 256>& ByteClasses() {
    static const std::array<unsigned char, 256> classes = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const auto u = static_cast<unsigned char>(b);
            t[u] = platform::IsCp932LeadByte(u) ? kLead : ValidSingle(u) ? kSingle : kInvalid;
        }
        return t;
    }();
    return classes;
}

const std::array<unsigned char, 256>& TrailBytes() {
    static const std::array<unsigned char, 256> trails = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = ValidTrail(static_cast<unsigned char>(b)) ? 1 : 0;
        return t;
    }();
    return trails;
}

}  // namespace

void QuickSortItems(std::int32_t* Items, int Lo, int Hi, TItemCompare Compare, void* Ctx) {
    // The smaller part is sorted by recursion and the larger one by the loop, so the depth stays
    // logarithmic; the two parts are disjoint, so the result is the same in either order.
    while (Lo < Hi) {
        int i = Lo, j = Hi;
        const int m = Lo + (Hi - Lo) / 2;
        const std::int32_t p = Items[m];
        for (;;) {
            while (i <= Hi && (Items[i] == p || Compare(Items[i], p, Ctx) < 0)) ++i;
            while (j >= Lo && (Items[j] == p || Compare(Items[j], p, Ctx) > 0)) --j;
            if (j > i) {
                std::swap(Items[i], Items[j]);
                ++i;
                --j;
                if (j >= i) continue;
            }
            break;
        }
        if (i < m) {
            std::swap(Items[i], Items[m]);
            ++i;
        } else if (j > m) {
            std::swap(Items[j], Items[m]);
            --j;
        }
        const bool leftSmaller = (j - Lo) < (Hi - i);
        if (leftSmaller) {
            if (j > Lo) QuickSortItems(Items, Lo, j, Compare, Ctx);
            if (!(i < Hi)) return;
            Lo = i;
        } else {
            if (i < Hi) QuickSortItems(Items, i, Hi, Compare, Ctx);
            if (!(j > Lo)) return;
            Hi = j;
        }
    }
}

int CompareDbcs(const char* A, const char* B, int LenA, int LenB) {
    if (!A || LenA < 0) LenA = 0;
    if (!B || LenB < 0) LenB = 0;
    if (LenA == 0 || LenB == 0) return LenA - LenB;
    int i = 0;
    while (i < LenA && i < LenB) {
        const unsigned char a = U(A[i]), b = U(B[i]);
        const bool la = platform::IsCp932LeadByte(a), lb = platform::IsCp932LeadByte(b);
        if (la != lb) return la ? 1 : -1;
        if (!la) {
            if (a != b) return int(a) - int(b);
            ++i;
            continue;
        }
        if (a != b) return int(a) - int(b);
        if (i + 1 >= LenA || i + 1 >= LenB) break;
        const unsigned char ta = U(A[i + 1]), tb = U(B[i + 1]);
        if (ta != tb) return int(ta) - int(tb);
        i += 2;
    }
    return LenA - LenB;
}

int ReplaceInvalidBytes(std::string& Text, char ReplaceChar) {
    const size_t n = Text.size();
    const unsigned char* classes = ByteClasses().data();
    const unsigned char* trails = TrailBytes().data();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(Text.data());
    // Nearly every file holds no invalid byte: a first pass only asks whether there is one,
    // branching on nothing but single against double-byte characters. The byte after the last
    // is the string's terminating zero, which is no trail byte.
    unsigned invalid = 0;
    for (size_t i = 0; i < n;) {
        const unsigned k = classes[bytes[i]];
        if (k == kSingle) {
            ++i;
            continue;
        }
        invalid |= static_cast<unsigned>(k != kLead) | (trails[bytes[i + 1]] ^ 1u);
        i += 2;
    }
    if (!invalid) return 0;
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char k = classes[bytes[i]];
        if (k == kSingle) continue;
        if (k == kLead && i + 1 < n && ValidTrail(U(Text[i + 1]))) {
            ++i;
            continue;
        }
        if (ReplaceChar == 0) return static_cast<int>(i + 1);
        Text[i] = ReplaceChar;
        ++count;
    }
    return count;
}

int DetectDelimiter(const char* P, int Len, char QuoteChar) {
    bool quoted = false, tab = false, comma = false;
    for (int i = 0; i < Len; ++i) {
        const unsigned char b = U(P[i]);
        if (platform::IsCp932LeadByte(b)) {
            if (i + 1 < Len && ValidTrail(U(P[i + 1]))) ++i;
            continue;
        }
        if (!ValidSingle(b)) continue;
        if (P[i] == QuoteChar)
            quoted = !quoted;
        else if (!quoted && b == '\t')
            tab = true;
        else if (!quoted && b == ',')
            comma = true;
    }
    return tab ? 0 : (comma ? 1 : 2);
}
