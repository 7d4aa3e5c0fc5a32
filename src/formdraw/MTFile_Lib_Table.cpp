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

// Holds the current table: the parameters set before Prt_Table, and the layout it leaves for the
// line counts, Table_GridPoint and Prt_FillRect_in_Table.
TTableState TableState;

namespace {

// A grid of more points than this is refused: a position list of tens of thousands of words
// would otherwise need gigabytes.
constexpr long long kMaxGridPoints = 4000000;

// The number of lines a position list holds, from its entry 0, no more than it has entries.
int LineCount(const std::vector<double>& Pos) {
    // Entry 0 holds the count, and !(Pos[0] >= 1) also catches NaN. {3, 0, 10, 25, ...} gives 3.
    // After Reset_TableParameter only entry 0 is left, so the answer is 0 whatever it holds.
    if (Pos.empty() || !(Pos[0] >= 1)) return 0;
    const double n = std::min(Pos[0], static_cast<double>(Pos.size() - 1));
    return static_cast<int>(n);
}

// A line number counts as listed when it appears as a word of the list.
bool Listed(const std::string& List, int N) { return FindWordSeq(List, CvtIntToStr(N)) > 0; }

// The words of a position list as numbers, in one pass over the text; false when one is no
// number.
bool ReadPositions(const std::string& List, std::vector<double>& Pos) {
    // Entry 0 is kept for the count, so positions are numbered from 1 like the lines. "0 10 25"
    // becomes {3, 0, 10, 25} followed by ten zero entries, so an index just past the last line,
    // such as 2 in a one-line table, still reads a value.
    Pos.assign(1, 0.0);
    const char* P = List.data();
    const int Len = static_cast<int>(List.size());
    int At = 0, Start = 0, WordLen = 0;
    while (At < Len && NextWord(P + At, Len - At, Start, WordLen)) {
        double v = 0;
        // A word that is no number leaves Pos partly filled. The caller reads into local lists, so
        // the table stays as it was.
        if (!TryStrToFloat(std::string_view(P + At + Start, static_cast<std::size_t>(WordLen)), v)) return false;
        Pos.push_back(v);
        At += Start + WordLen;
    }
    Pos[0] = static_cast<double>(Pos.size() - 1);
    Pos.resize(Pos.size() + 10, 0.0);
    return true;
}

}  // namespace

int Table_ColLineCount() { return LineCount(TableState.Col_Pos); }
int Table_RowLineCount() { return LineCount(TableState.Row_Pos); }

bool Table_GridPoint(int C, int R, TTablePoint& P) {
    // The indexes are checked first against the laid-out counts and then against the grid's real
    // size.
    if (C < 1 || C > TableState.Grid_nV || R < 1 || R > TableState.Grid_nH) return false;
    if (static_cast<std::size_t>(C) >= TableState.Table_Grid.size()) return false;
    const auto& Column = TableState.Table_Grid[static_cast<std::size_t>(C)];
    if (static_cast<std::size_t>(R) >= Column.size()) return false;
    P = Column[static_cast<std::size_t>(R)];
    return true;
}

void Reset_TableParameter() {
    TableState.V_Point.clear();
    TableState.H_Point.clear();
    TableState.V_BoldLine.clear();
    TableState.H_BoldLine.clear();
    TableState.V_DoubleLine.clear();
    TableState.H_DoubleLine.clear();
    TableState.Short_HeightPos.clear();
    TableState.Short_WidthPos.clear();
    TableState.Closs_Text.clear();
    TableState.Short_HeightLen = 0;
    TableState.Short_WidthLen = 0;
    // resize(1) keeps entry 0 but drops the positions. The grid, its counts, the origin and the
    // bold width stay.
    TableState.Col_Pos.resize(1);
    TableState.Row_Pos.resize(1);
}

// Unlike Reset_TableParameter, this also clears the layout, the origin and the bold width.
void Reset_TableState() { TableState = TTableState(); }

