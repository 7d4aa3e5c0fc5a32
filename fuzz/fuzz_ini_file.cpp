// The ini reader over arbitrary bytes: it must never read past the text, every value it
// answers must come from the text, and a key it finds must read the same in any Latin letter
// case of its section name. The same bytes as a file read as the text does, unless the file is
// larger than a person writes: then it reads as an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

namespace {

std::string UpperLatin(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;  // the trail byte stays
            continue;
        }
        if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
    }
    return out;
}

const std::string& IniPath() {
    static const std::string path = FuzzScratchFolder("ini_file") + "/Velbo.ini";
    return path;
}

platform::IniFile FromFile(const uint8_t* data, size_t size) {
    WriteScratchFile(IniPath(), data, size);
    return platform::IniFile(IniPath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::IniFile file = FromFile(data, size);
    // A file larger than a person writes reads as an empty one, whatever it holds (and its text
    // never reaches the parser).
    if (size > static_cast<size_t>(platform::MaxPersonFileBytes)) {
        for (const char* section : {"Color", ""})
            if (file.SectionExists(section) || file.ReadString(section, "Kanji", "\x01") != "\x01") std::abort();
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::IniFile ini = platform::IniFile::FromText(text);

    // The names asked for are taken from the text itself: the first section header and the
    // key of the line after it, as the reader's rules cut them.
    const std::size_t open = text.find('[');
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
    const std::string section(close == std::string_view::npos ? std::string_view("Color")
                                                              : text.substr(open + 1, close - open - 1));
    for (const char* key : {"Kanji", "Ref_Data_Color ", "データ", ""}) {
        const std::string v = ini.ReadString(section, key, "\x01");
        if (v != "\x01" && text.find(v) == std::string_view::npos) std::abort();
        if (ini.ReadString(UpperLatin(section), key, "\x01") != v) std::abort();
        if (ini.ValueExists(section, key) != (v != "\x01" || ini.ReadString(section, key, "\x02") == "\x01"))
            std::abort();
        ini.ReadInteger(section, key, 0);
        if (file.ReadString(section, key, "\x01") != v) std::abort();
    }
    if (file.SectionExists(section) != ini.SectionExists(section)) std::abort();
    return 0;
}
