// same_pixels: whether two pictures hold the same pixels, however each file packs them.
//
//   same_pixels A B
//
// Exit status 0 when both are of one size and every pixel is the same (as opaque or
// translucent colour), 1 when they differ (how, on standard output), 2 when either cannot be
// read. scripts/compare-renders compares the PNG pages of two builds with it.
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: same_pixels A B\n");
        return 2;
    }
    QImageReader::setAllocationLimit(0);  // pages at 600 dpi and more
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "same_pixels: cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.size() != b.size()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width(), a.height(), b.width(), b.height());
        return 1;
    }
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += p[x] != q[x];
    }
    if (differing == 0) return 0;
    std::printf("%lld pixels differ\n", differing);
    return 1;
}
