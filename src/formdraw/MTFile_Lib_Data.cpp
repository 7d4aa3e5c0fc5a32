// Data values and choice marks.
#include "formdraw/MTFile_Lib_Data.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Fit.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Picture.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- number formats

struct TDecimal {
    // Negative is set only when a '-' sign was read. Int and Frac hold digits as text, and either
    // may be empty after reading.
    bool Negative = false;
    std::string Int, Frac;  // digits
};

// Blanks, a sign, digits with an optional "." and more digits, blanks; nothing else.
bool Read_Decimal(std::string_view S, TDecimal& D) {
    // n is pulled back past trailing blanks so that the final i == n check accepts them.
    size_t i = 0, n = S.size();
    while (i < n && S[i] == ' ') ++i;
    while (n > i && S[n - 1] == ' ') --n;
    if (i < n && (S[i] == '+' || S[i] == '-')) D.Negative = S[i++] == '-';
    while (i < n && S[i] >= '0' && S[i] <= '9') D.Int += S[i++];
    if (i < n && S[i] == '.') {
        ++i;
        while (i < n && S[i] >= '0' && S[i] <= '9') D.Frac += S[i++];
    }
    // A lone sign or '.' has no digits and fails. ' -12.5 ' gives Negative, Int '12' and Frac '5';
    // '1e5' fails at the 'e'.
    return i == n && (!D.Int.empty() || !D.Frac.empty());
}

// Decimals places, halves away from zero, on the digits themselves (no binary rounding).
void Round_Decimal(TDecimal& D, size_t Decimals) {
    // An empty integer part, as in '.5', becomes '0' so that the carry below always has a digit to
    // work on.
    if (D.Int.empty()) D.Int = "0";
    if (D.Frac.size() <= Decimals) {
        D.Frac.append(Decimals - D.Frac.size(), '0');
        return;
    }
    // Only the first dropped digit decides: at 1 place '2.45' looks at '5' and becomes '2.5',
    // while '2.449' looks at '4' and stays '2.4'.
    const bool up = D.Frac[Decimals] >= '5';
    D.Frac.resize(Decimals);
    if (!up) return;
    // The carry runs over the integer and fraction digits as one string. '9.96' at 1 place keeps
    // '99', carries to '100' (a '1' is put in front once every digit was 9) and splits back into
    // Int '10' and Frac '0'.
    std::string all = D.Int + D.Frac;
    size_t k = all.size();
    while (k > 0) {
        --k;
        if (all[k] == '9') {
            all[k] = '0';
        } else {
            ++all[k];
            break;
        }
        if (k == 0) all.insert(all.begin(), '1');
    }
    // With Decimals 0 the whole string becomes Int and Frac stays empty.
    D.Int = all.substr(0, all.size() - Decimals);
    D.Frac = all.substr(all.size() - Decimals);
}

// Leading zeros are stripped down to one digit. With Thousands, a ',' goes before each digit that
// has a multiple of three digits to its right, so '1234567' gives '1,234,567'.
std::string Decimal_Text(TDecimal D, bool Thousands) {
    size_t z = 0;
    while (z + 1 < D.Int.size() && D.Int[z] == '0') ++z;
    D.Int.erase(0, z);
    std::string ip;
    if (Thousands) {
        const size_t len = D.Int.size();
        for (size_t i = 0; i < len; ++i) {
            if (i > 0 && (len - i) % 3 == 0) ip += ',';
            ip += D.Int[i];
        }
    } else {
        ip = D.Int;
    }
    // A value that is all zeros after rounding drops its sign, so '-0.004' at 2 places prints
    // '0.00'.
    const bool zero =
        D.Int.find_first_not_of('0') == std::string::npos && D.Frac.find_first_not_of('0') == std::string::npos;
    std::string out = (D.Negative && !zero) ? "-" : "";
    out += ip;
    if (!D.Frac.empty()) out += "." + D.Frac;
    return out;
}

// A number text with Decimals places, with or without thousands separators.
std::string Format_Number(std::string_view Value, size_t Decimals, bool Thousands) {
    TDecimal d;
    if (!Read_Decimal(Value, d)) {
        // An exponent form: through the double.
        std::vector<char> buf(Decimals + 400);
        // The buffer has room for the integer digits of the largest double plus Decimals places,
        // so the printed text is not cut short.
        std::snprintf(buf.data(), buf.size(), "%.*f", static_cast<int>(Decimals), Str2Float(Value));
        d = TDecimal{};
        // If even the printed text is not a plain decimal, the value is returned unchanged.
        if (!Read_Decimal(buf.data(), d)) return std::string(Value);
    }
    Round_Decimal(d, Decimals);
    return Decimal_Text(d, Thousands);
}

