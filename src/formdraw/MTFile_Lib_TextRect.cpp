// The text-in-a-box engine: mode dispatch, guide rules, the no-wrap and wrap layouts, and the
// drawing of the laid-out lines.
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Decorated.h"
#include "formdraw/MTFile_Lib_Fit.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Picture.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "formdraw/MTFile_Lib_VText.h"
#include "platform/PageMetafile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- guide rules

struct TRuleColour {
    const char* Word;
    platform::TColor Colour;
};
// In the order they are looked for.
const TRuleColour kRuleColours[] = {
    {"黒", 0x000000},   {"白", 0xFFFFFF},   {"青", 0xFF0000},   {"赤", 0x0000FF},   {"黄", 0x00FFFF},
    {"緑", 0x008000},   {"銀", 0xC0C0C0},   {"灰", 0x808080},   {"栗", 0x000080},   {"紫", 0x800080},
    {"暗灰", 0x808080}, {"赤紫", 0xFF00FF}, {"濃緑", 0x00FF00}, {"濃紺", 0x800000}, {"黄緑", 0x008080},
};

struct TGuideRule {
    bool Draw = false;
    std::int32_t Width = 10;
    std::int32_t PenStyle = 0;
    platform::TColor Colour = 0;
};

// chr(1) and "{-}" are a thin black rule; "{...}" is a rule when all its words are line words,
// one colour word and one width.
TGuideRule Read_GuideRule(const std::string& Text) {
    TGuideRule r;
    if (Text == "\x01" || Text == "{-}") {
        r.Draw = true;
        r.Width = 0;
        return r;
    }
    if (Text.size() < 2 || Text.front() != '{') return r;
    const std::vector<std::string> chars = Text_Chars(Text);
    if (chars.back() != "}") return r;
    const std::string inside = Text.substr(1, Text.size() - 2);

    std::vector<std::string> words;
    const char* p = inside.data();
    int len = static_cast<int>(inside.size()), s, l;
    while (len > 0 && NextWord(p, len, s, l)) {
        words.emplace_back(p + s, static_cast<size_t>(l));
        p += s + l;
        len -= s + l;
    }
    std::vector<bool> used(words.size(), false);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "実線")
            r.PenStyle = 0, used[i] = true;
        else if (words[i] == "破線")
            r.PenStyle = 2, used[i] = true;
    }
    bool found = false;
    for (const TRuleColour& c : kRuleColours) {
        for (size_t i = 0; i < words.size() && !found; ++i)
            if (!used[i] && words[i] == c.Word) {
                r.Colour = c.Colour;
                used[i] = true;
                found = true;
            }
        if (found) break;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        std::int32_t v;
        if (!used[i] && TryStrToInt(words[i], v)) {
            if (v > 0) r.Width = v;
            used[i] = true;
            break;
        }
    }
    r.Draw = std::find(used.begin(), used.end(), false) == used.end();
    return r;
}

// ---------------------------------------------------------------- layouts

struct TLayout {
    std::vector<std::string> Lines;
    std::int32_t Size = 0;
    double Gap = 0;               // percent of the line height
    bool UpperInMessages = true;  // alignment words shown upper-cased in messages
};

double BlockHeight(size_t n, double g, double h) { return (n + (n - 1) * g / 100.0) * h; }

// The largest gap from Max down to Min at which the block fits H; Max when none does.
double Fit_Gap(TTextMeasure& M, size_t n, std::int32_t Size, std::int32_t Max, std::int32_t Min, double H) {
    const double h = M.Height(Size);
    for (std::int32_t g = Max; g >= Min; --g)
        if (BlockHeight(n, g, h) <= H) return g;
    return Max;
}

// The largest size from From down to 1 at which n lines fit H with gap Gap; 0 when none.
std::int32_t Fit_HeightSize(TTextMeasure& M, size_t n, std::int32_t From, double Gap, double H) {
    for (std::int32_t s = From; s >= 1; --s)
        if (BlockHeight(n, Gap, M.Height(s)) <= H) return s;
    return 0;
}

// Each line cut before its first character that would take it past W.
void Cut_ToWidth(TTextMeasure& M, std::vector<std::string>& Lines, std::int32_t Size, double W) {
    for (std::string& line : Lines) {
        int dots = 0;
        size_t keep = 0;
        Text_ForEachChar(line, [&](std::string_view ch) {
            dots += M.CharDots(ch, Size);
            if (Dot2MM_X(dots) > W) return false;
            keep += ch.size();
            return true;
        });
        line.resize(keep);
    }
}

