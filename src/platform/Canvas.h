// The drawing surface of the form library: a canvas with font, pen and brush state in the
// manner of the Windows canvas, whose operations are recorded into a page metafile (the
// project's own display list, platform/PageMetafile.h). All coordinates are whole device dots
// of the recording device (the printer); texts are code-page-932 byte strings.
//
// Geometry follows the Windows rules the forms were laid out for:
// - Rectangle, Ellipse, Pie and FillRect take the corners (x1, y1)-(x2, y2), the right and
//   bottom edges excluded.
// - TextOut places the top-left corner of the character cell at (x, y); with an escapement
//   the whole cell turns about that point (counter-clockwise, tenths of a degree).
// - A face name beginning with "@" is the vertical-writing face: the text runs along the
//   escapement direction with every glyph turned a quarter turn counter-clockwise, so that
//   escapement 2700 gives upright Japanese text running down the page, the cell extending to
//   the left of x.
// - TextOut paints the cell in the brush colour first when the brush is solid (an opaque text
//   background) and leaves the background alone when the brush is clear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

namespace platform {

class PageMetafile;
class Picture;

// Font style bits (a set: combine with |).
using FontStyles = unsigned;
inline constexpr FontStyles fsBold = 1;
inline constexpr FontStyles fsItalic = 2;
inline constexpr FontStyles fsUnderline = 4;
inline constexpr FontStyles fsStrikeOut = 8;

// Character sets of a font as the forms name them.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SHIFTJIS_CHARSET = 128;

struct Font {
    std::string name;         // face name, CP932 ("ＭＳ 明朝", "@MSP明朝", "IPAGothic" ...)
    double size = 9;          // points; em height = size x pixelsPerInch / 72 dots, rounded
    int pixelsPerInch = 600;  // the recorder sets the printer's vertical resolution
    FontStyles style = 0;
    TColor color = clBlack;
    int charset = DEFAULT_CHARSET;
    // Logical-font fields (a font made for one drawing from a logical-font record); all 0 for
    // a plain font. SetSize clears them.
    int height = 0;      // dots: > 0 cell height, < 0 em height (minus), 0 = from size
    int width = 0;       // average character width in dots (half the em of a full-width
                         // character for the MS faces); 0 = natural width
    int escapement = 0;  // tenths of a degree, counter-clockwise

    void SetSize(double points) {
        size = points;
        height = 0;
        width = 0;
        escapement = 0;
    }
    bool operator==(const Font&) const = default;
};

// Pen styles in the order the forms number them.
enum PenStyle : int {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
    psInsideFrame = 6,
};

struct Pen {
    int width = 1;        // dots; 0 and 1 are the thinnest line, one device dot
    int style = psSolid;  // a PenStyle; values outside 0-6 draw solid
    TColor color = clBlack;
    bool operator==(const Pen&) const = default;
};

enum BrushStyle : int {
    bsSolid = 0,
    bsClear = 1,
};

struct Brush {
    TColor color = clWhite;
    int style = bsSolid;
    bool operator==(const Brush&) const = default;
};

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

// A canvas that records into a page metafile. The tools are plain values: change them
// (canvas.font.name = ..., canvas.pen.width = ...) and the next operation uses them.
class Canvas {
public:
    // Records into `page` (not owned; it must outlive the canvas). Measuring uses the font
    // at its own pixelsPerInch, so a canvas on a printer page measures in printer dots.
    explicit Canvas(PageMetafile& page);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Font font;
    Pen pen;
    Brush brush;
    int copyMode = 0xCC0020;  // kept and copied between pages; no effect on drawing
    int textFlags = 0;        // idem

    PageMetafile& Page() { return *page_; }

    // Lines: from the pen position to (x, y), which becomes the pen position.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // One dash of a dashed line from (x1, y1) to (x2, y2), which becomes the pen position
    // (see MetafileOp::dashSegment).
    void DashSegment(int x1, int y1, int x2, int y2);
    TPoint PenPos() const { return penPos_; }

    void Polyline(const std::vector<TPoint>& points);
    // Filled with the brush, outlined with the pen (alternate fill).
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // The slice of the ellipse in the box, counter-clockwise from the ray through (x3, y3) to
    // the ray through (x4, y4), outlined and filled.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The brush only, no outline.
    void FillRect(const TRect& rect);

    void TextOut(int x, int y, std::string_view text);
    // Measured in the current font (its logical-font fields included, escapement ignored):
    // the advance of the text in whole dots and the cell height.
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);
    TSize TextExtent(std::string_view text);

    // The picture scaled into the rectangle (nothing for an empty picture).
    void StretchDraw(const TRect& rect, const Picture& picture);

private:
    PageMetafile* page_;
    TPoint penPos_;
};

// Horizontal advance of a text in whole dots and the cell height of a font, as TextWidth and
// TextHeight measure them; usable without a canvas.
int MeasureTextWidth(const Font& font, std::string_view text);
int MeasureTextHeight(const Font& font);

}  // namespace platform
