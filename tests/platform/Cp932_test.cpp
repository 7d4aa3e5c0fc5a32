#include "platform/Cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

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

// The decoding table against glibc's converter asked one character at a time: every single
// byte and every lead/trail pair, including the pairs the converter refuses (they must not
// shift the pairs after them) and the user-defined rows.
TEST(Cp932, EveryPairDecodesAsTheConverterDecodesItAlone) {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    auto Alone = [cd](std::string in) -> char16_t {
        char out[8];
        char* inPtr = in.data();
        char* outPtr = out;
        size_t inLeft = in.size(), outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0 || sizeof out - outLeft != 2)
            return u'\uFFFD';
        return char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    };
    int Refused = 0, Differ = 0;
    for (int B = 0x80; B <= 0xFF; ++B) {
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(B))) continue;
        const std::string In(1, static_cast<char>(B));
        Differ += FromCp932(In) != QString(QChar(Alone(In)));
    }
    for (int Lead = 0x81; Lead <= 0xFC; ++Lead) {
        if (!platform::IsCp932LeadByte(static_cast<unsigned char>(Lead))) continue;
        for (int Trail = 0x40; Trail <= 0xFC; ++Trail) {
            const std::string In{static_cast<char>(Lead), static_cast<char>(Trail)};
            const char16_t Want = Alone(In);
            Refused += Want == u'\uFFFD';
            const QString Got = FromCp932(In);
            // A refused pair decodes as the replacement and its second byte on its own.
            const QString Expected =
                Want == u'\uFFFD' ? QString(QChar(u'\uFFFD')) + FromCp932(In.substr(1)) : QString(QChar(Want));
            if (Got != Expected) {
                ADD_FAILURE() << std::hex << Lead << " " << Trail;
                if (++Differ > 5) break;
            }
        }
    }
    iconv_close(cd);
    EXPECT_EQ(Differ, 0);
    EXPECT_GT(Refused, 0);  // the rows hold pairs the converter refuses
}
