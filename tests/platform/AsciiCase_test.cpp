// The ASCII letter-case rule: only A-Z and a-z fold; in code page 932 text a trail byte in the
// letter range belongs to its double-byte character and stays.
#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CaseWalk;

TEST(AsciiCase, OnlyAsciiLettersFoldAndTrailBytesStayInCp932Text) {
    struct Case {
        std::string text, upperCp932, lowerCp932, upperBytes;
    };
    // "\x83\x41" is a katakana whose trail byte reads "A"; "\x82\x61" a full-width "a" whose
    // trail byte reads "a"; "\xb1" a half-width kana; a lead byte in the last position stands alone.
    const std::vector<Case> cases = {
        {"Pavisk.niv", "PAVISK.NIV", "pavisk.niv", "PAVISK.NIV"},
        {"\x83\x41x", "\x83\x41X", "\x83\x41x", "\x83\x41X"},
        {"\x82\x61z", "\x82\x61Z", "\x82\x61z", "\x82\x41Z"},
        {"a\xb1"
         "b\x81",
         "A\xb1"
         "B\x81",
         "a\xb1"
         "b\x81",
         "A\xb1"
         "B\x81"},
        {"@[`{", "@[`{", "@[`{", "@[`{"},  // the bytes next to the letter ranges
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::UpperAscii(c.text), c.upperCp932) << c.text;
        EXPECT_EQ(platform::LowerAscii(c.text), c.lowerCp932) << c.text;
        EXPECT_EQ(platform::UpperAscii(c.text, CaseWalk::Bytes), c.upperBytes) << c.text;
    }
    EXPECT_EQ(platform::LowerAscii("\x83\x41Z", CaseWalk::Bytes), "\x83\x61z");
}

TEST(AsciiCase, NamesCompareWithoutRegardToLetterCase) {
    struct Case {
        std::string a, b;
        bool cp932, bytes;
    };
    const std::vector<Case> cases = {
        {"Color", "COLOR", true, true},
        {"Color", "Colour", false, false},
        {"\x83\x41", "\x83\x61", false, true},  // two katakana: equal only byte by byte
        {"x\x83\x41", "X\x83\x41", true, true},
        {"\xd1\x81"
         "a",
         "\xd1\x81"
         "A",
         false, true},  // UTF-8 "сa": 0x81 would start a CP932 pair
        {"", "", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::EqualNoCase(c.a, c.b), c.cp932) << c.a << " " << c.b;
        EXPECT_EQ(platform::EqualNoCase(c.a, c.b, CaseWalk::Bytes), c.bytes) << c.a << " " << c.b;
    }
}

}  // namespace