// ---------------------------------------------------------------- choice marks

// 0-based byte offset of the first place where Key stands in Line at a character boundary,
// or npos.
size_t Find_Chars(const std::vector<std::string>& Chars, const std::vector<std::string>& Key, size_t& FirstChar) {
    // The match compares whole characters, one element each. It returns the character index i,
    // which is also stored in FirstChar. An empty key, or one longer than the line, gives npos.
    if (Key.empty() || Key.size() > Chars.size()) return std::string::npos;
    for (size_t i = 0; i + Key.size() <= Chars.size(); ++i) {
        size_t j = 0;
        while (j < Key.size() && Chars[i + j] == Key[j]) ++j;
        if (j == Key.size()) {
            FirstChar = i;
            return i;
        }
    }
    return std::string::npos;
}

// A zero or negative span draws nothing. MARU draws an ellipse over the span, one line tall, with
// first argument 0 for the evenly spread layout and 5 otherwise. RETEN draws a two-stroke tick
// sized by the '□' glyph, in front of Left.
void Mark_Word(std::string_view MarkMode, bool Kinto, double Left, double Top, double Right, double LineHeight,
               const TTextInRectArgs& A, std::int32_t Size) {
    if (!(Right - Left > 0)) return;
    if (MarkMode == "MARU") {
        Prt_Ellipse(Kinto ? 0 : 5, 0, 0, Left, Top, Right, Top + LineHeight, "", "", 0, 0);
    } else if (MarkMode == "RETEN") {
        const double wb = Calc_Width("□", A.FontName, Size, A.Style);
        const double hb = Calc_Height("□", A.FontName, Size, A.Style);
        const double x1 = Left - wb, y1 = Top + 0.1 * hb;
        // The tick starts one box width before the word and a tenth of a box height below its top.
        // The first stroke moves half a box in x and y, and the second moves 0.45 width in x and
        // -0.9 height in y.
        Prt_Line(4, 0, 0, x1, y1, wb / 2, hb / 2, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        Prt_Line(4, 0, 0, x1 + wb / 2, y1 + hb / 2, 0.45 * wb, -0.9 * hb, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    }
}

}  // namespace

// A number is reformatted only for "NC" or positive Decimals: '1234.5' with NC and 0 gives
// '1,235', and with NC and 2 gives '1,234.50'. Other non-blank text with Decimals gets '.' and
// zeros appended, so 'abc' with 1 gives 'abc.0'.
std::string Format_DataValue(std::string_view Value, std::string_view Kind, std::uint8_t Decimals) {
    std::string v(Value);
    const bool number = IsFloatText(v);
    if (number && (Kind == "NC" || Decimals > 0)) return Format_Number(v, Decimals, Kind == "NC");
    if (Decimals > 0 && !TrimHalfSpaces(v).empty()) v += "." + std::string(Decimals, '0');
    return v;
}

void Prt_Ellipse_in_Rect(std::string_view Key, const TTextInRectArgs& A, std::string_view MarkMode) {
    if (A.Text.empty()) return;
    if (!Text_Drawable({A.X, A.Y, A.W, A.H, A.Margin_Left, A.Margin_Right, A.Margin_Top, A.Margin_Bottom,
                        DrawState.Offset_X, DrawState.Offset_Y}))
        return;
    // The marks are laid out in the inner box, with the margins taken off. When FrameDraw_Flag is
    // 1, that box is outlined.
    const double X = A.X + A.Margin_Left, Y = A.Y + A.Margin_Top;
    const double W = A.W - A.Margin_Left - A.Margin_Right;
    const double H = A.H - A.Margin_Top - A.Margin_Bottom;
    if (DrawState.FrameDraw_Flag == 1) Prt_Rect(1, 0, 0x0000FF, X, Y, W, H, 0, "TopLeft", "", "", 0, 0, 0, "", 1);
    // The second word of Get_AppropriateFontSize's answer is the starting size. A size of 0 or
    // less fills the inner box with 0x0000FF and marks nothing.
    const std::int32_t s0 = Str2Int(GetWord(Get_AppropriateFontSize(A.Text, 1, A.FontName, W, A.FontSize), 2));
    if (s0 <= 0) {
        Prt_FillRect(0x0000FF, DrawState.Offset_X + X, DrawState.Offset_Y + Y, DrawState.Offset_X + X + W,
                     DrawState.Offset_Y + Y + H);
        return;
    }
    // No room in the box: nothing to draw or mark.
    if (!(W > 0 && H > 0)) return;

    const std::vector<std::string> lines = Text_SplitLines(A.Text);
    const size_t n = lines.size();
    TTextMeasure m(A.FontName, A.Style);
    TTextMeasure regular(A.FontName, "");
    // This is the height of n lines at size s with g percent of a line height between them: 3
    // lines, g 50 and height 10 give (3 + 2*0.5)*10 = 40.
    auto block = [&](std::int32_t s, double g) { return (n + (n - 1) * g / 100.0) * m.Height(s); };
    const std::int32_t minGap = A.LineGapMin, maxGap = std::max(A.LineGapMax, A.LineGapMin);

    // If the block fits at s0 with the minimum gap, the size stays and the gap is the largest from
    // maxGap down to minGap that fits, or maxGap if none does. Otherwise the size drops to the
    // largest that fits with minGap (at least 1), and the gap is searched from maxGap down to 0.
    std::int32_t sH = s0;
    double g = maxGap;
    if (block(s0, minGap) > H) {
        sH = 0;
        for (std::int32_t s = s0; s >= 1 && sH == 0; --s)
            if (block(s, minGap) <= H) sH = s;
        if (sH == 0) sH = 1;
        for (std::int32_t gg = maxGap; gg >= 0; --gg)
            if (block(sH, gg) <= H) {
                g = gg;
                break;
            }
    } else {
        for (std::int32_t gg = maxGap; gg >= minGap; --gg)
            if (block(s0, gg) <= H) {
                g = gg;
                break;
            }
    }
    // A single line that fits at s0 keeps s0. Otherwise each line gets its largest size up to sH
    // that fits W, at least 1, and the smallest of these limits the final size.
    std::int32_t widthLimit;
    if (n == 1 && m.Width(lines[0], s0) <= W) {
        widthLimit = s0;
    } else {
        widthLimit = sH;
        for (const std::string& line : lines) {
            std::int32_t fit = 0;
            for (std::int32_t s = sH; s >= 1 && fit == 0; --s)
                if (m.Width(line, s) <= W) fit = s;
            widthLimit = std::min(widthLimit, std::max<std::int32_t>(fit, 1));
        }
    }
    const std::int32_t s = std::min(sH, widthLimit);
    const double h = m.Height(s);

    // Align words other than the three known ones are reported inside the loop, once per key and
    // line, and then act as left and top.
    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const bool halOk = hal == "LEFT" || hal == "CENTER" || hal == "RIGHT";
    const bool valOk = val == "TOP" || val == "MIDDLE" || val == "BOTTOM";
    const bool kinto = UpperAscii(A.SizeWord) == "KINTO";
    // At most 999 characters of the chosen values.
    std::string key;
    int taken = 0;
    // Key is cut to 2000 bytes before being split into characters, kept to 999 characters, and
    // then split on ',' with 8 as SplitToList's limit.
    for (const std::string& ch : Text_Chars(Key.substr(0, std::min<size_t>(Key.size(), 2000)))) {
        if (++taken > 999) break;
        key += ch;
    }
    const std::vector<std::string> keys = SplitToList(key, ",", 8);

    std::vector<std::vector<std::string>> lineChars;
    lineChars.reserve(n);
    for (const std::string& line : lines) lineChars.push_back(Text_Chars(line));

    // Each chosen value is marked in every line where it occurs, at its first occurrence in that
    // line only.
    for (const std::string& k : keys) {
        const std::vector<std::string> keyChars = Text_Chars(k);
        for (size_t i = 0; i < n; ++i) {
            const std::string& line = lines[i];
            const std::vector<std::string>& chars = lineChars[i];
            if (!halOk) Show_PageInfo("Hz=" + A.HAlign + " は不適切");
            if (!valOk) Show_PageInfo("Vert=" + A.VAlign + " は不適切");
            size_t first = 0;
            const bool found = Find_Chars(chars, keyChars, first) != std::string::npos;
            // Here lines are aligned as whole lines, with the pitch h*(1+g/100). The mark's x
            // comes from regular-style dot widths even when Style differs, and the text's own size
            // s is used.
            if (!kinto) {
                const double wl = m.Width(line, s);
                double xo = 0;
                if (hal == "CENTER")
                    xo = (W - wl) / 2;
                else if (hal == "RIGHT")
                    xo = W - wl;
                const double B = block(s, g);
                // Line i starts i pitches down, plus half the free height for MIDDLE or all of it
                // for BOTTOM.
                double yo = i * h * (1 + g / 100.0);
                if (val == "MIDDLE")
                    yo += (H - B) / 2;
                else if (val == "BOTTOM")
                    yo += H - B;
                if (!found) continue;
                // Characters stand where the text engine puts them: after the regular widths before.
                int before = 0, word = 0;
                for (size_t c = 0; c < first; ++c) before += regular.CharDots(chars[c], s);
                for (size_t c = first; c < first + keyChars.size(); ++c) word += regular.CharDots(chars[c], s);
                const double left = X + xo + Dot2MM_X(before);
                Mark_Word(MarkMode, false, left, Y + yo, left + Dot2MM_X(word), h, A, s);
                continue;
            }
            // In the evenly spread layout the slack W - wl is shared by the c-1 gaps between
            // characters: W 50, wl 20 and 4 characters give a gap of 10. A single character starts
            // half the slack in, so it sits centred.
            const size_t c = std::max<size_t>(1, chars.size());
            const double wl = m.Width(line, s);
            const double gap = c > 1 ? (W - wl) / (c - 1) : (W - wl) / 2;
            // An unknown vertical word sets lines one plain line height apart. TOP keeps the pitch
            // with the gap and starts at the box top.
            double pitch = h * (1 + g / 100.0), yo = 0;
            const double rest = H - n * h - (n - 1) * h * g / 100.0;
            if (val == "MIDDLE")
                yo = rest / 2;
            else if (val == "BOTTOM")
                yo = rest;
            else if (!valOk)
                pitch = h;
            const double y = Y + yo + i * pitch;
            std::vector<double> xs(chars.size());
            double x = chars.size() == 1 ? X + gap : X;
            for (size_t j = 0; j < chars.size(); ++j) {
                xs[j] = x;
                x += m.Width(chars[j], s) + gap;
            }
            if (!found) continue;
            // The mark spans from the left of the first matched character to the right edge of the
            // last.
            const size_t last = first + keyChars.size() - 1;
            Mark_Word(MarkMode, true, xs[first], y, xs[last] + m.Width(chars[last], s), h, A, s);
        }
    }
}

double Prt_Data_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                        std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                        std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                        double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                        std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                        double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                        std::int32_t Unused26, std::int32_t Unused27, std::string_view, std::string_view Kind,
                        std::int32_t, std::uint8_t Decimals, std::int32_t, std::string_view, std::string_view) {
    // In monochrome mode the colour becomes 0 before anything is drawn, except 0x1FFFF.
    Colour = Mono_Color(Colour);
    TKeepTools keep("Data");

    // Each step lets go of the text before it, so that a long value is not held many times.
    std::string text;
    {
        std::vector<std::string> parts;
        // Text without a backquote is wrapped as `Text`, so parts[1] is always the value. With
        // backquotes, parts[0] is the prefix and parts[2] the suffix, and any further parts are
        // dropped; resize gives missing parts as empty. 'A`1200`B' with NC gives 'A1,200B'.
        if (Text.find('`') == std::string_view::npos)
            parts = SplitToList("`" + std::string(Text) + "`", "`", 99);
        else
            parts = SplitToList(Text, "`", 99);
        parts.resize(std::max<size_t>(parts.size(), 3));
        std::string value = Format_DataValue(parts[1], Kind, Decimals);
        std::string().swap(parts[1]);
        value = parts[0] + value + parts[2];
        text = MarkToLineBreaks(value);
    }

    // The finished text is taken as a picture path only when Kind starts with IMAGE and the file
    // exists; otherwise it is printed as text.
    if (Kind.substr(0, 5) == "IMAGE" && platform::FileExists(text)) {
        Prt_Image_in_Rect(X, Y, W, H, text, FontName, FontSize, Colour, WrapWord, SizeWord, HAlign, VAlign, Roundness,
                          Unused14, LineGapMax, CharPitch, LineGapMin, Unused18, Style, Unused20, Margin_Left,
                          Margin_Right, Margin_Top, Margin_Bottom, Mode, Unused26, Unused27);
        return 0;
    }
    // The arguments are built with an empty text, and the value is moved in afterwards.
    TTextInRectArgs A =
        TextInRect_Args(X, Y, W, H, "", FontName, FontSize, Colour, WrapWord, SizeWord, HAlign, VAlign, Roundness,
                        Unused14, LineGapMax, CharPitch, LineGapMin, Unused18, Style, Unused20, Margin_Left,
                        Margin_Right, Margin_Top, Margin_Bottom, Mode, Unused26, Unused27);
    A.Text = std::move(text);
    // SEL; and RETEN; marks use the part of Kind after the prefix and are drawn before the text.
    // Every kind that reaches here then has its text printed.
    if (Kind.substr(0, 4) == "SEL;")
        Prt_Ellipse_in_Rect(Kind.substr(4), A, "MARU");
    else if (Kind.substr(0, 6) == "RETEN;")
        Prt_Ellipse_in_Rect(Kind.substr(6), A, "RETEN");
    // The value's text, a choice list's too, once.
    Prt_Text_in_Rect(std::move(A));
    // Always answers 0, as the picture branch does.
    return 0;
}
