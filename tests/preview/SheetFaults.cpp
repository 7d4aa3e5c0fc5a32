/*
 * Checks a recorded page's display list for three print faults: lines hidden by a later fill,
 * marks within a margin of the paper's edge, and texts below a least point size. Page_Shapes turns
 * each operation into a flat-capped stroke, a round-capped stroke and a brush area, kept at the
 * operation's own index. Covered_Lines pairs each earlier stroke with each later fill, and
 * Hidden_Area rasterises their overlap with later strokes painted back out. Near_Edge turns the
 * margin from mm into dots on each axis and tests each operation's drawn box against it.
 * Describe_SheetFaults runs the three checks in that order and writes a text for each fault.
 */
#include "SheetFaults.h"

#include "platform/FontResolve.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

using platform::MetafileOp;
using platform::PageMetafile;

namespace {

// The box of a figure as the page is played: right and bottom edges excluded.
QRectF Figure_Box(const MetafileOp& Op) {
    // Points 0 and 1 may come in either corner order, so min and max pick the edges. The size is
    // one less than the span and never below 0: (10,10) and (20,14) give a box at 10,10 of 9 by 3.
    const double X1 = std::min(Op.points[0].x, Op.points[1].x), X2 = std::max(Op.points[0].x, Op.points[1].x);
    const double Y1 = std::min(Op.points[0].y, Op.points[1].y), Y2 = std::max(Op.points[0].y, Op.points[1].y);
    return QRectF(X1, Y1, std::max(0.0, X2 - X1 - 1), std::max(0.0, Y2 - Y1 - 1));
}

// A wedge from the box's centre along the arc between the directions of points 2 and 3, closed
// back to the centre.
QPainterPath Pie_Path(const MetafileOp& Op) {
    const QRectF Box = Figure_Box(Op);
    const QPointF C = Box.center();
    // The radii have a tiny floor so a flat box does not divide by zero.
    const double Rx = std::max(Box.width() / 2, 1e-9), Ry = std::max(Box.height() / 2, 1e-9);
    auto Angle = [&](const platform::TPoint& P) {
        // The y difference is negated because page y grows downward while arc angles count
        // counter-clockwise. Dividing by the radii turns a direction on the ellipse into the angle
        // on its circle.
        return std::atan2(-(P.y - C.y()) / Ry, (P.x - C.x()) / Rx) * 180.0 / M_PI;
    };
    const double A1 = Angle(Op.points[2]);
    double Span = Angle(Op.points[3]) - A1;
    while (Span <= 0) Span += 360;
    // The path starts at the centre, so arcTo first draws the radius out to the arc, and
    // closeSubpath draws the other radius back.
    QPainterPath P(C);
    P.arcTo(Box, A1, Span);
    P.closeSubpath();
    return P;
}

// The fewest points an operation needs before the code below indexes them. A pie takes the box
// plus its two direction points.
size_t Points_Needed(MetafileOp::Kind K) {
    return K == MetafileOp::Pie                                                               ? 4
           : (K == MetafileOp::Text || K == MetafileOp::Polyline || K == MetafileOp::Polygon) ? 1
                                                                                              : 2;
}

// The middle line of what the pen draws, none when the operation draws no outline.
std::optional<QPainterPath> Pen_Path(const MetafileOp& Op) {
    // A clear pen draws nothing. Too few points would index past the end of the list.
    if (Op.pen.style == platform::psClear || Op.points.size() < Points_Needed(Op.kind)) return std::nullopt;
    QPainterPath P;
    switch (Op.kind) {
    case MetafileOp::Line:
        P.moveTo(Op.points[0].x, Op.points[0].y);
        P.lineTo(Op.points[1].x, Op.points[1].y);
        return P;
    case MetafileOp::Polyline:
    case MetafileOp::Polygon:
        P.moveTo(Op.points[0].x, Op.points[0].y);
        for (size_t I = 1; I < Op.points.size(); ++I) P.lineTo(Op.points[I].x, Op.points[I].y);
        if (Op.kind == MetafileOp::Polygon) P.closeSubpath();
        return P;
    // Rect and Ellipse use the same box as their brush, so a figure's outline lies over its own
    // fill.
    case MetafileOp::Rect: P.addRect(Figure_Box(Op)); return P;
    case MetafileOp::Ellipse: P.addEllipse(Figure_Box(Op)); return P;
    case MetafileOp::Pie: return Pie_Path(Op);
    default: return std::nullopt;
    }
}

// The cell of a text on the page: its advance and cell height, turned by its escapement.
QPainterPath Text_Cell(const MetafileOp& Op) {
    // The cell starts at the text's point. Escapement is in tenths of a degree counter-clockwise,
    // so the rotation is negated on a page whose y runs down: 900 turns the cell -90 degrees, and
    // the text runs upward. The callers check that layout is set.
    QTransform T;
    T.translate(Op.points[0].x, Op.points[0].y);
    if (Op.font.escapement != 0) T.rotate(-Op.font.escapement / 10.0);
    QPainterPath P;
    P.addRect(QRectF(0, 0, Op.layout->advance, Op.layout->cellHeight));
    return T.map(P);
}

// The area the brush covers, none when the operation fills nothing.
std::optional<QPainterPath> Brush_Path(const MetafileOp& Op) {
    // Line and Polyline fall to default: they have no brush area.
    if (Op.brush.style == platform::bsClear || Op.points.size() < Points_Needed(Op.kind)) return std::nullopt;
    QPainterPath P;
    switch (Op.kind) {
    case MetafileOp::FillRect: {
        const auto &A = Op.points[0], &B = Op.points[1];
        // Unlike Figure_Box, the full span is kept: (1000,1000) to (2000,1400) covers 1000 by 400
        // dots.
        P.addRect(QRectF(std::min(A.x, B.x), std::min(A.y, B.y), std::abs(B.x - A.x), std::abs(B.y - A.y)));
        return P;
    }
    case MetafileOp::Rect: P.addRect(Figure_Box(Op)); return P;
    case MetafileOp::Ellipse: P.addEllipse(Figure_Box(Op)); return P;
    case MetafileOp::Pie: return Pie_Path(Op);
    case MetafileOp::Polygon:
        for (size_t I = 0; I < Op.points.size(); ++I)
            I ? P.lineTo(Op.points[I].x, Op.points[I].y) : P.moveTo(Op.points[I].x, Op.points[I].y);
        P.closeSubpath();
        // Odd-even filling leaves the doubly covered parts of a self-crossing polygon empty.
        P.setFillRule(Qt::OddEvenFill);
        return P;
    case MetafileOp::Text:
        // A text with a clear brush has already returned above, so only an opaque background with
        // a positive advance counts as a fill.
        if (!Op.layout || Op.layout->advance <= 0) return std::nullopt;
        return Text_Cell(Op);
    default: return std::nullopt;
    }
}

QPainterPath Stroke(const QPainterPath& Middle, int PenWidth, Qt::PenCapStyle Cap) {
    QPainterPathStroker S;
    // A width of 0 is raised to 1 so the stroke still has area.
    S.setWidth(std::max(1, PenWidth));
    S.setCapStyle(Cap);
    S.setJoinStyle(Qt::RoundJoin);
    return S.createStroke(Middle);
}

// One operation's shapes: the stroke between its ends (what a fill may hide), the stroke as
// drawn (round ends: what draws a hidden part again) and the brush's area.
struct TShapes {
    // Line ends flat, exactly at the ends. Drawn has round caps reaching half the width beyond
    // them. The boxes are set only when their path is.
    std::optional<QPainterPath> Line, Drawn, Fill;
    QRectF LineBox, DrawnBox, FillBox;
};

// Returns one entry per operation, in the same order as Page.Ops(), so shapes and operations share
// an index.
std::vector<TShapes> Page_Shapes(const PageMetafile& Page) {
    std::vector<TShapes> All;
    All.reserve(Page.Ops().size());
    for (const MetafileOp& Op : Page.Ops()) {
        TShapes S;
        if (const auto Middle = Pen_Path(Op)) {
            S.Line = Stroke(*Middle, Op.pen.width, Qt::FlatCap);
            S.Drawn = Stroke(*Middle, Op.pen.width, Qt::RoundCap);
            S.LineBox = S.Line->boundingRect();
            S.DrawnBox = S.Drawn->boundingRect();
        }
        if ((S.Fill = Brush_Path(Op))) S.FillBox = S.Fill->boundingRect();
        All.push_back(std::move(S));
    }
    return All;
}

// Square dots of Line inside Fill that no later stroke (from operation First on) draws again,
// counted on a grid of quarter dots (coarser for a large area).
double Hidden_Area(const std::vector<TShapes>& Shapes, int LineOp, int FillOp, size_t First) {
    const TShapes &L = Shapes[LineOp], &F = Shapes[FillOp];
    // Only the overlap of the stroke's box and the fill's box is rasterised. No overlap means
    // nothing is hidden.
    const QRectF R = L.LineBox & F.FillBox;
    if (R.width() <= 0 || R.height() <= 0) return 0;
    double Scale = 4;
    while (R.width() * R.height() * Scale * Scale > 4e6) Scale /= 2;
    // The extra row and column hold the partial cells at the far edges.
    QImage Grid(static_cast<int>(std::ceil(R.width() * Scale)) + 1, static_cast<int>(std::ceil(R.height() * Scale)) + 1,
                QImage::Format_Grayscale8);
    Grid.fill(0);
    {
        // The painter lives in its own scope, so it has finished with the image before the pixels
        // are counted.
        QPainter P(&Grid);
        // Without antialiasing each pixel is either 0 or 255.
        P.setRenderHint(QPainter::Antialiasing, false);
        P.scale(Scale, Scale);
        P.translate(-R.left(), -R.top());
        // White marks the stroke clipped to the fill. Every later round stroke from First on is
        // then painted black, over the whole grid.
        P.setClipPath(*F.Fill);
        P.fillPath(*L.Line, Qt::white);
        P.setClipping(false);
        for (size_t K = First; K < Shapes.size(); ++K)
            if (Shapes[K].Drawn && Shapes[K].DrawnBox.intersects(R)) P.fillPath(*Shapes[K].Drawn, Qt::black);
    }
    long Count = 0;
    for (int Y = 0; Y < Grid.height(); ++Y) {
        const uchar* Row = Grid.constScanLine(Y);
        Count += std::count_if(Row, Row + Grid.width(), [](uchar V) { return V > 127; });
    }
    // Converts pixels back to square dots: 64 white pixels at scale 4 are 4 square dots.
    return Count / (Scale * Scale);
}

// 600 dots at 600 dpi are 25.4 mm.
double Mm(double Dots, int Dpi) { return Dots * 25.4 / Dpi; }

bool Blank(const std::string& Text) {  // CP932: only half- and full-width blanks
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == ' ') continue;
        // A two-byte full-width blank is stepped over as a pair.
        if (I + 1 < Text.size() && static_cast<unsigned char>(Text[I]) == 0x81 && Text[I + 1] == 0x40) {
            ++I;
            continue;
        }
        return false;
    }
    return true;
}

