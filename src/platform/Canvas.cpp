/*
 * Records canvas drawing calls as operations on a page metafile. Each call copies the current pen,
 * brush and, for text, font into an operation and appends it to the page. Between calls the canvas
 * keeps only the pen position, which MoveTo, LineTo and DashSegment update. Text is measured
 * through the font resolver at the font's own resolution, and the layout of a text is reused when
 * the same text is drawn again in the same face.
 */
#include "platform/Canvas.h"

#include "platform/Cp932.h"
#include "platform/FontResolve.h"
#include "platform/PageMetafile.h"
#include "platform/Picture.h"

namespace platform {

// The font starts at the page's vertical resolution, so measurements come out in page dots.
Canvas::Canvas(PageMetafile& page) : page_(&page) { font.pixelsPerInch = page.DpiY(); }

namespace {

MetafileOp Shape(MetafileOp::Kind kind, const Pen& pen, const Brush& brush, std::vector<TPoint> pts) {
    MetafileOp op;
    op.kind = kind;
    op.pen = pen;
    op.brush = brush;
    op.points = std::move(pts);
    return op;
}

}  // namespace

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void Canvas::LineTo(int x, int y) {
    // The segment starts at the stored pen position, which then moves to the end point.
    page_->Add(Shape(MetafileOp::Line, pen, brush, {penPos_, {x, y}}));
    penPos_ = {x, y};
}

void Canvas::DashSegment(int x1, int y1, int x2, int y2) {
    MetafileOp op = Shape(MetafileOp::Line, pen, brush, {{x1, y1}, {x2, y2}});
    op.dashSegment = true;
    page_->Add(std::move(op));
    penPos_ = {x2, y2};
}

void Canvas::Polyline(const std::vector<TPoint>& points) {
    // Fewer than two points record nothing, and neither Polyline nor Polygon moves the pen
    // position.
    if (points.size() < 2) return;
    page_->Add(Shape(MetafileOp::Polyline, pen, brush, points));
}

void Canvas::Polygon(const std::vector<TPoint>& points) {
    if (points.size() < 2) return;
    page_->Add(Shape(MetafileOp::Polygon, pen, brush, points));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    page_->Add(Shape(MetafileOp::Rect, pen, brush, {{x1, y1}, {x2, y2}}));
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    page_->Add(Shape(MetafileOp::Ellipse, pen, brush, {{x1, y1}, {x2, y2}}));
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    page_->Add(Shape(MetafileOp::Pie, pen, brush, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}));
}

void Canvas::FillRect(const TRect& rect) {
    MetafileOp op = Shape(MetafileOp::FillRect, pen, brush, {{rect.left, rect.top}, {rect.right, rect.bottom}});
    op.brush.style = bsSolid;  // FillRect always fills with the brush colour
    page_->Add(std::move(op));
}

namespace {

// The layout of a text, shared with the text drawn just before when that was the same text in
// the same resolved face: a text drawn one character at a time repeats its characters, and a
// layout holds only the glyphs relative to the cell, not the place.
std::shared_ptr<const TextLayout> SharedLayout(const Font& font, std::string_view text) {
    thread_local std::string lastText;
    thread_local std::shared_ptr<const TextLayout> last;
    const std::shared_ptr<const ResolvedFont> face = ResolveFont(font);
    // Reuse needs the same resolved face object (pointer equality) and the same bytes. The cache
    // is thread_local, so threads never share it and need no lock.
    if (last && last->font == face && lastText == text) return last;
    last = LayoutText(font, FromCp932(text));
    lastText = std::string(text);
    return last;
}

}  // namespace

void Canvas::TextOut(int x, int y, std::string_view text) {
    MetafileOp op;
    op.kind = MetafileOp::Text;
    // The operation keeps both the CP932 bytes and the prepared layout; the brush goes along so
    // that a solid brush can paint the text background.
    op.points = {{x, y}};
    op.font = font;
    op.brush = brush;
    op.pen = pen;
    op.text = std::string(text);
    op.layout = SharedLayout(font, text);
    page_->Add(std::move(op));
}

int Canvas::TextWidth(std::string_view text) { return MeasureTextWidth(font, text); }

// The height depends only on the font, so the text is not looked at.
int Canvas::TextHeight(std::string_view) { return MeasureTextHeight(font); }

TSize Canvas::TextExtent(std::string_view text) { return {TextWidth(text), TextHeight(text)}; }

void Canvas::StretchDraw(const TRect& rect, const Picture& picture) {
    if (picture.Empty()) return;
    MetafileOp op = Shape(MetafileOp::Picture, pen, brush, {{rect.left, rect.top}, {rect.right, rect.bottom}});
    op.image = picture.Image();
    page_->Add(std::move(op));
}

int MeasureTextWidth(const Font& font, std::string_view text) {
    // An empty text measures 0 without resolving the font.
    if (text.empty()) return 0;
    Font f = font;
    // With escapement cleared, a turned font measures the same as its unturned form.
    f.escapement = 0;
    return TextAdvance(f, FromCp932(text));
}

int MeasureTextHeight(const Font& font) { return CellHeight(font); }

}  // namespace platform
