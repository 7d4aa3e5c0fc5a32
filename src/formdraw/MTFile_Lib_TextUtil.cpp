/*
 * Gathers the text-in-a-box arguments, splits texts into lines and into characters with
 * double-byte characters kept whole, and measures text on the page canvas with cached widths and
 * heights. The character walkers step with NextChar and clamp each step so the walk always moves
 * forward, and the splitters, counters and measurer all build on them. Show_PageInfo keeps
 * function-static state keyed on the preview object and its page serial. TKeepTools copies the
 * canvas tools when it is built and writes them back when it is destroyed, so it must outlive
 * every drawing call it guards.
 */
#include "formdraw/MTFile_Lib_TextUtil.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

TTextInRectArgs TextInRect_Args(double X, double Y, double W, double H, std::string_view Text,
                                std::string_view FontName, std::int32_t FontSize, platform::TColor Colour,
                                std::string_view WrapWord, std::string_view SizeWord, std::string_view HAlign,
                                std::string_view VAlign, double Roundness, double Unused14, std::int32_t LineGapMax,
                                std::int32_t CharPitch, std::int32_t LineGapMin, std::int32_t Unused18,
                                std::string_view Style, std::string_view Unused20, double Margin_Left,
                                double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                                std::int32_t Unused26, std::int32_t Unused27) {
    // Each view is copied into an owned string, so the result stays valid after the caller's
    // buffers are gone.
    TTextInRectArgs A;
    A.X = X, A.Y = Y, A.W = W, A.H = H;
    A.Text = std::string(Text);
    A.FontName = std::string(FontName);
    A.FontSize = FontSize;
    A.Colour = Colour;
    A.WrapWord = std::string(WrapWord);
    A.SizeWord = std::string(SizeWord);
    A.HAlign = std::string(HAlign);
    A.VAlign = std::string(VAlign);
    A.Roundness = Roundness;
    A.Unused14 = Unused14;
    A.LineGapMax = LineGapMax;
    A.CharPitch = CharPitch;
    A.LineGapMin = LineGapMin;
    A.Unused18 = Unused18;
    A.Style = std::string(Style);
    A.Unused20 = std::string(Unused20);
    A.Margin_Left = Margin_Left, A.Margin_Right = Margin_Right;
    A.Margin_Top = Margin_Top, A.Margin_Bottom = Margin_Bottom;
    A.Mode = std::string(Mode);
    A.Unused26 = Unused26;
    A.Unused27 = Unused27;
    return A;
}

bool Text_Drawable(std::initializer_list<double> Values) {
    // An empty list passes. NaN and infinities fail through isfinite, and 1e6 mm is the kilometre
    // bound: 1000000 passes, 1000001 fails.
    for (double v : Values)
        if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    return true;
}

namespace {

// S with Map applied to every single-byte character; double-byte characters are left whole.
template <class F>
std::string MapSingleBytes(std::string_view S, F Map) {
    std::string out(S);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // A lead byte skips itself and its trail byte, so a trail byte equal to 5 or 6 is never
        // mapped. A lead byte in the last position has no trail byte and is mapped as a single
        // byte.
        if (platform::IsCp932LeadByte(c) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        out[i] = Map(c);
    }
    return out;
}

// Each(ch) for every character of S in order, a double-byte character as one (a lead byte
// in the last position alone).
template <class F>
void ForEachChar(std::string_view S, F Each) {
    const char* p = S.data();
    int rest = static_cast<int>(S.size());
    while (rest > 0) {
        unsigned char a, b;
        // The step is forced to at least 1 so the loop always advances. It is capped at rest so
        // that a lead byte in the last position gives a one-byte view and nothing past S is read.
        const int w = std::min(rest, std::max(1, NextChar(p, rest, a, b)));
        Each(std::string_view(p, static_cast<size_t>(w)));
        p += w;
        rest -= w;
    }
}

}  // namespace

std::vector<std::string> Text_SplitLines(std::string_view S) {
    // SplitToList applies the quote rule, so a CR inside double quotes stays within its line.
    std::vector<std::string> lines = SplitToList(S, "\r", 9);
    // The splitter cuts at the CR; the LF of each CR LF leads the next field.
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] == '\n') lines[i].erase(0, 1);
    // Should the splitter give no fields, one empty line keeps the rule of at least one line.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

std::vector<std::string> Text_SplitPlain(std::string_view S, std::string_view Sep) {
    std::vector<std::string> out;
    // An empty separator would match at every position without advancing, so the whole text
    // becomes the one part.
    if (Sep.empty()) {
        out.emplace_back(S);
        return out;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = S.find(Sep, start);
        if (at == std::string_view::npos) break;
        out.emplace_back(S.substr(start, at - start));
        start = at + Sep.size();
    }
    // The tail after the last separator is always added, so "a,b," split at "," gives "a", "b" and
    // "".
    out.emplace_back(S.substr(start));
    return out;
}

bool Text_EndsWithChar(std::string_view S, std::string_view Ch) {
    // An empty Ch never matches, and an S shorter than Ch cannot end with it.
    if (Ch.empty() || S.size() < Ch.size()) return false;
    // Walk to the start of the last character: a trail byte may look like a lead byte.
    std::string_view last;
    ForEachChar(S, [&](std::string_view ch) { last = ch; });
    return last == Ch;
}

std::vector<std::string> Text_Chars(std::string_view S) {
    std::vector<std::string> out;
    ForEachChar(S, [&](std::string_view ch) { out.emplace_back(ch); });
    return out;
}

