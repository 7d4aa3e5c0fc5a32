// The page metafile: our own display list of canvas operations in the dots of the recording
// device (the printer). It plays back onto any QPainter scaled into a target rectangle
// (preview picture, QPrinter, PNG) and dumps as text, one operation a line, so that tests
// compare exactly what was drawn.
//
// Dump format (coordinates in dots, colours as the six hex digits BBGGRR of a TColor, texts
// as UTF-8 in double quotes):
//   line 100,200 300,200 pen 10 solid 000000
//   line 100,200 112,200 pen 2 solid 000000 segment
//   polyline 3: 0,0 10,0 10,10 pen 1 dot 0000FF
//   polygon 3: 0,0 10,0 10,10 pen 1 solid 000000 brush FF0000
//   rect 10,10 200,100 pen 2 solid 000000 brush clear
//   ellipse 10,10 200,100 pen 1 solid 000000 brush FFFFFF
//   pie 0,0 100,100 100,50 50,0 pen 2 solid 000000 brush 00FF00
//   fillrect 10,10 200,100 brush 0000FF
//   text 100,200 font "ＭＳ 明朝" 9pt/600 bold,italic 000000 esc 0 h 0 w 0 bg clear "あいう"
//   picture 10,10 110,60 image 20x40
// The pen part is "pen <width> <solid|dash|dot|dashdot|dashdotdot|none|insideframe> <colour>";
// "segment" ends a line that is one dash of a dashed line (MetafileOp::dashSegment);
// the brush part "brush <colour>" or "brush clear". The text font part carries the face name,
// the size in points "/" the font's pixels per inch, the styles ("regular" when none), the
// colour, escapement, logical height and width; "bg" is the opaque background or "clear".
#pragma once

#include "platform/Canvas.h"

#include <QRectF>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace platform {

struct ResolvedFont;
struct TextLayout;

struct MetafileOp {
    enum Kind {
        Line,      // points[0] -> points[1]
        Polyline,  // points
        Polygon,   // points, filled
        Rect,      // points[0] = (x1, y1), points[1] = (x2, y2)
        Ellipse,   // as Rect
        Pie,       // box, then the two ray points
        FillRect,  // as Rect, brush only
        Text,      // points[0] = top-left of the cell; font, text, brush (background)
        Picture,   // as Rect; image
    };
    Kind kind = Line;
    std::vector<TPoint> points;
    // Line: one dash of a dashed line drawn as short lines. Its ends reach no farther than the
    // pen's own round ends, also where a thin line is widened to a pixel of a small picture
    // (other lines reach half that pixel past their ends, so that they meet at corners), and
    // every dash of one length shows one length: the gaps keep their share at every scale.
    bool dashSegment = false;
    Pen pen;
    Brush brush;
    Font font;
    std::string text;                     // CP932
    std::shared_ptr<const QImage> image;  // Picture
    // Text laid out once at recording time (glyphs and dot positions), reused by every replay.
    std::shared_ptr<const TextLayout> layout;
};

class PageMetafile {
public:
    // widthDots x heightDots: the page in the recording device's dots at dpiX x dpiY.
    PageMetafile(int widthDots = 0, int heightDots = 0, int dpiX = 600, int dpiY = 600);
    virtual ~PageMetafile();
    PageMetafile(const PageMetafile&) = delete;
    PageMetafile& operator=(const PageMetafile&) = delete;

    int WidthDots() const { return width_; }
    int HeightDots() const { return height_; }
    int DpiX() const { return dpiX_; }
    int DpiY() const { return dpiY_; }

    void Add(MetafileOp op);
    const std::vector<MetafileOp>& Ops() const { return ops_; }
    void Clear() { ops_.clear(); }

    // One line per operation, UTF-8 (see above); DumpCp932 gives the same text in CP932 so
    // that tests can compare it with narrow literals.
    std::string Dump() const;
    std::string DumpCp932() const;
    static std::string DumpOp(const MetafileOp& op);  // UTF-8, no line end

    // Plays the page onto the painter, the whole page (WidthDots x HeightDots) scaled into
    // target (in the painter's coordinates). The painter's state is restored afterwards.
    // Thin lines and the dashes of dashed lines are laid on the pixels of the painter's device:
    // on a picture of a device pixel ratio above 1 (a high-density screen) a thin line is one
    // of its finer pixels wide, as on a picture of that many more pixels.
    void Play(QPainter& painter, const QRectF& target) const;
    // The page as an image of the given size in pixels, white background.
    QImage Render(int widthPx, int heightPx) const;

private:
    int width_, height_, dpiX_, dpiY_;
    std::vector<MetafileOp> ops_;
};

// Writes a rendered page (Render) as a PNG file with exactly its pixels. A page of at most
// 256 colours, as printed forms are, goes as a palette image: a quarter of the bytes and no
// per-row filter search, several times faster to encode than true colour. Any picture that is
// not RGB32 is written as Qt writes it.
bool SavePagePng(const QImage& page, const QString& fileName);

}  // namespace platform
