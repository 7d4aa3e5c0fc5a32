// Text of the form drawing library: one line of text at a point (Prt_Text, the primitive every
// text routine ends in), reversed text on a rounded band, and the text-in-a-box engine
// Prt_Text_in_Rect with its layouts and modes. Positions and sizes are mm on the page (the
// page offsets are added to positions only); font sizes are points; texts are code-page-932
// byte strings in which chr(5) stands for "," and chr(6) for the double quote (turned back
// when drawn, measured as stored).
#pragma once

#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string_view>

// The box of the text the last non-empty Prt_Text drew: mm on the page, without the offsets.
struct TLastTextBox {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
extern TLastTextBox LastTextBox;

// One line of text with its top-left corner at X, Y (mm). LineWidth (1/600 inch) is set as
// the pen width while drawing and does not change the text; Colour goes through Mono_Color;
// Style holds the style words. CharPitch > 0 (or PitchFlag) adds CharPitch percent of the
// width of "@" after every character. Each character is placed after the regular-style width
// of the characters before it. The canvas tools are as before the call afterwards.
void Prt_Text(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
              std::int32_t LineWidth, platform::TColor Colour, std::string_view Style, std::int32_t CharPitch,
              std::int32_t PitchFlag);

// Prt_Text without the monochrome filter: the white characters of reversed text stay white.
void Prt_Text_Unfiltered(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                         std::int32_t LineWidth, platform::TColor Colour, std::string_view Style,
                         std::int32_t CharPitch, std::int32_t PitchFlag);

// White text on a filled band of Colour (corner radius Radius mm, outline LineWidth) that
// leaves 1 mm round the text; the text's top-left at X, Y. The text stays white in
// monochrome output, the band turns black.
void Prt_RevText(std::string_view Text, std::string_view FontName, std::int32_t FontSize, double X, double Y,
                 double Radius, std::int32_t LineWidth, platform::TColor Colour);

// A filled rounded rectangle, outline and fill in Colour (no monochrome filter); the radius
// is cut to half the width.
void _Prt_RevRect(std::int32_t LineWidth, platform::TColor Colour, double X, double Y, double W, double H,
                  double Radius);

// The text-in-a-box engine (form fields 2 to 28 of the line Prt_Text_in_Rect in their order).
// Answers the font size drawn with (0 for an empty text, a picture, or a requested size of 0
// or less; the requested size for a guide rule or an unknown wrap word); FIT answers its
// size, the other modes a number without meaning.
double Prt_Text_in_Rect(double X, double Y, double W, double H, std::string_view Text, std::string_view FontName,
                        std::int32_t FontSize, platform::TColor Colour, std::string_view WrapWord,
                        std::string_view SizeWord, std::string_view HAlign, std::string_view VAlign, double Roundness,
                        double Unused14, std::int32_t LineGapMax, std::int32_t CharPitch, std::int32_t LineGapMin,
                        std::int32_t Unused18, std::string_view Style, std::string_view Unused20, double Margin_Left,
                        double Margin_Right, double Margin_Top, double Margin_Bottom, std::string_view Mode,
                        std::int32_t Unused26, std::int32_t Unused27);
double Prt_Text_in_Rect(const TTextInRectArgs& A);
// The same, for arguments the caller no longer needs (a long text is then not copied).
double Prt_Text_in_Rect(TTextInRectArgs&& A);
