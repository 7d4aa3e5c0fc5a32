/*
 * PaperGeometry turns millimetres and printer dots into whole screen pixels at DotsPerInch times
 * Zoom, rounding halves away from zero. Positions add a pixel origin before rounding once.
 * Unzoomed divides by Zoom, again rounding.
 */
#include "platform/PaperGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PaperGeometry;

// Pixels are mm / 25.4 * DotsPerInch * Zoom; for A4 width at 96 dpi, 210 / 25.4 * 96 = 793.70,
// which rounds to 794.
TEST(PaperGeometry, LengthsInWholePixels) {
    struct Case {
        PaperGeometry g;
        double mm;
        int pixels;
    };
    const std::vector<Case> cases = {
        {{96, 1}, 25.4, 96},     // one inch at the screen's resolution
        {{96, 1}, 210, 794},     // A4 width: 793.70
        {{96, 1}, 297, 1123},    // A4 height: 1122.52
        {{96, 0.25}, 210, 198},  // 198.43
        {{96, 2}, 210, 1587},    // 1587.40
        {{25.4, 1}, 2.5, 3},     // halves away from zero
        {{25.4, 1}, -2.5, -3},  {{600, 1}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.g.MmToPixels(c.mm), c.pixels) << c.g.DotsPerInch << " dpi x" << c.g.Zoom << " " << c.mm << " mm";
}

// Dots become pixels as dots / dotsPerInch * screenDpi * zoom: 5110 / 600 * 96 * 0.25 = 204.4,
// which rounds to 204.
TEST(PaperGeometry, RecordedDotsOnTheScreen) {
    struct Case {
        double screenDpi, zoom, dots, dotsPerInch;
        int pixels;
    };
    const std::vector<Case> cases = {
        {96, 0.25, 4960 + 150, 600, 204},  // the preview picture of an A4 page: 204.4
        {96, 1, 4960, 600, 794},           // 793.6
        {96, 2, 7016, 600, 2245},          // 2245.12
        {120, 1, 5, 240, 3},               // 2.5
        {96, 1, 300, 300, 96},
    };
    for (const Case& c : cases) {
        const PaperGeometry g{c.screenDpi, c.zoom};
        EXPECT_EQ(g.DotsToPixels(c.dots, c.dotsPerInch), c.pixels) << c.screenDpi << " x" << c.zoom << " " << c.dots;
    }
    // At 96 dpi and zoom 0.25 the screen has 24 pixels per inch, and 24 / 600 = 0.04.
    EXPECT_DOUBLE_EQ((PaperGeometry{96, 0.25}.PixelsPerDot(600)), 0.04);
    EXPECT_DOUBLE_EQ(PaperGeometry::MmToDots(25.4, 600), 600);
}

// The origin fields are in pixels and are added to the unrounded length, so 0.3 + 0.3 = 0.6 gives
// 1.
TEST(PaperGeometry, PositionsRoundOnceFromTheOrigin) {
    const PaperGeometry g{25.4, 1, 0.3, 10.6};  // one pixel per millimetre
    EXPECT_EQ(g.XOfMm(0.3), 1);                 // 0.6, where rounding origin and length apart gives 0
    EXPECT_EQ(g.YOfMm(0.3), 11);                // 10.9
    EXPECT_EQ(g.XOfMm(0), 0);
    const PaperGeometry zoomed{96, 2, 50, 24};
    // At 192 pixels per inch, 10 mm is 75.59 pixels; 50 + 75.59 = 125.59 rounds to 126.
    EXPECT_EQ(zoomed.XOfMm(10), 126);   // 50 + 75.59
    EXPECT_EQ(zoomed.YOfMm(100), 780);  // 24 + 755.91
}

TEST(PaperGeometry, BackToZoomOne) {
    struct Case {
        double zoom;
        int pixels, unzoomed;
    };
    // 101 / 0.25 = 404, 10 / 3 = 3.33 gives 3, and 5 / 2 = 2.5 gives 3 (and -3 for -5).
    const std::vector<Case> cases = {{0.25, 101, 404}, {3, 10, 3}, {2, 5, 3}, {2, -5, -3}, {1.6, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ((PaperGeometry{96, c.zoom}.Unzoomed(c.pixels)), c.unzoomed) << c.zoom;
}

}  // namespace
