#include "platform/PageMetafile.h"

#include "platform/Cp932.h"
#include "platform/FontResolve.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

PageMetafile::PageMetafile(int widthDots, int heightDots, int dpiX, int dpiY)
    : width_(widthDots), height_(heightDots), dpiX_(dpiX > 0 ? dpiX : 600), dpiY_(dpiY > 0 ? dpiY : 600) {}

PageMetafile::~PageMetafile() = default;

void PageMetafile::Add(MetafileOp op) {
    // Grown by half rather than doubled: a page of many texts then never holds three times
    // its operations' room at once while they move.
    if (ops_.size() == ops_.capacity()) ops_.reserve(ops_.size() + ops_.size() / 2 + 16);
    ops_.push_back(std::move(op));
}

// ---------------------------------------------------------------- dump

namespace {

const char* PenStyleName(int style) {
    static const char* names[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "none", "insideframe"};
    return style >= 0 && style <= 6 ? names[style] : "solid";
}

std::string Hex(TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c & 0xFFFFFFu));
    return buf;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Pt(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string PenText(const Pen& pen) {
    return "pen " + std::to_string(pen.width) + " " + PenStyleName(pen.style) + " " + Hex(pen.color);
}

std::string BrushText(const Brush& b) { return b.style == bsClear ? "brush clear" : "brush " + Hex(b.color); }

std::string StyleText(FontStyles s) {
    std::string out;
    auto add = [&](const char* w) {
        if (!out.empty()) out += ",";
        out += w;
    };
    if (s & fsBold) add("bold");
    if (s & fsItalic) add("italic");
    if (s & fsUnderline) add("underline");
    if (s & fsStrikeOut) add("strikeout");
    return out.empty() ? "regular" : out;
}

std::string PointsText(const std::vector<TPoint>& pts) {
    std::string out = std::to_string(pts.size()) + ":";
    for (const TPoint& p : pts) out += " " + Pt(p);
    return out;
}

}  // namespace

namespace {

// The points an operation needs; an operation added by hand with fewer is skipped.
size_t PointsNeeded(MetafileOp::Kind kind) {
    switch (kind) {
    case MetafileOp::Text: return 1;
    case MetafileOp::Pie: return 4;
    case MetafileOp::Polyline:
    case MetafileOp::Polygon: return 1;
    default: return 2;
    }
}

}  // namespace

std::string PageMetafile::DumpOp(const MetafileOp& op) {
    if (op.points.size() < PointsNeeded(op.kind)) return "invalid";
    auto corners = [&]() { return Pt(op.points[0]) + " " + Pt(op.points[1]); };
    switch (op.kind) {
    case MetafileOp::Line: return "line " + corners() + " " + PenText(op.pen) + (op.dashSegment ? " segment" : "");
    case MetafileOp::Polyline: return "polyline " + PointsText(op.points) + " " + PenText(op.pen);
    case MetafileOp::Polygon:
        return "polygon " + PointsText(op.points) + " " + PenText(op.pen) + " " + BrushText(op.brush);
    case MetafileOp::Rect: return "rect " + corners() + " " + PenText(op.pen) + " " + BrushText(op.brush);
    case MetafileOp::Ellipse: return "ellipse " + corners() + " " + PenText(op.pen) + " " + BrushText(op.brush);
    case MetafileOp::Pie:
        return "pie " + corners() + " " + Pt(op.points[2]) + " " + Pt(op.points[3]) + " " + PenText(op.pen) + " " +
               BrushText(op.brush);
    case MetafileOp::FillRect: return "fillrect " + corners() + " " + BrushText(op.brush);
    case MetafileOp::Text: {
        const Font& f = op.font;
        return "text " + Pt(op.points[0]) + " font \"" + Cp932ToUtf8(f.name) + "\" " + Num(f.size) + "pt/" +
               std::to_string(f.pixelsPerInch) + " " + StyleText(f.style) + " " + Hex(f.color) + " esc " +
               std::to_string(f.escapement) + " h " + std::to_string(f.height) + " w " + std::to_string(f.width) +
               " bg " + (op.brush.style == bsClear ? std::string("clear") : Hex(op.brush.color)) + " \"" +
               Cp932ToUtf8(op.text) + "\"";
    }
    case MetafileOp::Picture: {
        std::string size =
            op.image ? std::to_string(op.image->width()) + "x" + std::to_string(op.image->height()) : "0x0";
        return "picture " + corners() + " image " + size;
    }
    }
    return "?";
}

