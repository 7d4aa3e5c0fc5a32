// Font fitting and line breaking: the size routines and the FIT mode.
#include "formdraw/MTFile_Lib_Fit.h"

#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

// This state is shared across calls. Get_PittariFontSize leaves its result in Wrap_Lines for
// callers to read, and each size routine overwrites both tables.
TFitState FitState;

namespace {

// For example, count 4 and size 12 give "4 12".
std::string SizeAnswer(long long Count, std::int32_t Size) {
    return std::to_string(Count) + " " + std::to_string(Size);
}

// Entries 1..n empty, the vector at least that long.
void ClearEntries(std::vector<std::string>& V, size_t n) {
    // Swapping with a fresh string releases each entry's memory, where clear() would keep it.
    if (V.size() < n + 1) V.resize(n + 1);
    for (size_t i = 1; i <= n; ++i) std::string().swap(V[i]);  // the room of a long line given back
}

// The characters that may not begin a line.
bool IsLineStartBanned(std::string_view Ch) {
    // Every mark begins with one of these bytes: most characters are told apart by the first.
    const unsigned char first = Ch.empty() ? 0 : static_cast<unsigned char>(Ch[0]);
    // A quick reject is done on the first byte. Only strings starting with one of these bytes
    // reach the full comparisons below.
    if (first != 0x81 && first != 0xA1 && first != 0xA4 && first != '.' && first != ',') return false;
    static constexpr std::string_view kMarks[] = {"。", "｡", "、", "､", "．", ".", "，", ","};
    for (std::string_view m : kMarks)
        if (Ch == m) return true;
    return false;
}

// One breaking pass at Size into Wrap_Lines[1..k]; answers k. The pass stops early, answering
// a count that does not fit, once Full(k) says that k lines are already too many.
size_t Break_Pass(const std::string* Source, size_t Count, TTextMeasure& M, std::int32_t Size, double Width,
                  const std::function<bool(size_t)>& Full) {
    // Only the unused entry 0 is kept, so the line count is always size() - 1.
    FitState.Wrap_Lines.resize(1);
    for (const std::string& line : std::span(Source, Count)) {
        // Full is checked before each source line and again before each character. This lets an
        // overfull pass stop as soon as it is hopeless.
        if (Full(FitState.Wrap_Lines.size() - 1)) return FitState.Wrap_Lines.size() - 1;
        // A source line that fits whole is copied unchanged, without breaking.
        if (M.FitsWidth(line, Size, Width)) {
            FitState.Wrap_Lines.push_back(line);
            continue;
        }
        // The last entry is the line being filled.
        FitState.Wrap_Lines.emplace_back();
        int dots = 0;
        bool breakNext = false;  // a mark was hung at the end of the line
        Text_ForEachChar(line, [&](std::string_view ch) {
            if (Full(FitState.Wrap_Lines.size() - 1)) return false;
            if (breakNext) {
                FitState.Wrap_Lines.emplace_back();
                dots = 0;
                breakNext = false;
            }
            const int d = M.CharDots(ch, Size);
            // Widths are summed in dots and compared in mm.
            const bool wider = Dot2MM_X(dots + d) > Width;
            const bool mark = IsLineStartBanned(ch);
            // An ordinary character that would overflow starts a new line and becomes its first
            // character.
            if (wider && !mark) {
                FitState.Wrap_Lines.emplace_back();
                dots = 0;
            } else if (wider && mark) {
                // An overflowing full stop or comma may hang past the edge by up to three quarters
                // of its width, so that it does not begin a line. With Width 50, a line of 48.5 mm
                // and a 4 mm mark, 48.5 + 1 is below 50, so the mark is hung and the next
                // character opens a new line. Otherwise the mark starts a new line itself.
                if (Dot2MM_X(dots) + Dot2MM_X(d) / 4 < Width) {
                    FitState.Wrap_Lines.back() += ch;
                    breakNext = true;
                    return true;
                }
                FitState.Wrap_Lines.emplace_back();
                dots = 0;
            }
            FitState.Wrap_Lines.back() += ch;
            dots += d;
            return true;
        });
    }
    return FitState.Wrap_Lines.size() - 1;
}

// Get_AppropriateFontSize from the split into lines on (Lines: the text's lines, at least one;
// Text() makes the text for the message).
std::string Appropriate_OfLines(const std::vector<std::string>& Lines, TTextMeasure& M, double Width, std::int32_t Size,
                                const std::function<std::string()>& Text) {
    // Both tables are cleared to twice the line count, and that doubled count is what gets
    // reported.
    const size_t n2 = 2 * Lines.size();
    ClearEntries(FitState.Wrap_SourceLines, n2);
    ClearEntries(FitState.Wrap_Lines, n2);
    size_t widest = 1;
    int widestDots = -1;
    for (size_t i = 1; i <= Lines.size(); ++i) {
        std::string& line = FitState.Wrap_SourceLines[i];
        line = std::string(Lines[i - 1]);  // not into the room of a longer source line
        // A trailing "。" is dropped, removing two bytes from the copy used only for measuring.
        if (Text_EndsWithChar(line, "。")) line.resize(line.size() - 2);
        const int d = M.WidthDots(line, Size);
        // The strict comparison keeps the first of several equally wide lines.
        if (d > widestDots) widestDots = d, widest = i;
    }
    const std::string& measured = FitState.Wrap_SourceLines[widest];
    // The search goes down one point at a time from Size, capped at kMaxFitSize. Only the widest
    // line is tested.
    std::int32_t s = std::min(Size, kMaxFitSize);
    while (s > 0 && !M.FitsWidth(measured, s, Width)) --s;
    // When not even size 1 fits, the message shows the text and the width, and the answer is size
    // 1.
    if (s <= 0) {
        Show_PageInfo(Text() + " " + CvtFloatToStr(Width) + "\r\n" + "FSize <= 0 in Get_AppropriateFontSize");
        s = 1;
    }
    return SizeAnswer(static_cast<long long>(n2), s);
}

// Rounds to the nearest integer, halves to the even neighbour.
std::int32_t RoundEven(double X) { return static_cast<std::int32_t>(std::nearbyint(X)); }

// Rounds half away from zero and answers -1 when C is 0. For example, 10·96/72 = 13.33 gives 13,
// and 9·96/72 gives exactly 12.
std::int32_t MulDiv(std::int32_t A, std::int32_t B, std::int32_t C) {
    if (C == 0) return -1;
    const long long p = static_cast<long long>(A) * B;
    const long long q = (p >= 0) == (C > 0) ? (std::llabs(p) + std::llabs(C) / 2) / std::llabs(C)
                                            : -((std::llabs(p) + std::llabs(C) / 2) / std::llabs(C));
    return static_cast<std::int32_t>(q);
}

// The logical-font record described from the page font.
void Describe_PageFont() {
    // Height and width are left out because Select_LogFont sets them. Orientation copies the
    // escapement.
    const platform::Font& f = PageCanvas().font;
    FitState.Fit_LogFont.FaceName = f.name;
    FitState.Fit_LogFont.Weight = (f.style & platform::fsBold) ? 700 : 400;
    FitState.Fit_LogFont.Italic = (f.style & platform::fsItalic) ? 1 : 0;
    FitState.Fit_LogFont.Underline = (f.style & platform::fsUnderline) ? 1 : 0;
    FitState.Fit_LogFont.StrikeOut = (f.style & platform::fsStrikeOut) ? 1 : 0;
    FitState.Fit_LogFont.Escapement = f.escapement;
    FitState.Fit_LogFont.Orientation = f.escapement;
}

platform::Font Font_FromRecord() {
    platform::Font f = PageCanvas().font;
    f.name = FitState.Fit_LogFont.FaceName;
    // Weights of 600 and above count as bold, so 700 from Describe_PageFont comes back as bold.
    f.style = (FitState.Fit_LogFont.Weight >= 600 ? platform::fsBold : 0) |
              (FitState.Fit_LogFont.Italic ? platform::fsItalic : 0) |
              (FitState.Fit_LogFont.Underline ? platform::fsUnderline : 0) |
              (FitState.Fit_LogFont.StrikeOut ? platform::fsStrikeOut : 0);
    f.height = FitState.Fit_LogFont.Height;
    f.width = FitState.Fit_LogFont.Width;
    f.escapement = FitState.Fit_LogFont.Escapement;
    f.charset = FitState.Fit_LogFont.CharSet;
    return f;
}

}  // namespace

