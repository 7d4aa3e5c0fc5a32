/*
 * Loads picture files into a shared QImage that is never changed afterwards and is always in RGB32
 * format. LoadFromFile reads the whole file within a size bound and sends bytes that start with
 * the JPEG signature to LoadJpegData. LoadJpegData decodes them through libjpeg, where every
 * libjpeg error becomes a longjmp back into DecodeJpeg. All other bytes go to QImage's own
 * readers. Each load first drops the current image, so a failed load leaves the picture empty.
 */
#include "platform/Picture.h"

#include "platform/Files.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace platform {

// Copies share the one decoded image through image_.
Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;

// A null QImage held in image_ also counts as empty, so Width and Height then give 0.
bool Picture::Empty() const { return !image_ || image_->isNull(); }
int Picture::Width() const { return Empty() ? 0 : image_->width(); }
int Picture::Height() const { return Empty() ? 0 : image_->height(); }

namespace {

// mgr must stay the first member: libjpeg hands back a jpeg_error_mgr pointer, and JpegErrorExit
// casts it to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Called by libjpeg on a fatal error in place of its default exit; it jumps back to the setjmp in
// DecodeJpeg, which then sees 1.
void JpegErrorExit(j_common_ptr cinfo) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings and messages are dropped instead of being printed.
void JpegSilence(j_common_ptr) {}

// The JPEG start-of-image marker FF D8 followed by the FF of the next marker.
bool IsJpeg(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Largest picture decoded: a bound so that a forged header cannot ask for gigabytes.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;

// Decodes into *out; no C++ object with a destructor lives across the setjmp.
bool DecodeJpeg(const unsigned char* data, std::size_t size, QImage* out) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.output_message = JpegSilence;
    // Every later libjpeg error lands here, with the decompressor possibly half set up, and it is
    // torn down before reporting failure.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;  // CMYK and grey pictures come out as RGB too (libjpeg-turbo)
    // CMYK and YCCK files are asked for CMYK output so that they arrive as four components; every
    // other file is asked for RGB.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) cinfo.out_color_space = JCS_CMYK;
    // Checked before jpeg_start_decompress, so no output memory is taken. For example, 20000 x
    // 6000 = 120,000,000 pixels exceeds the bound and is refused, as is a zero width or height.
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxPixels || cinfo.image_width == 0 ||
        cinfo.image_height == 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    const int comps = cinfo.output_components;
    *out = QImage(w, h, QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The row buffer belongs to libjpeg's pool, so an error jump out of a broken file leaks nothing.
    JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(w * comps), 1);
    // The row is w * comps samples, at most 100,000,000 * 4, which still fits an int.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rp = rows[0];
        const int y = static_cast<int>(cinfo.output_scanline);
        // A short read ends the loop early.
        if (jpeg_read_scanlines(&cinfo, &rp, 1) != 1) break;
        QRgb* dst = reinterpret_cast<QRgb*>(out->scanLine(y));
        const unsigned char* s = rows[0];
        for (int x = 0; x < w; ++x, s += comps) {
            if (comps == 3) {
                dst[x] = qRgb(s[0], s[1], s[2]);
            } else if (comps == 4) {  // Adobe CMYK is stored inverted
                const int k = s[3];
                // Each channel is scaled by K over 255: s[0] = 200 with k = 255 stays 200, and
                // with k = 0 it gives 0.
                dst[x] = qRgb(s[0] * k / 255, s[1] * k / 255, s[2] * k / 255);
            } else {
                // One component is grey, copied into red, green and blue.
                dst[x] = qRgb(s[0], s[0], s[0]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

PictureLoadResult Picture::LoadJpegData(const unsigned char* data, std::size_t size) {
    image_.reset();
    // A null pointer or bytes without the JPEG signature give UnknownFormat, and the picture stays
    // empty.
    if (!data || !IsJpeg(data, size)) return PictureLoadResult::UnknownFormat;
    auto img = std::make_shared<QImage>();
    // Any libjpeg error, a bound exceeded or a failed image allocation all report Broken.
    if (!DecodeJpeg(data, size, img.get()) || img->isNull()) return PictureLoadResult::Broken;
    image_ = std::move(img);
    return PictureLoadResult::Ok;
}

PictureLoadResult Picture::LoadFromFile(std::string_view path) {
    image_.reset();
    // Regular files only, opened without waiting (a FIFO or a device is no picture), and the
    // size checked before a byte is read.
    std::string file;
    switch (ReadFileBounded(path, kMaxPictureFileBytes, file)) {
    case BoundedRead::Ok: break;
    case BoundedRead::CannotOpen: return PictureLoadResult::NotFound;
    case BoundedRead::TooLarge: return PictureLoadResult::TooLarge;
    case BoundedRead::ReadError: return PictureLoadResult::Broken;
    }
    // The QByteArray wraps file's bytes without copying, so it is valid only while file lives in
    // this function.
    const QByteArray data = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (IsJpeg(bytes, static_cast<size_t>(data.size()))) return LoadJpegData(bytes, static_cast<size_t>(data.size()));
    QImage img;
    // A "BM" start forces the BMP reader, so a damaged BMP reports Broken rather than
    // UnknownFormat.
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (!img.loadFromData(data, "BMP")) return PictureLoadResult::Broken;
    } else if (!img.loadFromData(data)) {
        return PictureLoadResult::UnknownFormat;
    }
    if (img.isNull()) return PictureLoadResult::Broken;
    // Converted so that every loaded picture has the RGB32 layout that DecodeJpeg produces.
    image_ = std::make_shared<QImage>(img.convertToFormat(QImage::Format_RGB32));
    return PictureLoadResult::Ok;
}

}  // namespace platform