std::string PageMetafile::Dump() const {
    std::string out;
    for (const MetafileOp& op : ops_) {
        out += DumpOp(op);
        out += "\n";
    }
    return out;
}

std::string PageMetafile::DumpCp932() const { return Utf8ToCp932(Dump()); }

// ---------------------------------------------------------------- playback

namespace {

// Dash patterns of the styled pens, in the device pixels of a 96-dpi screen, scaled to the
// recording device so a page prints the pattern it shows.
QVector<qreal> DashPattern(int style) {
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

class Player {
public:
    // devScale: target pixels per recorded dot; pixelRatio: the device's pixels per pixel of
    // the painter (the device pixel ratio of a picture for a high-density screen).
    Player(QPainter& p, double dpi, double devScale, double pixelRatio, int pageSize)
        : p_(p),
          dpi_(dpi),
          devScale_(devScale * pixelRatio),
          limit_(std::max(1, pageSize)),
          pageTransform_(p.worldTransform()),
          devicePixels_(pageTransform_ * QTransform::fromScale(pixelRatio, pixelRatio)),
          toDevicePixels_(QTransform::fromScale(1 / pixelRatio, 1 / pixelRatio)),
          axisAligned_(pageTransform_.type() <= QTransform::TxScale),
          ownFaces_(!OnApplicationThread()),
          rasterTarget_(p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {}

    // The pen of an outline; false when nothing is to be drawn.
    bool SetPen(const Pen& pen) {
        if (pen.style == psClear) {
            p_.setPen(Qt::NoPen);
            return false;
        }
        const double w = std::max(1, pen.width);
        QPen qp(ToQColor(pen.color));
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        // A line thinner than one target pixel stays one pixel wide (a hairline).
        if (w * devScale_ < 1.0) {
            qp.setWidth(0);
            qp.setCosmetic(true);
        } else {
            qp.setWidthF(w);
        }
        // Styled pens are dashed only when one dot wide; a wider styled pen draws solid, as
        // the Windows pens the forms were made for.
        QVector<qreal> dashes = pen.width <= 1 ? DashPattern(pen.style) : QVector<qreal>{};
        if (!dashes.isEmpty()) {
            // The pattern in dots, then in pen widths (a hairline's pen width is one target pixel).
            const double unit = dpi_ / 96.0;
            const double penW = qp.isCosmetic() ? 1.0 / devScale_ : w;
            for (qreal& d : dashes) d = std::max<qreal>(1.0, d * unit / penW);
            qp.setCapStyle(Qt::FlatCap);
            qp.setDashPattern(dashes);
        }
        p_.setPen(qp);
        return true;
    }

    void SetBrush(const Brush& b) {
        if (b.style == bsClear)
            p_.setBrush(Qt::NoBrush);
        else
            p_.setBrush(ToQColor(b.color));
    }

    // The box of a figure: right and bottom edges excluded; an inside-frame pen keeps the
    // whole outline inside.
    QRectF Box(const MetafileOp& op, bool outlined) {
        // Corners beyond ten pages round the page are pulled in: the painter's fixed-point
        // arithmetic cannot take them, and nothing of the page changes.
        auto cx = [&](int v) { return std::clamp<double>(v, -10.0 * limit_, 11.0 * limit_); };
        const double x1 = cx(std::min(op.points[0].x, op.points[1].x)),
                     x2 = cx(std::max(op.points[0].x, op.points[1].x));
        const double y1 = cx(std::min(op.points[0].y, op.points[1].y)),
                     y2 = cx(std::max(op.points[0].y, op.points[1].y));
        QRectF r(x1, y1, std::max(0.0, x2 - x1 - 1), std::max(0.0, y2 - y1 - 1));
        if (outlined && op.pen.style == psInsideFrame && op.pen.width > 1) {
            const double h = op.pen.width / 2.0;
            r.adjust(h, h, -h, -h);
        }
        return r;
    }

    // Band lines are filled in the device's pixels; everything else is drawn in page dots.
    void DeviceMode(bool on) {
        if (on == deviceMode_) return;
        deviceMode_ = on;
        p_.setWorldTransform(on ? toDevicePixels_ : pageTransform_);
    }

    void Play(const MetafileOp& op) {
        if (op.points.size() < PointsNeeded(op.kind)) return;
        const bool band = (op.kind == MetafileOp::Line || op.kind == MetafileOp::Rect) && SolidBand(op.pen);
        if (!band) DeviceMode(false);
        switch (op.kind) {
        case MetafileOp::Line:
            if (SolidBand(op.pen)) {
                BandLine(op.points[0], op.points[1], op.pen, op.dashSegment);
            } else if (SetPen(op.pen)) {
                p_.drawLine(QPointF(op.points[0].x, op.points[0].y), QPointF(op.points[1].x, op.points[1].y));
            }
            break;
        case MetafileOp::Polyline: {
            if (!SetPen(op.pen)) break;
            QPolygon poly;
            poly.reserve(static_cast<int>(op.points.size()));
            for (const TPoint& pt : op.points) poly << QPoint(pt.x, pt.y);
            p_.drawPolyline(poly);
            break;
        }
        case MetafileOp::Polygon: {
            SetPen(op.pen);
            SetBrush(op.brush);
            QPolygon poly;
            for (const TPoint& pt : op.points) poly << QPoint(pt.x, pt.y);
            p_.drawPolygon(poly, Qt::OddEvenFill);
            break;
        }
        case MetafileOp::Rect: {
            if (SolidBand(op.pen) && op.pen.style != psInsideFrame) {
                // Fill and four bands: the common box of the forms, without the stroker.
                const QRectF box = Box(op, true);
                if (op.brush.style != bsClear) {
                    DeviceMode(false);
                    p_.fillRect(box, ToQColor(op.brush.color));
                }
                const TPoint a{static_cast<int>(box.left()), static_cast<int>(box.top())};
                const TPoint b{static_cast<int>(box.right()), static_cast<int>(box.bottom())};
                BandLine(a, {b.x, a.y}, op.pen);
                BandLine({b.x, a.y}, b, op.pen);
                BandLine(b, {a.x, b.y}, op.pen);
                BandLine({a.x, b.y}, a, op.pen);
                break;
            }
            const bool outlined = SetPen(op.pen);
            SetBrush(op.brush);
            p_.drawRect(Box(op, outlined));
            break;
        }
        case MetafileOp::Ellipse: {
            const bool outlined = SetPen(op.pen);
            SetBrush(op.brush);
            p_.drawEllipse(Box(op, outlined));
            break;
        }
        case MetafileOp::Pie: {
            const bool outlined = SetPen(op.pen);
            SetBrush(op.brush);
            QRectF box = Box(op, outlined);
            const QPointF c = box.center();
            const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
            auto angle = [&](const TPoint& pt) {
                return std::atan2(-(pt.y - c.y()) / ry, (pt.x - c.x()) / rx) * 180.0 / M_PI;
            };
            double a1 = angle(op.points[2]), a2 = angle(op.points[3]);
            double span = a2 - a1;
            while (span <= 0) span += 360;
            p_.drawPie(box, static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16)));
            break;
        }
        case MetafileOp::FillRect: {
            const TPoint a = op.points[0], b = op.points[1];
            p_.fillRect(
                QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QSize(std::abs(b.x - a.x), std::abs(b.y - a.y))),
                ToQColor(op.brush.color));
            break;
        }
        case MetafileOp::Text: PlayText(op); break;
        case MetafileOp::Picture:
            if (op.image && !op.image->isNull()) {
                const TPoint a = op.points[0], b = op.points[1];
                p_.drawImage(QRectF(a.x, a.y, b.x - a.x, b.y - a.y), *op.image);
            }
            break;
        }
    }