// The record is reset, but Selected and Previous are kept, so a later Delete_LogFont can still
// restore the font from before the first selection. Height and width are 0 in the font this puts
// on the canvas.
void Create_LogFont(std::string_view FaceName) {
    const bool selected = FitState.Fit_LogFont.Selected;
    const platform::Font previous = FitState.Fit_LogFont.Previous;
    FitState.Fit_LogFont = TFitLogFont{};
    FitState.Fit_LogFont.FaceName = FaceName.empty() ? DrawState.Font_Gothic : std::string(FaceName);
    FitState.Fit_LogFont.Selected = selected;
    FitState.Fit_LogFont.Previous = previous;
    FitState.Fit_LogFont.Created = Font_FromRecord();
    PageCanvas().font = FitState.Fit_LogFont.Created;
}

void Select_LogFont(std::int32_t Width, std::int32_t Height) {
    FitState.Fit_LogFont.Height = Height;
    FitState.Fit_LogFont.Width = Width;
    FitState.Fit_LogFont.CharSet = platform::DEFAULT_CHARSET;
    platform::Canvas& c = PageCanvas();
    FitState.Fit_LogFont.Created = Font_FromRecord();
    // The canvas font is remembered only on the first selection. Repeated selections therefore do
    // not lose the original font.
    if (!FitState.Fit_LogFont.Selected) FitState.Fit_LogFont.Previous = c.font;
    c.font = FitState.Fit_LogFont.Created;
    FitState.Fit_LogFont.Selected = true;
}

