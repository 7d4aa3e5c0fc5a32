// Table frames and cells: the current-table parameters, the layout and the frame drawing.
#include "formdraw/MTFile_Lib_Table.h"

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Lines.h"
#include "formdraw/MTFile_Lib_Shapes.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "formdraw/MTFile_Lib_TextUtil.h"

#include <cmath>
#include <string>

std::string V_Point, H_Point, V_BoldLine, H_BoldLine, V_DoubleLine, H_DoubleLine;
std::string Short_HeightPos, Short_WidthPos, Closs_Text;
double Short_HeightLen = 0, Short_WidthLen = 0;
double Table_OriginX = 0, Table_OriginY = 0;
unsigned char Bold_Width = 10;

std::vector<double> Col_Pos(1, 0.0), Row_Pos(1, 0.0);
std::vector<std::vector<TTablePoint>> Table_Grid;

namespace {

// Lines of the grid built by the last Prt_Table (the grid is [0..nV+9][0..nH+9]).
int Grid_nV = 0, Grid_nH = 0;

// A grid of more points than this is refused: a position list of tens of thousands of words
// would otherwise need gigabytes.
constexpr long long kMaxGridPoints = 4000000;

// The number of lines a position list holds, from its entry 0, no more than it has entries.
int LineCount(const std::vector<double>& Pos) {
    if (Pos.empty() || !(Pos[0] >= 1)) return 0;
    const double n = std::min(Pos[0], static_cast<double>(Pos.size() - 1));
    return static_cast<int>(n);
}

bool Listed(const std::string& List, int N) { return FindWordSeq(List, CvtIntToStr(N)) > 0; }

// The words of a position list as numbers, in one pass over the text; false when one is no
// number.
bool ReadPositions(const std::string& List, std::vector<double>& Pos) {
    Pos.assign(1, 0.0);
    const char* P = List.data();
    const int Len = static_cast<int>(List.size());
    int At = 0, Start = 0, WordLen = 0;
    while (At < Len && NextWord(P + At, Len - At, Start, WordLen)) {
        double v = 0;
        if (!TryStrToFloat(std::string_view(P + At + Start, static_cast<std::size_t>(WordLen)), v)) return false;
        Pos.push_back(v);
        At += Start + WordLen;
    }
    Pos[0] = static_cast<double>(Pos.size() - 1);
    Pos.resize(Pos.size() + 10, 0.0);
    return true;
}

}  // namespace

int Table_ColLineCount() { return LineCount(Col_Pos); }
int Table_RowLineCount() { return LineCount(Row_Pos); }

bool Table_GridPoint(int C, int R, TTablePoint& P) {
    if (C < 1 || C > Grid_nV || R < 1 || R > Grid_nH) return false;
    if (static_cast<std::size_t>(C) >= Table_Grid.size()) return false;
    const auto& Column = Table_Grid[static_cast<std::size_t>(C)];
    if (static_cast<std::size_t>(R) >= Column.size()) return false;
    P = Column[static_cast<std::size_t>(R)];
    return true;
}

void Reset_TableParameter() {
    V_Point.clear();
    H_Point.clear();
    V_BoldLine.clear();
    H_BoldLine.clear();
    V_DoubleLine.clear();
    H_DoubleLine.clear();
    Short_HeightPos.clear();
    Short_WidthPos.clear();
    Closs_Text.clear();
    Short_HeightLen = 0;
    Short_WidthLen = 0;
    Col_Pos.resize(1);
    Row_Pos.resize(1);
}

void Reset_TableState() {
    Reset_TableParameter();
    Col_Pos.assign(1, 0.0);
    Row_Pos.assign(1, 0.0);
    Table_OriginX = Table_OriginY = 0;
    Bold_Width = 10;
    Table_Grid.clear();
    Grid_nV = Grid_nH = 0;
}