void NoWrap_Layout(const TTextInRectArgs& A, double W, double H, TTextMeasure& M, TLayout& L) {
    L.Lines = Text_SplitLines(A.Text);
    const size_t n = L.Lines.size();
    if (A.SizeWord == "FIX") {
        L.Size = A.FontSize;
        Cut_ToWidth(M, L.Lines, L.Size, W);
    } else {
        // The size never goes below 1 point: a text too large for its box at 1 point is drawn
        // at 1 point.
        std::int32_t hs = Fit_HeightSize(M, n, std::min(A.FontSize, kMaxFitSize), A.LineGapMin, H);
        if (hs < 1) hs = 1;
        size_t widest = 0;
        int widestDots = -1;
        for (size_t i = 0; i < n; ++i) {
            const int d = M.WidthDots(L.Lines[i], hs);
            if (d > widestDots) widestDots = d, widest = i;
        }
        std::int32_t ws = 0;
        for (std::int32_t s = hs; s >= 1; --s)
            if (M.FitsWidth(L.Lines[widest], s, W)) {
                ws = s;
                break;
            }
        if (ws < 1) ws = 1;
        L.Size = std::min(hs, ws);
    }
    L.Gap = Fit_Gap(M, n, L.Size, A.LineGapMax, A.LineGapMin, H);
}

void WrapFix_Layout(const TTextInRectArgs& A, double W, double H, TTextMeasure& M, TLayout& L) {
    L.Size = A.FontSize;
    L.Gap = A.LineGapMin;
    L.UpperInMessages = false;
    // Lines are taken from the top while they fit the height: breaking stops past the last one.
    const double h = M.Height(L.Size);
    const auto fits = [&](size_t count) {
        const double i = static_cast<double>(count);
        return i * h + (i - 1) * h * A.LineGapMin / 100.0 <= H;
    };
    const bool growing = A.LineGapMin > -100;  // each further line then needs more height
    std::vector<std::string> lines;
    for (const std::string& para : Text_SplitLines(A.Text)) {
        if (growing && !fits(lines.size() + 1)) break;
        std::string current;
        int dots = 0;
        Text_ForEachChar(para, [&](std::string_view ch) {
            const int d = M.CharDots(ch, L.Size);
            if (Dot2MM_X(dots + d) > W) {
                lines.push_back(current);
                if (growing && !fits(lines.size() + 1)) return false;
                current = ch;
                dots = d;
            } else {
                current += ch;
                dots += d;
            }
            return true;
        });
        lines.push_back(current);
    }
    size_t take = 0;
    while (take < lines.size() && fits(take + 1)) ++take;
    lines.resize(take);
    L.Lines = std::move(lines);
}

// True when the lines joined with CR LF split back into the same lines (no CR and no double
// quote in them), so that the size of their widest line can be taken without joining them.
bool Lines_SplitBack(const std::vector<std::string>& Lines) {
    for (const std::string& line : Lines)
        for (const char c : line)
            if (c == '\r' || c == '"') return false;
    return true;
}