// What an operation puts on paper, in dots; empty when nothing.
QRectF Drawn_Box(const MetafileOp& Op, const TShapes& S) {
    QRectF Box;
    // A text counts only when it has a layout and is not all blanks.
    if (Op.kind == MetafileOp::Text) {
        if (Op.layout && !Blank(Op.text)) Box = Text_Cell(Op).boundingRect();
    } else if (Op.kind == MetafileOp::Picture) {
        // Adds back the right and bottom dot that Figure_Box leaves out.
        if (Op.points.size() >= 2) Box = Figure_Box(Op).adjusted(0, 0, 1, 1);
    } else {
        if (S.Drawn) Box = S.DrawnBox;
        // Otherwise the box is the union of the round-capped stroke and the brush area.
        if (S.Fill) Box = Box.isNull() ? S.FillBox : Box | S.FillBox;
    }
    return Box;
}

double Points_Of(const platform::Font& F) {
    // A zero height falls back to size. Otherwise the sign is dropped and the pixel height is
    // converted: a height of -50 at 600 pixels per inch is 6 pt.
    if (F.height == 0) return F.size;
    return std::abs(F.height) * 72.0 / F.pixelsPerInch;
}

std::string Short_Dump(const MetafileOp& Op) {
    std::string D = PageMetafile::DumpOp(Op);
    // Cuts a dump to 160 characters so a long text keeps its report line short.
    return D.size() > 160 ? D.substr(0, 160) + " ..." : D;
}

}  // namespace

