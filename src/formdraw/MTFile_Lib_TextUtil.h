// Shared pieces of the text routines of the form drawing library: the argument list of the
// text-in-a-box family, line and character splitting, the two stand-in characters of form
// lines, messages shown once per page, a guard that puts the canvas tools back however a
// routine ends, and a text measurer for the fitting loops.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The 27 arguments of Prt_Text_in_Rect and of its mode routines, in their order (form fields
// 2 to 28 of the line Prt_Text_in_Rect).
struct TTextInRectArgs {
    double X = 0, Y = 0, W = 0, H = 0;  // the box, mm
    std::string Text;                   // CR LF between lines
    std::string FontName;
    std::int32_t FontSize = 0;  // points
    platform::TColor Colour = 0;
    std::string WrapWord;  // "NOTWORDWRAP"/"NOTWRAP" or "WORDWRAP"/"WRAP"
    std::string SizeWord;  // "*", "FIX" or "KINTO"
    std::string HAlign;    // "LEFT", "CENTER", "RIGHT"
    std::string VAlign;    // "TOP", "MIDDLE", "BOTTOM"
    double Roundness = 0;  // REV only
    double Unused14 = 0;
    std::int32_t LineGapMax = 0;  // percent of the line height
    std::int32_t CharPitch = 0;   // percent of the width of "@"
    std::int32_t LineGapMin = 0;
    std::int32_t Unused18 = 0;
    std::string Style;  // style words
    std::string Unused20;
    double Margin_Left = 0, Margin_Right = 0, Margin_Top = 0, Margin_Bottom = 0;
    std::string Mode;  // "FIT", "REV", "HANKO", "BOX", "VTEXT", "MARU", "KAKU", "IMAGE..."
    std::int32_t Unused26 = 1;
    std::int32_t Unused27 = 0xC0C0C0;
};

// The 27 arguments of the line Prt_Text_in_Rect gathered into one argument list.
TTextInRectArgs TextInRect_Args(double X, double Y, double W, double H, std::string_view Text,
                                std::string_view FontName, std::int32_t FontSize, platform::TColor Colour,
                                std::string_view WrapWord, std::string_view SizeWord, std::string_view HAlign,
                                std::string_view VAlign, double Roundness, double Unused14, std::int32_t LineGapMax,
                                std::int32_t CharPitch, std::int32_t LineGapMin, std::int32_t Unused18,
                                std::string_view Style, std::string_view Unused20, double Margin_Left,
                                double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                                std::int32_t Unused26, std::int32_t Unused27);

// The automatic sizes search down from at most this many points (a larger cell is higher than
// any sheet), so that a wild size in a form line cannot make the search endless.
inline constexpr std::int32_t kMaxFitSize = 1000;

// True when every value is a number of at most a kilometre: positions and sizes beyond that
// come only from broken form lines, and each of their conversions to dots would show a range
// message.
bool Text_Drawable(std::initializer_list<double> Values);

// The lines of a text split at CR LF with the field splitter (a break between double quotes
// does not split; a closing CR LF gives an empty last line). At least one line. The field
// slot used is left as it was.
std::vector<std::string> Text_SplitLines(std::string_view S);

// S split at every occurrence of Sep, without regard to quotes. At least one part.
std::vector<std::string> Text_SplitPlain(std::string_view S, std::string_view Sep);

// True when the last character of S (a double-byte character as one) is Ch.
bool Text_EndsWithChar(std::string_view S, std::string_view Ch);

// The characters of a text, a double-byte character as one.
std::vector<std::string> Text_Chars(std::string_view S);
// Each(ch) for the characters of S in order until Each answers false; no copies are made, so
// that a routine that needs only the first characters of a long text reads only those.
void Text_ForEachChar(std::string_view S, const std::function<bool(std::string_view)>& Each);
int Text_CharCount(std::string_view S);

// chr(5) back to "," and chr(6) back to the double quote, as drawn.
std::string Text_Restore(std::string_view S);

// ShowInfo, but a text already shown on the page being recorded is not shown again.
void Show_PageInfo(const std::string& Text);

// Keeps the canvas tools under Name with KeepLoad_Font and, on destruction (a return or an
// exception alike), loads them back and puts the exact font, pen and brush of the start
// back as well (so that a nested routine reusing the name cannot leave other tools behind).
class TKeepTools {
public:
    explicit TKeepTools(std::string_view Name);
    ~TKeepTools();
    TKeepTools(const TKeepTools&) = delete;
    TKeepTools& operator=(const TKeepTools&) = delete;

private:
    std::string name_;
    platform::Font font_;
    platform::Pen pen_;
    platform::Brush brush_;
};

// Measures texts in one face and style at any size as Calc_Width and Calc_Height do on the
// page canvas, with the character widths kept, so that loops over sizes and characters cost
// one measurement per distinct character and size.
class TTextMeasure {
public:
    TTextMeasure(std::string_view FontName, std::string_view StyleWords);
    int CharDots(std::string_view Ch, int Size);     // one character
    int WidthDots(std::string_view Text, int Size);  // a text
    double Width(std::string_view Text, int Size);   // mm
    // Width(Text, Size) <= W, measured only up to the first character that passes W.
    bool FitsWidth(std::string_view Text, int Size, double W);
    double Height(int Size);  // mm, the height of "@"

private:
    platform::Font FontAt(int Size) const;
    platform::Font font_;
    bool vertical_ = false;
    std::unordered_map<std::uint64_t, int> widths_;
    std::uint64_t lastKey_ = ~std::uint64_t{0};  // no character and size gives this key
    int lastWidth_ = 0;
    std::unordered_map<int, double> heights_;
};
