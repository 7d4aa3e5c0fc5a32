// Rectangles, circles, ellipses, triangles and fills.
#include "formdraw/MTFile_Lib_Shapes.h"

#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/MTFile_Lib_TextUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Converts degrees to radians.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The polyline of a curve: point (Cx + Rx cos a, Cy + Ry sin a) for a = From, From + Step, ...
// 91 or 361 points; the centre already holds the offsets.
void CurvePolyline(double Cx, double Cy, double Rx, double Ry, int From, int Step, int Count) {
    // Each point goes through DotPoint with no offsets added. If any one point fails, the whole
    // curve is left out rather than drawn with a gap.
    std::vector<platform::TPoint> Pts(Count);
    for (int k = 0; k < Count; ++k) {
        const double a = (From + Step * k) * kDeg;
        if (!DotPoint(Cx + Rx * std::cos(a), Cy + Ry * std::sin(a), Pts[k])) return;
    }
    PageCanvas().Polyline(Pts);
}

bool PageLine(double X1, double Y1, double X2, double Y2) {
    platform::TPoint A, B;
    if (!PagePoint(X1, Y1, A) || !PagePoint(X2, Y2, B)) return false;
    platform::Canvas& C = PageCanvas();
    C.MoveTo(A.x, A.y);
    C.LineTo(B.x, B.y);
    return true;
}

// Both corners of a box go through PagePoint. The answer is false when either corner is out of
// range, and the caller then skips that shape.
bool PageBox(double X1, double Y1, double X2, double Y2, platform::TPoint& A, platform::TPoint& B) {
    return PagePoint(X1, Y1, A) && PagePoint(X2, Y2, B);
}

}  // namespace

double Limit_CornerRadius(double R, double W, double H) {
    // !(R > 0) also catches NaN. R 10 in a box 12 x 30: half the shorter side is 6, so the answer
    // is 6. The absolute values let negative extents count by their size. A side that is no number
    // leaves R as given.
    if (!(R > 0)) return 0;
    const double Half = std::min(std::fabs(W), std::fabs(H)) / 2;
    return std::isfinite(Half) ? std::min(R, Half) : R;
}

void Draw_CornerArcs(double X, double Y, double W, double H, double R, const bool Round[4]) {
    if (!(R > 0)) return;
    const double OX = X + DrawState.Offset_X;
    const double OY = Y + DrawState.Offset_Y;
    // Y grows downwards on the page: the point at angle a is (cx + R cos a, cy - R sin a).
    if (Round[1]) CurvePolyline(OX + W - R, OY + R, R, -R, 90, -1, 91);
    if (Round[2]) CurvePolyline(OX + W - R, OY + H - R, R, -R, 270, 1, 91);
    if (Round[3]) CurvePolyline(OX + R, OY + H - R, R, -R, 180, 1, 91);
    if (Round[0]) CurvePolyline(OX + R, OY + R, R, -R, 90, 1, 91);
}

void Prt_Rect(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double W, double H,
              double R, std::string_view Anchor, std::string_view Arg10, std::string_view Arg11, std::int32_t Arg12,
              std::int32_t Arg13, platform::TColor FillColor, std::string_view Hatch, std::uint8_t FrameFlag) {
    Color = Mono_Color(Color);
    // CENTER turns X, Y from the centre into the top-left corner, so everything below works from
    // the corner.
    if (UpperAscii(Anchor) == "CENTER") {
        X -= W / 2;
        Y -= H / 2;
    }
    R = Limit_CornerRadius(R, W, H);
    platform::Canvas& C = PageCanvas();
    C.pen.style = Line_PenStyle(PenStyle);
    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;

    // The fill is a cross of two rectangles, one narrowed by R at left and right and one narrowed
    // by R at top and bottom, plus a circle of diameter 2R in each corner. Together they cover the
    // rounded box. The pen takes the fill colour so the shapes show no outline in another colour.
    if (Hatch == "AMI1" || Hatch == "AMI2") {
        C.brush.color = FillColor;
        C.brush.style = platform::bsSolid;
        C.pen.color = FillColor;
        platform::TPoint A, B;
        if (PageBox(X + R, Y, X + W - R, Y + H, A, B)) C.Rectangle(A.x, A.y, B.x, B.y);
        if (PageBox(X, Y + R, X + W, Y + H - R, A, B)) C.Rectangle(A.x, A.y, B.x, B.y);
        if (R > 0) {
            const double D = 2 * R;
            if (PageBox(X, Y, X + D, Y + D, A, B)) C.Ellipse(A.x, A.y, B.x, B.y);
            if (PageBox(X + W - D, Y, X + W, Y + D, A, B)) C.Ellipse(A.x, A.y, B.x, B.y);
            if (PageBox(X + W - D, Y + H - D, X + W, Y + H, A, B)) C.Ellipse(A.x, A.y, B.x, B.y);
            if (PageBox(X, Y + H - D, X + D, Y + H, A, B)) C.Ellipse(A.x, A.y, B.x, B.y);
        }
    }
    // The straight sides stop R short of each corner so that they meet the arcs. They are drawn
    // solid whatever PenStyle is.
    if (FrameFlag == 1) {
        C.pen.color = Color;
        C.pen.style = platform::psSolid;
        PageLine(X + R, Y, X + W - R, Y);
        PageLine(X + W, Y + R, X + W, Y + H - R);
        PageLine(X + W - R, Y + H, X + R, Y + H);
        PageLine(X, Y + H - R, X, Y + R);
    }
    const bool All[4] = {true, true, true, true};
    // The arcs use the pen as it stands now: solid Color after FrameFlag 1, otherwise the fill
    // colour after a fill, otherwise Width, PenStyle and Color as set at the top.
    Draw_CornerArcs(X, Y, W, H, R, All);
}

