// Whole-page checks of the drawing routines: the recorded page is rendered to an image and
// compared with a reference PNG in tests/data/formdraw/ref with a small tolerance (antialiased
// edges and glyph rasterising may differ by a few pixels between machines).
//
// VP_WRITE_REFS=1 writes the rendered page as the reference instead of comparing; a reference
// is committed only after someone has looked at it. On a mismatch the rendered page is saved
// next to the test program as <name>.actual.png.
#pragma once

#include "platform/PageMetafile.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace drawref {

// A4 at 96 pixels an inch.
inline constexpr int kWidthPx = 794;
inline constexpr int kHeightPx = 1123;

// A pixel differs when one of its channels differs by more than this.
inline constexpr int kChannelTolerance = 64;
// Differing pixels allowed on a page (a 1-pixel line of 25 mm is about 95 pixels).
inline constexpr int kMaxDifferingPixels = 60;

inline void ExpectPageMatches(const platform::PageMetafile& page, const std::string& name) {
    const QImage actual = page.Render(kWidthPx, kHeightPx).convertToFormat(QImage::Format_RGB32);
    const std::string refPath = std::string(VP_TEST_DATA) + "/formdraw/ref/" + name + ".png";
    const char* write = std::getenv("VP_WRITE_REFS");
    if (write && std::string(write) == "1") {
        ASSERT_TRUE(actual.save(QString::fromStdString(refPath), "PNG")) << refPath;
        GTEST_SKIP() << "reference written: " << refPath;
    }
    QImage ref(QString::fromStdString(refPath));
    ASSERT_FALSE(ref.isNull()) << "no reference image " << refPath << " (VP_WRITE_REFS=1 writes it)";
    ref = ref.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ref.size(), actual.size()) << refPath;
    int differing = 0;
    for (int y = 0; y < ref.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        for (int x = 0; x < ref.width(); ++x) {
            if (std::abs(qRed(a[x]) - qRed(r[x])) > kChannelTolerance ||
                std::abs(qGreen(a[x]) - qGreen(r[x])) > kChannelTolerance ||
                std::abs(qBlue(a[x]) - qBlue(r[x])) > kChannelTolerance)
                ++differing;
        }
    }
    if (differing > kMaxDifferingPixels) actual.save(QString::fromStdString(name + ".actual.png"), "PNG");
    EXPECT_LE(differing, kMaxDifferingPixels) << name << ": " << differing << " pixels differ from " << refPath;
}

}  // namespace drawref
