// Decorated modes of the text-in-a-box engine: reversed text on a rounded band ("REV"), a
// seal of stacked characters in a circle ("HANKO"), one character per equal cell ("BOX"), and
// text with an ellipse ("MARU") or a rectangle ("KAKU") round it.
#pragma once

#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// Take the arguments of Prt_Text_in_Rect; the box is reduced by the four margins first.
// Their answer has no meaning.
double Prt_RevText_in_Rect(const TTextInRectArgs& A);
double Prt_Hanko_in_Rect(const TTextInRectArgs& A);
double Prt_BoxText_in_Rect(const TTextInRectArgs& A);

// Text at its top-left point X, Y (mm) with an ellipse, or a rectangle, round the box the
// text was drawn in (LastTextBox). The pen width is FontSize div 10 dots (2 when that is 1 or
// less) for the ellipse and FontSize div 7 dots (3 when that is 0) for the rectangle.
void Prt_MaruText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                  std::int32_t LineWidth, platform::TColor Colour, std::string_view Style);
void Prt_KakuText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                  std::int32_t LineWidth, platform::TColor Colour, std::string_view Style);
