// Lines: plain, dashed, double, comb ticks and lines on table points.
#include "formdraw/MTFile_Lib_Lines.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/MTFile_Lib_TextUtil.h"

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Ticks, dashes and repeated lines of one call are limited, so that a count and a comb or
// dash number taken from form text cannot fill the page's memory (32767 repetitions of a
// long dashed line would be 300 million dashes). Far more than a page can show.
constexpr int kMaxSegmentsPerCall = 100000;

bool Contains(const std::string& S, std::string_view Sub) { return S.find(Sub) != std::string::npos; }

// Draws one segment from page mm (offsets not yet added), a line or one dash of a dashed line;
// false when the budget is spent.
class SegmentDrawer {
public:
    explicit SegmentDrawer(platform::Canvas& C, bool Dashes = false) : C_(C), Dashes_(Dashes) {}
    bool Line(double X1, double Y1, double X2, double Y2) {
        if (left_ <= 0) return false;
        --left_;
        platform::TPoint A, B;
        if (!PagePoint(X1, Y1, A) || !PagePoint(X2, Y2, B)) return true;
        if (Dashes_) {
            C_.DashSegment(A.x, A.y, B.x, B.y);
        } else {
            C_.MoveTo(A.x, A.y);
            C_.LineTo(B.x, B.y);
        }
        return true;
    }
    bool Spent() const { return left_ <= 0; }

private:
    platform::Canvas& C_;
    bool Dashes_;
    int left_ = kMaxSegmentsPerCall;
};

// The four line numbers of a table-point reference "c1,r1,c2,r2" and their grid points;
// false when the reference is not four integers or a number lies outside the last table.
bool CellPoints(std::string_view CellRef, TTablePoint& O, TTablePoint& P1, TTablePoint& P2) {
    SplitToSlot9(CellRef, ",");
    std::int32_t N[4];
    for (int k = 0; k < 4; ++k) {
        if (!TryStrToInt(SlotField(FieldSlot9, k + 1), N[k])) return false;
    }
    if (TableState.Table_Grid.empty() || TableState.Table_Grid[0].empty()) return false;
    if (!Table_GridPoint(N[0], N[1], P1) || !Table_GridPoint(N[2], N[3], P2)) return false;
    O = TableState.Table_Grid[0][0];
    return true;
}

bool IsBlankRef(std::string_view CellRef) {
    for (char c : CellRef)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

// Comb kinds: the n - 1 inner ticks of each repetition; the base line is not drawn.
void DrawComb(platform::Canvas& C, int Which, std::int32_t Width, platform::TColor Color, std::string_view Kind,
              double X, double Y, double DX, double DY, int Count, double PitchX, double PitchY) {
    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;
    SplitToSlot2(Kind, "^");
    std::int32_t n = 0, len = 0;
    // A division or tick length that is no integer leaves the comb out.
    if (!TryStrToInt(SlotField(FieldSlot2, 2), n) || !TryStrToInt(SlotField(FieldSlot2, 3), len)) return;
    C.pen.style = platform::psSolid;
    if (Kind.find("TENSEN") != std::string_view::npos) C.pen.style = platform::psDot;
    if (n <= 1) return;
    SegmentDrawer D(C);
    for (int i = 1; i <= Count && !D.Spent(); ++i) {
        const double Bx = X + (i - 1) * PitchX;
        const double By = Y + (i - 1) * PitchY;
        for (std::int32_t j = 1; j <= n - 1; ++j) {
            bool ok = true;
            if (Which <= 2) {
                const double x = Bx + DX / n * j;
                ok = D.Line(x, By, x, Which == 1 ? By - len : By + len);
            } else {
                const double y = By + DY / n * j;
                ok = D.Line(Which == 3 ? Bx - len : Bx + len, y, Bx, y);
            }
            if (!ok) break;
        }
    }
}

}  // namespace

bool DotPoint(double X, double Y, platform::TPoint& P) {
    // Float2Int takes values up to 2147483647 and shows its range message beyond.
    const double dx = DrawState.Printer_DPI.X * X / 25.4;
    const double dy = DrawState.Printer_DPI.Y * Y / 25.4;
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 2147483646.0 || std::fabs(dy) > 2147483646.0)
        return false;
    P.x = MM2Dot_X(X);
    P.y = MM2Dot_Y(Y);
    return true;
}

bool PagePoint(double X, double Y, platform::TPoint& P) {
    return DotPoint(X + DrawState.Offset_X, Y + DrawState.Offset_Y, P);
}

int Line_PenStyle(std::int32_t PenStyle) { return PenStyle >= 0 && PenStyle <= 6 ? PenStyle : 0; }

