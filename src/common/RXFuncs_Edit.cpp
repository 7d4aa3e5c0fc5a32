// Editing routines: fields, deleting, overwriting, quoting, translating, reversing.
#include "common/RXFuncs.h"

#include <cstring>
#include <vector>

namespace {

// Bytes are classified as unsigned so that lead bytes from 0x81 upward never read as negative.
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Width of the character at P without the pair-reading of NextChar's outputs.
inline int CharWidth(const char* P, int Len) {
    unsigned char f, s;
    return NextChar(P, Len, f, s);
}

}  // namespace

// Each of the first N fields ends at a one-byte DelimChar reached by whole-character steps. Fields
// past the end of S are cleared and not counted. For example, "a,b" with ',' and N = 3 gives "a",
// "b", "" and an empty rest, and answers 2.
int SplitIntoFields(std::string_view S, char DelimChar, std::string* Outputs, int N) {
    if (N < 0) N = 0;
    const char* p = S.data();
    const int len = static_cast<int>(S.size());
    // The byte loop holds while only the system lead bytes pair up and the delimiter is none.
    const bool byteLoop = !KanaPairs() && !platform::IsCp932LeadByte(U(DelimChar));
    int pos = 0, fields = 0;
    for (int k = 0; k < N; ++k) {
        if (pos >= len) {
            Outputs[k].clear();
            continue;
        }
        int q = pos;
        if (byteLoop) {
            while (q < len && p[q] != DelimChar) q += platform::IsCp932LeadByte(U(p[q])) ? 2 : 1;
            // A lead byte in the last position steps one past len, so q is pulled back and the
            // field ends with the text.
            if (q > len) q = len;
        } else {
            while (q < len) {
                const int w = CharWidth(p + q, len - q);
                // Only a one-byte character can be the delimiter, so a double-byte character or
                // kana pair whose second byte equals it is stepped over whole.
                if (w == 1 && p[q] == DelimChar) break;
                q += w;
            }
        }
        Outputs[k].assign(p + pos, static_cast<size_t>(q - pos));
        fields = k + 1;
        // This skips the delimiter; when the field ended at len, pos becomes len + 1, and all
        // later fields and the rest come out empty.
        pos = q + 1;
    }
    // The rest keeps any further delimiters as they stand; with N = 0 a nonempty S goes here whole
    // and the answer is 1.
    if (pos < len) {
        Outputs[N].assign(p + pos, static_cast<size_t>(len - pos));
        return N + 1;
    }
    Outputs[N].clear();
    return fields;
}

// Pos and Count are 1-based bytes, not characters: "abcdef" with Pos 3 and Count 2 gives "abef". A
// Pos outside 1..len answers S unchanged, and a Count of zero or less, or one reaching the end,
// deletes to the end.
std::string DeleteChars(std::string_view S, int Pos, int Count) {
    const int len = static_cast<int>(S.size());
    if (Pos < 1 || Pos > len) return std::string(S);
    std::string out(S.substr(0, static_cast<size_t>(Pos - 1)));
    const bool toEnd = Count <= 0 || Pos + Count - 1 >= len;
    if (!toEnd) out.append(S.substr(static_cast<size_t>(Pos - 1 + Count)));
    if (BlankHalfChars()) {
        // ByteClassAt reads the original S, whose offsets before Pos equal those of out. A trail
        // byte that becomes the first kept byte after the cut, or a lead byte just before it, has
        // lost its partner and is blanked.
        if (!toEnd && ByteClassAt(S.data(), Pos - 1 + Count) == 2) out[static_cast<size_t>(Pos - 1)] = ' ';
        if (Pos >= 2 && ByteClassAt(S.data(), Pos - 2) == 1) out[static_cast<size_t>(Pos - 2)] = ' ';
    }
    return out;
}

int OverwriteBytesAt(const char* P, int Len, std::string& Line, int Col, int GrowStep) {
    if (Col < 1) Col = 1;
    // With nothing to write, Line is cut or padded to Col - 1 bytes, and a lead byte left at its
    // end is blanked.
    if (Len <= 0) {
        Line.resize(static_cast<size_t>(Col - 1), ' ');
        if (BlankHalfChars() && !Line.empty() && ByteClassAt(Line.data(), static_cast<int>(Line.size()) - 1) == 1)
            Line.back() = ' ';
        return Col - 1;
    }
    const int last = Col - 1 + Len;
    if (static_cast<int>(Line.size()) < last) {
        // Growth rounds up to a multiple of the step, at least 1024. Col 10 and Len 5 on an empty
        // Line give last 14 and a Line of 1024 blanks, so Line holds blanks past the answer.
        const int step = GrowStep <= 1024 ? 1024 : GrowStep;
        const long long grown = (static_cast<long long>(last) + step - 1) / step * step;
        Line.resize(static_cast<size_t>(grown), ' ');
    }
    const bool blank = BlankHalfChars();
    // The byte after the span is checked before the copy, while Line still shows whether it trails
    // a lead inside the span.
    if (blank && last < static_cast<int>(Line.size()) && ByteClassAt(Line.data(), last) == 2)
        Line[static_cast<size_t>(last)] = ' ';
    std::memcpy(Line.data() + Col - 1, P, static_cast<size_t>(Len));
    if (blank && Col >= 2 && ByteClassAt(Line.data(), Col - 2) == 1) Line[static_cast<size_t>(Col - 2)] = ' ';
    return last;
}

