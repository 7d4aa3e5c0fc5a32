// Pictures of the form drawing library: a JPEG or Windows bitmap file placed into a box of the
// form, scaled to fit without distortion and aligned inside it.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// Takes the argument list of Prt_Text_in_Rect (form fields 2 to 28) and uses:
//   X, Y, W, H      the box, mm (fields 2-5)
//   Text            the picture file (field 6); the kind comes from the path upper-cased:
//                   ".BMP" a bitmap, else ".JPG" a JPEG picture, else nothing is drawn
//   HAlign          "LEFT", "CENTER", "RIGHT" (any case; another word counts as "LEFT")
//   VAlign          "TOP", "MIDDLE", "BOTTOM" (any case; another word counts as "TOP")
//   Margin_Left ... Margin_Bottom  inner margins, mm (fields 22-25)
// A missing file is drawn as a red crossed-out frame. A file that does not decode, or a box
// that is empty after its margins, draws nothing. Pictures keep their colours in monochrome
// output. Answers 0.
double Prt_Image_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                         std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                         std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                         double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                         std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                         double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                         std::int32_t Unused26, std::int32_t Unused27);
