// Every text routine on any bytes in every compare mode: whole characters only, nothing read
// or written outside the text (the sanitizers watch), and the exact search agrees with a
// plain character-by-character search.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"

namespace {

// Exact search by stepping characters, as the folding search does it.
int SlowFind(const std::string& pat, const std::string& buf) {
    if (pat.empty()) return 0;
    for (int pos = 0; pos < static_cast<int>(buf.size());) {
        int i = 0, j = pos;
        bool ok = true;
        while (ok && i < static_cast<int>(pat.size())) {
            if (j >= static_cast<int>(buf.size())) {
                ok = false;
                break;
            }
            unsigned char f1, s1, f2, s2;
            const int w1 = NextChar(pat.data() + i, static_cast<int>(pat.size()) - i, f1, s1);
            const int w2 = NextChar(buf.data() + j, static_cast<int>(buf.size()) - j, f2, s2);
            ok = w1 == w2 && f1 == f2 && s1 == s2;  // a trail byte 00 is not "no trail byte"
            i += w1;
            j += w2;
        }
        if (ok) return pos;
        unsigned char f, s;
        pos += NextChar(buf.data() + pos, static_cast<int>(buf.size()) - pos, f, s);
    }
    return -1;
}

// Copies onto the heap with no spare byte, so a read past the end is caught.
struct Exact {
    std::vector<char> bytes;
    explicit Exact(const std::string& s) : bytes(s.begin(), s.end()) {}
    const char* data() const { return bytes.empty() ? nullptr : bytes.data(); }
    int size() const { return static_cast<int>(bytes.size()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const unsigned char mode = data[0] % 6;
    const size_t cut = 2 + data[1] % 8;
    const std::string all(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string pat = all.substr(0, std::min(cut, all.size()));
    const std::string text = all.substr(std::min(cut, all.size()));
    const unsigned char old = SetCompareMode(mode);
    const Exact t(text), p(pat);
    const int n = t.size();

    int s = 0, l = 0, c = 0;
    const int words = WordBounds(t.data(), n, 0, s, l);
    if (s + l > n) std::abort();
    WordsWidth(t.data(), n, 0, c);
    if (c != words) std::abort();
    for (int w = 1; w <= words && w < 8; ++w) GetWord(text, w);
    FindWordSeq(text, pat);
    DeleteWords(text, 1 + data[1] % 4, data[1] % 3);
    RespaceWords(text, data[1] % 3, '_');
    MatchWordSeq(p.data(), t.data(), p.size(), n);

    const int found = FindInBuffer(p.data(), t.data(), p.size(), n);
    if (found > n) std::abort();
    if (mode == 0 || mode == 1 || mode == 5) {
        if (found != SlowFind(pat, text)) std::abort();
    }
    FindInBufferOutsideQuotes(p.data(), t.data(), p.size(), n, '"');
    MatchPrefix(p.data(), t.data(), p.size(), n);
    const int start = 1 + data[1] % 5;
    const int at = PosFrom(pat, text, start);
    if (at != 0 && (at < start || at > n + 1)) std::abort();
    const int last = LastPos(pat, text, data[1] % 7);
    if (last > n) std::abort();
    PosOutsideQuotes(pat, text, start, '"');
    IsAbbreviation(text, pat, 1);

    std::string fields[5];
    SplitIntoFields(text, ',', fields, 4);
    DeleteChars(text, start, data[1] % 4);
    std::string line = text;
    OverwriteAt(pat, line, start, 0);
    // Quoting comes back whole, except after a lead byte in the last position: it pairs with
    // the closing quote, as in any reader of the quoted text.
    const bool cutAtEnd = n > 0 && ByteClassAt(t.data(), n - 1) == 1;
    if (!cutAtEnd && UnquoteText(QuoteText(text, '"'), '"') != text) std::abort();
    const std::string up = TranslateChars(text, pat, "");
    if (up.size() != text.size()) std::abort();
    const std::string toSet = pat.substr(0, 2), fromSet = pat.size() > 2 ? pat.substr(2) : std::string();
    TranslateChars(text, toSet, fromSet);
    TranslateInQuotes(text, '"', toSet, fromSet);
    if (ReverseChars(ReverseChars(text)).size() != text.size()) std::abort();
    for (int i = 0; i < n; ++i) ByteClassAt(t.data(), i);
    std::string folded = text;
    FoldCaseBuffer(folded.data(), static_cast<int>(folded.size()));

    GetLine(text, 1 + data[1] % 3);
    std::string checked = text;
    ReplaceInvalidBytes(checked, '.');
    DetectDelimiter(t.data(), n, '"');
    CompareDbcs(p.data(), t.data(), p.size(), n);

    SetCompareMode(old);
    return 0;
}