void Set_TableParameter(TTableParam Param, std::string_view Value) {
    const std::string T(Value);
    switch (Param) {
    case TTableParam::Closs_Text: Closs_Text = T; break;
    case TTableParam::Short_HeightPos: Short_HeightPos = T; break;
    case TTableParam::Short_HeightLen: Short_HeightLen = Str2Float(T); break;
    case TTableParam::Short_WidthPos: Short_WidthPos = T; break;
    case TTableParam::Short_WidthLen: Short_WidthLen = Str2Float(T); break;
    case TTableParam::V_BoldLine: V_BoldLine = T; break;
    case TTableParam::H_BoldLine: H_BoldLine = T; break;
    case TTableParam::V_DoubleLine: V_DoubleLine = T; break;
    case TTableParam::H_DoubleLine: H_DoubleLine = T; break;
    case TTableParam::V_Point: V_Point = T; break;
    case TTableParam::H_Point: H_Point = T; break;
    }
}

void Set_TableOrigin(double X, double Y) {
    Table_OriginX = X;
    Table_OriginY = Y;
}

void Set_BoldWidth(unsigned char Width) { Bold_Width = Width; }

void Prt_Table(std::string_view Frame, int Width, std::string_view Mask, double R, std::string_view OuterColor,
               std::string_view InnerColor, bool Draw, unsigned char Spare) {
    const std::string OuterText = OuterColor.empty() ? std::string("0") : std::string(OuterColor);
    const std::string InnerText = InnerColor.empty() ? std::string("0") : std::string(InnerColor);

    if (GetWord(V_Point, 1) != "0") V_Point = "0 " + V_Point;
    if (GetWord(H_Point, 1) != "0") H_Point = "0 " + H_Point;

    // A position that is no number, or a grid too large to hold, lays nothing out and draws
    // nothing: the layout of the table before stays, whole.
    if ((WordCount(V_Point) + 10LL) * (WordCount(H_Point) + 10LL) > kMaxGridPoints) return;
    std::vector<double> Cols, Rows;
    if (!ReadPositions(V_Point, Cols) || !ReadPositions(H_Point, Rows)) return;
    const int nV = static_cast<int>(Cols[0]);
    const int nH = static_cast<int>(Rows[0]);
    Col_Pos = std::move(Cols);
    Row_Pos = std::move(Rows);
    const double W = Col_Pos[nV] - Col_Pos[1];
    const double H = Row_Pos[nH] - Row_Pos[1];

    Table_Grid.assign(static_cast<std::size_t>(nV) + 10, std::vector<TTablePoint>(static_cast<std::size_t>(nH) + 10));
    Table_Grid[0][0] = {Table_OriginX, Table_OriginY};
    for (int c = 1; c <= nV; ++c)
        for (int r = 1; r <= nH; ++r) Table_Grid[c][r] = {Col_Pos[c], Row_Pos[r]};
    Grid_nV = nV;
    Grid_nH = nH;

    if (!Draw) return;

    // The frame text: "<frame word> [outer width [inner width]]" before the back-quote.
    SplitToSlot9(Frame, "`");
    const std::string FrameText = SlotField(FieldSlot9, 1);
    const std::string Word = UpperAscii(GetWord(FrameText, 1));
    std::int32_t Outer = Width == 0 ? Bold_Width : Width, Inner = 0, OuterCol = 0, InnerCol = 0;
    // Widths and colours that are no numbers draw no part of the table.
    if (WordCount(FrameText) >= 2 && !TryStrToInt(GetWord(FrameText, 2), Outer)) return;
    if (WordCount(FrameText) >= 3 && !TryStrToInt(GetWord(FrameText, 3), Inner)) return;
    if (!TryStrToInt(OuterText, OuterCol) || !TryStrToInt(InnerText, InnerCol)) return;

    TKeepTools Guard("TABLE");

    const double OX = Table_OriginX;
    const double OY = Table_OriginY;
    if (Word == "FRAME" || Word == "NONFRAME")
        Prt_CellFrame(Mask, Outer, 0, OX, OY, W, H, R, static_cast<platform::TColor>(OuterCol));

    if (Word == "FRAME") {
        const auto Color = static_cast<platform::TColor>(InnerCol);
        for (int i = 2; i <= nH - 1; ++i) {
            if (Listed(H_DoubleLine, i)) continue;
            if (Listed(Short_WidthPos, i) && Short_WidthLen < 0) continue;
            const int Wd = Listed(H_BoldLine, i) ? Bold_Width : Inner;
            Prt_Line(Wd, 0, Color, OX + Col_Pos[1], OY + Row_Pos[i], W, 0, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        }
        for (int i = 2; i <= nV - 1; ++i) {
            if (Listed(V_DoubleLine, i)) continue;
            if (Listed(Short_HeightPos, i) && Short_HeightLen >= 0) continue;
            const int Wd = Listed(V_BoldLine, i) ? Bold_Width : Inner;
            if (Wd == 0) continue;
            Prt_Line(Wd, 0, Color, OX + Col_Pos[i], OY, 0, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        }
    }

    if (!Closs_Text.empty()) Prt_CellText(Closs_Text, Title_Font, 8, OX, OY, Col_Pos[2], Row_Pos[2], 0);
}

void Prt_CellFrame(std::string_view Mask, int Width, int PenStyle, double X, double Y, double W, double H, double R,
                   platform::TColor Color) {
    Color = Mono_Color(Color);
    platform::Canvas& C = PageCanvas();
    C.pen.style = Line_PenStyle(PenStyle);
    C.pen.width = LineWidth2Dot(Width);
    C.pen.color = Color;
    R = Limit_CornerRadius(R, W, H);

    auto MaskChar = [&](std::size_t k) { return k < Mask.size() ? Mask[k] : '\0'; };
    double r[4];
    bool Round[4];
    for (std::size_t k = 0; k < 4; ++k) {
        r[k] = MaskChar(k) == '0' ? 0 : R;
        Round[k] = MaskChar(k) == '1';
    }
    auto Side = [&](double X1, double Y1, double X2, double Y2) {
        platform::TPoint A, B;
        if (!PagePoint(X1, Y1, A) || !PagePoint(X2, Y2, B)) return;
        C.MoveTo(A.x, A.y);
        C.LineTo(B.x, B.y);
    };
    Side(X + r[0], Y, X + W - r[1], Y);
    Side(X + W, Y + r[1], X + W, Y + H - r[2]);
    Side(X + W - r[2], Y + H, X + r[3], Y + H);
    Side(X, Y + H - r[3], X, Y + r[0]);
    Draw_CornerArcs(X, Y, W, H, R, Round);
}

void Prt_CellText(std::string_view Text, std::string_view FontName, int Size, double X, double Y, double W, double H,
                  platform::TColor Color) {
    SplitToSlot9(Text, ",");
    const std::string A = SlotField(FieldSlot9, 1);
    const std::string B = SlotField(FieldSlot9, 2);
    Prt_Line(0, 0, 0, X, Y, W, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    const double h = Calc_Height("", FontName, Size, "");
    const double wa = Calc_Width(A, FontName, Size, "");
    const double wb = Calc_Width(B, FontName, Size, "");
    // The lower-left text 1 mm from the left and bottom edges, the upper-right text 1 mm from
    // the right and top edges, black.
    Prt_Text_in_Rect(X + 1, Y + H - h - 1, wa, h, A, FontName, Size, 0, "notWordWrap", "*", "Left", "Middle", 0, 0, 0,
                     0, 0, 0, "", "", 0, 0, 0, 0, "Solid", 1, 0xC0C0C0);
    Prt_Text_in_Rect(X + W - 1 - wb, Y + 1, wb, h, B, FontName, Size, 0, "notWordWrap", "*", "Right", "Middle", 0, 0, 0,
                     0, 0, 0, "", "", 0, 0, 0, 0, "Solid", 1, 0xC0C0C0);
}