std::vector<TCoveredLine> Covered_Lines(const PageMetafile& Page) {
    const auto& Ops = Page.Ops();
    const std::vector<TShapes> Shapes = Page_Shapes(Page);
    std::vector<TCoveredLine> Found;
    for (size_t J = 0; J < Ops.size(); ++J) {
        // Only operations with a brush area can cover a line, and only operations before them can
        // be covered.
        if (!Shapes[J].Fill) continue;
        for (size_t I = 0; I < J; ++I) {
            // A pen of the brush's own colour leaves no visible loss. The box test skips the
            // raster work for pairs far apart.
            if (!Shapes[I].Line || Ops[I].pen.color == Ops[J].brush.color) continue;
            if (!Shapes[I].LineBox.intersects(Shapes[J].FillBox)) continue;
            // The filled figure's own outline is drawn after its brush: it counts as drawn again.
            const double Area = Hidden_Area(Shapes, static_cast<int>(I), static_cast<int>(J), J);
            // Only more than one square dot of hidden stroke is reported.
            if (Area > 1.0) Found.push_back({static_cast<int>(I), static_cast<int>(J), Area});
        }
    }
    return Found;
}

std::vector<TNearEdge> Near_Edge(const PageMetafile& Page, double MarginMm) {
    const std::vector<TShapes> Shapes = Page_Shapes(Page);
    // 5 mm at 600 dpi is 118.1 dots.
    const double Mx = MarginMm * Page.DpiX() / 25.4, My = MarginMm * Page.DpiY() / 25.4;
    std::vector<TNearEdge> Found;
    for (size_t I = 0; I < Page.Ops().size(); ++I) {
        const QRectF B = Drawn_Box(Page.Ops()[I], Shapes[I]);
        if (B.isNull()) continue;
        // Reported when the box passes any of the four margins.
        if (B.left() < Mx || B.top() < My || B.right() > Page.WidthDots() - Mx || B.bottom() > Page.HeightDots() - My)
            Found.push_back({static_cast<int>(I), Mm(B.left(), Page.DpiX()), Mm(B.top(), Page.DpiY()),
                             Mm(B.right(), Page.DpiX()), Mm(B.bottom(), Page.DpiY())});
    }
    return Found;
}

