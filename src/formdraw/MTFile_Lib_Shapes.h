// Closed shapes of the form drawing library: rectangles with rounded corners and fills,
// circles, ellipses, the small black triangle of data marks and filled areas. Curves are
// polylines of one-degree steps. Outline colours are black in monochrome output, fill colours
// are not. None of these routines keeps or restores the canvas tools: the pen stays as the
// routine set it, Prt_Rect with a fill leaves the brush in the fill colour, Prt_Triangle
// leaves it black and Prt_FillRect white.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// Form fields 7, 8, 9, 2, 3, 4, 5, 6, 10 ... 17. X, Y is the top-left corner, or the centre
// when Anchor is "CENTER" (any case); R the corner radius (at most half the box). With Hatch
// "AMI1" or "AMI2" (exact) the rounded area is filled in FillColor; with FrameFlag 1 the four
// straight sides are drawn solid in Color; the corner arcs are always drawn with the pen in
// force. Arg10 to Arg13 are accepted with no effect.
void Prt_Rect(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double W, double H,
              double R, std::string_view Anchor, std::string_view Arg10, std::string_view Arg11, std::int32_t Arg12,
              std::int32_t Arg13, platform::TColor FillColor, std::string_view Hatch, std::uint8_t FrameFlag);

// The pen style of circles: 0 solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot, anything else
// none (so 6 draws nothing).
std::uint8_t Circle_PenStyle(std::uint8_t Style);

// Centre X, Y and diameter D in mm; PenStyle numbered as Circle_PenStyle (of its low byte).
void Prt_Circle(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double D);

// The ellipse in the box (X1, Y1)-(X2, Y2); PenStyle 0-4, anything else solid. Text1, Text2,
// Int1 and Int2 are accepted with no effect.
void Prt_Ellipse(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X1, double Y1, double X2,
                 double Y2, std::string_view Text1, std::string_view Text2, std::int32_t Int1, std::int32_t Int2);

// A small solid black triangle pointing up below X, Y, sized after a Size-point line of
// Data_Font.
void Prt_Triangle(std::int32_t Size, double X, double Y);

// Fills the page rectangle (X1, Y1)-(X2, Y2) in mm, offsets already added by the caller, with
// no outline.
void Prt_FillRect(platform::TColor Color, double X1, double Y1, double X2, double Y2);

// Fills the box X, Y, W, H (mm on the page).
void Prt_FillRect_in_Aria(platform::TColor Color, double X, double Y, double W, double H);

// Fills from column line C1 and row line R1 to column line C2 and row line R2 of the last
// table laid out (line numbers from 1); a line number outside the table draws nothing.
void Prt_FillRect_in_Table(std::int32_t C1, std::int32_t R1, std::int32_t C2, std::int32_t R2, platform::TColor Color);

// ---------------------------------------------------------------- shared by the drawing routines

// The corner radius of a box W x H: R, or half the shorter side when R is larger; 0 for a
// negative R or one that is no number.
double Limit_CornerRadius(double R, double W, double H);

// The rounded corners of the box X, Y, W, H (page mm, offsets not yet added) as polylines of
// 91 points at one-degree steps with the pen in force: Round[0..3] choose the top-left,
// top-right, bottom-right and bottom-left corners. Nothing for R <= 0.
void Draw_CornerArcs(double X, double Y, double W, double H, double R, const bool Round[4]);
