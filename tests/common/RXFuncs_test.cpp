// Characters, compare modes, words, search and edits on Shift-JIS byte strings.
#include "common/RXFuncs.h"

#include "CompareModeGuard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Two-byte characters used below.
const std::string kA = "\x82\xA0";           // あ
const std::string kAa = "\x82\xA0\x82\xA0";  // ああ
const std::string kAi = "\x88\x9F";          // 亜 (both bytes in the lead range)
const std::string kHyo = "\x95\x5C";         // 表 (trail byte is a backslash)
const std::string kFullSpace = "\x81\x40";

bool Equal(const std::string& a, const std::string& b) {
    unsigned char f1, s1, f2, s2;
    NextChar(a.data(), static_cast<int>(a.size()), f1, s1);
    NextChar(b.data(), static_cast<int>(b.size()), f2, s2);
    return CompareChar(f1, s1, f2, s2) == 0;
}

TEST(CompareMode, AnswersThePreviousByteAndKeepsAllEightBits) {
    ModeGuard guard(1);
    EXPECT_EQ(SetCompareMode(3), 1);
    EXPECT_EQ(SetCompareMode(129), 3);
    // 129 acts as mode 1: exact, blanking on, no kana pairs.
    EXPECT_TRUE(BlankHalfChars());
    EXPECT_FALSE(KanaPairs());
    EXPECT_EQ(FoldLevel(), 0);
    EXPECT_EQ(SetCompareMode(5), 129);
    EXPECT_FALSE(BlankHalfChars());
    EXPECT_EQ(FoldLevel(), -1);
    EXPECT_EQ(SetCompareMode(4), 5);
    EXPECT_TRUE(KanaPairs());
    EXPECT_EQ(FoldLevel(), 3);
}

TEST(CompareMode, FoldsDecideWhichCharactersAreEqual) {
    struct Case {
        const char* what;
        std::string a, b;
        bool equal[5];  // modes 0..4
    } cases[] = {
        {"a / A", "a", "A", {false, false, true, true, true}},
        {"full-width A / a", "\x82\x60", "a", {false, false, false, true, true}},
        {"full-width a / A", "\x82\x81", "A", {false, false, false, true, true}},
        {"full-width a / full-width A", "\x82\x81", "\x82\x60", {false, false, true, true, true}},
        {"pa hiragana / katakana", "\x82\xCF", "\x83\x70", {false, false, false, false, true}},
        {"pa katakana / half-width pair", "\x83\x70", "\xCA\xDF", {false, false, false, true, true}},
        {"pa hiragana / half-width pair", "\x82\xCF", "\xCA\xDF", {false, false, false, false, true}},
        {"ga katakana / half-width pair", "\x83\x4B", "\xB6\xDE", {false, false, false, true, true}},
        {"wo / o", "\x83\x92", "\x83\x49", {false, false, false, false, true}},
        {"small tsu / tsu", "\x83\x62", "\x83\x63", {false, false, false, false, true}},
        {"small ke / ke", "\x83\x96", "\x83\x50", {false, false, false, false, true}},
        {"vu / bu", "\x83\x94", "\x83\x75", {false, false, false, false, true}},
        {"full-width closing brace / }", "\x81\x70", "}", {false, false, false, true, true}},
        {"full-width space / blank", kFullSpace, " ", {false, false, false, true, true}},
        {"prolonged mark / half-width", "\x81\x5B", "\xB0", {false, false, false, true, true}},
        {"half-width kana small a / a", "\xA7", "\xB1", {false, false, false, false, true}},
        {"greek alpha", "\x83\xBF", "\x83\x9F", {false, false, true, true, true}},
        {"cyrillic a", "\x84\x70", "\x84\x40", {false, false, true, true, true}},
        {"cyrillic last row", "\x84\x91", "\x84\x60", {false, false, true, true, true}},
        {"digit / full-width digit", "1", "\x82\x50", {false, false, false, true, true}},
        {"different kanji", kAi, kHyo, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode <= 4; ++mode) {
            ModeGuard guard(static_cast<unsigned char>(mode));
            EXPECT_EQ(Equal(c.a, c.b), c.equal[mode]) << c.what << " in mode " << mode;
        }
    }
}