    // A pen that draws a plain solid band (styled pens wider than one dot draw solid too).
    static bool SolidBand(const Pen& pen) {
        if (pen.style == psClear) return false;
        return pen.style == psSolid || pen.style == psInsideFrame || pen.style < 0 || pen.style > 6 || pen.width > 1;
    }

    // A horizontal or vertical line as a filled band (far cheaper than stroking), the ends
    // extended by half the width as the round ends of the pen reach; other lines are stroked.
    // A dash reaches only as far as its pen's own ends and keeps its length when snapped.
    void BandLine(const TPoint& a, const TPoint& b, const Pen& pen, bool dash = false) {
        if (a.x != b.x && a.y != b.y) {
            DeviceMode(false);
            SetPen(pen);
            p_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
            return;
        }
        double w = std::max(1, pen.width);
        if (w * devScale_ < 1.0) w = 1.0 / devScale_;  // a hairline stays one pixel wide
        const double h = w / 2.0;
        const double e = dash ? std::max(1, pen.width) / 2.0 : h;  // how far the ends reach
        const bool across = a.y == b.y;                            // the band runs along x
        const double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
        const double y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
        const QRectF band =
            across ? QRectF(x1 - e, y1 - h, x2 - x1 + 2 * e, w) : QRectF(x1 - h, y1 - e, w, y2 - y1 + 2 * e);
        if (!axisAligned_) {
            p_.fillRect(band, ToQColor(pen.color));
            return;
        }
        // Snapped to whole device pixels and filled without the page transform: the fast
        // path of the painter, at most half a pixel off.
        // Clamped first: a band far off the page must not overflow the pixel arithmetic.
        const QRectF m = devicePixels_.mapRect(band);
        const QRectF d(QPointF(std::clamp(m.left(), -1e7, 1e7), std::clamp(m.top(), -1e7, 1e7)),
                       QPointF(std::clamp(m.right(), -1e7, 1e7), std::clamp(m.bottom(), -1e7, 1e7)));
        int l = static_cast<int>(std::lround(d.left())), t = static_cast<int>(std::lround(d.top()));
        int r = static_cast<int>(std::lround(d.right())), btm = static_cast<int>(std::lround(d.bottom()));
        // A dash's length rounded once, so that equal dashes show equal.
        if (dash && across) r = l + static_cast<int>(std::lround(d.width()));
        if (dash && !across) btm = t + static_cast<int>(std::lround(d.height()));
        if (r <= l) r = l + 1;
        if (btm <= t) btm = t + 1;
        DeviceMode(true);
        p_.fillRect(QRect(l, t, r - l, btm - t), ToQColor(pen.color));
    }