int OverwriteAt(std::string_view Text, std::string& Line, int Col, int GrowStep) {
    return OverwriteBytesAt(Text.data(), static_cast<int>(Text.size()), Line, Col, GrowStep);
}

// Each one-byte QuoteChar inside is doubled, stepping whole characters so a trail byte equal to it
// is copied once: with ' as the quote, it's becomes 'it''s'.
std::string QuoteText(std::string_view S, char QuoteChar) {
    std::string out;
    out.reserve(S.size() + 2);
    out.push_back(QuoteChar);
    const int len = static_cast<int>(S.size());
    for (int i = 0; i < len;) {
        const int w = CharWidth(S.data() + i, len - i);
        out.append(S.data() + i, static_cast<size_t>(w));
        if (w == 1 && S[static_cast<size_t>(i)] == QuoteChar) out.push_back(QuoteChar);
        i += w;
    }
    out.push_back(QuoteChar);
    return out;
}

// A quote outside quotes opens, a doubled quote inside gives one quote, and a lone one inside
// closes. Text outside quotes is kept, so 'ab''c'd becomes ab'cd.
std::string UnquoteText(std::string_view S, char QuoteChar) {
    std::string out;
    out.reserve(S.size());
    const int len = static_cast<int>(S.size());
    bool quoted = false;
    for (int i = 0; i < len;) {
        const int w = CharWidth(S.data() + i, len - i);
        const char c = S[static_cast<size_t>(i)];
        if (w != 1 || c != QuoteChar) {
            out.append(S.data() + i, static_cast<size_t>(w));
        } else if (!quoted) {
            quoted = true;
        } else if (i + 1 < len && S[static_cast<size_t>(i + 1)] == QuoteChar) {
            out.push_back(QuoteChar);
            i += 2;
            continue;
        } else {
            quoted = false;
        }
        i += w;
    }
    return out;
}

namespace {

// The translating walk shared by TranslateChars and TranslateInQuotes. The work buffer has
// room for every one-byte character to grow to two under kana pairs, plus PutChar's spare byte.
std::string Translate(std::string_view S, std::string_view ToSet, std::string_view FromSet, bool onlyInQuotes,
                      char QuoteChar) {
    std::vector<char> buf(S.size() * 2 + 1);
    std::memcpy(buf.data(), S.data(), S.size());
    int len = static_cast<int>(S.size());
    const int fromLen = static_cast<int>(FromSet.size());
    const int toLen = static_cast<int>(ToSet.size());
    bool quoted = false;
    for (int i = 0; i < len;) {
        unsigned char f, s;
        const int w = NextChar(buf.data() + i, len - i, f, s);
        if (onlyInQuotes && w == 1 && f == U(QuoteChar)) {
            quoted = !quoted;
            i += w;
            continue;
        }
        int index = (!onlyInQuotes || quoted) ? IndexOfChar(FromSet.data(), fromLen, f, s) : -1;
        if (index < 0) {
            i += w;
            continue;
        }
        // A FromSet index past the end of ToSet yields a blank: with FromSet "abc" and ToSet "xy",
        // c becomes a blank.
        unsigned char tf = 0x20, ts = 0;
        CharAtIndex(ToSet.data(), toLen, tf, ts, index);
        // PutChar may change the width, so len follows the change and i steps past the written
        // character; it is never translated a second time.
        const int written = PutChar(buf.data() + i, len - i, tf, ts, w);
        len += written - w;
        i += written;
    }
    return std::string(buf.data(), static_cast<size_t>(len));
}

}  // namespace

std::string TranslateChars(std::string_view S, std::string_view ToSet, std::string_view FromSet) {
    // An empty FromSet folds case over the whole text and ignores ToSet.
    if (FromSet.empty()) {
        std::string out(S);
        FoldCaseBuffer(out.data(), static_cast<int>(out.size()));
        return out;
    }
    return Translate(S, ToSet, FromSet, false, 0);
}

std::string TranslateInQuotes(std::string_view S, char QuoteChar, std::string_view ToSet, std::string_view FromSet) {
    // Here an empty FromSet answers S unchanged, without TranslateChars' case fold.
    if (FromSet.empty()) return std::string(S);
    return Translate(S, ToSet, FromSet, true, QuoteChar);
}

// Each character is copied so that it ends at end, which falls from len to 0. The bytes of a
// character keep their order: a, XY, b gives b, XY, a.
std::string ReverseChars(std::string_view S) {
    const int len = static_cast<int>(S.size());
    std::string out(S.size(), '\0');
    int end = len;
    for (int i = 0; i < len;) {
        const int w = CharWidth(S.data() + i, len - i);
        end -= w;
        std::memcpy(out.data() + end, S.data() + i, static_cast<size_t>(w));
        i += w;
    }
    return out;
}