void Set_TableParameter(TTableParam Param, std::string_view Value) {
    const std::string T(Value);
    switch (Param) {
    case TTableParam::Closs_Text: TableState.Closs_Text = T; break;
    case TTableParam::Short_HeightPos: TableState.Short_HeightPos = T; break;
    // Only the two lengths are converted here. The other parameters are kept as text and searched
    // word by word while drawing.
    case TTableParam::Short_HeightLen: TableState.Short_HeightLen = Str2Float(T); break;
    case TTableParam::Short_WidthPos: TableState.Short_WidthPos = T; break;
    case TTableParam::Short_WidthLen: TableState.Short_WidthLen = Str2Float(T); break;
    case TTableParam::V_BoldLine: TableState.V_BoldLine = T; break;
    case TTableParam::H_BoldLine: TableState.H_BoldLine = T; break;
    case TTableParam::V_DoubleLine: TableState.V_DoubleLine = T; break;
    case TTableParam::H_DoubleLine: TableState.H_DoubleLine = T; break;
    case TTableParam::V_Point: TableState.V_Point = T; break;
    case TTableParam::H_Point: TableState.H_Point = T; break;
    }
}

void Set_TableOrigin(double X, double Y) {
    TableState.Table_OriginX = X;
    TableState.Table_OriginY = Y;
}

void Set_BoldWidth(unsigned char Width) { TableState.Bold_Width = Width; }