std::uint8_t Circle_PenStyle(std::uint8_t Style) {
    switch (Style) {
    case 0: return platform::psSolid;
    case 1: return platform::psDot;
    case 2: return platform::psDash;
    case 3: return platform::psDashDot;
    case 4: return platform::psDashDotDot;
    default: return platform::psClear;
    }
}

void Prt_Circle(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double D) {
    Color = Mono_Color(Color);
    platform::Canvas& C = PageCanvas();
    C.pen.width = LineWidth2Dot(Width);
    // Only the low byte of PenStyle counts, so 257 is drawn like 1, dotted.
    C.pen.style = Circle_PenStyle(static_cast<std::uint8_t>(PenStyle & 0xFF));
    C.pen.color = Color;
    const double r = D / 2;
    // The 361 points run from 0 to 360 degrees, so the last point closes the circle on the first.
    CurvePolyline(X + DrawState.Offset_X, Y + DrawState.Offset_Y, r, -r, 0, 1, 361);
}

void Prt_Ellipse(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X1, double Y1, double X2,
                 double Y2, std::string_view Text1, std::string_view Text2, std::int32_t Int1, std::int32_t Int2) {
    Color = Mono_Color(Color);
    platform::Canvas& C = PageCanvas();
    C.pen.width = LineWidth2Dot(Width);
    // PenStyle values 0 to 4 go to the pen as they stand, not through Circle_PenStyle.
    C.pen.style = PenStyle >= 0 && PenStyle <= 4 ? PenStyle : platform::psSolid;
    C.pen.color = Color;
    // The centre is the middle of the box and the radii are half its sides. A box given right to
    // left only reverses the direction of drawing.
    CurvePolyline((X1 + X2) / 2 + DrawState.Offset_X, (Y1 + Y2) / 2 + DrawState.Offset_Y, (X2 - X1) / 2, (Y2 - Y1) / 2,
                  0, 1, 361);
}

void Prt_Triangle(std::int32_t Size, double X, double Y) {
    // h is half the line height. With a height of 4 mm, h is 2: the base runs 1.4 mm along Y + 3,
    // and the apex sits about 1.73 mm above it at X + 0.7.
    const double h = Calc_Height("", DrawState.Data_Font, Size, "") / 2;
    platform::TPoint P[3];
    if (!PagePoint(X, Y + 1.5 * h, P[0]) || !PagePoint(X + 0.7 * h, Y + 1.5 * h, P[1]) ||
        !PagePoint(X + 0.35 * h, Y + 1.5 * h - 0.866 * h, P[2]))
        return;
    platform::Canvas& C = PageCanvas();
    C.brush.color = platform::clBlack;
    C.brush.style = platform::bsSolid;
    C.Polygon({P[0], P[1], P[2]});
}

void Prt_FillRect(platform::TColor Color, double X1, double Y1, double X2, double Y2) {
    platform::Canvas& C = PageCanvas();
    C.brush.color = Color;
    C.brush.style = platform::bsSolid;
    platform::TPoint A, B;
    if (DotPoint(X1, Y1, A) && DotPoint(X2, Y2, B)) C.FillRect({A.x, A.y, B.x, B.y});
    // The brush is left white after the fill.
    C.brush.color = platform::clWhite;
}

void Prt_FillRect_in_Aria(platform::TColor Color, double X, double Y, double W, double H) {
    // Adds the page offsets, which Prt_FillRect expects the caller to have added already.
    Prt_FillRect(Color, X + DrawState.Offset_X, Y + DrawState.Offset_Y, X + W + DrawState.Offset_X,
                 Y + H + DrawState.Offset_Y);
}

void Prt_FillRect_in_Table(std::int32_t C1, std::int32_t R1, std::int32_t C2, std::int32_t R2, platform::TColor Color) {
    const int nV = Table_ColLineCount();
    const int nH = Table_RowLineCount();
    // These bounds keep the Col_Pos and Row_Pos indexes inside the lists.
    if (C1 < 1 || C1 > nV || C2 < 1 || C2 > nV || R1 < 1 || R1 > nH || R2 < 1 || R2 > nH) return;
    Prt_FillRect(Color, DrawState.Offset_X + TableState.Table_OriginX + TableState.Col_Pos[C1],
                 DrawState.Offset_Y + TableState.Table_OriginY + TableState.Row_Pos[R1],
                 DrawState.Offset_X + TableState.Table_OriginX + TableState.Col_Pos[C2],
                 DrawState.Offset_Y + TableState.Table_OriginY + TableState.Row_Pos[R2]);
}
