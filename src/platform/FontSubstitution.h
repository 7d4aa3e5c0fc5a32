// The one substitution table of the MS face names that the forms use ("ＭＳ 明朝", "MS明朝",
// "ＭＳ Ｐゴシック", "@MSP明朝" ...) to the IPA families installed here. Names are matched
// without regard to blanks, letter width and ASCII letter case; katakana may be full- or
// half-width ("MSｺﾞｼｯｸ"). A leading "@" asks for the vertical-writing face of the family.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The character cell of a substituted MS face, in em: the Windows faces' ascent and
// descent, used whatever the IPA font file says.
inline constexpr double kMsFaceAscentEm = 0.859;
inline constexpr double kMsFaceDescentEm = 0.141;

struct FontSubstitution {
    QString family;           // the family to ask Qt for: an IPA family, or the name itself
    std::string familyCp932;  // the same as CP932 text
    bool vertical = false;    // the name began with "@"
    bool msFace = false;      // an MS face substituted by an IPA family (em-height cell)
};

// faceName: CP932 as a form or the font list names it.
FontSubstitution SubstituteFontName(std::string_view faceName);

// The same for a name already in Unicode.
FontSubstitution SubstituteFontName(const QString& faceName);

// The MS face names that the printer font list offers, as Windows lists them
// ("ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック" and their "@" forms), CP932.
const std::vector<std::string>& SubstitutedMsFaceNames();

}  // namespace platform
