// A picture file for the forms: JPEG decoded with libjpeg, BMP (and the other formats Qt
// reads) through QImage. Decoding never throws; a missing or broken file leaves the picture
// empty and says why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QImage;

namespace platform {

enum class PictureLoadResult {
    Ok,
    NotFound,       // no such file (or it cannot be opened)
    Broken,         // the file is there but does not decode
    UnknownFormat,  // neither JPEG nor a format Qt reads
    TooLarge,       // a file larger than kMaxPictureFileBytes (not read)
};

// The largest picture file read: pictures of forms are far smaller, and a file beyond this is
// refused before any of it is read.
inline constexpr std::int64_t kMaxPictureFileBytes = 128LL * 1024 * 1024;

class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);

    // path: CP932 path text ("/" or "\" separators). Replaces the picture; on failure the
    // picture is empty. Only regular files are read (a FIFO, device or folder is NotFound).
    PictureLoadResult LoadFromFile(std::string_view path);
    // JPEG bytes only, decoded with libjpeg (also for tests and fuzzing).
    PictureLoadResult LoadJpegData(const unsigned char* data, std::size_t size);

    bool Empty() const;
    int Width() const;  // pixels
    int Height() const;
    // Shared and never changed once loaded: the metafile keeps it for playback.
    std::shared_ptr<const QImage> Image() const { return image_; }

private:
    std::shared_ptr<const QImage> image_;
};

}  // namespace platform