TEST(NextChar, StepsWholeCharactersAndNeverPastTheEnd) {
    struct Case {
        int mode;
        std::string text;
        int width;
        unsigned char first, second;
    } cases[] = {
        {1, "ab", 1, 'a', 0},
        {1, kA, 2, 0x82, 0xA0},
        {1, "\x82", 1, 0x82, 0},  // lead byte in the last position
        {1,
         "\xA0"
         "a",
         1, 0xA0, 0},  // a lone trail-range byte is one character
        {3, "\xB6\xDE", 2, 0xB6, 0xDE},
        {4, "\xB6\xDE", 2, 0xB6, 0xDE},
        {2, "\xB6\xDE", 1, 0xB6, 0},
        {0, "\xB6\xDE", 1, 0xB6, 0},
        {3,
         "\xB6"
         "a",
         1, 0xB6, 0},                 // not a mark
        {3, "\xB1\xDE", 1, 0xB1, 0},  // not a voiceable kana
    };
    for (const Case& c : cases) {
        ModeGuard guard(static_cast<unsigned char>(c.mode));
        unsigned char f = 0, s = 0;
        EXPECT_EQ(NextChar(c.text.data(), static_cast<int>(c.text.size()), f, s), c.width) << c.text;
        EXPECT_EQ(f, c.first);
        EXPECT_EQ(s, c.second);
    }
    unsigned char f = 0, s = 9;
    EXPECT_EQ(NextChar("x", 0, f, s), 0);
    EXPECT_EQ(f, 0x20);
    EXPECT_EQ(s, 0);
}

TEST(ByteClassAt, CountsTheLeadBytesBefore) {
    EXPECT_EQ(ByteClassAt(kAa.data(), 0), 1);
    EXPECT_EQ(ByteClassAt(kAa.data(), 1), 2);
    EXPECT_EQ(ByteClassAt(kAa.data(), 2), 1);
    EXPECT_EQ(ByteClassAt(kAa.data(), 3), 2);
    const std::string plain = "abc";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ByteClassAt(plain.data(), i), 0);
    // Both bytes of 亜 lie in the lead range: only the run's parity tells them apart.
    const std::string aiai = "x" + kAi + kAi;
    EXPECT_EQ(ByteClassAt(aiai.data(), 1), 1);
    EXPECT_EQ(ByteClassAt(aiai.data(), 2), 2);
    EXPECT_EQ(ByteClassAt(aiai.data(), 3), 1);
    EXPECT_EQ(ByteClassAt(aiai.data(), 4), 2);
    EXPECT_EQ(ByteClassAt(aiai.data(), -1), 0);
}

TEST(CharacterSets, IndexAndCharacterAtIndex) {
    ModeGuard guard(2);
    const std::string set = "a" + kA + "c";
    EXPECT_EQ(IndexOfChar(set.data(), 4, 'C', 0), 2);  // case folded in mode 2
    EXPECT_EQ(IndexOfChar(set.data(), 4, 0x82, 0xA0), 1);
    EXPECT_EQ(IndexOfChar(set.data(), 4, 'z', 0), -1);
    unsigned char f = 0, s = 0;
    EXPECT_EQ(CharAtIndex(set.data(), 4, f, s, 1), 2);
    EXPECT_EQ(f, 0x82);
    EXPECT_EQ(CharAtIndex(set.data(), 4, f, s, 5), 1);
    EXPECT_EQ(f, 0x20);
    EXPECT_EQ(s, 0);
    f = 'q';
    EXPECT_EQ(CharAtIndex(set.data(), 4, f, s, -1), 0);
    EXPECT_EQ(f, 'q');
}