std::vector<int> Small_Texts(const PageMetafile& Page, double MinPoints) {
    std::vector<int> Found;
    for (size_t I = 0; I < Page.Ops().size(); ++I) {
        const MetafileOp& Op = Page.Ops()[I];
        // The 1e-6 slack keeps a size equal to MinPoints, up to rounding, from being flagged.
        if (Op.kind == MetafileOp::Text && !Blank(Op.text) && Points_Of(Op.font) < MinPoints - 1e-6)
            Found.push_back(static_cast<int>(I));
    }
    return Found;
}

std::string Describe_SheetFaults(const PageMetafile& Page, double MarginMm, double MinPoints) {
    const auto& Ops = Page.Ops();
    std::ostringstream Out;
    // Three significant digits for each number written.
    Out.precision(3);
    for (const TCoveredLine& C : Covered_Lines(Page))
        Out << "line covered by a later fill (" << C.Area << " square dots hidden):\n  " << Short_Dump(Ops[C.Line])
            << "\n  " << Short_Dump(Ops[C.Fill]) << "\n";
    for (const TNearEdge& E : Near_Edge(Page, MarginMm))
        Out << "within " << MarginMm << " mm of the edge (" << E.Left << "," << E.Top << " - " << E.Right << ","
            << E.Bottom << " mm of " << Mm(Page.WidthDots(), Page.DpiX()) << "x" << Mm(Page.HeightDots(), Page.DpiY())
            << "): " << Short_Dump(Ops[E.Op]) << "\n";
    for (int T : Small_Texts(Page, MinPoints))
        Out << "text smaller than " << MinPoints << " pt: " << Short_Dump(Ops[T]) << "\n";
    return Out.str();
}
