// Words and search on Shift-JIS text under the compare mode.
#include "common/RXFuncs.h"

#include <cstring>

namespace {

inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Length of the separator at P (0: none): blank, A0, and under kana pairs the full-width space.
inline int SeparatorAt(const char* P, int Len) {
    const unsigned char b = U(P[0]);
    if (b == 0x20 || b == 0xA0) return 1;
    if (b == 0x81 && Len >= 2 && U(P[1]) == 0x40 && KanaPairs()) return 2;
    return 0;
}

// Exact search without folds or kana pairs: only byte equality counts, so candidates come
// from memchr/memmem and are accepted when they stand at a character start. A position is a
// character start when the run of lead bytes directly before it (back to a known start) is
// even; the known start moves forward with every candidate, so the whole search stays linear.
int FindExact(const char* Pat, const char* Buf, int PatLen, int BufLen) {
    // A pattern that ends in a lone lead byte only matches a lone lead byte at the buffer's end.
    int last = 0;
    for (int j = 0; j < PatLen; j += (platform::IsCp932LeadByte(U(Pat[j])) && j + 1 < PatLen) ? 2 : 1) last = j;
    const bool loneLeadAtEnd = (PatLen - last == 1) && platform::IsCp932LeadByte(U(Pat[last]));
    int known = 0;  // a character start at or before the next candidate
    int from = 0, falseHits = 0;
    while (from + PatLen <= BufLen) {
        // memchr on the first byte is fastest while it is rare; once it keeps hitting bytes
        // that start no match, memmem's skipping search takes over.
        const void* hit;
        if (falseHits < 16) {
            hit = std::memchr(Buf + from, Pat[0], static_cast<size_t>(BufLen - PatLen - from + 1));
            if (hit && PatLen > 1 &&
                std::memcmp(static_cast<const char*>(hit) + 1, Pat + 1, static_cast<size_t>(PatLen - 1)) != 0) {
                ++falseHits;
                from = static_cast<int>(static_cast<const char*>(hit) - Buf) + 1;
                continue;
            }
        } else {
            hit = memmem(Buf + from, static_cast<size_t>(BufLen - from), Pat, static_cast<size_t>(PatLen));
        }
        if (!hit) return -1;
        const int c = static_cast<int>(static_cast<const char*>(hit) - Buf);
        int run = 0;
        for (int j = c - 1; j >= known && platform::IsCp932LeadByte(U(Buf[j])); --j) ++run;
        // When the run reaches the known start, its parity is counted from there.
        if ((run & 1) == 0) {
            if (!loneLeadAtEnd || c + PatLen == BufLen) return c;
            known = c;
        } else {
            known = c + 1;
        }
        from = c + 1;
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- buffer layer

bool NextWord(const char* P, int Len, int& Start, int& WordLen) {
    int i = 0;
    while (i < Len) {
        int s = SeparatorAt(P + i, Len - i);
        if (s == 0) break;
        i += s;
    }
    if (i >= Len) {
        Start = 0;
        WordLen = 0;
        return false;
    }
    Start = i;
    while (i < Len && SeparatorAt(P + i, Len - i) == 0) i += platform::IsCp932LeadByte(U(P[i])) ? 2 : 1;
    if (i > Len) i = Len;  // a lead byte in the last position ends the word with the text
    WordLen = i - Start;
    return true;
}

int WordBounds(const char* P, int Len, int N, int& Start, int& WordLen) {
    return ItemBounds(P, Len, N, Start, WordLen, NextWord);
}

int WordsWidth(const char* P, int Len, int MaxWidth, int& Count) {
    Count = 0;
    if (Len < 0) return 0;
    int pos = 0, sum = 0, joined = 0, s = 0, l = 0;
    while (pos < Len && NextWord(P + pos, Len - pos, s, l)) {
        if (MaxWidth > 0) {
            int need = joined + (Count > 0 ? 1 : 0) + l;
            if (need > MaxWidth) break;
            joined = need;
        }
        sum += l;
        ++Count;
        pos += s + l;
    }
    return sum;
}

int MatchPrefix(const char* Pat, const char* Buf, int PatLen, int BufLen) {
    if (PatLen <= 0) return 0;
    int i = 0, j = 0;
    while (i < PatLen) {
        if (j >= BufLen) return -1;
        unsigned char f1, s1, f2, s2;
        int w1 = NextChar(Pat + i, PatLen - i, f1, s1);
        int w2 = NextChar(Buf + j, BufLen - j, f2, s2);
        if (CompareChar(f1, s1, f2, s2) != 0) return -1;
        i += w1;
        j += w2;
    }
    return j;
}

int FindInBuffer(const char* Pat, const char* Buf, int PatLen, int BufLen) {
    if (PatLen <= 0) return 0;
    if (BufLen <= 0) return -1;
    if (FoldLevel() <= 0 && !KanaPairs()) {
        if (PatLen > BufLen) return -1;
        return FindExact(Pat, Buf, PatLen, BufLen);
    }
    unsigned char pf, ps;
    const int pw = NextChar(Pat, PatLen, pf, ps);
    for (int pos = 0; pos < BufLen;) {
        unsigned char f, s;
        const int w = NextChar(Buf + pos, BufLen - pos, f, s);
        if (CompareChar(pf, ps, f, s) == 0 &&
            (pw >= PatLen || MatchPrefix(Pat + pw, Buf + pos + w, PatLen - pw, BufLen - pos - w) >= 0))
            return pos;
        pos += w;
    }
    return -1;
}

int FindInBufferOutsideQuotes(const char* Pat, const char* Buf, int PatLen, int BufLen, char QuoteChar) {
    if (PatLen <= 0) return 0;
    unsigned char pf, ps;
    const int pw = NextChar(Pat, PatLen, pf, ps);
    bool quoted = false;
    for (int pos = 0; pos < BufLen;) {
        unsigned char f, s;
        const int w = NextChar(Buf + pos, BufLen - pos, f, s);
        if (w == 1 && f == U(QuoteChar)) {
            quoted = !quoted;
        } else if (!quoted && CompareChar(pf, ps, f, s) == 0 &&
                   (pw >= PatLen || MatchPrefix(Pat + pw, Buf + pos + w, PatLen - pw, BufLen - pos - w) >= 0)) {
            return pos;
        }
        pos += w;
    }
    return -1;
}

// Note: a first word of A at offset 0 that does not match also answers 0; the one caller
// (FindWordSeq) passes the rest of a phrase, whose words never stand at offset 0.
int MatchWordSeq(const char* A, const char* B, int LenA, int LenB) {
    int pa = 0, pb = 0, sa, la, sb, lb;
    while (pa < LenA && NextWord(A + pa, LenA - pa, sa, la)) {
        const int wordA = pa + sa;
        if (pb >= LenB || !NextWord(B + pb, LenB - pb, sb, lb)) return wordA;
        const char* wordB = B + pb + sb;
        if (MatchPrefix(A + wordA, wordB, la, lb) != lb) return wordA;
        pa = wordA + la;
        pb += sb + lb;
    }
    return 0;
}

// ---------------------------------------------------------------- string layer

std::string GetWord(std::string_view S, int N) {
    if (N <= 0) return {};
    int s, l;
    if (WordBounds(S.data(), static_cast<int>(S.size()), N, s, l) == 0) return {};
    return std::string(S.substr(static_cast<size_t>(s), static_cast<size_t>(l)));
}

int WordCount(std::string_view S) {
    int s, l;
    return WordBounds(S.data(), static_cast<int>(S.size()), 0, s, l);
}

int FindWordSeq(std::string_view S, std::string_view Phrase) {
    const int phraseLen = static_cast<int>(Phrase.size());
    int ps, pl;
    if (!NextWord(Phrase.data(), phraseLen, ps, pl)) return 0;
    const char* restPhrase = Phrase.data() + ps + pl;
    const int restPhraseLen = phraseLen - ps - pl;
    const int len = static_cast<int>(S.size());
    int pos = 0, index = 0, s, l;
    while (pos < len && NextWord(S.data() + pos, len - pos, s, l)) {
        ++index;
        const char* word = S.data() + pos + s;
        pos += s + l;
        if (MatchPrefix(Phrase.data() + ps, word, pl, l) == l &&
            MatchWordSeq(restPhrase, S.data() + pos, restPhraseLen, len - pos) == 0)
            return index;
    }
    return 0;
}

std::string DeleteWords(std::string_view S, int N, int Count) {
    const int len = static_cast<int>(S.size());
    int s, l;
    if (N <= 0 || WordBounds(S.data(), len, N, s, l) == 0) return std::string(S);
    int s2, l2;
    if (Count <= 0 || WordBounds(S.data(), len, N + Count, s2, l2) == 0)
        return std::string(S.substr(0, static_cast<size_t>(s)));
    std::string out(S.substr(0, static_cast<size_t>(s)));
    out.append(S.substr(static_cast<size_t>(s2)));
    return out;
}

std::string RespaceWords(std::string_view S, int Gap, char FillChar) {
    if (Gap < 0) Gap = 0;
    const int len = static_cast<int>(S.size());
    std::string out;
    int pos = 0, s, l, count = 0;
    while (pos < len && NextWord(S.data() + pos, len - pos, s, l)) {
        if (count++ > 0) out.append(static_cast<size_t>(Gap), FillChar);
        out.append(S.data() + pos + s, static_cast<size_t>(l));
        pos += s + l;
    }
    return out;
}

int PosFrom(std::string_view Sub, std::string_view S, int Start) {
    const int len = static_cast<int>(S.size());
    if (len == 0 || Start > len) return 0;
    if (Start <= 0) Start = 1;
    const int subLen = static_cast<int>(Sub.size());
    if (len - Start + 1 < subLen) return 0;
    if (ByteClassAt(S.data(), Start - 1) == 2 && ++Start > len) return 0;
    const int r = FindInBuffer(Sub.data(), S.data() + Start - 1, subLen, len - Start + 1);
    return r >= 0 ? Start + r : 0;
}

int LastPos(std::string_view Sub, std::string_view S, int Limit) {
    const int len = static_cast<int>(S.size());
    if (Limit <= 0 || Limit > len) Limit = len;
    const int subLen = static_cast<int>(Sub.size());
    if (subLen == 0) return Limit;
    int from = 0, last = 0;
    while (from < len) {
        const int r = FindInBuffer(Sub.data(), S.data() + from, subLen, len - from);
        if (r < 0) break;
        const int at = from + r;
        if (at + 1 > Limit) break;
        last = at + 1;
        unsigned char f, s;
        from = at + NextChar(S.data() + at, len - at, f, s);
    }
    return last;
}

int PosOutsideQuotes(std::string_view Sub, std::string_view S, int Start, char QuoteChar) {
    const int len = static_cast<int>(S.size());
    if (len == 0 || Start > len) return 0;
    if (Start <= 0) Start = 1;
    if (ByteClassAt(S.data(), Start - 1) == 2 && ++Start > len) return 0;
    const int r = FindInBufferOutsideQuotes(Sub.data(), S.data() + Start - 1, static_cast<int>(Sub.size()),
                                            len - Start + 1, QuoteChar);
    return r >= 0 ? Start + r : 0;
}

bool IsAbbreviation(std::string_view Word, std::string_view Abbrev, int MinLen) {
    const int al = static_cast<int>(Abbrev.size());
    const int wl = static_cast<int>(Word.size());
    if (al < MinLen || al > wl) return false;
    return MatchPrefix(Abbrev.data(), Word.data(), al, al) >= 0;
}
