#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "platform/Messages.h"

#include "CompareModeGuard.h"

namespace {

TEST(CutToBytes, NeverSplitsADoubleByteCharacter) {
    struct Case {
        const char* Text;
        int Max;
        const char* Cut;
    };
    const Case Cases[] = {
        {"abcdef", 4, "abcd"}, {"ab漢字", 3, "ab"}, {"ab漢字", 4, "ab漢"}, {"漢字", 1, ""},
        {"ab", 0, ""},         {"ab", -1, ""},      {"ab\x82", 3, "ab"},   {"ab\x82", 4, "ab\x82"},
    };
    for (const Case& C : Cases) EXPECT_EQ(CutToBytes(C.Text, C.Max), C.Cut) << C.Text << " " << C.Max;
}

TEST(ReplaceFirstAll, FirstAndAllStepWholeCharacters) {
    struct Case {
        std::string value, old, with, first, all;
    };
    const std::vector<Case> cases = {
        {"aaa", "a", "aa", "aaaa", "aaaaaa"},
        {"abcabc", "bc", "X", "aXabc", "aXaX"},
        {"abc", "x", "y", "abc", "abc"},
        {"abc", "", "y", "abc", "abc"},  // an empty search text changes nothing
        {"", "a", "b", "", ""},
        // 82 A0 82 A0: "\xA0\x82" stands across two characters and is no match
        {"\x82\xA0\x82\xA0", "\xA0\x82", "X", "\x82\xA0\x82\xA0", "\x82\xA0\x82\xA0"},
        {"表示", "\x5C", "/", "表示", "表示"},  // 95 5C: the trail byte is no backslash
        {"a\x82", "\x82", "b", "ab", "ab"},     // a lead byte at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + " / " + c.old);
        EXPECT_EQ(ReplaceFirst(c.value, c.old, c.with), c.first);
        EXPECT_EQ(ReplaceAll(c.value, c.old, c.with), c.all);
    }
    EXPECT_EQ(ReplaceAll(1010, "0", "-"), "1-1-");
}

TEST(TrimSpaces, HalfAndAllSpaces) {
    EXPECT_EQ(TrimHalfSpaces("  a b  "), "a b");
    EXPECT_EQ(TrimHalfSpaces("   "), "");
    EXPECT_EQ(TrimHalfSpaces("\ta "), "\ta");
    EXPECT_EQ(RemoveSpaces(" a b "), "ab");
    EXPECT_EQ(RemoveSpaces(12), "12");

    ModeGuard mode(1);
    // full-width blank first and inside: the leading one goes, the inner one becomes half-width
    EXPECT_EQ(TrimAllSpaces("\x81\x40"
                            "ab\x81\x40"
                            "cd"),
              "ab cd");
    EXPECT_EQ(TrimAllSpaces("\tabc\r\n"), "\tabc\r\n");  // no blank at all: unchanged
    EXPECT_EQ(TrimAllSpaces("\t a b \r\n"), "a b");
    EXPECT_EQ(TrimAllSpaces(" \x81\x40 "), "");
}

TEST(TrimSpaces, ControlsGoAtBothEndsOnly) {
    struct Case {
        std::string text, trimmed;
    };
    const Case cases[] = {
        {" \t a b \r\n", "a b"},
        {"\x01\x1F"
         "x"
         "\x20",
         "x"},
        {"\x81\x40"
         "a"
         "\x81\x40",
         "\x81\x40"
         "a"
         "\x81\x40"},  // the full-width blank stays
        {"\xA0"
         "a",
         "\xA0"
         "a"},
        {"  ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimControls(c.text), c.trimmed) << c.text;
}

TEST(TrimSpaces, AllSpacesWithoutAFreePlaceholderReports) {
    std::string s = " x";
    for (int b = 1; b <= 32; ++b) s.push_back(static_cast<char>(b));
    s += "y";
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink installed(sink);
    TrimAllSpaces(s);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"0", "0"}));
}

TEST(ExtractTokenTest, ExtractToken) {
    EXPECT_EQ(ExtractToken("  one two   three ", 1), "one");
    EXPECT_EQ(ExtractToken("  one two   three ", 2), "two");
    EXPECT_EQ(ExtractToken("one two three", 3), "three");
    EXPECT_EQ(ExtractToken("one two three", 5), "three");
    EXPECT_EQ(ExtractToken("one two three", 0), "one");
    EXPECT_EQ(ExtractToken("one two three", 2147483647), "three");
    EXPECT_EQ(ExtractToken("", 2), "");
    EXPECT_EQ(ExtractToken(123, 1), "123");
}

