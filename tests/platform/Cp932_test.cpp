#include "platform/Cp932.h"

#include <gtest/gtest.h>

using platform::FromCp932;
using platform::ToCp932;

TEST(Cp932, NarrowLiteralsAreCompiledAsCp932) {
    // 表 is 95 5C: the trail byte is a backslash, the classic trap of this code page.
    EXPECT_EQ(std::string("表"), std::string("\x95\x5C"));
    EXPECT_EQ(std::string("ソ"), std::string("\x83\x5C"));
    EXPECT_EQ(std::string("ｱ"), std::string("\xB1"));
}

TEST(Cp932, LeadBytesAre81To9FAndE0ToFC) {
    struct Case {
        unsigned char b;
        bool lead;
    };
    const Case cases[] = {
        {0x40, false}, {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
        {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::IsCp932LeadByte(c.b), c.lead) << std::hex << int(c.b);
}

TEST(Cp932, DecodesAndEncodesRoundTrip) {
    struct Case {
        std::string bytes;
        const char16_t* unicode;
    };
    const Case cases[] = {
        {"abc", u"abc"}, {"\x95\x5C\x8E\xA6", u"表示"}, {"\xB1\xDE", u"ｱﾞ"}, {"\x81\x60", u"～"}, {"\x87\x40", u"①"},
        {"", u""},
    };
    for (const auto& c : cases) {
        QString u = QString::fromUtf16(c.unicode);
        EXPECT_EQ(FromCp932(c.bytes), u) << c.bytes;
        bool ok = false;
        EXPECT_EQ(ToCp932(u, &ok), c.bytes);
        EXPECT_TRUE(ok);
    }
}

TEST(Cp932, InvalidBytesDecodeToReplacementAndNeverReadPastTheEnd) {
    struct Case {
        std::string bytes;
        const char16_t* unicode;
    };
    const Case cases[] = {
        {"a\x82", u"a\uFFFD"},  // lead byte as the last byte
        {"\x82\x20"
         "b",
         u"\uFFFD b"},  // lead byte with a byte that is no trail byte
        {"\xFF", u"\uFFFD"},
        {"\x80", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(FromCp932(c.bytes), QString::fromUtf16(c.unicode));
}

TEST(Cp932, UnencodableCharactersBecomeQuestionMarks) {
    bool ok = true;
    EXPECT_EQ(ToCp932(QString::fromUtf16(u"a\u00E9b"), &ok), "a?b");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(platform::IsCp932Encodable(U'\U0001F600'));
    EXPECT_TRUE(platform::IsCp932Encodable(U'漢'));
}