TEST(FoldCaseBuffer, FoldsEveryCharacterAndBlanksALeadByteAtTheEnd) {
    ModeGuard guard(1);
    std::string text = "a" + kA + "b\x82\x81z\x82";
    FoldCaseBuffer(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(text, "A" + kA + "B\x82\x60Z ");
}

// ---------------------------------------------------------------- words

TEST(Words, WordsAreSeparatedByBlanksAndA0Only) {
    ModeGuard guard(1);
    EXPECT_EQ(GetWord("ab   cd ", 2), "cd");
    EXPECT_EQ(GetWord("ab   cd ", 3), "");
    EXPECT_EQ(GetWord("ab   cd ", 0), "");
    EXPECT_EQ(GetWord("ab\xA0"
                      "cd",
                      2),
              "cd");
    EXPECT_EQ(WordCount(""), 0);
    EXPECT_EQ(WordCount("   "), 0);
    // A0 and 40 as trail bytes never separate words.
    EXPECT_EQ(WordCount("x\x81\xA0y z"), 2);
    EXPECT_EQ(GetWord("x\x81\xA0y z", 1), "x\x81\xA0y");
    // A lead byte in the last position belongs to the last word.
    EXPECT_EQ(GetWord("a b\x82", 2), "b\x82");
    EXPECT_EQ(WordCount("a b\x82"), 2);
}

TEST(Words, FullWidthSpaceSeparatesOnlyWithKanaPairs) {
    const std::string text = "ab" + kFullSpace + "cd";
    {
        ModeGuard guard(1);
        EXPECT_EQ(WordCount(text), 1);
    }
    {
        ModeGuard guard(3);
        EXPECT_EQ(WordCount(text), 2);
        EXPECT_EQ(GetWord(text, 2), "cd");
        EXPECT_EQ(GetWord(kFullSpace + "x", 1), "x");
    }
}

TEST(Words, BoundsWidthsAndSequences) {
    ModeGuard guard(1);
    int s = -1, l = -1;
    EXPECT_EQ(WordBounds(" ab cde ", 8, 0, s, l), 2);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(WordBounds(" ab cde ", 8, 3, s, l), 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 0);
    int count = -1;
    EXPECT_EQ(WordsWidth(" ab  cde ", 9, 0, count), 5);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(WordsWidth(" ab  cde ", 9, 5, count), 2);  // "ab cde" needs 6
    EXPECT_EQ(count, 1);
    EXPECT_EQ(WordsWidth("ab", -1, 0, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(MatchWordSeq(" -b -c", " -b   -c -d", 6, 11), 0);
    EXPECT_EQ(MatchWordSeq(" -b -x", " -b -c", 6, 6), 4);
    EXPECT_EQ(MatchWordSeq(" -b -c", " -b", 6, 3), 4);  // no counterpart
}

TEST(Words, FindWordSeqMatchesWholeWordsInOrder) {
    struct Case {
        int mode;
        const char* s;
        const char* phrase;
        int index;
    } cases[] = {
        {1, "-a -b  -c -d", "-b -c", 2}, {1, "-a -b  -c -d", "-b -d", 0},
        {1, "-a -b  -c -d", "   ", 0},   {1, "-a -bc -c", "-b", 0},  // not a prefix match
        {1, "-a -b -c", "-b -c -d", 0},                              // phrase runs past the text
        {1, "x -b -b -c", "-b -c", 3},                               // the first candidate fails, the second holds
        {2, "-A -B", "-a -b", 1},        {1, "-A -B", "-a -b", 0},
    };
    for (const Case& c : cases) {
        ModeGuard guard(static_cast<unsigned char>(c.mode));
        EXPECT_EQ(FindWordSeq(c.s, c.phrase), c.index) << c.s << " / " << c.phrase;
    }
}

TEST(Words, DeleteAndRespace) {
    ModeGuard guard(1);
    EXPECT_EQ(DeleteWords("a b c d", 2, 1), "a c d");
    EXPECT_EQ(DeleteWords("a b c d", 2, 0), "a ");
    EXPECT_EQ(DeleteWords("a b c d", 5, 1), "a b c d");
    EXPECT_EQ(DeleteWords("a b c d", 0, 1), "a b c d");
    EXPECT_EQ(DeleteWords("a b c d", 3, 9), "a b ");
    EXPECT_EQ(DeleteWords("a b c d", 1, 2), "c d");
    EXPECT_EQ(RespaceWords("  a   b  ", 1, ' '), "a b");
    EXPECT_EQ(RespaceWords("  a   b  ", 0, ' '), "ab");
    EXPECT_EQ(RespaceWords("a b c", 2, '_'), "a__b__c");
    EXPECT_EQ(RespaceWords("a b", -3, '_'), "ab");
    EXPECT_EQ(RespaceWords("   ", 1, ' '), "");
}

TEST(Words, Abbreviations) {
    ModeGuard guard(1);
    EXPECT_TRUE(IsAbbreviation("AFTER", "AF", 1));
    EXPECT_FALSE(IsAbbreviation("AFTER", "AFTERX", 1));
    EXPECT_FALSE(IsAbbreviation("AFTER", "A", 2));
    EXPECT_FALSE(IsAbbreviation("AFTER", "AX", 1));
    EXPECT_TRUE(IsAbbreviation("AFTER", "", 0));
    EXPECT_FALSE(IsAbbreviation("AFTER", "af", 1));
    ModeGuard caseBlind(2);
    EXPECT_TRUE(IsAbbreviation("AFTER", "af", 1));
}

// ---------------------------------------------------------------- search

TEST(Search, PosFrom) {
    struct Case {
        int mode;
        std::string sub, s;
        int start, pos;
    } cases[] = {
        {1, "b", "abab", 3, 4},
        {1, "b", "abab", 5, 0},
        {1, "b", "abab", 0, 2},
        {1, "", "abab", 2, 2},
        {1, "a", "", 1, 0},
        {1, "", "", 1, 0},
        {1, "abc", "xab", 1, 0},
        {1, kA, "x" + kAa, 3, 4},                // Start on a trail byte moves to the next character
        {1, "\x9F\x88", "x" + kAi + kAi, 1, 0},  // bytes across two characters are no match
        {1, kAi, "x" + kAi + kAi, 3, 4},
        {1, "\x5C", kHyo + "\\", 1, 3},  // a trail byte 5C is not a backslash
        {1, "\x82", "ab\x82", 1, 3},     // a lone lead byte at the end matches itself
        {1, "\x82", "ab" + kA, 1, 0},    // ... but not the lead byte of a whole character
        {1, "A", "xa", 1, 0},
        {2, "abc", "xABC", 1, 2},
        {3, "abc", "x\x82\x60\x82\x61\x82\x62", 1, 2},
        {3, "\x82\x60\x82\x61\x82\x62", "xabc", 1, 0},  // fewer bytes remain than Sub has
        {4, "\x82\xCF", "x\xCA\xDF", 1, 2},
    };
    for (const Case& c : cases) {
        ModeGuard guard(static_cast<unsigned char>(c.mode));
        EXPECT_EQ(PosFrom(c.sub, c.s, c.start), c.pos)
            << "mode " << c.mode << " sub '" << c.sub << "' in '" << c.s << "' from " << c.start;
    }
}

TEST(Search, LastPosCountsOverlappingMatches) {
    ModeGuard guard(1);
    EXPECT_EQ(LastPos("aa", "aaaa", 0), 3);
    EXPECT_EQ(LastPos("aa", "aaaa", 2), 2);
    EXPECT_EQ(LastPos("", "aaaa", 0), 4);
    EXPECT_EQ(LastPos("", "aaaa", 2), 2);
    EXPECT_EQ(LastPos("b", "aaaa", 0), 0);
    EXPECT_EQ(LastPos("a", "", 0), 0);
    EXPECT_EQ(LastPos(kA, kAa + "x", 0), 3);
    EXPECT_EQ(LastPos(kA, kAa + "x", 99), 3);
}

TEST(Search, PosOutsideQuotesSkipsQuotedRuns) {
    ModeGuard guard(1);
    const std::string text = "a,\"b,c\",d";  // commas at 2, 5, 8; quotes at 3 and 7
    EXPECT_EQ(PosOutsideQuotes(",", text, 1, '"'), 2);
    EXPECT_EQ(PosOutsideQuotes(",", text, 3, '"'), 8);
    EXPECT_EQ(PosOutsideQuotes(",", "\"a,b", 1, '"'), 0);  // an unclosed run holds the rest
    EXPECT_EQ(PosOutsideQuotes("", "abc", 2, '"'), 2);
    EXPECT_EQ(FindInBufferOutsideQuotes("\"", "a\"b", 1, 3, '"'), -1);  // a quote never starts a match
}

// A plain reference for exact search: character starts by stepping, bytes compared whole
// characters at a time.
int ReferenceFind(const std::string& pat, const std::string& buf) {
    auto charsOf = [](const std::string& s, size_t from) {
        std::vector<std::string> out;
        for (size_t i = from; i < s.size();) {
            size_t w = (platform::IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
            out.push_back(s.substr(i, w));
            i += w;
        }
        return out;
    };
    const std::vector<std::string> p = charsOf(pat, 0);
    for (size_t i = 0; i < buf.size();) {
        const std::vector<std::string> b = charsOf(buf, i);
        bool ok = b.size() >= p.size();
        for (size_t k = 0; ok && k < p.size(); ++k) ok = p[k] == b[k];
        if (ok) return static_cast<int>(i);
        i += b[0].size();
    }
    return -1;
}

TEST(Search, ExactSearchAgreesWithCharacterStepping) {
    // Lead bytes, trail-range bytes and blanks drawn from a few values, so that patterns often
    // occur across character boundaries.
    const unsigned char alphabet[] = {'a', 'b', 0x82, 0xA0, 0x88, 0x9F, 0x5C};
    std::mt19937 rng(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string buf, pat;
        // Long buffers make the search switch from memchr to memmem after many false candidates.
        const int bl = static_cast<int>(rng() % (round % 2 ? 12 : 300)), pl = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < bl; ++i) buf.push_back(static_cast<char>(alphabet[rng() % 7]));
        for (int i = 0; i < pl; ++i) pat.push_back(static_cast<char>(alphabet[rng() % 7]));
        for (int mode : {0, 1}) {
            ModeGuard guard(static_cast<unsigned char>(mode));
            ASSERT_EQ(FindInBuffer(pat.data(), buf.data(), pl, bl), ReferenceFind(pat, buf))
                << "mode " << mode << " round " << round;
        }
    }
}

// ---------------------------------------------------------------- edits

TEST(Edits, SplitIntoFields) {
    ModeGuard guard(1);
    struct Case {
        std::string s;
        char delim;
        int n;
        std::vector<std::string> outputs;  // n outputs and the rest
        int answer;
    } cases[] = {
        {"a,b,", ',', 4, {"a", "b", "", "", ""}, 2},
        {"a,,b", ',', 4, {"a", "", "b", "", ""}, 3},
        {"a,b,c", ',', 2, {"a", "b", "c"}, 3},
        {"", ',', 2, {"", "", ""}, 0},
        {",", ',', 2, {"", "", ""}, 1},
        {kHyo + "\\x", '\\', 2, {kHyo, "x", ""}, 2},  // the trail byte 5C does not cut
        {"a,b\x82", ',', 3, {"a", "b\x82", "", ""}, 2},
        {"abc", ',', 0, {"abc"}, 1},
        {kA + "\x82", '\x82', 2, {kA, "", ""}, 1},  // only a one-byte character can be the delimiter
    };
    for (const Case& c : cases) {
        std::vector<std::string> out(static_cast<size_t>(c.n + 1), "junk");
        EXPECT_EQ(SplitIntoFields(c.s, c.delim, out.data(), c.n), c.answer) << c.s;
        EXPECT_EQ(out, c.outputs) << c.s;
    }
}

TEST(Edits, DeleteChars) {
    struct Case {
        int mode;
        std::string s;
        int pos, count;
        std::string result;
    } cases[] = {
        {1, "abcdef", 2, 2, "adef"},
        {1, "abcdef", 2, 0, "a"},
        {1, "abcdef", 7, 1, "abcdef"},
        {1, "abcdef", 0, 1, "abcdef"},
        {1, "abcdef", 5, 9, "abcd"},
        {1, "x" + kA + "y", 2, 1, "x y"},     // the orphaned second byte becomes a blank
        {0, "x" + kA + "y", 2, 1, "x\xA0y"},  // mode 0 keeps it
        {1, "x" + kA + "y", 3, 1, "x y"},     // the orphaned lead byte before the run too
        {1, "x" + kA, 3, 0, "x "},
    };
    for (const Case& c : cases) {
        ModeGuard guard(static_cast<unsigned char>(c.mode));
        EXPECT_EQ(DeleteChars(c.s, c.pos, c.count), c.result) << c.s << " " << c.pos << " " << c.count;
    }
}

TEST(Edits, OverwriteAt) {
    ModeGuard guard(1);
    std::string line = "abc";
    EXPECT_EQ(OverwriteAt("xy", line, 5, 0), 6);
    EXPECT_EQ(line.size(), 1024u);
    EXPECT_EQ(line.substr(0, 7), "abc xy ");
    EXPECT_EQ(line.find_first_not_of(' ', 6), std::string::npos);

    line = "abcdef";
    EXPECT_EQ(OverwriteAt("", line, 3, 0), 2);
    EXPECT_EQ(line, "ab");
    line = "abc";
    EXPECT_EQ(OverwriteAt("", line, 10, 0), 9);
    EXPECT_EQ(line, "abc      ");
    line = "x" + kA;
    EXPECT_EQ(OverwriteAt("", line, 3, 0), 2);
    EXPECT_EQ(line, "x ");  // a lead byte left last becomes a blank

    line = "abc";
    EXPECT_EQ(OverwriteAt("z", line, 0, 0), 1);  // column < 1 counts as 1
    EXPECT_EQ(line, "zbc");
    line = "";
    EXPECT_EQ(OverwriteAt("q", line, 3000, 1000), 3000);
    EXPECT_EQ(line.size(), 3072u);
    line = "";
    EXPECT_EQ(OverwriteAt("q", line, 3000, 2000), 3000);
    EXPECT_EQ(line.size(), 4000u);

    // Writing over half of a double-byte character blanks the other half.
    line = kAa;
    OverwriteAt("z", line, 1, 0);
    EXPECT_EQ(line, "z " + kA);
    line = kAa;
    OverwriteAt("z", line, 2, 0);
    EXPECT_EQ(line, " z" + kA);
    ModeGuard mode0(0);
    line = kAa;
    OverwriteAt("z", line, 2, 0);
    EXPECT_EQ(line, "\x82z" + kA);
}

TEST(Edits, QuoteAndUnquote) {
    ModeGuard guard(1);
    EXPECT_EQ(QuoteText("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(UnquoteText("\"a\"\"b\"", '"'), "a\"b");
    EXPECT_EQ(QuoteText("", '"'), "\"\"");
    EXPECT_EQ(UnquoteText("x\"a b\"", '"'), "xa b");
    EXPECT_EQ(UnquoteText("a\"b", '"'), "ab");  // an unmatched quote disappears
    // The trail byte 22 cannot exist, but 5C can: a backslash quote leaves 表 alone.
    EXPECT_EQ(QuoteText(kHyo, '\\'), "\\" + kHyo + "\\");
    EXPECT_EQ(UnquoteText("\\" + kHyo + "\\", '\\'), kHyo);
    EXPECT_EQ(UnquoteText("\"a\x82", '"'), "a\x82");
}

TEST(Edits, TranslateChars) {
    struct Case {
        int mode;
        std::string s, to, from, result;
    } cases[] = {
        {1, "a-b", "", "-", "a b"},           {1, "a-b", "", "", "A-B"},
        {1, "abcab", "xy", "ab", "xycxy"},    {2, "aAb", "z", "a", "zzb"},  // matched under the compare mode
        {1, "aXb", kA, "X", "a b"},                                         // two bytes do not fit in one: a blank
        {3, "aXb", kA, "X", "a" + kA + "b"},                                // with kana pairs the text grows
        {1, "a" + kA + "b", "x", kA, "ax b"},                               // one byte in two: the byte and a blank
        {3, "a" + kA + "b", "x", kA, "axb"},                                // with kana pairs the text shrinks
        {1, "a" + kA, "\x82", "a", " " + kA},                               // a lone lead byte is never written
        {3, "XXXX", kA, "X", kAa + kAa},                                    // every character grows
    };
    for (const Case& c : cases) {
        ModeGuard guard(static_cast<unsigned char>(c.mode));
        EXPECT_EQ(TranslateChars(c.s, c.to, c.from), c.result) << c.s;
    }
}

TEST(Edits, TranslateInQuotesOnlyInsideQuotes) {
    ModeGuard guard(1);
    EXPECT_EQ(TranslateInQuotes("a,\"b,c\",d", '"', "\x01", ","),
              "a,\"b\x01"
              "c\",d");
    EXPECT_EQ(TranslateInQuotes("a,\"b,c\",d", '"', "\x01", ""), "a,\"b,c\",d");
    EXPECT_EQ(TranslateInQuotes("\"a,b", '"', ";", ","), "\"a;b");
}

TEST(Edits, ReverseChars) {
    {
        ModeGuard guard(1);
        EXPECT_EQ(ReverseChars("a" + kA + "b"), "b" + kA + "a");
        EXPECT_EQ(ReverseChars(""), "");
        EXPECT_EQ(ReverseChars("a\x82"),
                  "\x82"
                  "a");
        EXPECT_EQ(ReverseChars("\xB6\xDE"
                               "a"),
                  "a\xDE\xB6");
    }
    ModeGuard guard(3);
    EXPECT_EQ(ReverseChars("\xB6\xDE"
                           "a"),
              "a\xB6\xDE");  // a kana pair stays in order
}

// Outside text cut in the middle of a character: every routine stays inside the text and
// treats the cut lead byte as a character of its own.
TEST(BadInput, CutCharactersStayInsideTheText) {
    for (int mode = 0; mode <= 4; ++mode) {
        ModeGuard guard(static_cast<unsigned char>(mode));
        for (const std::string& s : {std::string("\x82"), std::string("ab\x82"), std::string("\xA0"),
                                     std::string("\xA0\x82"), std::string("\xB6")}) {
            // A copy with no spare bytes after it, so that a read past the end shows up under
            // the sanitizers of the fuzz build and as garbage here.
            std::vector<char> exact(s.begin(), s.end());
            const int n = static_cast<int>(exact.size());
            int start = 0, len = 0;
            EXPECT_EQ(WordBounds(exact.data(), n, 0, start, len), s == "\xA0" ? 0 : 1);
            EXPECT_LE(start + len, n);
            EXPECT_EQ(FindInBuffer(exact.data(), exact.data(), n, n), 0);
            EXPECT_EQ(MatchPrefix(exact.data(), exact.data(), n, n), n);
            EXPECT_EQ(ReverseChars(s).size(), s.size());
            EXPECT_EQ(QuoteText(s, '"').size(), s.size() + 2);
            EXPECT_EQ(UnquoteText(s, '"'), s);
            EXPECT_EQ(TranslateChars(s, "x", "y"), s);
            EXPECT_EQ(PosFrom(s, s, 1), 1);
            EXPECT_EQ(LastPos(s, s, 0), 1);
            std::string out[2];
            SplitIntoFields(s, ',', out, 1);
            EXPECT_EQ(out[0], s);
        }
    }
}

}  // namespace
