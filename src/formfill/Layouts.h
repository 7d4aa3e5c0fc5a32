// The layout files of the data-entry window: one per tab sheet, in the program folder
// (forms/ in the source tree), saying which picture the sheet shows and which field label or
// check box lies where on it. They are design data that a reader can check against the paper
// form: the boxes are in millimetres on the form's paper, as the form's .fmd program draws it.
//
// The file is CP932 text, one item a line, cells separated by TAB. Lines that are empty or
// begin with "#" are comments. The first other line describes the picture:
//   PICTURE <TAB> file <TAB> LeftMm <TAB> TopMm <TAB> WidthMm <TAB> HeightMm <TAB> WidthPx
// (the picture file, in the same folder, shows that rectangle of the paper, WidthPx pixels
// wide; its height in pixels follows from the proportion). The next line names the columns;
// every following line is one item, its cells under those names, in any column order:
//   Name       component name (unique in the window)
//   Class      "Label" (Txdb2Label) or "CheckBox" (Txdb2CheckBox)
//   FieldName  the column of the job's table ("" for a label bound to nothing)
//   Kind       asLeftEdit, asCenterEdit, asRightEdit, asMemo, asSaNum, asComboBox, asPanel...
//   Type       tyAlpha, tyNum, tyTel, tyComma, TyAll
//   Length     LineLength (bytes)        Lines     LineCount
//   ReadOnly   0 or 1                    Visible   0 (hidden at start) or 1
//   Group      GroupNo                   SubGroup  GroupSubNo       NumPlus  0 or 1
//   Taborder   F_Taborder                Ime       tpDisable ... tpHanguel
//   Items      Aso_CompoItems (comma-separated choices)
//   TrueValue  Aso_TrueValue (the stored value of a checked box)
//   Caption    the check box's caption
//   Align      L, C or R                 FontSize  points
//   Left Top Width Height                the box, millimetres on the paper
// A missing column gives every item its default (below); an unknown column is ignored.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/Xdb2Label.h"

struct TLayoutItem {
    std::string Name;
    std::string Class = "Label";
    std::string FieldName;
    TAso_Compo Kind = asPanel;
    TFieldType Type = tyAlpha;
    int Length = 0;
    int Lines = 1;
    bool ReadOnly = false;
    bool Visible = true;
    int Group = 0;
    int SubGroup = 0;
    bool NumPlus = true;
    int Taborder = 0;
    TImetype Ime = tpDisable;
    std::string Items;
    std::string TrueValue;
    std::string Caption;
    TAlignment Align = taLeftJustify;
    int FontSize = 10;
    double Left = 0, Top = 0, Width = 0, Height = 0;  // millimetres on the paper
    int Line = 0;                                     // the item's line in its file
};

struct TLayoutPicture {
    std::string File;
    double LeftMm = 0, TopMm = 0, WidthMm = 0, HeightMm = 0;
    int WidthPx = 0;
    // Pixels of the picture per millimetre of paper.
    double Scale() const { return WidthMm > 0 ? WidthPx / WidthMm : 0; }
};

struct TLayout {
    TLayoutPicture Picture;
    std::vector<TLayoutItem> Items;
};

// A window holds at most this many controls of one kind: field labels of one editor kind
// (Kind), or check boxes. Its arrays of generated edits hold as many each; a layout that
// brings one more is refused, so that no label is left without its edit unsaid and no window
// is built of thousands of controls.
inline constexpr int MaxControlsOfKind = 200;

// The controls of each kind that a layout, or the window's sheets together, hold.
struct TLayoutCounts {
    std::array<int, asReten + 1> Labels{};  // by editor kind
    int CheckBoxes = 0;
};

// Parses a layout text; false with Error saying which line and why when the text is not a
// layout (no picture line, no column line, a cell that is not a number or a known name) or
// when an item brings its kind past MaxControlsOfKind. The messages are the user's to read.
bool ParseLayout(std::string_view Text, TLayout& Layout, std::string& Error);
// Reads and parses a layout file; false with Error, which names the file (and for a text that
// is no layout the line, as ParseLayout says it), when it cannot be read (a file too large to
// be a layout is refused unread, ReadPersonFile) or parsed.
bool ReadLayout(std::string_view Path, TLayout& Layout, std::string& Error);

// The data-entry window has three sheets: sheet 1 is job 1's form, sheets 2 and 3 are job 2's.
inline constexpr int WindowSheets = 3;
int JobOfSheet(int Sheet);
// The layout file of a sheet in the layout folder: "TabSheet1.txt" to "TabSheet3.txt".
std::string SheetLayoutFile(int Sheet);

// The layouts of the window's three sheets. The window builds all three, whatever the job, and
// their controls share its arrays of generated edits: together they hold at most
// MaxControlsOfKind of one kind. A refused sheet is left empty.
struct TWindowLayouts {
    std::string Folder;                                  // the layout folder, with its "/"
    std::array<TLayout, WindowSheets + 1> Sheets;        // 1-3
    std::array<std::string, WindowSheets + 1> Refusals;  // 1-3: why the sheet is refused, "" when it is not
};
// Reads the three layouts of Folder. A file that cannot be read or is no layout is refused with
// its file and line. When the sheets together hold more than MaxControlsOfKind of a kind, the
// sheet holding the most of them is at fault (an untouched sheet read after it is not): counted
// after the others, its line that brings the count over is named with what the others hold, and
// it is refused; so on until the rest fit.
TWindowLayouts ReadWindowLayouts(std::string_view Folder);
// "" when every sheet of Job is whole; else why the job's window cannot open, naming the file
// and line of each of its refused sheets: a window without a sheet's fields would save their
// empty values over a record.
std::string JobLayoutRefusal(const TWindowLayouts& Layouts, int Job);

// The names of the enumerations as the layout files write them; -1 for an unknown name.
int KindByName(std::string_view Name);
int TypeByName(std::string_view Name);
int ImeByName(std::string_view Name);
