// Vertical text, turned text and the receipt stamp of the form drawing library.
#pragma once

#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// The "VTEXT" mode of Prt_Text_in_Rect: the rows of Text (one character each, CR LF between
// them) set top to bottom in the box, with the rules of vertical Japanese: "。" and "、" move
// to the upper right of their cell, small kana move up, brackets, dashes and the long-vowel
// mark are turned a quarter turn. The size goes down one point at a time (never below 1)
// until the column fits the height with the smallest gap. Answers the size drawn with.
double Prt_VText_in_Rect(const TTextInRectArgs& A);

// Text turned by Angle degrees counter-clockwise about its reference point X, Y (mm), the
// top-left corner of the unturned text. The canvas tools are as before afterwards.
void Prt_RotateText(std::string_view Text, std::string_view FontName, std::int32_t Size, double X, double Y,
                    double Angle, platform::TColor Color);

// The receipt stamp: a dashed circle of radius R mm about X, Y (green, black in monochrome)
// with its caption set round the upper half, Gap mm outside the circle, at Size points.
// Color has no effect.
void Prt_UketukeIn(std::int32_t Size, platform::TColor Color, double X, double Y, double R, double Gap);
