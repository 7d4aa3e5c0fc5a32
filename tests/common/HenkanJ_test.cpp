#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HenkanJ.h"

namespace {

TEST(HankakuToZenkaku, LettersSymbolsAndKana) {
    struct Case {
        std::string half, full;
    };
    const std::vector<Case> cases = {
        {"ABC123", "ＡＢＣ１２３"},
        {"xyz", "ｘｙｚ"},
        {"ｶﾞｷﾞ", "ガギ"},
        {"ﾊﾟ", "パ"},
        {"ﾎﾟﾎﾞﾎ", "ポボホ"},
        {"ｰ", "ー"},
        {"ﾞ", "ﾞ"},      // a lone mark stays half-width
        {"ｳﾞ", "ウ゛"},  // ｳ takes no combined voiced form
        {"ｶﾟ", "カ゜"},  // ｶ has no half-voiced form: the kana and the mark
        {"ｱﾟ", "ア゜"},
        {"ｦｧｯｬﾝ", "ヲァッャン"},
        {"｢ｱ｣､｡･", "「ア」、。・"},
        {" !\"#", "　！”＃"},
        {"\\~@", "￥￣＠"},
        {"漢字", "漢字"},
        {"ＡＢ", "ＡＢ"},
        {"", ""},
        {"\x01\x7F\x80\xA0\xFD", "\x01\x7F\x80\xA0\xFD"},  // bytes without a pair stay
        {"a\x82", "ａ\x82"},                               // a lead byte at the end is copied alone
        {"ｶ", "カ"},                                       // a voiceable kana as the last byte
    };
    for (const Case& c : cases) EXPECT_EQ(HankakuToZenkaku(c.half), c.full) << c.half;
}

TEST(ZenkakuToHankaku, KanaLettersAndSymbols) {
    struct Case {
        std::string full, half;
    };
    const std::vector<Case> cases = {
        {"がぎ", "ｶﾞｷﾞ"},
        {"ヴ", "ｳﾞ"},
        {"ヲ", "ｵ"},
        {"ＭＳ明朝", "MS明朝"},
        {"　", " "},
        {"パピ", "ﾊﾟﾋﾟ"},
        {"ぱ", "ﾊﾟ"},
        {"ヮヰヱヵヶ", "ﾜｲｴｶｹ"},
        {"ァッャー", "ｧｯｬｰ"},
        {"ＭＳ Ｐゴシック", "MS Pｺﾞｼｯｸ"},
        {"１２３ａｚ", "123az"},
        {"（＋）￥", "(+)\\"},
        {"「」、。・", "｢｣､｡･"},
        {"漢字※", "漢字※"},
        {"ｶﾞ", "ｶﾞ"},
        {"abc", "abc"},
        {"ｘ\x82", "x\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZenkakuToHankaku(c.full), c.half) << c.full;
}

TEST(HenkanJ, RoundTripOfTheHalfWidthSet) {
    std::string half;
    for (int b = 0x20; b <= 0x7E; ++b) half.push_back(static_cast<char>(b));
    for (int b = 0xA1; b <= 0xDD; ++b) half.push_back(static_cast<char>(b));
    const std::string full = HankakuToZenkaku(half);
    const std::string back = ZenkakuToHankaku(full);
    // ｦ comes back as ｵ (ヲ has no other half-width form here); everything else round-trips
    std::string expected = half;
    expected[0xA6 - 0xA1 + (0x7E - 0x20 + 1)] = static_cast<char>(0xB5);
    EXPECT_EQ(back, expected);
}

TEST(HenkanJ, CodeArithmetic) {
    struct Case {
        std::uint16_t jis, sjis;
    };
    const std::vector<Case> cases = {
        {0x2121, 0x8140}, {0x2422, 0x82A0}, {0x2572, 0x8392}, {0x2330, 0x824F}, {0x2521, 0x8340}, {0x255F, 0x837E},
        {0x2560, 0x8380}, {0x305A, 0x88D8}, {0x5F21, 0xE040}, {0x6021, 0xE09F}, {0x7426, 0xEAA4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JisToSjis(c.jis), c.sjis) << std::hex << c.jis;
        EXPECT_EQ(SjisToJis(c.sjis), c.jis) << std::hex << c.sjis;
    }
    EXPECT_EQ(HankakuSymbolToZenkaku(' '), 0x8140);
    EXPECT_EQ(HankakuSymbolToZenkaku(0xB0), 0x815B);
    EXPECT_EQ(HankakuSymbolToZenkaku('A'), 'A');
    EXPECT_EQ(HankakuSymbols.size(), 39u);
    EXPECT_EQ(ZenkakuSymbols.size(), 78u);

    std::string s = "x";
    AppendDbcsChar(0x82A0, s);
    EXPECT_EQ(s, "xあ");
    EXPECT_EQ(DbcsCharCode("あい"), 0x82A0);
    EXPECT_EQ(DbcsCharCode("\x82"), 0x8200);  // one byte: never read past it
    EXPECT_EQ(DbcsCharCode(""), 0);
    // The lead bytes: 81-9F and E0-FC, the edges of both ranges.
    for (int B = 0; B < 256; ++B) {
        const bool Lead = (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC);
        EXPECT_EQ(IsSjisLeadByte(static_cast<std::uint8_t>(B)), Lead) << B;
    }
}

}  // namespace