TEST(QuoteCsvFieldTest, QuoteCsvField) {
    EXPECT_EQ(QuoteCsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(QuoteCsvField(" a,b "), "\" a,b \"");  // untrimmed inside
    EXPECT_EQ(QuoteCsvField("\"a,b\""), "\"a,b\"");
    EXPECT_EQ(QuoteCsvField("\"a,b"), "\"a,b");
    EXPECT_EQ(QuoteCsvField("ab"), "ab");
    EXPECT_EQ(QuoteCsvField("   "), "   ");
    EXPECT_EQ(QuoteCsvField("a\"b,c"), "\"a\"b,c\"");  // inner quotes are not doubled
}

TEST(FixDrivePathTest, FixDrivePath) {
    EXPECT_EQ(FixDrivePath("C:\\\\data"), "C:\\data");
    EXPECT_EQ(FixDrivePath("C:\\data"), "C:\\data");
    EXPECT_EQ(FixDrivePath("C:\\\\a:\\\\b"), "C:\\a:\\\\b");
    EXPECT_EQ(FixDrivePath("/work/data"), "/work/data");
}

TEST(Pos_NoCaseTest, Pos_NoCaseFoldsLettersOfBothWidths) {
    EXPECT_EQ(Pos_NoCase("abc", "xxABC"), 3);
    EXPECT_EQ(Pos_NoCase("ＡＢ", "xｘａｂ"), 4);
    EXPECT_EQ(Pos_NoCase("ab", "xyz"), 0);
    EXPECT_EQ(Pos_NoCase("", "xyz"), 0);
    EXPECT_EQ(Pos_NoCase("\xA0\x82", "\x82\xA0\x82\xA0"), 0);
}

// The rules the callers rely on: the interpreter's program words, the chart type words (a
// match at 1 is a prefix) and the library's own callers all search with this one routine.
TEST(Pos_NoCaseTest, FindsWordsRegardlessOfCaseAtCharacterStarts) {
    struct Case {
        std::string sub, s;
        int pos;
    };
    const Case cases[] = {
        {"end of", "-- END OF Table --", 4},
        {"H_Point", "h_point,1,2", 1},
        {"Reset_Table", "x,RESET_TABLEPARAMETER", 3},
        {"by", "Byte", 1},  // a type word that begins with the word
        {"Real", "TColor", 0},
        {"ｂ", "aＢ", 2},      // full-width letters fold as well
        {"A", "\x83\x41", 0},  // never inside a double-byte character ("ア")
        {"\x83\x41", "x\x83\x41", 2},
        {"", "abc", 0},  // an empty word is never found
        {"", "", 0},
        {"abcd", "abc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Pos_NoCase(c.sub, c.s), c.pos) << c.sub << " in " << c.s;
}

TEST(UpperAsciiTest, OnlySingleByteLettersChange) {
    struct Case {
        std::string text, upper;
    };
    const Case cases[] = {
        // "ａ" (82 81) and trail bytes in the letter range ("ソ" 83 5C, "ア" 83 41) stay.
        {"ab\x83\x41\x83\x5C"
         "c",
         "AB\x83\x41\x83\x5C"
         "C"},
        {"\x82\x81z", "\x82\x81Z"},
        {"Center", "CENTER"},
        {"x\x83", "X\x83"},  // a lead byte at the end stays
        {"\xB1"
         "a@[`{",
         "\xB1"
         "A@[`{"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UpperAscii(c.text), c.upper) << c.text;
}

TEST(CharHelpers, RepeatJoinAndCount) {
    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    EXPECT_EQ(RepeatString("ab", 0), "");
    EXPECT_EQ(RepeatString("ab", -5), "");
    EXPECT_EQ(JoinCharsBySeparator("aあb"),
              "a\x01\x82\xA0\x01"
              "b");
    EXPECT_EQ(JoinCharsBySeparator(""), "");
    EXPECT_EQ(JoinCharsBySeparator("a\x82"), "a\x01\x82");  // a lead byte at the end stands alone
    EXPECT_EQ(CharsWithCounts("あa"),
              "3 2 \x82\xA0\x01"
              "a");
    EXPECT_EQ(CharsWithCounts(""), "");
}

TEST(RightJustifyTest, RightJustifyBlanksAHalfCharacter) {
    ModeGuard mode(1);  // half-character blanking on
    EXPECT_EQ(RightJustify("ab", 5, '*'), "***ab");
    EXPECT_EQ(RightJustify("abcdef", 3, ' '), "def");
    EXPECT_EQ(RightJustify("abc", 0, ' '), "");
    EXPECT_EQ(RightJustify("abc", -1, ' '), "");
    // "aあいう": the last five bytes begin with the trail byte of あ
    EXPECT_EQ(RightJustify("aあいう", 5, ' '), " \x82\xA2\x82\xA4");
    // "aaあいう" last six bytes are whole characters
    EXPECT_EQ(RightJustify("aaあいう", 6, ' '), "あいう");
    EXPECT_EQ(RightJustify("xあい", 4, ' '), "あい");
    SetCompareMode(0);  // blanking off: the byte stays
    EXPECT_EQ(RightJustify("aあいう", 5, ' '), "\xA0\x82\xA2\x82\xA4");
}

TEST(ExtractWordsTest, ExtractWords) {
    ModeGuard mode(1);
    EXPECT_EQ(ExtractWords("  a  bb ccc d ", 2, 2), "bb ccc");
    EXPECT_EQ(ExtractWords("a bb ccc", 2, 5), "bb ccc");
    EXPECT_EQ(ExtractWords("a bb ccc", 2, 0), "bb ccc");
    EXPECT_EQ(ExtractWords("a bb ccc", 1, 1), "a");
    EXPECT_EQ(ExtractWords("a bb ccc", 4, 1), "");
    EXPECT_EQ(ExtractWords("a bb ccc", 0, 1), "");
    EXPECT_EQ(ExtractWords("a bb ccc", 2, 2147483647), "bb ccc");
}

TEST(CountLinesTest, CountLines) {
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("a"), 1);
    EXPECT_EQ(CountLines("a\r\n"), 1);
    EXPECT_EQ(CountLines("a\r\nb"), 2);
    EXPECT_EQ(CountLines("\r"), 1);
    EXPECT_EQ(CountLines("a\rb\nc\r\n\r\n"), 4);
    EXPECT_EQ(CountLines("\n\n"), 2);
}

TEST(ScrambledCopyTest, ScrambledCopyLeavesTheArgumentAlone) {
    const std::string text = "年次有給休暇届\r\nabc";
    const std::string copy = ScrambledCopy(text);
    EXPECT_EQ(text, "年次有給休暇届\r\nabc");
    EXPECT_NE(copy, text);
    EXPECT_EQ(copy.size(), text.size());
    EXPECT_EQ(ScrambledCopy(copy), text);  // the mapping is its own inverse
    EXPECT_EQ(UnscrambledCopy(copy), text);
}

}  // namespace

// The line-break mark: every form of line break is written as one "\r"; the mark and every
// form read back as CR LF; a trail byte 5C before an "r" ("ソr") is no mark. A stored mark reads
// back and is written again exactly as it was.
TEST(LineBreakMark, EveryFormOfLineBreakIsOneMarkAndReadsBackAsCrLf) {
    const struct {
        std::string Shown, Stored, Back;
    } Cases[] = {
        {"a\r\nb", "a\\rb", "a\r\nb"},
        {"a\nb", "a\\rb", "a\r\nb"},
        {"a\rb", "a\\rb", "a\r\nb"},
        {"\n\r", "\\r\\r", "\r\n\r\n"},  // a lone LF, then a lone CR
        {"a\r\r\nb", "a\\r\\rb", "a\r\n\r\nb"},
        {"ソ\r\n表", "ソ\\r表", "ソ\r\n表"},  // trail bytes 5C and 5C
        {"ソr", "ソr", "ソr"},
        {"", "", ""},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(LineBreaksToMark(C.Shown), C.Stored) << C.Shown;
        EXPECT_EQ(MarkToLineBreaks(C.Stored), C.Back) << C.Stored;
        EXPECT_EQ(MarkToLineBreaks(C.Shown), C.Back) << C.Shown;
        EXPECT_EQ(LineBreaksToMark(MarkToLineBreaks(C.Stored)), C.Stored) << C.Stored;
    }
    EXPECT_EQ(MarkToLineBreaks("C:\\rate"), "C:\r\nate");  // a typed mark is a line break
}
