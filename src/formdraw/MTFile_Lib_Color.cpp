// Colours by number or name, and the monochrome rules.
#include "formdraw/MTFile_Lib.h"

#include <array>

namespace {

// One row of the name table: the exact name, its colour, and the grey level that Str2Color repeats
// in all three bytes when Mono is nonzero.
struct NamedColor {
    const char* name;
    platform::TColor color;
    unsigned char grey;
};

// In the order the names are tested.
const std::array<NamedColor, 18> kColors = {{
    {"空", 0xFFFF00, 0xB2},
    {"黒", 0x000000, 0x00},
    {"青", 0xFF0000, 0x1C},
    {"暗灰", 0x808080, 0x80},
    {"赤紫", 0xFF00FF, 0x68},
    {"灰", 0x808080, 0x80},
    {"緑", 0x008000, 0x82},
    {"濃緑", 0x00FF00, 0x96},
    {"明灰", 0xC0C0C0, 0xC0},
    {"栗", 0x000080, 0x27},
    {"濃紺", 0x800000, 0x0E},
    {"黄緑", 0x008080, 0x74},
    {"紫", 0x800080, 0x36},
    {"赤", 0x0000FF, 0x4C},
    {"銀", 0xC0C0C0, 0xC0},
    {"暗青緑", 0x808000, 0x5B},
    {"白", 0xFFFFFF, 0xFF},
    {"黄", 0x00FFFF, 0xE2},
}};

}  // namespace

// Integer text is the colour itself unless it equals a table colour, and then that row decides. An
// unknown name gives 0 and an unknown number gives itself, and Mono changes neither. With Mono
// nonzero, 16711680 (0xFF0000) matches its row and gives 0x1C1C1C.
platform::TColor Str2Color(const VariantText& Value, std::uint8_t Mono) {
    const std::string& text = Value.Text();
    const NamedColor* found = nullptr;
    platform::TColor result = 0;
    if (IsIntegerText(text)) {
        const std::int32_t n = Str2Int(text);
        result = static_cast<platform::TColor>(n);
        for (const NamedColor& c : kColors)
            if (static_cast<std::int64_t>(c.color) == n) found = &c;  // the later row wins
    } else {
        for (const NamedColor& c : kColors) {
            if (text == c.name) {
                found = &c;
                break;
            }
        }
    }
    if (!found) return result;
    if (Mono == 0) return found->color;
    const platform::TColor g = found->grey;
    return g | (g << 8) | (g << 16);
}

// With the monochrome flag set, every colour but 0x1FFFF becomes 0.
platform::TColor Mono_Color(platform::TColor Color) {
    if (DrawState.Mono_Flag == 1 && Color != 0x1FFFF) return 0;
    return Color;
}
