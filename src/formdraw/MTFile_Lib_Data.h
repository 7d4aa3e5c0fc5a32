// Data values and choice marks of the form drawing library: a value of the print data dressed
// (a text before and after it, thousands separators, decimal places, line breaks) and drawn
// as text, as a picture, or as a list of choices with the chosen ones marked.
#pragma once

#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

// The arguments of Prt_Text_in_Rect (form fields 2 to 28) and seven more (fields 29 to 35):
//   Text       the value, or prefix "`" value "`" suffix; the two characters "\r" break lines
//   FieldNo    the data field number (used by the handler; no effect here)
//   Kind       "NC": a number gets thousands separators; "IMAGE...": Text names a picture
//              file; "SEL;<chosen>": the choice list with the chosen values circled;
//              "RETEN;<chosen>": the same with ticks; anything else a plain value
//   Decimals   decimal places of a number (0: as it is)
// Other arguments are passed on or have no effect. Answers 0.
double Prt_Data_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                        std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                        std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                        double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                        std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                        double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                        std::int32_t Unused26, std::int32_t Unused27, std::string_view FieldNo, std::string_view Kind,
                        std::int32_t Unused30, std::uint8_t Decimals, std::int32_t Unused32, std::string_view Unused33,
                        std::string_view Unused34);

// The marks of the chosen values of Key ("," between several) on the choice list A.Text (CR LF
// between the printed lines), laid out in the box as the text engine lays it out: each value
// marked where it first occurs in each line, MarkMode "MARU" an ellipse round it, "RETEN" a
// tick in front of it. The list's text is not drawn here: Prt_Data_in_Rect draws it once with
// the text engine, as for a list with nothing chosen (the same glyphs drawn again, once per
// chosen value, would print bolder).
void Prt_Ellipse_in_Rect(std::string_view Key, const TTextInRectArgs& A, std::string_view MarkMode);

// The value text of a data value: Kind "NC" gives a number thousands separators; Decimals > 0
// gives a number that many decimal places (rounded, its own decimals kept up to there) and
// any other non-blank value "." and that many zeros.
std::string Format_DataValue(std::string_view Value, std::string_view Kind, std::uint8_t Decimals);
