// The PNG writer of rendered pages. A page goes as one zlib stream of rows that each carry a
// fixed filter (none for palette rows, whose indices repeat along the row; "up" for true
// colour, whose rows repeat one another), compressed in one piece by libdeflate: on form
// pages over twice as fast as zlib's streaming deflate, for files a few percent larger.
#include "platform/PageMetafile.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// libdeflate's fastest level: on form pages a third less time than its level 6, for files
// about 5% larger than that level and 3% larger than zlib's default level makes them.
constexpr int kDeflateLevel = 1;

constexpr std::size_t kIdatBytes = std::size_t(1) << 20;  // the compressed data in chunks of this

enum PngColourType : std::uint8_t { TrueColour = 2, PaletteColour = 3 };
enum PngFilter : std::uint8_t { FilterNone = 0, FilterUp = 2 };

// The image data before compression: each row its filter byte, then its bytes.
struct PngRows {
    PngColourType colourType = PaletteColour;
    std::vector<std::uint8_t> bytes;
    std::vector<QRgb> palette;
};

// Where the run of pixels of the colour at x ends, looked at eight at a time.
int RunEnd(const QRgb* row, int x, int width) {
    const QRgb c = row[x];
    int end = x + 1;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(c));
    for (; end + 8 <= width; end += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end + 4));
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(a, v), _mm_cmpeq_epi32(b, v))) != 0xFFFF) break;
    }
#else
    for (; end + 8 <= width; end += 8) {
        bool same = true;
        for (int k = 0; k < 8; ++k) same &= row[end + k] == c;
        if (!same) break;
    }
#endif
    while (end < width && row[end] == c) ++end;
    return end;
}

// Palette rows of the page when it has at most 256 colours; false otherwise.
bool PaletteRows(const QImage& page, PngRows& rows) {
    const int w = page.width(), h = page.height();
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    rows.colourType = PaletteColour;
    rows.bytes.resize(stride * static_cast<std::size_t>(h));
    rows.palette.clear();
    // Open addressing over colours seen; most pixels repeat the one before them.
    constexpr std::size_t kSlots = 1024;
    std::array<QRgb, kSlots> keys{};
    std::array<int, kSlots> index;
    index.fill(-1);
    auto indexOf = [&](QRgb c) {
        std::size_t slot = (c * 2654435761u) % kSlots;
        while (index[slot] >= 0 && keys[slot] != c) slot = (slot + 1) % kSlots;
        if (index[slot] < 0) {
            if (rows.palette.size() == 256) return -1;
            keys[slot] = c;
            index[slot] = static_cast<int>(rows.palette.size());
            rows.palette.push_back(c);
        }
        return index[slot];
    };
    const std::size_t rowBytes = sizeof(QRgb) * static_cast<std::size_t>(w);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        std::uint8_t* out = rows.bytes.data() + stride * static_cast<std::size_t>(y);
        // A row the same as the one above (blank paper, the inside of a box) is copied whole.
        if (y > 0 && std::memcmp(in, page.constScanLine(y - 1), rowBytes) == 0) {
            std::memcpy(out, out - stride, stride);
            continue;
        }
        *out++ = FilterNone;
        for (int x = 0; x < w;) {
            const QRgb c = in[x];
            const int i = indexOf(c);
            if (i < 0) return false;
            const int end = RunEnd(in, x, w);
            std::memset(out + x, i, static_cast<std::size_t>(end - x));
            x = end;
        }
    }
    return true;
}

// True-colour rows (red, green, blue), each filtered against the row above.
void TrueColourRows(const QImage& page, PngRows& rows) {
    const int w = page.width(), h = page.height();
    const std::size_t stride = 3 * static_cast<std::size_t>(w) + 1;
    rows.colourType = TrueColour;
    rows.bytes.resize(stride * static_cast<std::size_t>(h));
    rows.palette.clear();
    std::vector<std::uint8_t> above(stride - 1, 0), here(stride - 1);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            here[3 * x] = static_cast<std::uint8_t>(qRed(in[x]));
            here[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
            here[3 * x + 2] = static_cast<std::uint8_t>(qBlue(in[x]));
        }
        std::uint8_t* out = rows.bytes.data() + stride * static_cast<std::size_t>(y);
        *out++ = FilterUp;
        for (std::size_t k = 0; k < here.size(); ++k) out[k] = static_cast<std::uint8_t>(here[k] - above[k]);
        above.swap(here);
    }
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), b, b + 4);
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutU32(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + start, out.size() - start)));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutChunk(out, type, data.data(), data.size());
}

// One compressor per thread: the pages are encoded on the render workers at once.
libdeflate_compressor* Compressor() {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    thread_local std::unique_ptr<libdeflate_compressor, Free> compressor(libdeflate_alloc_compressor(kDeflateLevel));
    return compressor.get();
}

// The whole PNG file of the rows; empty when they cannot be compressed.
std::vector<std::uint8_t> PngFile(const QImage& page, const PngRows& rows) {
    libdeflate_compressor* compressor = Compressor();
    if (!compressor) return {};
    std::vector<std::uint8_t> idat(libdeflate_zlib_compress_bound(compressor, rows.bytes.size()));
    const std::size_t packed =
        libdeflate_zlib_compress(compressor, rows.bytes.data(), rows.bytes.size(), idat.data(), idat.size());
    if (packed == 0) return {};

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> head;
    PutU32(head, static_cast<std::uint32_t>(page.width()));
    PutU32(head, static_cast<std::uint32_t>(page.height()));
    head.insert(head.end(), {8, rows.colourType, 0, 0, 0});  // bit depth, colour type, deflate, no interlace
    PutChunk(file, "IHDR", head);
    if (rows.colourType == PaletteColour) {
        std::vector<std::uint8_t> plte;
        for (QRgb c : rows.palette)
            plte.insert(plte.end(), {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                                     static_cast<std::uint8_t>(qBlue(c))});
        PutChunk(file, "PLTE", plte);
    }
    if (page.dotsPerMeterX() > 0 && page.dotsPerMeterY() > 0) {
        std::vector<std::uint8_t> phys;
        PutU32(phys, static_cast<std::uint32_t>(page.dotsPerMeterX()));
        PutU32(phys, static_cast<std::uint32_t>(page.dotsPerMeterY()));
        phys.push_back(1);  // the unit is the metre
        PutChunk(file, "pHYs", phys);
    }
    for (std::size_t at = 0; at < packed; at += kIdatBytes)  // a chunk's length has 31 bits
        PutChunk(file, "IDAT", idat.data() + at, std::min(kIdatBytes, packed - at));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace

bool SavePagePng(const QImage& page, const QString& fileName) {
    // Rendered pages are opaque RGB32; any other picture keeps Qt's writer and its format.
    if (page.format() != QImage::Format_RGB32) return page.save(fileName, "PNG");
    PngRows rows;
    if (!PaletteRows(page, rows)) TrueColourRows(page, rows);
    const std::vector<std::uint8_t> file = PngFile(page, rows);
    if (file.empty()) return false;
    QFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const qint64 size = static_cast<qint64>(file.size());
    return out.write(reinterpret_cast<const char*>(file.data()), size) == size && out.flush();
}

}  // namespace platform