void Prt_Line(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
              double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
              std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor, double AdjX1, double AdjX2,
              double AdjY1, double AdjY2) {
    Color = Mono_Color(Color);
    platform::Canvas& C = PageCanvas();
    // Kept under "LINE" and put back exactly however the line ends (a comb or cell reference
    // that is no number included), so the next line never draws with this line's pen.
    TKeepTools Guard("LINE");
    C.pen.style = Line_PenStyle(PenStyle);

    const std::string K = UpperAscii(Kind);
    if (K == "DASH") {
        Prt_DashLine(Width, PenStyle, Color, X, Y, DX, DY, Count, PitchX, PitchY, CellRef, Kind, Flag, SpareColor);
        return;
    }
    int Comb = 0;
    if (Contains(K, "H_COMB1"))
        Comb = 1;
    else if (Contains(K, "H_COMB2"))
        Comb = 2;
    else if (Contains(K, "V_COMB1"))
        Comb = 3;
    else if (Contains(K, "V_COMB2"))
        Comb = 4;
    if (Comb != 0) {
        DrawComb(C, Comb, Width, Color, Kind, X, Y, DX, DY, Count, PitchX, PitchY);
        return;
    }
    if (K == "DOUBLE") {
        Prt_Line_Double(Width, PenStyle, Color, X, Y, DX, DY, Count, PitchX, PitchY, CellRef, Kind, Flag, SpareColor);
        return;
    }

    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;
    if (Count < 1) return;
    SegmentDrawer D(C);
    if (IsBlankRef(CellRef)) {
        for (int i = 1; i <= Count; ++i) {
            const double Bx = X + (i - 1) * PitchX;
            const double By = Y + (i - 1) * PitchY;
            if (!D.Line(Bx, By, Bx + DX, By + DY)) break;
        }
        return;
    }
    // Cell mode: every repetition draws the same line; a bad reference draws nothing.
    TTablePoint O, P1, P2;
    if (!CellPoints(CellRef, O, P1, P2)) return;
    for (int i = 1; i <= Count; ++i) {
        bool ok = true;
        if (P1.X == P2.X) ok = D.Line(O.X + P1.X + AdjX1, O.Y + P1.Y + AdjY1, O.X + P2.X + AdjX1, O.Y + P2.Y + AdjY2);
        if (ok && P1.Y == P2.Y)
            ok = D.Line(O.X + P1.X + AdjX1, O.Y + P1.Y + AdjY1, O.X + P2.X + AdjX2, O.Y + P2.Y + AdjY1);
        if (ok && P1.X != P2.X && P1.Y != P2.Y)
            ok = D.Line(O.X + P1.X + AdjX1, O.Y + P1.Y + AdjY1, O.X + P2.X + AdjX2, O.Y + P2.Y + AdjY2);
        if (!ok) break;
    }
}

void Prt_Line_Double(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                     double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
                     std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor) {
    Color = Mono_Color(Color);
    const double A = std::fabs(DX) < 0.01 ? kPi / 2 : std::atan(DY / DX);
    platform::Canvas& C = PageCanvas();
    C.pen.style = Line_PenStyle(PenStyle);
    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;
    if (Count < 1) return;
    const double Ox[2] = {0.4 * std::cos(A + kPi / 2), 0.4 * std::cos(A - kPi / 2)};
    const double Oy[2] = {0.4 * std::sin(A + kPi / 2), 0.4 * std::sin(A - kPi / 2)};
    SegmentDrawer D(C);
    const bool CellMode = !IsBlankRef(CellRef);
    TTablePoint O, P1, P2;
    if (CellMode && !CellPoints(CellRef, O, P1, P2)) return;
    for (int i = 1; i <= Count; ++i) {
        const double Bx = X + (i - 1) * PitchX;
        const double By = Y + (i - 1) * PitchY;
        for (int k = 0; k < 2; ++k) {
            bool ok;
            if (CellMode)
                ok = D.Line(O.X + P1.X + Ox[k], O.Y + P1.Y + Oy[k], O.X + P2.X + Ox[k], O.Y + P2.Y + Oy[k]);
            else
                ok = D.Line(Bx + Ox[k], By + Oy[k], Bx + DX + Ox[k], By + DY + Oy[k]);
            if (!ok) return;
        }
    }
}

void Prt_DashLine(std::int32_t Width, std::int32_t PenStyle, platform::TColor Color, double X, double Y, double DX,
                  double DY, std::int16_t Count, double PitchX, double PitchY, std::string_view CellRef,
                  std::string_view Kind, std::uint8_t Flag, platform::TColor SpareColor) {
    Color = Mono_Color(Color);
    platform::Canvas& C = PageCanvas();
    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;
    // The dashes are the library's own: a pen style left by an earlier routine (none, dot)
    // would make the line invisible or dotted.
    C.pen.style = platform::psSolid;
    SegmentDrawer D(C, true);
    for (int i = 1; i <= Count; ++i) {
        const double Sx = X + (i - 1) * PitchX;
        const double Sy = Y + (i - 1) * PitchY;
        const double Ex = Sx + DX;
        const double Ey = Sy + DY;
        const double L = std::hypot(Ex - Sx, Ey - Sy);
        if (!std::isfinite(L)) continue;
        const double Ang = std::atan2(Sy - Ey, Ex - Sx);  // Y turned upwards
        const double Ux = std::cos(Ang);
        const double Uy = -std::sin(Ang);
        double t = 0;
        for (int k = 0; k < 10000; ++k) {
            if (t + 0.5 >= L) break;
            if (!D.Line(Sx + t * Ux, Sy + t * Uy, Sx + (t + 0.5) * Ux, Sy + (t + 0.5) * Uy)) return;
            t += 0.5;
            if (t + 0.5 >= L) break;
            t += 0.5;
        }
    }
}
