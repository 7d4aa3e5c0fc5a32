// Sorting of row-order items, byte-order comparison of Shift-JIS runs and the data checks.
#include "common/RXFiles.h"

#include <array>
#include <cstdint>
#include <utility>

#include "common/RXFuncs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__SSE2__)
// Bytes of V in Lo..Hi: the range moved to start at -128, so that one signed compare tests it.
inline __m128i InRange(__m128i V, unsigned char Lo, unsigned char Hi) {
    return _mm_cmplt_epi8(_mm_add_epi8(V, _mm_set1_epi8(static_cast<char>(0x80 - Lo))),
                          _mm_set1_epi8(static_cast<char>(Hi - Lo - 127)));
}

inline std::uint64_t MaskBits(__m128i M, int K) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(M))) << (16 * K);
}

// Bit k set where byte k of a block of 64 is a first byte of a double-byte character (First),
// would be valid as its second byte (TrailOk) or is valid as a character of its own (SingleOk).
struct TBlockBits {
    std::uint64_t First = 0, TrailOk = 0, SingleOk = 0;
};

inline TBlockBits ClassifyBlock(const unsigned char* P) {
    TBlockBits bits;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * k));
        bits.First |= MaskBits(_mm_or_si128(InRange(v, 0x81, 0x9F), InRange(v, 0xE0, 0xFC)), k);
        bits.TrailOk |= MaskBits(_mm_or_si128(InRange(v, 0x40, 0x7E), InRange(v, 0x80, 0xFC)), k);
        bits.SingleOk |= MaskBits(
            _mm_or_si128(_mm_or_si128(InRange(v, 0x08, 0x0D), InRange(v, 0x20, 0x7E)), InRange(v, 0xA0, 0xDF)), k);
    }
    return bits;
}
#endif

#if defined(__x86_64__)
// The same as ClassifyBlock, 32 bytes to a compare.
__attribute__((target("avx2"))) inline __m256i InRange32(__m256i V, unsigned char Lo, unsigned char Hi) {
    return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(Hi - Lo - 127)),
                             _mm256_add_epi8(V, _mm256_set1_epi8(static_cast<char>(0x80 - Lo))));
}

__attribute__((target("avx2"))) inline std::uint64_t MaskBits32(__m256i M, int K) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(M))) << (32 * K);
}

__attribute__((target("avx2"))) inline TBlockBits ClassifyBlockAvx2(const unsigned char* P) {
    TBlockBits bits;
    for (int k = 0; k < 2; ++k) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 32 * k));
        bits.First |= MaskBits32(_mm256_or_si256(InRange32(v, 0x81, 0x9F), InRange32(v, 0xE0, 0xFC)), k);
        bits.TrailOk |= MaskBits32(_mm256_or_si256(InRange32(v, 0x40, 0x7E), InRange32(v, 0x80, 0xFC)), k);
        bits.SingleOk |= MaskBits32(_mm256_or_si256(_mm256_or_si256(InRange32(v, 0x08, 0x0D), InRange32(v, 0x20, 0x7E)),
                                                    InRange32(v, 0xA0, 0xDF)),
                                    k);
    }
    return bits;
}
#endif

#if defined(__SSE2__)
// One block of 64 bytes for HasInvalidBytes: which first bytes begin a double-byte character
// follows from the runs of first-byte values (a character begins at every other byte of a
// run), so no byte has to wait for the one before. Carry: the last byte before the block
// begins a double-byte character; Invalid gathers the bytes that are no character.
inline void AddClassifiedBlock(const TBlockBits& Bits, std::uint64_t& Carry, std::uint64_t& Invalid) {
    constexpr std::uint64_t even = 0x5555555555555555ull;
    const std::uint64_t First = Bits.First & ~Carry;
    const std::uint64_t follows = First << 1 | Carry;
    const std::uint64_t oddStarts = First & ~even & ~follows;
    std::uint64_t evenRuns = 0;
    __builtin_add_overflow(oddStarts, First, &evenRuns);
    const std::uint64_t trail = (even ^ (evenRuns << 1)) & follows;
    const std::uint64_t lead = First & ~trail;
    Invalid |= (trail & ~Bits.TrailOk) | (~trail & ~lead & ~Bits.SingleOk);
    Carry = lead >> 63;
}

// The whole blocks of 64 bytes at Bytes; answers how many bytes they hold.
size_t ScanBlocks(const unsigned char* Bytes, size_t N, std::uint64_t& Carry, std::uint64_t& Invalid) {
    size_t i = 0;
    for (; i + 64 <= N; i += 64) AddClassifiedBlock(ClassifyBlock(Bytes + i), Carry, Invalid);
    return i;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t ScanBlocksAvx2(const unsigned char* Bytes, size_t N, std::uint64_t& Carry,
                                                      std::uint64_t& Invalid) {
    size_t i = 0;
    for (; i + 64 <= N; i += 64) AddClassifiedBlock(ClassifyBlockAvx2(Bytes + i), Carry, Invalid);
    return i;
}
#endif

// Whether the text holds a byte that ReplaceInvalidBytes replaces. 64 bytes at a time, with
// the wider compares where the processor has them.
bool HasInvalidBytes(const unsigned char* Bytes, size_t N) {
    size_t i = 0;
    std::uint64_t invalid = 0;
#if defined(__SSE2__)
    std::uint64_t carry = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    i = wide ? ScanBlocksAvx2(Bytes, N, carry, invalid) : ScanBlocks(Bytes, N, carry, invalid);
#else
    i = ScanBlocks(Bytes, N, carry, invalid);
#endif
    if (carry) {
        if (i >= N || !ValidTrail(Bytes[i])) return true;
        ++i;
    }
#endif
    while (i < N) {
        if (platform::IsCp932LeadByte(Bytes[i])) {
            if (i + 1 >= N || !ValidTrail(Bytes[i + 1])) return true;
            i += 2;
        } else {
            if (!ValidSingle(Bytes[i])) return true;
            ++i;
        }
    }
    return invalid != 0;
}

}  // namespace

void QuickSortItems(std::int32_t* Items, int Lo, int Hi, TItemCompare Compare, void* Ctx) {
    auto compare = [Compare, Ctx](std::int32_t Item, std::int32_t Pivot) { return Compare(Item, Pivot, Ctx); };
    QuickSortItemsBy(Items, Lo, Hi, compare);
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
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(Text.data());
    if (!HasInvalidBytes(bytes, n)) return 0;  // as nearly every file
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