    void PlayText(const MetafileOp& op) {
        if (!op.layout) return;
        const TextLayout& lay = *op.layout;
        const ResolvedFont& rf = *lay.font;
        // The text's own frame, set directly (cheaper than saving the painter per text).
        QTransform t = pageTransform_;
        t.translate(op.points[0].x, op.points[0].y);
        if (op.font.escapement != 0) t.rotate(-op.font.escapement / 10.0);
        p_.setWorldTransform(t);
        if (op.brush.style != bsClear && lay.advance > 0)
            p_.fillRect(QRectF(0, 0, lay.advance, lay.cellHeight), ToQColor(op.brush.color));
        p_.setPen(ToQColor(op.font.color));
        if (rf.vertical) {
            // Upright glyphs down the column, which lies along the text direction with its
            // centre line half a cell below the reference line.
            t.translate(0, lay.cellHeight / 2.0);
            t.rotate(-90);
        } else if (rf.scaleX != 1.0) {
            t.scale(rf.scaleX, 1.0);
        }
        if (rf.fakeItalic) {
            // No italic face: slant about the baseline.
            t.translate(0, rf.ascent);
            t.shear(-0.2, 0);
            t.translate(0, -rf.ascent);
        }
        p_.setWorldTransform(t);
        const bool fakeBold = rf.fakeBold;
        const double boldShift = std::max(1.0, rf.em / 30.0);
        const bool outlines =
            rasterTarget_ && rf.em * std::sqrt(std::abs(p_.combinedTransform().determinant())) >= kOutlineGlyphPixels;
        for (size_t i = 0; i < lay.runs.size(); ++i) {
            const QGlyphRun run = ownFaces_ ? RunForThread(rf, lay.runs[i]) : lay.runs[i];
            if (outlines) RunInkBounds(rf, lay.runs[i], run, ink_);
            const std::vector<QRectF>* ink = outlines ? &ink_ : nullptr;
            DrawRun(run, ink, QPointF(0, 0));
            if (!fakeBold) continue;
            if (rasterTarget_)
                DrawRun(run, ink, QPointF(boldShift, 0));
            else
                FillOutlines(run, QPointF(boldShift, 0));
        }
        p_.setWorldTransform(pageTransform_);
    }