void WrapAuto_Layout(const TTextInRectArgs& A, double W, double H, TTextMeasure& M, TLayout& L) {
    const std::string source = ReplaceAll(A.Text, "\r\n", "\x02");
    std::int32_t s0 = std::min(A.FontSize, kMaxFitSize);
    std::vector<std::string> lines;
    std::int32_t brokenAt = 0;  // the size the lines were broken at, 0 before the first break
    bool brokenFits = true;     // they fitted the height there
    TTextMeasure plain(A.FontName, "");
    for (;;) {
        // A break from s0 down gives the lines it gave before when they were found at or below
        // s0: every size above that was tried already and gave too many lines.
        if (brokenAt > 0 && brokenAt <= s0) {
            if (!brokenFits) Show_PageInfo("Fz is Zero in Get_PittariFontSize");
        } else {
            const std::string answer = Get_PittariFontSize(source, A.FontName, s0, H, W, 1.0);
            const int k = std::max(0, Str2Int(GetWord(answer, 1)));
            brokenAt = std::max(1, Str2Int(GetWord(answer, 2)));
            // As the size routine measures (no style words): it showed its message when not.
            brokenFits = brokenAt > 1 || k * plain.Height(1) <= H;
            lines.clear();
            lines.reserve(static_cast<size_t>(k));
            // Taken out of Wrap_Lines: the size routine below clears these entries anyway.
            for (int i = 1; i <= k && static_cast<size_t>(i) < FitState.Wrap_Lines.size(); ++i)
                lines.push_back(std::move(FitState.Wrap_Lines[static_cast<size_t>(i)]));
            if (lines.empty()) lines.emplace_back();
        }
        std::string sized;
        if (Lines_SplitBack(lines)) {
            sized = Get_AppropriateFontSize_OfLines(lines, A.FontName, W, s0);
        } else {
            std::string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i) joined += "\r\n";
                joined += lines[i];
            }
            sized = Get_AppropriateFontSize(joined, 1, A.FontName, W, s0);
        }
        const std::int32_t sb = std::max(1, Str2Int(GetWord(sized, 2)));
        const size_t n = lines.size();
        std::int32_t hs = sb;
        if (BlockHeight(n, A.LineGapMin, M.Height(sb)) > H) {
            hs = std::max<std::int32_t>(1, Fit_HeightSize(M, n, sb - 1, A.LineGapMin, H));
            bool any = false;
            for (std::int32_t g = A.LineGapMax; g >= 0 && !any; --g) any = BlockHeight(n, g, M.Height(hs)) <= H;
            if (!any) Show_PageInfo("Fz->0 in Prt_Text_in_Rect");
        }
        const std::int32_t size = std::min(sb, hs);
        if (size != s0 && size < s0) {
            s0 = size;
            continue;
        }
        L.Lines = std::move(lines);
        L.Size = s0;
        break;
    }
    L.Gap = Fit_Gap(M, L.Lines.size(), L.Size, A.LineGapMax, A.LineGapMin, H);
}

// ---------------------------------------------------------------- drawing the lines

void Draw_Lines(const TTextInRectArgs& A, double X, double Y, double W, double H, TTextMeasure& M, TLayout& L) {
    const size_t n = L.Lines.size();
    const std::int32_t s = L.Size;
    const double h = M.Height(s);
    const double pitch = h * (1 + L.Gap / 100.0);
    const double B = BlockHeight(n, L.Gap, h);
    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const std::string& halShown = L.UpperInMessages ? hal : A.HAlign;
    const std::string& valShown = L.UpperInMessages ? val : A.VAlign;
    const bool kinto = UpperAscii(A.SizeWord) == "KINTO" && L.UpperInMessages &&
                       (UpperAscii(A.WrapWord) == "NOTWORDWRAP" || UpperAscii(A.WrapWord) == "NOTWRAP");

    double top = 0;
    bool topKnown = true;
    if (val == "TOP")
        top = 0;
    else if (val == "MIDDLE")
        top = (H - B) / 2;
    else if (val == "BOTTOM")
        top = H - B;
    else
        topKnown = false;

    // Lines that start below the page cannot be seen: the lines after them lie lower still.
    const int pageBottom = PageCanvas().Page().HeightDots();
    const bool pageBound = pageBottom > 0 && pitch > 0 && PageCanvas().font.escapement == 0 &&
                           !(A.FontName.size() > 0 && A.FontName[0] == '@');
    const auto belowPage = [&](size_t i) {
        const double y = Y + top + i * pitch;
        return pageBound && Text_Drawable({DrawState.Offset_Y + y}) && MM2Dot_Y(DrawState.Offset_Y + y) > pageBottom;
    };
    // The lines from the first one below the page on are given up before drawing, so that the
    // texts recorded do not add to a long text's room.
    if (pageBound && n > 0 && belowPage(n - 1)) {
        size_t lo = 0, hi = n - 1;  // the first line below the page lies in (lo, hi]
        if (belowPage(0)) hi = 0;
        while (hi > 0 && lo + 1 < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            (belowPage(mid) ? hi : lo) = mid;
        }
        L.Lines.resize(hi);
        L.Lines.shrink_to_fit();
    }
    for (size_t i = 0; i < L.Lines.size(); ++i) {
        const std::string& line = L.Lines[i];
        const double y = Y + top + i * pitch;
        if (belowPage(i)) break;
        if (!topKnown) Show_PageInfo("Vert=" + valShown + " は不適切");
        if (kinto) {
            const size_t count = static_cast<size_t>(Text_CharCount(line));
            const size_t c = std::max<size_t>(1, count);
            const double wi = M.Width(line, s);
            const double sp = c > 1 ? (W - wi) / (c - 1) : (W - wi) / 2;
            if (count <= 1) {
                Prt_Text(line, A.FontName, s, X + sp, y, 1, A.Colour, A.Style, A.CharPitch, A.CharPitch);
                continue;
            }
            // Spread forwards, the characters past the page's right edge (by two cells, more than
            // a character reaches) and all after them are out of sight: Prt_Text would record none.
            const bool rightBound = pageBound && PageCanvas().Page().WidthDots() > 0 && sp >= 0 && A.CharPitch >= 0;
            const int pageRight = PageCanvas().Page().WidthDots() + MM2Dot_X(2 * h);
            int before = 0;
            size_t k = 0;
            Text_ForEachChar(line, [&](std::string_view ch) {
                const double x = X + Dot2MM_X(before) + k * sp;
                if (rightBound && Text_Drawable({DrawState.Offset_X + x}) &&
                    MM2Dot_X(DrawState.Offset_X + x) > pageRight)
                    return false;
                Prt_Text(ch, A.FontName, s, x, y, 1, A.Colour, A.Style, A.CharPitch, A.CharPitch);
                before += M.CharDots(ch, s);
                ++k;
                return true;
            });
            continue;
        }
        double xo = 0;
        if (hal == "LEFT")
            xo = 0;
        else if (hal == "CENTER")
            xo = (W - M.Width(line, s)) / 2;
        else if (hal == "RIGHT")
            xo = W - M.Width(line, s);
        else
            Show_PageInfo("Hz=" + halShown + " は不適切");
        Prt_Text(line, A.FontName, s, X + xo, y, 1, A.Colour, A.Style, A.CharPitch, A.CharPitch);
    }
}

