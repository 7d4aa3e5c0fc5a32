// Table frames and cells of the form drawing library: the parameters of the current table
// (set line by line by the table-parameter handler of the interpreter), the layout that
// Prt_Table builds from them (column and row positions and the point grid that lines on
// table points and fills by table lines address), and the frame drawing.
#pragma once

#include "platform/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- the table state

struct TTablePoint {
    double X = 0;
    double Y = 0;
};

// The current table's parameters and the layout of the last table, each item with the value a
// new run starts from.
struct TTableState {
    // Line numbers count from 1; a number is "listed" when it is a whole word of its list.
    std::string V_Point;          // column-line positions, mm from the table origin
    std::string H_Point;          // row-line positions
    std::string V_BoldLine;       // column lines drawn bold
    std::string H_BoldLine;       // row lines drawn bold
    std::string V_DoubleLine;     // column lines the table leaves out
    std::string H_DoubleLine;     // row lines the table leaves out
    std::string Short_HeightPos;  // column lines left out while Short_HeightLen >= 0
    double Short_HeightLen = 0;
    std::string Short_WidthPos;  // row lines left out while Short_WidthLen < 0
    double Short_WidthLen = 0;
    std::string Closs_Text;                       // "lower-left,upper-right" texts of the split first cell
    double Table_OriginX = 0, Table_OriginY = 0;  // page mm

    // Width of bold lines and the default outer-frame width, 1/600 inch (the preview sets it
    // at start; 10 until then).
    unsigned char Bold_Width = 10;

    // Entry 0 = the number of lines n; entries 1..n = the positions; then ten spare entries of 0.
    std::vector<double> Col_Pos = std::vector<double>(1, 0.0);
    std::vector<double> Row_Pos = std::vector<double>(1, 0.0);
    // [0..nV+9][0..nH+9]: [0][0] = the origin (page mm); [c][r] for c = 1..nV, r = 1..nH =
    // (Col_Pos[c], Row_Pos[r]) relative to the origin; all other entries (0, 0).
    std::vector<std::vector<TTablePoint>> Table_Grid;
    int Grid_nV = 0, Grid_nH = 0;  // lines of the grid built by the last Prt_Table
};
extern TTableState TableState;

// Number of column and row lines of the last table laid out (0 before any).
int Table_ColLineCount();
int Table_RowLineCount();

// The grid point of column line C and row line R of the last table (relative to the origin);
// false, and P untouched, unless 1 <= C <= nV and 1 <= R <= nH.
bool Table_GridPoint(int C, int R, TTablePoint& P);

// ---------------------------------------------------------------- routines

// Clears every list and Closs_Text, the two lengths to 0, Col_Pos and Row_Pos to one entry
// each; the origin and Table_Grid stay.
void Reset_TableParameter();

// The table state of a new print run: the parameters as Reset_TableParameter leaves them,
// origin 0, Bold_Width 10, no layout.
void Reset_TableState();

// Setters through which the form interpreter changes the current table's parameters (the
// "V_Point", "Closs_Text" ... lines of a form program).
enum class TTableParam {
    Closs_Text,
    Short_HeightPos,
    Short_HeightLen,
    Short_WidthPos,
    Short_WidthLen,
    V_BoldLine,
    H_BoldLine,
    V_DoubleLine,
    H_DoubleLine,
    V_Point,
    H_Point
};
// Value: the line's field 2; the two lengths take it as a number.
void Set_TableParameter(TTableParam Param, std::string_view Value);
void Set_TableOrigin(double X, double Y);
void Set_BoldWidth(unsigned char Width);

// Lays the current table out and, with Draw, draws it: Frame is "<frame word> [outer width
// [inner width]]`<section>", Width the outer width (0: Bold_Width), Mask the corner mask
// ("1" rounds a corner with R), OuterColor and InnerColor colour numbers as text (empty = 0).
// A position word that is no number, or lists that would make a grid of more than four
// million points, lay nothing out and draw nothing: the layout of the table before stays. A
// width word or colour that is no integer draws nothing (the new layout is made). The canvas
// tools are as before the call afterwards.
void Prt_Table(std::string_view Frame, int Width, std::string_view Mask, double R, std::string_view OuterColor,
               std::string_view InnerColor, bool Draw, unsigned char Spare);

// The outline of the box (X, Y, W, H) with the corners whose Mask character is "1" rounded
// with radius R (at most half the box).
void Prt_CellFrame(std::string_view Mask, int Width, int PenStyle, double X, double Y, double W, double H, double R,
                   platform::TColor Color);

// The split corner cell of the box: a diagonal from top left to bottom right, the text before
// the comma at the lower left, the text after it at the upper right.
void Prt_CellText(std::string_view Text, std::string_view FontName, int Size, double X, double Y, double W, double H,
                  platform::TColor Color);
