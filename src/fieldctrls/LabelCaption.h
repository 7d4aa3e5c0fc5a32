// How a field label lays its caption out, free of widgets: the lines (broken at CR LF, CR or
// LF, and with WordWrap where a line is wider than the label), each line placed by Alignment,
// the block of lines by Layout; and the font size that fits a value into the label's width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/NumEdit_Core.h"  // TAlignment

enum TTextLayout { tlTop, tlCenter, tlBottom };

struct TCaptionLine {
    std::string Text;
    int X = 0, Y = 0;
};

// Measure answers the single-line width of a text in the label's font; LineHeight is the height
// of a line. With WordWrap a line breaks after a blank or beside a double-byte character; a run
// of single-byte characters wider than the label stays whole (it is clipped). The blanks at a
// break are dropped.
std::vector<TCaptionLine> LayoutCaption(std::string_view Caption, int Width, int Height, TAlignment Alignment,
                                        TTextLayout Layout, bool WordWrap, int LineHeight,
                                        const std::function<int(std::string_view)>& Measure);

// The fitting of a value into a label of Width pixels: when the text is at least as wide as the
// label at Size, the first size from Size - 1 down to 3 at which it is narrower; Size when none
// is. Measure(s, text) answers the text's width at font size s.
int FitFontSize(std::string_view Text, int Width, int Size, const std::function<int(int, std::string_view)>& Measure);
