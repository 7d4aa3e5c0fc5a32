// The colour type of the system: 0x00BBGGRR, the Windows layout that the forms, the chart
// parameter file and the colour settings file write as numbers. The canvas, the page metafile
// and the field controls (gradient box, edit colours) all hold colours in it.
#pragma once

#include <cstdint>

class QColor;

namespace platform {

using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;

// The red, green and blue parts (0-255).
inline int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The colour for Qt painting (the top byte is ignored).
QColor ToQColor(TColor c);

}  // namespace platform
