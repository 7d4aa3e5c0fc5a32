// String, path and CSV helpers.
#include <algorithm>
#include <climits>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "platform/Cp932.h"

namespace {

// Width of the character at i: 2 for a lead byte with a byte after it, else 1.
inline size_t CharWidthAt(std::string_view s, size_t i) {
    // Pairs a lead byte with the next byte only when there is one, so a lead byte at the very end
    // counts as one character and no read passes the end.
    return platform::IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Byte offset of the first occurrence of Old at a character start from `from`, or npos.
size_t FindAtCharStart(std::string_view s, std::string_view old, size_t from) {
    // An empty Old never matches; without this, Replace would find it at the same place forever.
    if (old.empty()) return std::string_view::npos;
    // Stepping by character width keeps a match from starting on a trail byte, so a two-byte
    // character whose second byte equals Old[0] is passed over.
    for (size_t i = from; i < s.size(); i += CharWidthAt(s, i)) {
        // The first-byte test is a cheap filter; the length test makes sure all of Old still fits
        // before comparing.
        if (s[i] == old[0] && s.size() - i >= old.size() && s.compare(i, old.size(), old) == 0) return i;
    }
    return std::string_view::npos;
}

// Copies s with Old swapped for With, once or at every place. The search resumes after each match,
// so replaced text is never searched again. For example, "aaa" with "aa" replaced by "b"
// everywhere gives "ba".
std::string Replace(std::string_view s, std::string_view old, std::string_view with, bool all) {
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = FindAtCharStart(s, old, from);
        if (at == std::string_view::npos) break;
        out.append(s.substr(from, at - from));
        out.append(with);
        from = at + old.size();
        if (!all) break;
    }
    out.append(s.substr(from));
    return out;
}

// Bytes 00-20 off both ends.
std::string_view TrimmedView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

// ASCII and full-width Latin letters upper-cased; the byte length stays.
std::string UpperBothWidths(std::string_view s) {
    // The byte length never changes, so an offset found in the upper-cased copy is the same offset
    // in the original.
    std::string out(s);
    for (size_t i = 0; i < out.size();) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        const size_t w = CharWidthAt(out, i);
        if (w == 2) {
            const unsigned char t = static_cast<unsigned char>(out[i + 1]);
            // Full-width a to z (second bytes 0x81 to 0x9A after 0x82) drop by 0x21 onto the
            // full-width capitals, e.g. 0x82 0x81 becomes 0x82 0x60.
            if (c == 0x82 && t >= 0x81 && t <= 0x9A) out[i + 1] = static_cast<char>(t - 0x21);
        } else {
            out[i] = UpperAsciiChar(static_cast<char>(c));
        }
        i += w;
    }
    return out;
}

// Lowest byte 1-32 not in s other than `other` (0 when every one occurs).
unsigned char FreePlaceholder(std::string_view s, unsigned char other) {
    // Slots 1 to 32 mark the bytes that occur; slot 0 is never used.
    bool seen[33] = {};
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 1 && c <= 32) seen[c] = true;
    }
    // Skipping `other` lets a second call return a placeholder different from the first.
    for (unsigned char c = 1; c <= 32; ++c)
        if (!seen[c] && c != other) return c;
    return 0;
}

void ReplaceByte(std::string& s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

}  // namespace

std::string ReplaceFirst(const VariantText& Value, std::string_view Old, std::string_view New) {
    return Replace(Value.Text(), Old, New, false);
}

std::string ReplaceAll(const VariantText& Value, std::string_view Old, std::string_view New) {
    return Replace(Value.Text(), Old, New, true);
}

// A trail byte is never 20, so the blanks are plain bytes.
std::string RemoveSpaces(const VariantText& Value) {
    std::string out;
    for (char c : Value.Text())
        if (c != ' ') out.push_back(c);
    return out;
}

// Only the first colon followed by two backslashes collapses to a colon and one backslash, e.g. C:
// plus two backslashes plus dir becomes C:\dir.
std::string FixDrivePath(std::string_view Path) { return Replace(Path, ":\\\\", ":\\", false); }

// Trims only the ASCII blank 0x20, unlike TrimControls, which trims every byte up to 0x20.
std::string TrimHalfSpaces(std::string_view S) {
    size_t b = 0, e = S.size();
    while (b < e && S[b] == ' ') ++b;
    while (e > b && S[e - 1] == ' ') --e;
    return std::string(S.substr(b, e - b));
}