void Prt_Table(std::string_view Frame, int Width, std::string_view Mask, double R, std::string_view OuterColor,
               std::string_view InnerColor, bool Draw, unsigned char Spare) {
    // An empty colour counts as 0, which is black.
    const std::string OuterText = OuterColor.empty() ? std::string("0") : std::string(OuterColor);
    const std::string InnerText = InnerColor.empty() ? std::string("0") : std::string(InnerColor);

    if (GetWord(TableState.V_Point, 1) != "0") TableState.V_Point = "0 " + TableState.V_Point;
    if (GetWord(TableState.H_Point, 1) != "0") TableState.H_Point = "0 " + TableState.H_Point;

    // A position that is no number, or a grid too large to hold, lays nothing out and draws
    // nothing: the layout of the table before stays, whole.
    if ((WordCount(TableState.V_Point) + 10LL) * (WordCount(TableState.H_Point) + 10LL) > kMaxGridPoints) return;
    std::vector<double> Cols, Rows;
    if (!ReadPositions(TableState.V_Point, Cols) || !ReadPositions(TableState.H_Point, Rows)) return;
    // nV and nH are at least 1, since each list starts with the word 0, so Col_Pos[nV] and
    // Row_Pos[nH] exist.
    const int nV = static_cast<int>(Cols[0]);
    const int nH = static_cast<int>(Rows[0]);
    TableState.Col_Pos = std::move(Cols);
    TableState.Row_Pos = std::move(Rows);
    const double W = TableState.Col_Pos[nV] - TableState.Col_Pos[1];
    const double H = TableState.Row_Pos[nH] - TableState.Row_Pos[1];

    // The grid holds each point's position relative to the table origin, by column and row line
    // from 1. Entry [0][0] holds the origin itself.
    TableState.Table_Grid.assign(static_cast<std::size_t>(nV) + 10,
                                 std::vector<TTablePoint>(static_cast<std::size_t>(nH) + 10));
    TableState.Table_Grid[0][0] = {TableState.Table_OriginX, TableState.Table_OriginY};
    for (int c = 1; c <= nV; ++c)
        for (int r = 1; r <= nH; ++r) TableState.Table_Grid[c][r] = {TableState.Col_Pos[c], TableState.Row_Pos[r]};
    TableState.Grid_nV = nV;
    TableState.Grid_nH = nH;

    // With Draw false, only the layout changes.
    if (!Draw) return;

    // The frame text: "<frame word> [outer width [inner width]]" before the back-quote.
    SplitToSlot9(Frame, "`");
    const std::string FrameText = SlotField(FieldSlot9, 1);
    const std::string Word = UpperAscii(GetWord(FrameText, 1));
    // A Width of 0 takes Bold_Width for the frame. "FRAME 4 1" gives an outer width of 4 and an
    // inner width of 1; without a third word the inner width is 0.
    std::int32_t Outer = Width == 0 ? TableState.Bold_Width : Width, Inner = 0, OuterCol = 0, InnerCol = 0;
    // Widths and colours that are no numbers draw no part of the table.
    if (WordCount(FrameText) >= 2 && !TryStrToInt(GetWord(FrameText, 2), Outer)) return;
    if (WordCount(FrameText) >= 3 && !TryStrToInt(GetWord(FrameText, 3), Inner)) return;
    if (!TryStrToInt(OuterText, OuterCol) || !TryStrToInt(InnerText, InnerCol)) return;

    TKeepTools Guard("TABLE");

    const double OX = TableState.Table_OriginX;
    const double OY = TableState.Table_OriginY;
    // FRAME draws the outer frame and the inner lines, NONFRAME draws the outer frame only, and
    // any other word draws neither. The cross text below is drawn whatever the word.
    if (Word == "FRAME" || Word == "NONFRAME")
        Prt_CellFrame(Mask, Outer, 0, OX, OY, W, H, R, static_cast<platform::TColor>(OuterCol));

    if (Word == "FRAME") {
        const auto Color = static_cast<platform::TColor>(InnerCol);
        for (int i = 2; i <= nH - 1; ++i) {
            if (Listed(TableState.H_DoubleLine, i)) continue;
            if (Listed(TableState.Short_WidthPos, i) && TableState.Short_WidthLen < 0) continue;
            const int Wd = Listed(TableState.H_BoldLine, i) ? TableState.Bold_Width : Inner;
            // Each row line spans the full width W from the first column line, and Prt_Line adds
            // the page offsets.
            Prt_Line(Wd, 0, Color, OX + TableState.Col_Pos[1], OY + TableState.Row_Pos[i], W, 0, 1, 0, 0, "", "Solid",
                     1, 0xC0C0C0);
        }
        for (int i = 2; i <= nV - 1; ++i) {
            if (Listed(TableState.V_DoubleLine, i)) continue;
            // For columns, the Short_HeightPos skip is taken when Short_HeightLen is 0 or more,
            // and a width of 0 leaves the line out, unlike the rows.
            if (Listed(TableState.Short_HeightPos, i) && TableState.Short_HeightLen >= 0) continue;
            const int Wd = Listed(TableState.V_BoldLine, i) ? TableState.Bold_Width : Inner;
            if (Wd == 0) continue;
            Prt_Line(Wd, 0, Color, OX + TableState.Col_Pos[i], OY, 0, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
        }
    }

    if (!TableState.Closs_Text.empty())
        Prt_CellText(TableState.Closs_Text, DrawState.Title_Font, 8, OX, OY, TableState.Col_Pos[2],
                     TableState.Row_Pos[2], 0);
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
        // Mask character k sets corner k, in the order top-left, top-right, bottom-right,
        // bottom-left. '0' runs both sides into the corner. '1' stops them R short and draws the
        // arc. Any other character, or a missing one, stops them short with no arc. "1100" rounds
        // the two top corners.
        r[k] = MaskChar(k) == '0' ? 0 : R;
        Round[k] = MaskChar(k) == '1';
    }
    auto Side = [&](double X1, double Y1, double X2, double Y2) {
        platform::TPoint A, B;
        if (!PagePoint(X1, Y1, A) || !PagePoint(X2, Y2, B)) return;
        C.MoveTo(A.x, A.y);
        C.LineTo(B.x, B.y);
    };
    // The sides go through PagePoint and so get the offsets; Draw_CornerArcs adds the offsets
    // itself.
    Side(X + r[0], Y, X + W - r[1], Y);
    Side(X + W, Y + r[1], X + W, Y + H - r[2]);
    Side(X + W - r[2], Y + H, X + r[3], Y + H);
    Side(X, Y + H - r[3], X, Y + r[0]);
    Draw_CornerArcs(X, Y, W, H, R, Round);
}

void Prt_CellText(std::string_view Text, std::string_view FontName, int Size, double X, double Y, double W, double H,
                  platform::TColor Color) {
    // Text is "lower-left,upper-right": "A,B" puts A near the bottom-left and B near the
    // top-right.
    SplitToSlot9(Text, ",");
    const std::string A = SlotField(FieldSlot9, 1);
    const std::string B = SlotField(FieldSlot9, 2);
    // A black diagonal from the top-left to the bottom-right corner separates the two texts.
    Prt_Line(0, 0, 0, X, Y, W, H, 1, 0, 0, "", "Solid", 1, 0xC0C0C0);
    // Each text box is exactly the text's measured width and one line high.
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