    // The second pass of a made-up bold on a document (PDF, printer): the glyphs' outlines, not
    // text, so that the document's text holds the characters once and can be found and copied.
    void FillOutlines(const QGlyphRun& run, const QPointF& at) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QPainterPath outlines;
        outlines.setFillRule(Qt::WindingFill);  // as the glyphs are filled as text: overlapping strokes stay ink
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + at));
        p_.fillPath(outlines, p_.pen().color());
    }

    // Glyphs of this size and larger the raster painter fills as outlines, each fill rasterised
    // as a whole; smaller ones come from its glyph cache one by one.
    static constexpr double kOutlineGlyphPixels = 64;

    // A run of outline glyphs is filled in pieces: the rasteriser's work grows much faster than
    // the outlines of one fill, and a line of large text costs it several times the fills of its
    // words. The pieces share no target pixel (each glyph's outline bounds with a pixel's margin),
    // so the picture is exactly the one the whole run gives; a run that cannot be parted so, or
    // that carries lines (underline, strike-out), is drawn whole.
    void DrawRun(const QGlyphRun& run, const std::vector<QRectF>* ink, const QPointF& at) {
        if (!ink || run.underline() || run.strikeOut() || run.overline() || !FindPieces(run, *ink, at)) {
            p_.drawGlyphRun(at, run);
            return;
        }
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QGlyphRun piece;
        piece.setRawFont(run.rawFont());
        piece.setFlags(run.flags());
        for (size_t k = 0; k < pieceStarts_.size(); ++k) {
            const qsizetype from = pieceStarts_[k];
            const qsizetype to = k + 1 < pieceStarts_.size() ? pieceStarts_[k + 1] : glyphs.size();
            piece.setRawData(glyphs.constData() + from, positions.constData() + from, static_cast<int>(to - from));
            p_.drawGlyphRun(at, piece);
        }
    }

    // The first glyph of each piece into pieceStarts_; false when the run is best drawn whole.
    bool FindPieces(const QGlyphRun& run, const std::vector<QRectF>& ink, const QPointF& at) {
        const qsizetype n = run.glyphIndexes().size();
        if (n < 2 || static_cast<qsizetype>(ink.size()) != n || run.positions().size() != n) return false;
        const QTransform device = p_.combinedTransform();
        pieceStarts_.assign(1, 0);
        pieceBoxes_.clear();
        QRect current;
        for (qsizetype i = 0; i < n; ++i) {
            if (ink[i].isEmpty()) continue;  // no ink: drawn with whichever piece holds it
            const QRectF d = device.mapRect(ink[i].translated(at));
            constexpr double kLimit = 1e8;  // far off the page: whole, without integer overflow
            if (!(std::abs(d.left()) < kLimit && std::abs(d.right()) < kLimit && std::abs(d.top()) < kLimit &&
                  std::abs(d.bottom()) < kLimit))
                return false;
            const QRect px(
                QPoint(static_cast<int>(std::floor(d.left())) - 1, static_cast<int>(std::floor(d.top())) - 1),
                QPoint(static_cast<int>(std::ceil(d.right())) + 1, static_cast<int>(std::ceil(d.bottom())) + 1));
            for (const QRect& earlier : pieceBoxes_)
                if (earlier.intersects(px)) return false;
            if (current.isNull() || current.intersects(px)) {
                current |= px;
            } else {
                pieceBoxes_.push_back(current);
                pieceStarts_.push_back(i);
                current = px;
            }
        }
        return pieceStarts_.size() > 1;
    }

private:
    QPainter& p_;
    double dpi_;
    double devScale_;  // device pixels per recorded dot
    double limit_;     // the page's larger side in dots
    QTransform pageTransform_;
    QTransform devicePixels_;    // page dots to device pixels
    QTransform toDevicePixels_;  // the world transform that draws in device pixels
    bool axisAligned_;
    bool deviceMode_ = false;
    bool ownFaces_;  // a worker thread: text through the thread's own copies of the faces
    // Pixels on an image (not a printer's page description, whose text objects stay whole).
    bool rasterTarget_;
    std::vector<QRectF> ink_;  // the outline bounds of the glyphs of the run being drawn
    std::vector<qsizetype> pieceStarts_;
    std::vector<QRect> pieceBoxes_;
};

}  // namespace

void PageMetafile::Play(QPainter& painter, const QRectF& target) const {
    if (width_ <= 0 || height_ <= 0 || target.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    const double sx = target.width() / width_, sy = target.height() / height_;
    painter.scale(sx, sy);
    const QTransform t = painter.worldTransform();
    const double devScale = std::sqrt(std::abs(t.determinant()));
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    Player player(painter, dpiX_, devScale > 0 ? devScale : 1.0, ratio > 0 ? ratio : 1.0, std::max(width_, height_));
    for (const MetafileOp& op : ops_) player.Play(op);
    painter.restore();
}

QImage PageMetafile::Render(int widthPx, int heightPx) const {
    QImage image(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Play(painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    return image;
}

}  // namespace platform
