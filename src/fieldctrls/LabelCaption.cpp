/*
 * Lays a label's caption out as positioned lines. LayoutCaption splits the caption's bytes at CR
 * LF, CR or LF. With WordWrap, each paragraph goes through WrapParagraph. The lines are then
 * placed by Alignment, and the block by Layout and LineHeight. All widths come from the caller's
 * Measure; FitFontSize likewise steps font sizes down by measuring.
 */
#include "fieldctrls/LabelCaption.h"

#include "platform/Cp932.h"

namespace {

std::size_t CharLen(std::string_view S, std::size_t i) {
    return platform::IsCp932LeadByte(static_cast<unsigned char>(S[i])) && i + 1 < S.size() ? 2 : 1;
}

// The lines of one paragraph of the caption broken to Width.
void WrapParagraph(std::string_view P, int Width, const std::function<int(std::string_view)>& Measure,
                   std::vector<std::string>& Lines) {
    while (true) {
        if (P.empty() || Measure(P) <= Width) {
            Lines.emplace_back(P);
            return;
        }
        // The last break whose line still fits; else the first break at all.
        std::size_t Fit = 0, First = 0;
        // Fit keeps the last break whose prefix fits and First the earliest break. Once a break
        // fails to fit after one has fitted, the scan stops, since longer prefixes only grow.
        for (std::size_t i = 0; i < P.size();) {
            const std::size_t N = CharLen(P, i);
            const bool Double = N == 2;
            const std::size_t Next = i + N;
            const bool NextDouble = Next < P.size() && CharLen(P, Next) == 2;
            // A break lies after a blank, after a double-byte character or before one, never at
            // the paragraph's end.
            const bool Break = Next < P.size() && (P[i] == ' ' || Double || NextDouble);
            if (Break) {
                if (Measure(P.substr(0, Next)) <= Width) Fit = Next;
                if (First == 0) First = Next;
                if (Fit != Next && Fit != 0) break;
            }
            i = Next;
        }
        const std::size_t Cut = Fit ? Fit : First;
        // No break at all: the paragraph stays one line and is clipped.
        if (Cut == 0) {
            Lines.emplace_back(P);
            return;
        }
        // The line loses its trailing blanks and the rest of the paragraph its leading blanks.
        std::string_view Line = P.substr(0, Cut);
        while (!Line.empty() && Line.back() == ' ') Line.remove_suffix(1);
        Lines.emplace_back(Line);
        P.remove_prefix(Cut);
        while (!P.empty() && P.front() == ' ') P.remove_prefix(1);
    }
}

}  // namespace

std::vector<TCaptionLine> LayoutCaption(std::string_view Caption, int Width, int Height, TAlignment Alignment,
                                        TTextLayout Layout, bool WordWrap, int LineHeight,
                                        const std::function<int(std::string_view)>& Measure) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    // The loop runs to i equal to the size so the last paragraph, even an empty one, is emitted;
    // an empty caption gives one empty line. Skipping by CharLen keeps a trail byte from being
    // taken for CR or LF.
    for (std::size_t i = 0; i <= Caption.size(); ++i) {
        if (i < Caption.size() && Caption[i] != '\r' && Caption[i] != '\n') {
            i += CharLen(Caption, i) - 1;
            continue;
        }
        const std::string_view P = Caption.substr(Start, i - Start);
        if (WordWrap) {
            WrapParagraph(P, Width, Measure, Lines);
        } else {
            Lines.emplace_back(P);
        }
        // CR LF ends one paragraph, not two.
        if (i + 1 < Caption.size() && Caption[i] == '\r' && Caption[i + 1] == '\n') ++i;
        Start = i + 1;
    }
    const int Total = LineHeight * static_cast<int>(Lines.size());
    int Y = 0;
    // Integer division; Y goes negative when the lines are taller than Height.
    if (Layout == tlCenter) Y = (Height - Total) / 2;
    if (Layout == tlBottom) Y = Height - Total;
    std::vector<TCaptionLine> Out;
    for (std::string& L : Lines) {
        const int W = Measure(L);
        int X = 0;
        if (Alignment == taRightJustify) X = Width - W;
        if (Alignment == taCenter) X = (Width - W) / 2;
        Out.push_back({std::move(L), X, Y});
        Y += LineHeight;
    }
    return Out;
}

int FitFontSize(std::string_view Text, int Width, int Size, const std::function<int(int, std::string_view)>& Measure) {
    // Needs strictly narrower. A text measuring exactly Width at Size 10 moves on to 9.
    if (Measure(Size, Text) < Width) return Size;
    for (int S = Size - 1; S >= 3; --S)
        if (Measure(S, Text) < Width) return S;
    return Size;
}