void Delete_LogFont() {
    // Without a prior selection, this does nothing.
    if (!FitState.Fit_LogFont.Selected) return;
    PageCanvas().font = FitState.Fit_LogFont.Previous;
    FitState.Fit_LogFont.Selected = false;
}

std::string Get_AppropriateFontSize(std::string_view Text, std::int32_t, std::string_view FontName, double Width,
                                    std::int32_t Size) {
    // The negated test also rejects a NaN width.
    if (!(Width > 0) || Size <= 0) return SizeAnswer(0, Size);
    TTextMeasure m(FontName, "");
    // A single line that is strictly narrower than Width answers "1 Size" without any search.
    if (Text.find("\r\n") == std::string_view::npos && m.Width(Text, Size) < Width) return SizeAnswer(1, Size);

    // The text for the message is built only if the search fails.
    return Appropriate_OfLines(Text_SplitLines(Text), m, Width, Size, [&] { return std::string(Text); });
}

std::string Get_AppropriateFontSize_OfLines(const std::vector<std::string>& Lines, std::string_view FontName,
                                            double Width, std::int32_t Size) {
    if (!(Width > 0) || Size <= 0) return SizeAnswer(0, Size);
    TTextMeasure m(FontName, "");
    if (Lines.size() == 1 && m.Width(Lines[0], Size) < Width) return SizeAnswer(1, Size);
    return Appropriate_OfLines(Lines, m, Width, Size, [&] {
        std::string joined;
        for (size_t i = 0; i < Lines.size(); ++i) {
            if (i) joined += "\r\n";
            joined += Lines[i];
        }
        return joined;
    });
}

