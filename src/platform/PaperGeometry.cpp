/*
 * Converts paper measures in dots and millimetres into pixels of the zoomed view, each rounded to
 * the nearest pixel by std::lround; XOfMm and YOfMm also add the view's origin.
 */
#include "platform/PaperGeometry.h"

#include <cmath>

namespace platform {

int PaperGeometry::DotsToPixels(double dots, double dotsPerInch) const {
    return static_cast<int>(std::lround(dots * PixelsPerDot(dotsPerInch)));
}

int PaperGeometry::MmToPixels(double mm) const {
    return static_cast<int>(std::lround(MmToDots(mm, DotsPerInch) * Zoom));
}

int PaperGeometry::XOfMm(double mm) const {
    return static_cast<int>(std::lround(OriginX + MmToDots(mm, DotsPerInch) * Zoom));
}

int PaperGeometry::YOfMm(double mm) const {
    return static_cast<int>(std::lround(OriginY + MmToDots(mm, DotsPerInch) * Zoom));
}

// Undoes the Zoom scaling: at Zoom 2, 7 pixels give 3.5, which rounds to 4.
int PaperGeometry::Unzoomed(int pixels) const { return static_cast<int>(std::lround(pixels / Zoom)); }

}  // namespace platform
