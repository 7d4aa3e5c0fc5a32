#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/ScratchFolder.h"

namespace {

using platform::IniFile;

// The colour settings file of Velbo and a chart parameter section, as users write them.
const std::string kColours =
    "; colours of the data-entry window\r\n"
    "[Color]\r\n"
    "Kanji=255\r\n"
    "  alpha = 0x00FF00  \r\n"
    "Ref_Data_Color =16711680\r\n"
    "Ref_Data_BackColor=$FFFFFF\r\n"
    "Num=12ab\r\n"
    "Kanji=1\r\n"
    "a line without an equals sign\r\n"
    "[グラフ１]\r\n"
    "データ=10,20,30\r\n"
    "ラベル=\"春\",\"夏\"\r\n"
    "Ｘラベル='甲'\r\n"
    "ア=katakana a\r\n"
    "[color]\r\n"
    "Num=7\r\n"
    "Data_Color=8";  // no line end at the end

TEST(IniFile, LooksUpSectionsAndKeys) {
    const IniFile ini = IniFile::FromText(kColours);
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // nullptr: not found
    };
    const std::vector<Case> cases = {
        {"Color", "Kanji", "255"},        // the first of two keys of one name
        {"COLOR", "KANJI", "255"},        // Latin letters in either case
        {"Color", "Alpha ", "0x00FF00"},  // blanks before the key and around the value go
        {"Color", "Alpha", nullptr},
        {"Color", "Ref_Data_Color ", "16711680"},  // the blank before "=" is part of the key
        {"Color", "Ref_Data_Color", nullptr},
        {"Color", "Data_Color", nullptr},  // only the first section of a name is searched
        {"Color", "a line without an equals sign", nullptr},
        {"Color", "; colours of the data-entry window", nullptr},
        {"グラフ１", "データ", "10,20,30"},
        {"グラフ１", "ラベル", "春\",\"夏"},  // one enclosing pair of quotes goes
        {"グラフ１", "Ｘラベル", "甲"},
        {"グラフ1", "データ", nullptr},     // full-width and half-width digits differ
        {"グラフ１", "ｘラベル", nullptr},  // full-width letters match exactly
        {"グラフ１", "ア", "katakana a"},
        {"グラフ１", "ャ", nullptr},  // 83 41 and 83 61: trail bytes are not letters
        {"Missing", "Kanji", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(ini.ValueExists(c.section, c.key), c.value != nullptr);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(default)"), c.value ? c.value : "(default)");
    }
    EXPECT_TRUE(ini.SectionExists("color"));
    EXPECT_FALSE(ini.SectionExists("Colour"));
}

TEST(IniFile, ReadsIntegers) {
    const IniFile ini = IniFile::FromText(
        "[N]\na=255\nb=-3\nc=$FF\nd=0x800000\ne=12ab\nf=\ng=2147483648\nh=-2147483648\ni=$FFFFFFFF\n"
        "j=$123456789\nk= 42 \nl=0x\nm=\"7\"\n");
    struct Case {
        const char* key;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {"a", 255},       {"b", -3}, {"c", 255}, {"d", 0x800000}, {"e", -1}, {"f", -1}, {"g", -1},
        {"h", INT32_MIN}, {"i", -1}, {"j", -1},  {"k", 42},       {"l", -1}, {"m", 7},  {"missing", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ini.ReadInteger("N", c.key, -1), c.value) << c.key;
    EXPECT_EQ(ini.ReadInteger("N", "i", 5), -1);  // the bit pattern, not the fallback
}

TEST(IniFile, TakesHostileTextSafely) {
    const std::string huge(1 << 20, 'x');
    const std::string text = std::string("[A\0B]\nk\0=v\0w\n", 13) + "[Big]\n" + huge + "=" + huge + "\n[Tail]\nz=\x82";
    const IniFile ini = IniFile::FromText(text);
    EXPECT_EQ(ini.ReadString(std::string_view("A\0B", 3), std::string_view("k\0", 2), "-"), std::string("v\0w", 3));
    EXPECT_TRUE(ini.ReadString("Big", huge, "-") == huge);
    EXPECT_EQ(ini.ReadString("Tail", "z", "-"), "\x82");  // a lead byte at the very end
    EXPECT_FALSE(IniFile::FromText("[").SectionExists(""));
    EXPECT_EQ(IniFile::FromText("k=v").ReadString("", "k", "-"), "-");  // before any section
}

TEST(IniFile, ReadsAFileAndAMissingFileAsEmpty) {
    ScratchFolder dir("initest");
    ASSERT_FALSE(dir.path().empty());
    std::ofstream(dir / "Velbo.ini", std::ios::binary) << kColours;
    const IniFile ini(dir / "VELBO.INI");  // names are found in any letter case
    EXPECT_EQ(ini.ReadInteger("Color", "Kanji", 0), 255);
    const IniFile none(dir / "missing.ini");
    EXPECT_FALSE(none.SectionExists("Color"));
    EXPECT_EQ(none.ReadInteger("Color", "Kanji", 0xB5FFFF), 0xB5FFFF);
}

// A settings file is a few KB that a person writes. A file far larger is none: it is refused
// by its size before a byte of it is read or room is taken for it, so a sparse file of 64 GB
// whose first lines open the section reads as a missing file, and at once.
TEST(IniFile, AFileTooLargeToBeWrittenByHandReadsAsMissing) {
    ScratchFolder dir("initest");
    ASSERT_FALSE(dir.path().empty());
    const std::string path = dir / "Velbo.ini";
    std::ofstream(path, std::ios::binary) << "[Color]\r\nKanji=255\r\n";
    std::error_code ec;
    std::filesystem::resize_file(path, std::uintmax_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse files here: " << ec.message();
    EXPECT_FALSE(IniFile(path).SectionExists("Color"));
    std::filesystem::resize_file(path, 200 * 1024);  // a large file that a person may still write
    EXPECT_EQ(IniFile(path).ReadInteger("Color", "Kanji", 0), 255);
}

}  // namespace