// The text of the VTEXT mode: every character a row of its own; a CR LF of the text is an
// empty row, other line-end bytes are dropped.
std::string VText_Rows(std::string_view Text) {
    std::string out;
    const std::vector<std::string> chars = Text_Chars(Text);
    bool first = true;
    for (size_t i = 0; i < chars.size(); ++i) {
        std::string row = chars[i];
        if (row == "\r" && i + 1 < chars.size() && chars[i + 1] == "\n") {
            row.clear();
            ++i;
        } else if (row == "\r" || row == "\n") {
            continue;
        }
        if (!first) out += "\r\n";
        out += row;
        first = false;
    }
    return out;
}

}  // namespace

double Prt_Text_in_Rect(const TTextInRectArgs& In) {
    if (In.Text.empty()) return 0;
    return Prt_Text_in_Rect(TTextInRectArgs(In));
}

double Prt_Text_in_Rect(TTextInRectArgs&& In) {
    if (In.Text.empty()) return 0;
    if (!Text_Drawable({In.X, In.Y, In.W, In.H, In.Margin_Left, In.Margin_Right, In.Margin_Top, In.Margin_Bottom,
                        In.Roundness, DrawState.Offset_X, DrawState.Offset_Y}))
        return 0;
    TTextInRectArgs A = std::move(In);
    A.Colour = Mono_Color(A.Colour);
    TKeepTools keep("TEXT_IN_RECT");
    KeepLoad_Font("1", "Keep");
    A.LineGapMax = std::max(A.LineGapMax, A.LineGapMin);

    if (FindWordSeq(A.Mode, "FIT") > 0) return Prt_PittariText_in_Rect(A);
    if (FindWordSeq(A.Mode, "REV") > 0) return Prt_RevText_in_Rect(A);
    if (FindWordSeq(A.Mode, "HANKO") > 0) return Prt_Hanko_in_Rect(A);
    if (FindWordSeq(A.Mode, "BOX") > 0) {
        A.WrapWord = "Left";
        return Prt_BoxText_in_Rect(A);
    }
    if (FindWordSeq(A.Mode, "VTEXT") > 0) {
        A.Text = VText_Rows(A.Text);
        return Prt_VText_in_Rect(A);
    }
    const bool maru = FindWordSeq(A.Mode, "MARU") > 0;
    if (maru || FindWordSeq(A.Mode, "KAKU") > 0) {
        const double W = A.W - A.Margin_Left - A.Margin_Right;
        const double H = A.H - A.Margin_Top - A.Margin_Bottom;
        const double w = Calc_Width(A.Text, A.FontName, A.FontSize, "");
        const double h = Calc_Height(A.Text, A.FontName, A.FontSize, "");
        const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
        double X = A.X, Y = A.Y;
        if (hal == "LEFT")
            X += A.Margin_Left;
        else if (hal == "CENTER")
            X += A.Margin_Left + (W - w) / 2;
        else if (hal == "RIGHT")
            X += A.Margin_Left + W - w;
        if (val == "TOP")
            Y += A.Margin_Top;
        else if (val == "MIDDLE")
            Y += A.Margin_Top + (H - h) / 2;
        else if (val == "BOTTOM")
            Y += A.Margin_Top + H - h;
        if (maru)
            Prt_MaruText(A.Text, A.FontName, A.FontSize, X, Y, 1, A.Colour, A.Style);
        else
            Prt_KakuText(A.Text, A.FontName, A.FontSize, X, Y, 1, A.Colour, A.Style);
        return A.FontSize;
    }
    if (A.Mode.compare(0, 5, "IMAGE") == 0) {
        Prt_Image_in_Rect(A.X, A.Y, A.W, A.H, A.Text, A.FontName, A.FontSize, A.Colour, A.WrapWord, A.SizeWord,
                          A.HAlign, A.VAlign, A.Roundness, A.Unused14, A.LineGapMax, A.CharPitch, A.LineGapMin,
                          A.Unused18, A.Style, A.Unused20, A.Margin_Left, A.Margin_Right, A.Margin_Top, A.Margin_Bottom,
                          A.Mode, A.Unused26, A.Unused27);
        return 0;
    }

    const double X = A.X + A.Margin_Left, Y = A.Y + A.Margin_Top;
    const double W = A.W - A.Margin_Left - A.Margin_Right;
    const double H = A.H - A.Margin_Top - A.Margin_Bottom;

    const TGuideRule rule = Read_GuideRule(A.Text);
    if (rule.Draw) {
        const double a = Calc_Height(A.Text, A.FontName, A.FontSize, "");
        Prt_Line(rule.Width, rule.PenStyle, rule.Colour, X - A.Margin_Left,
                 Y - A.Margin_Top + (a + A.Margin_Top + A.Margin_Bottom) / 2, W + A.Margin_Left + A.Margin_Right, 0, 1,
                 0, 0, "", "Solid", 1, 0xC0C0C0);
        return A.FontSize;
    }

    if (DrawState.FrameDraw_Flag == 1) Prt_Rect(1, 0, 0x0000FF, X, Y, W, H, 0, "TopLeft", "", "", 0, 0, 0, "", 1);

    const std::string wrap = UpperAscii(A.WrapWord);
    const bool noWrap = wrap == "NOTWORDWRAP" || wrap == "NOTWRAP";
    const bool doWrap = wrap == "WORDWRAP" || wrap == "WRAP";
    if (!noWrap && !doWrap) return A.FontSize;

    if (A.FontSize <= 0) {
        Prt_FillRect(0x0000FF, DrawState.Offset_X + X, DrawState.Offset_Y + Y, DrawState.Offset_X + X + W,
                     DrawState.Offset_Y + Y + H);
        return 0;
    }
    // Fitting into a box with no room: nothing to draw.
    const bool fix = A.SizeWord == "FIX" || (doWrap && A.SizeWord != "*");
    if (!fix && !(W > 0 && H > 0)) return 0;

    TTextMeasure measure(A.FontName, A.Style);
    TLayout layout;
    if (noWrap)
        NoWrap_Layout(A, W, H, measure, layout);
    else if (fix)
        WrapFix_Layout(A, W, H, measure, layout);
    else
        WrapAuto_Layout(A, W, H, measure, layout);
    std::string().swap(A.Text);  // laid out into the lines: not held while they are drawn
    Draw_Lines(A, X, Y, W, H, measure, layout);
    return layout.Size;
}

double Prt_Text_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                        std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                        std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                        double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                        std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                        double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                        std::int32_t Unused26, std::int32_t Unused27) {
    return Prt_Text_in_Rect(TextInRect_Args(X, Y, W, H, Text, FontName, FontSize, Colour, WrapWord, SizeWord, HAlign,
                                            VAlign, Roundness, Unused14, LineGapMax, CharPitch, LineGapMin, Unused18,
                                            Style, Unused20, Margin_Left, Margin_Right, Margin_Top, Margin_Bottom, Mode,
                                            Unused26, Unused27));
}