std::string Get_PittariFontSize(std::string_view Text, std::string_view FontName, std::int32_t Size, double Height,
                                double Width, double LinePitch) {
    if (Text.empty()) return SizeAnswer(1, Size);
    // At least 1000 entries, or all existing ones, are cleared, so lines from an earlier text
    // cannot remain.
    ClearEntries(FitState.Wrap_SourceLines, std::max<size_t>(1000, FitState.Wrap_SourceLines.size() - 1));
    ClearEntries(FitState.Wrap_Lines, std::max<size_t>(1000, FitState.Wrap_Lines.size() - 1));

    // The source lines go straight into Wrap_SourceLines[1..m], which the passes then read.
    size_t m = 0;
    // Existing entries are overwritten, and the table grows by one entry only when m passes its
    // end.
    const auto add = [&](std::string_view line) {
        if (++m >= FitState.Wrap_SourceLines.size()) FitState.Wrap_SourceLines.emplace_back();
        FitState.Wrap_SourceLines[m].assign(line);
    };
    // Splits on chr(2) first, then on CR LF. Every piece, including an empty one, becomes a source
    // line. For example, "A", chr(2), "B", CR LF, "C" gives A, B, C with m 3.
    for (size_t p = 0;;) {
        const size_t end = std::min(Text.find('\x02', p), Text.size());
        const std::string_view para = Text.substr(p, end - p);
        for (size_t q = 0;;) {
            const size_t at = para.find("\r\n", q);
            add(para.substr(q, at == std::string_view::npos ? std::string_view::npos : at - q));
            if (at == std::string_view::npos) break;
            q = at + 2;
        }
        if (end == Text.size()) break;
        p = end + 1;
    }

    TTextMeasure meter(FontName, "");
    // The size never goes below 1 point; at 1 point the lines stand as broken there.
    for (std::int32_t s = std::clamp<std::int32_t>(Size, 1, kMaxFitSize);; --s) {
        // Above 1 point a pass ends as soon as its lines are too many for the height; at 1
        // point the lines are kept whole.
        const auto tooMany = [&](size_t k) {
            // A negative LinePitch never stops a pass early.
            return s > 1 && LinePitch >= 0 && k * LinePitch * meter.Height(s) > Height;
        };
        const size_t k = Break_Pass(FitState.Wrap_SourceLines.data() + 1, m, meter, s, Width, tooMany);
        // For example, with Height 30, LinePitch 1.2 and a line height of 5, five lines take 30
        // and fit.
        if (k * LinePitch * meter.Height(s) <= Height) return SizeAnswer(static_cast<long long>(k), s);
        // At size 1, the lines are answered even though they overflow, and a message is shown.
        if (s <= 1) {
            Show_PageInfo("Fz is Zero in Get_PittariFontSize");
            return SizeAnswer(static_cast<long long>(k), 1);
        }
    }
}