std::string TrimAllSpaces(std::string_view S) {
    // When PosFrom finds neither the blank nor the two-byte blank 0x81 0x40, S comes back as it
    // is.
    if (PosFrom(" ", S, 1) == 0 && PosFrom("\x81\x40", S, 1) == 0) return std::string(S);
    unsigned char p1 = FreePlaceholder(S, 0);
    if (p1 == 0) ShowInfo(0);
    unsigned char p2 = FreePlaceholder(S, p1);
    if (p2 == 0 || p2 == p1) {
        ShowInfo(0);
        p2 = 0;
    }
    // Trace for S = 81 40 "ab c" 81 40 "d ": the trailing blank is trimmed, 81 40 pairs become p2,
    // the leading one is trimmed, and the inner one comes back as one ASCII blank, giving "ab c
    // d".
    std::string t(S);
    ReplaceByte(t, ' ', static_cast<char>(p1));
    t = TrimControls(t);
    ReplaceByte(t, static_cast<char>(p1), ' ');
    // Replace matches only at character starts, so an 0x81 trail byte followed by 0x40 is never
    // taken for the full-width blank.
    t = Replace(t, "\x81\x40", std::string(1, static_cast<char>(p2)), true);
    t = TrimControls(t);
    ReplaceByte(t, static_cast<char>(p2), ' ');
    return t;
}

std::string TrimControls(std::string_view S) { return std::string(TrimmedView(S)); }

// Never splits a two-byte character. "ab" plus one two-byte character with MaxBytes 3 gives "ab".
// A negative MaxBytes gives "". A lead byte at the very end counts as two bytes here.
std::string CutToBytes(std::string_view S, int MaxBytes) {
    std::size_t End = 0;
    const std::size_t Max = MaxBytes < 0 ? 0 : static_cast<std::size_t>(MaxBytes);
    while (End < S.size()) {
        const std::size_t N = platform::IsCp932LeadByte(static_cast<unsigned char>(S[End])) ? 2 : 1;
        if (End + N > Max) break;
        End += N;
    }
    return std::string(S.substr(0, End));
}

// Tokens are split by ASCII blanks after trimming, and N of 1 or less gives the first. For
// example, "  a  b c " with N 2 gives "b", and with N 5 it gives "c".
std::string ExtractToken(const VariantText& Value, int N) {
    std::string_view t = TrimmedView(Value.Text());
    for (int k = 1; k < N; ++k) {
        const size_t blank = t.find(' ');
        if (blank == std::string_view::npos) break;  // stays the last token from here on
        t = TrimmedView(t.substr(blank + 1));
    }
    return std::string(t.substr(0, t.find(' ')));
}

// Quotes only when the blank-trimmed text holds a comma and starts and ends without a double
// quote. The quotes then wrap S untrimmed, so "a,b" becomes "a,b" in quotes.
std::string QuoteCsvField(std::string_view S) {
    const std::string t = TrimHalfSpaces(S);
    const bool needs = !t.empty() && t.find(',') != std::string::npos && t.front() != '"' && t.back() != '"';
    if (!needs) return std::string(S);
    std::string out;
    out.reserve(S.size() + 2);
    out.push_back('"');
    out.append(S);
    out.push_back('"');
    return out;
}

// CR LF, a lone CR and a lone LF each become one LineBreakMark, e.g. "a\r\nb\nc" gives a, mark, b,
// mark, c.
std::string LineBreaksToMark(std::string_view Value) {
    std::string out;
    out.reserve(Value.size());
    size_t from = 0;
    for (size_t at; (at = Value.find_first_of("\r\n", from)) != std::string_view::npos;) {
        out.append(Value.substr(from, at - from));
        out.append(LineBreakMark);
        from = at + (Value[at] == '\r' && at + 1 < Value.size() && Value[at + 1] == '\n' ? 2 : 1);
    }
    out.append(Value.substr(from));
    return out;
}

// Every mark, and every CR LF, CR or LF already there, comes out as CR LF. Text is walked by
// character, so a mark is only looked for at a character start.
std::string MarkToLineBreaks(std::string_view Value) {
    std::string out;
    out.reserve(Value.size() + 8);
    for (size_t i = 0; i < Value.size();) {
        const char c = Value[i];
        if (c == '\r' || c == '\n') {
            out.append("\r\n");
            i += c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n' ? 2 : 1;
        } else if (Value.compare(i, LineBreakMark.size(), LineBreakMark) == 0) {
            out.append("\r\n");
            i += LineBreakMark.size();
        } else {
            // A lead byte takes its trail byte, unless that is a line break (no character then).
            const size_t w = CharWidthAt(Value, i) == 2 && Value[i + 1] != '\r' && Value[i + 1] != '\n' ? 2 : 1;
            out.append(Value.substr(i, w));
            i += w;
        }
    }
    return out;
}

