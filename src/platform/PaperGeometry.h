// Where the paper lies on a picture of it: the picture shows the paper at DotsPerInch pixels
// per inch times Zoom, with the paper's top-left corner at (OriginX, OriginY) picture pixels.
// Pavisk's page picture (recorded page dots to screen pixels, the zoom and pan of the preview)
// and Velbo's form pictures (millimetres of a form to pixels) convert through it.
#pragma once

namespace platform {

inline constexpr double MmPerInch = 25.4;

struct PaperGeometry {
    double DotsPerInch = 96;  // picture pixels per inch at zoom 1 (the screen's resolution)
    double Zoom = 1;          // 1.0: the paper at its real size
    double OriginX = 0, OriginY = 0;

    // Picture pixels per dot of a page recorded at dotsPerInch (a printer's 600, say).
    double PixelsPerDot(double dotsPerInch) const { return DotsPerInch / dotsPerInch * Zoom; }
    // Lengths, rounded to whole pixels (halves away from zero).
    int DotsToPixels(double dots, double dotsPerInch) const;
    int MmToPixels(double mm) const;
    // Positions on the picture: the origin plus the length, rounded once.
    int XOfMm(double mm) const;
    int YOfMm(double mm) const;
    // Picture pixels back to pixels at zoom 1, rounded.
    int Unzoomed(int pixels) const;

    // Millimetres in dots of a device of dotsPerInch (not rounded).
    static double MmToDots(double mm, double dotsPerInch) { return mm * dotsPerInch / MmPerInch; }
};

}  // namespace platform
