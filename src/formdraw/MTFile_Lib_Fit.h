// Font fitting and line breaking of the form drawing library: the two size routines of the
// text-in-a-box engine (one of which breaks a text into lines, keeping the full stop and the
// comma off the start of a line) and the FIT mode, which draws a text with a font whose cell
// height and character width are chosen so that the text fills its box.
#pragma once

#include "formdraw/MTFile_Lib_TextUtil.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A logical-font record in the Windows layout, the font made from it last and the font that
// was on the page canvas before it was selected.
struct TFitLogFont {
    std::int32_t Height = 0, Width = 0, Escapement = 0, Orientation = 0, Weight = 0;
    std::uint8_t Italic = 0, Underline = 0, StrikeOut = 0, CharSet = 1, OutPrecision = 0, ClipPrecision = 0,
                 Quality = 0, PitchAndFamily = 0;
    std::string FaceName;
    platform::Font Created;   // the font made from the record last
    platform::Font Previous;  // the canvas font before Select_LogFont
    bool Selected = false;    // a made font is on the canvas
};

// The fitting state of one print run, each item with the value a new run starts from.
struct TFitState {
    // Index 1..n as the routines fill them (entry 0 unused); they grow as a text needs, there
    // is no fixed number of lines.
    std::vector<std::string> Wrap_SourceLines = std::vector<std::string>(1);  // the source lines measured
    std::vector<std::string> Wrap_Lines = std::vector<std::string>(1);        // the lines Get_PittariFontSize made
    TFitLogFont Fit_LogFont;
};
extern TFitState FitState;

// "count size": the largest size from Size down to 1 at which the widest line of Text (CR LF
// between lines; a closing "。" not counted) fits Width mm. The count is 0 when Width or Size
// is not positive (the size then is Size), 1 for one line that fits at Size, else twice the
// number of lines. When even size 1 is too wide: a message, and size 1. Flag has no effect.
std::string Get_AppropriateFontSize(std::string_view Text, std::int32_t Flag, std::string_view FontName, double Width,
                                    std::int32_t Size);

// Get_AppropriateFontSize of Lines (at least one) joined with CR LF, without joining them: the
// same answer for lines that hold no CR and no double quote (which would split the joined text
// otherwise).
std::string Get_AppropriateFontSize_OfLines(const std::vector<std::string>& Lines, std::string_view FontName,
                                            double Width, std::int32_t Size);

// "count size": breaks Text (paragraphs separated by chr(2)) into lines no wider than Width
// at the largest size from Size down to 1 at which count x LinePitch line heights fit Height;
// the lines are Wrap_Lines[1..count]. When nothing fits at size 1: a message, and the lines
// and count of size 1.
std::string Get_PittariFontSize(std::string_view Text, std::string_view FontName, std::int32_t Size, double Height,
                                double Width, double LinePitch);

// The FIT mode of Prt_Text_in_Rect (NOTWORDWRAP only). Answers FontSize.
double Prt_PittariText_in_Rect(const TTextInRectArgs& A);

// The logical-font routines of the FIT mode (heights and widths in device dots).
void Create_LogFont(std::string_view FaceName);
void Select_LogFont(std::int32_t Width, std::int32_t Height);
void Delete_LogFont();