// Returns the 1-based byte position of Sub in S, ignoring case in both widths, or 0 when Sub is
// empty or absent. For example, "b" in "aBc" gives 2.
int Pos_NoCase(std::string_view Sub, std::string_view S) {
    const std::string sub = UpperBothWidths(Sub), s = UpperBothWidths(S);
    if (sub.empty()) return 0;
    const size_t at = FindAtCharStart(s, sub, 0);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string RepeatString(std::string_view S, int N) {
    std::string out;
    if (N <= 0 || S.empty()) return out;
    out.reserve(S.size() * static_cast<size_t>(N));
    for (int k = 0; k < N; ++k) out.append(S);
    return out;
}

// Puts a 0x01 byte between characters of one or two bytes, never before the first or after the
// last, e.g. "ab" gives a, 01, b.
std::string JoinCharsBySeparator(std::string_view S) {
    std::string out;
    out.reserve(S.size() * 2);
    for (size_t i = 0; i < S.size();) {
        const size_t w = CharWidthAt(S, i);
        if (i > 0) out.push_back('\x01');
        out.append(S.substr(i, w));
        i += w;
    }
    return out;
}

// The result is bytes, a blank, characters, a blank, then the joined characters. "a" plus one
// two-byte character gives "3 2 " and the join. Empty input gives "", not "0 0 ".
std::string CharsWithCounts(std::string_view S) {
    if (S.empty()) return {};
    size_t chars = 0;
    for (size_t i = 0; i < S.size(); i += CharWidthAt(S, i)) ++chars;
    return std::to_string(S.size()) + " " + std::to_string(chars) + " " + JoinCharsBySeparator(S);
}

// A shorter S is padded on the left, e.g. "abc", 5, '0' gives "00abc". A longer one keeps its last
// Width bytes, e.g. "abcdef", 3 gives "def". With BlankHalfChars on, the first kept byte becomes
// FillChar when ByteClassAt reports 2 at the cut.
std::string RightJustify(std::string_view S, int Width, char FillChar) {
    if (Width <= 0) return {};
    const size_t width = static_cast<size_t>(Width);
    if (S.size() < width) return std::string(width - S.size(), FillChar) + std::string(S);
    const size_t first = S.size() - width;
    std::string out(S.substr(first));
    if (BlankHalfChars() && first > 0 && ByteClassAt(S.data(), static_cast<int>(first)) == 2) out[0] = FillChar;
    return out;
}

// Spans from the start of word N to the end of word N + Count - 1, computed in long long so the
// sum cannot overflow. The end falls back to what WordBounds gives for 0 when Count is 0 or less,
// the sum passes INT_MAX, or that word is absent.
std::string ExtractWords(std::string_view S, int N, int Count) {
    if (N <= 0) return {};
    const int len = static_cast<int>(std::min<size_t>(S.size(), INT_MAX));
    int start = 0, wordLen = 0;
    if (WordBounds(S.data(), len, N, start, wordLen) == 0) return {};
    int lastStart = 0, lastLen = 0;
    const long long last = static_cast<long long>(N) + Count - 1;
    if (Count <= 0 || last > INT_MAX || WordBounds(S.data(), len, static_cast<int>(last), lastStart, lastLen) == 0)
        WordBounds(S.data(), len, 0, lastStart, lastLen);
    return std::string(S.substr(static_cast<size_t>(start), static_cast<size_t>(lastStart + lastLen - start)));
}

// CR LF, CR and LF each end a line, and a final break opens no empty line. So "" gives 0, "a\n"
// gives 1, "a\r\nb" gives 2, and "\n\n" gives 2.
int CountLines(std::string_view Text) {
    int lines = 0;
    size_t i = 0;
    const size_t n = Text.size();
    while (i < n) {
        ++lines;
        while (i < n && Text[i] != '\r' && Text[i] != '\n') ++i;
        if (i < n && Text[i] == '\r') {
            ++i;
            if (i < n && Text[i] == '\n') ++i;
        } else if (i < n) {
            ++i;
        }
    }
    return lines;
}

// Scrambles a copy, so Text is left as it is. The length handed over is clamped to INT_MAX.
std::string ScrambledCopy(std::string_view Text) {
    std::string copy(Text);
    if (!copy.empty()) ScrambleText(copy.data(), static_cast<int>(std::min<size_t>(copy.size(), INT_MAX)), 1);
    return copy;
}