void Text_ForEachChar(std::string_view S, const std::function<bool(std::string_view)>& Each) {
    const char* p = S.data();
    int rest = static_cast<int>(S.size());
    // This uses the same stepping as ForEachChar, but through std::function, so the caller can
    // stop the walk early by answering false.
    while (rest > 0) {
        unsigned char a, b;
        const int w = std::min(rest, std::max(1, NextChar(p, rest, a, b)));
        if (!Each(std::string_view(p, static_cast<size_t>(w)))) return;
        p += w;
        rest -= w;
    }
}

int Text_CharCount(std::string_view S) {
    int n = 0;
    ForEachChar(S, [&](std::string_view) { ++n; });
    return n;
}

std::string Text_Restore(std::string_view S) {
    return MapSingleBytes(S, [](unsigned char c) { return static_cast<char>(c == 5 ? ',' : c == 6 ? '"' : c); });
}

void Show_PageInfo(const std::string& Text) {
    static const TPrintPreview* shownBy = nullptr;
    static unsigned long long shownOnPage = 0;
    static std::set<std::string> shown;
    // Outside printing, every call shows its text.
    if (!DrawState.Preview_Obj || !DrawState.Preview_Obj->Printing) {
        ShowInfo(Text);
        return;
    }
    // The remembered set is cleared when the preview object or its PageSerial changes. A message
    // hit ten times on one page and twice on the next is therefore shown once on each.
    if (DrawState.Preview_Obj != shownBy || DrawState.Preview_Obj->PageSerial != shownOnPage) {
        shown.clear();
        shownBy = DrawState.Preview_Obj;
        shownOnPage = DrawState.Preview_Obj->PageSerial;
    }
    if (shown.insert(Text).second) ShowInfo(Text);
}

TKeepTools::TKeepTools(std::string_view Name) : name_(Name) {
    platform::Canvas& c = PageCanvas();
    // "Keep" runs before the tools are copied. The destructor runs "Load" and then overwrites the
    // tools with these copies, so the copies win.
    KeepLoad_Font(name_, "Keep");
    font_ = c.font;
    pen_ = c.pen;
    brush_ = c.brush;
}

TKeepTools::~TKeepTools() {
    // Nothing may leave the destructor, which can run during unwinding, where a second exception
    // would end the program.
    try {
        KeepLoad_Font(name_, "Load");
        platform::Canvas& c = PageCanvas();
        c.font = font_;
        c.pen = pen_;
        c.brush = brush_;
    } catch (...) {
        // The page went away while drawing: nothing left to put back.
    }
}

TTextMeasure::TTextMeasure(std::string_view FontName, std::string_view StyleWords) {
    // Starts from the current canvas font so that every field other than name and style matches
    // the page. The size is cleared here and set for each measurement in FontAt.
    font_ = PageCanvas().font;
    font_.name = std::string(FontName);
    font_.style = Str2FontStyle(StyleWords);
    font_.SetSize(0);
    // Text in an "@" face is one column whose length is not the sum of its characters.
    vertical_ = !FontName.empty() && FontName[0] == '@';
}

platform::Font TTextMeasure::FontAt(int Size) const {
    platform::Font f = font_;
    f.SetSize(Size);
    return f;
}

int TTextMeasure::CharDots(std::string_view Ch, int Size) {
    std::uint64_t code = 0;
    // The bytes are packed big-endian. Only the low 32 bits enter the key, and Size fills the high
    // 32: bytes 0x82 0xA0 at size 12 give 0x0000000C000082A0.
    for (unsigned char c : Ch) code = (code << 8) | c;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Size)) << 32) | (code & 0xFFFFFFFFu);
    // A text repeats its characters: the one measured last is answered without a look-up.
    if (key == lastKey_) return lastWidth_;
    auto it = widths_.find(key);
    // On a miss the character is measured once at Size and stored, and later calls read the stored
    // width.
    const int w = it != widths_.end()
                      ? it->second
                      : widths_.emplace(key, platform::MeasureTextWidth(FontAt(Size), Ch)).first->second;
    lastKey_ = key;
    lastWidth_ = w;
    return w;
}

int TTextMeasure::WidthDots(std::string_view Text, int Size) {
    if (Text.empty()) return 0;
    // A vertical face is measured as a whole text each time, without the character cache.
    if (vertical_) return platform::MeasureTextWidth(FontAt(Size), Text);
    // The canvas advances every character by its own whole-dot width, so a text is the sum.
    int sum = 0;
    ForEachChar(Text, [&](std::string_view ch) { sum += CharDots(ch, Size); });
    return sum;
}

double TTextMeasure::Width(std::string_view Text, int Size) { return Dot2MM_X(WidthDots(Text, Size)); }

bool TTextMeasure::FitsWidth(std::string_view Text, int Size, double W) {
    // A vertical face has no per-character sum, so the whole width is compared.
    if (vertical_) return Width(Text, Size) <= W;
    // The sum only grows: once past W it stays past.
    int sum = 0;
    bool fits = true;
    Text_ForEachChar(Text, [&](std::string_view ch) {
        sum += CharDots(ch, Size);
        fits = Dot2MM_X(sum) <= W;
        return fits;
    });
    // For an empty Text the callback never runs and the answer stays true.
    return fits;
}

double TTextMeasure::Height(int Size) {
    auto it = heights_.find(Size);
    // Heights are cached per size, so a size loop measures each size once.
    if (it != heights_.end()) return it->second;
    const double h = Dot2MM_Y(platform::MeasureTextHeight(FontAt(Size)));
    heights_.emplace(Size, h);
    return h;
}