double Prt_PittariText_in_Rect(const TTextInRectArgs& A) {
    TKeepTools keep("");
    // Any logical font left selected is dropped, so the measurements below use the page font.
    Delete_LogFont();
    platform::Canvas& c = PageCanvas();
    const platform::TColor colour = Mono_Color(A.Colour);
    c.font.SetSize(A.FontSize);
    c.font.name = A.FontName;
    c.font.color = colour;
    // Measured in the style the text is drawn in.
    c.font.style = Str2FontStyle(A.Style);
    // Empty text, or an unsupported wrap word, draws nothing and answers FontSize.
    if (A.Text.empty()) return A.FontSize;
    if (UpperAscii(A.WrapWord) != "NOTWORDWRAP") {
        Show_PageInfo("(Prt_PittariText_in_Rect) Mode '" + A.WrapWord + "' not Supported");
        return A.FontSize;
    }
    const double X = A.X + A.Margin_Left, Y = A.Y + A.Margin_Top;
    const double W = A.W - A.Margin_Left - A.Margin_Right;
    const double H = A.H - A.Margin_Top - A.Margin_Bottom;
    c.brush.style = platform::bsClear;

    // A logical font is never wider than half its height (a full-width character stays no
    // wider than it is high).
    auto choose = [&](std::int32_t width, std::int32_t height) {
        // Describe_PageFont must run before selecting, so that the record carries the current face
        // and style.
        if (width > height / 2) width = height / 2;
        Describe_PageFont();
        Select_LogFont(width, height);
    };
    // The box width in dots is later divided by the byte length to give a width for each
    // character.
    const std::int32_t wDots = MM2Dot_X(W);
    bool logical = false;

    const bool oneLine = A.Text.find("\r\n") == std::string::npos;
    std::vector<std::string> lines = oneLine ? std::vector<std::string>{A.Text} : Text_SplitLines(A.Text);
    const size_t n = lines.size();
    double g = A.LineGapMin;
    if (oneLine) {
        const int thDots = c.TextHeight(A.Text);
        const double th = Dot2MM_X(thDots), tw = Dot2MM_X(c.TextWidth(A.Text));
        const double L = static_cast<double>(A.Text.size());
        // If the text fits, the height is set from the points: 12 pt at 96 ppi gives 16 dots. If
        // it is only too wide, the height is kept and the width narrowed. If it is too high, the
        // cell takes the box height, and the width is narrowed only if the text is also too wide.
        if (th <= H && tw <= W) {
            c.font.height = MulDiv(A.FontSize, c.font.pixelsPerInch, 72);
        } else if (th <= H) {
            choose(RoundEven(wDots / L), thDots);
            logical = true;
        } else {
            choose(tw <= W ? 0 : RoundEven(wDots / L), MM2Dot_X(H));
            logical = true;
        }
    } else {
        // "Longest" is measured in bytes, not in drawn width.
        size_t longest = 0;
        for (size_t i = 1; i < n; ++i)
            if (lines[i].size() > lines[longest].size()) longest = i;
        const double L = static_cast<double>(lines[longest].size());
        const double lh = Dot2MM_X(c.TextHeight("あ"));
        bool found = false;
        // Takes the largest gap percentage whose block stays strictly under H. With lh 5, n 3 and
        // H 17, gap 20 gives exactly 17 and fails, while gap 10 gives 16 and is chosen.
        for (std::int32_t gg = A.LineGapMax; gg >= A.LineGapMin; --gg)
            if (lh * (n + (n - 1) * gg / 100.0) < H) {
                g = gg;
                found = true;
                break;
            }
        if (!found) g = A.LineGapMin;
        const double th = lh * n + lh * (n - 1) * g / 100.0;
        const double tw = Dot2MM_X(c.TextWidth(lines[longest]));
        const std::int32_t perByte = L > 0 ? RoundEven(wDots / L) : 0;
        if (th <= H && tw <= W) {
            // the page font at FontSize
        } else if (th <= H) {
            choose(perByte, c.TextHeight("あ"));
            logical = true;
        } else {
            // The cell height is chosen so that n lines with their gaps exactly fill H.
            choose(perByte, MM2Dot_X(H / (n + (n - 1) * g / 100.0)));
            logical = true;
        }
    }
    // The line height is measured again because a logical font may have replaced the page font.
    const double lh = Dot2MM_X(c.TextHeight("あ"));

    const std::string hal = UpperAscii(A.HAlign), val = UpperAscii(A.VAlign);
    const bool kinto = UpperAscii(A.SizeWord) == "KINTO";
    auto out = [&](double x, double y, const std::string& t) {
        c.font.style = Str2FontStyle(A.Style);
        c.TextOut(MM2Dot_X(DrawState.Offset_X + x), MM2Dot_Y(DrawState.Offset_Y + y), Text_Restore(t));
    };
    auto across = [&](double w) {
        if (hal == "CENTER") return (W - w) / 2;
        if (hal == "RIGHT") return W - w;
        return 0.0;
    };
    const double pitch = lh * (1 + g / 100.0);
    const double B = n * lh + (n - 1) * lh * g / 100.0;
    double blockTop = 0;
    if (oneLine) {
        const double th = Dot2MM_X(c.TextHeight(A.Text));
        // A single line is centred on its own measured height. Several lines are centred on the
        // block height B.
        if (val == "MIDDLE")
            blockTop = (H - th) / 2;
        else if (val == "BOTTOM")
            blockTop = H - th;
    } else {
        if (val == "MIDDLE")
            blockTop = (H - B) / 2;
        else if (val == "BOTTOM")
            blockTop = H - B;
    }
    for (size_t i = 0; i < n; ++i) {
        const std::string& line = lines[i];
        const double y = Y + blockTop + i * pitch;
        const double lw = Dot2MM_X(c.TextWidth(line));
        if (!kinto) {
            out(X + across(lw), y, line);
            continue;
        }
        const std::vector<std::string> chars = Text_Chars(line);
        if (chars.size() <= 1) {
            out(X + (W - lw) / 2, y, line);
            continue;
        }
        // Spreads the spare width between characters. W 50, line width 38 and 4 characters give
        // gaps of 4. A line wider than the box gets no gap and simply runs on.
        const double sp = std::max(0.0, (W - lw) / (chars.size() - 1));
        double x = X;
        for (const std::string& ch : chars) {
            out(x, y, ch);
            x += Dot2MM_X(c.TextWidth(ch)) + sp;
        }
    }

    // The box outline is drawn only when FrameDraw_Flag is 1.
    if (DrawState.FrameDraw_Flag == 1) Prt_Rect(1, 0, 0x0000FF, X, Y, W, H, 0, "TopLeft", "", "", 0, 0, 0, "", 1);
    // A fresh default font is put on the canvas, and Selected is cleared. This way a later
    // Delete_LogFont does not restore the font remembered here.
    if (logical) {
        Create_LogFont(A.FontName);
        FitState.Fit_LogFont.Selected = false;
    }
    return A.FontSize;
}
