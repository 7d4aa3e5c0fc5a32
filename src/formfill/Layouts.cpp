/*
 * Reads the tab-separated layout files of the data-entry window and checks their control counts.
 * ParseLayout walks the lines in three stages: the picture line, then the column names, then the
 * items. It fills each TLayoutItem through SetCell and counts it by kind, so an item past
 * MaxControlsOfKind stops the parse. ReadWindowLayouts reads the three sheets, then repeatedly
 * totals the kinds over all sheets and empties the sheet holding the most of an overflowing kind.
 * It records why in Refusals, which JobLayoutRefusal gathers for each job.
 */
#include "formfill/Layouts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"

namespace {

// A name's position is its enumeration value, because SetCell casts the found index straight to
// TAso_Compo; this order must follow that enumeration.
constexpr std::array<std::string_view, 11> KindNames = {"asLeftEdit", "asCenterEdit", "asRightEdit", "asMemo",
                                                        "asSaNum",    "asComboBox",   "asListBox",   "asRadioButton",
                                                        "asPanel",    "asMaru",       "asReten"};
// Positions here likewise become TFieldType values, and those of the next table become TImetype
// values.
constexpr std::array<std::string_view, 5> TypeNames = {"tyAlpha", "tyNum", "tyTel", "tyComma", "TyAll"};
constexpr std::array<std::string_view, 12> ImeNames = {"tpDisable", "tpClose",   "tpOpen",     "tpDontCare",
                                                       "tpSAlpha",  "tpAlpha",   "tpHira",     "tpSKata",
                                                       "tpKata",    "tpChinese", "tpSHanguel", "tpHanguel"};

// A linear search that matches exactly, case included; -1 for an absent name, which SetCell turns
// into a refused cell.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& Names, std::string_view Name) {
    for (std::size_t i = 0; i < N; ++i)
        if (Names[i] == Name) return static_cast<int>(i);
    return -1;
}

// Splits at each TAB and always returns at least one cell: "a", TAB, TAB, "b" gives a, an empty
// cell and b, and a trailing TAB gives an empty last cell.
std::vector<std::string> Cells(std::string_view Line) {
    std::vector<std::string> Out;
    std::size_t Start = 0;
    for (;;) {
        std::size_t Tab = Line.find('\t', Start);  // TAB is never a CP932 trail byte
        Out.emplace_back(Line.substr(Start, Tab == std::string_view::npos ? std::string_view::npos : Tab - Start));
        if (Tab == std::string_view::npos) return Out;
        Start = Tab + 1;
    }
}

// Accepts only when the whole text is a number, so an empty cell, "12x", a leading blank or "+"
// and an out-of-range value all fail.
bool ToInt(std::string_view S, int& V) {
    auto [P, E] = std::from_chars(S.data(), S.data() + S.size(), V);
    return E == std::errc() && P == S.data() + S.size();
}

// The same whole-text rule for a decimal number, as from_chars reads it.
bool ToDouble(std::string_view S, double& V) {
    auto [P, E] = std::from_chars(S.data(), S.data() + S.size(), V);
    return E == std::errc() && P == S.data() + S.size();
}

bool ToFlag(std::string_view S, bool& V) {
    if (S != "0" && S != "1") return false;
    V = S == "1";
    return true;
}

// Sets the member named Column of Item from Cell; false when the cell is not valid for it.
bool SetCell(TLayoutItem& Item, std::string_view Column, const std::string& Cell) {
    int I = 0;
    // Each text column stores the cell as it is, and the comma operator then yields true.
    if (Column == "Name") return Item.Name = Cell, true;
    // Class is stored even when it is neither Label nor CheckBox, but the false answer ends the
    // parse.
    if (Column == "Class") return Item.Class = Cell, Cell == "Label" || Cell == "CheckBox";
    if (Column == "FieldName") return Item.FieldName = Cell, true;
    if (Column == "Items") return Item.Items = Cell, true;
    if (Column == "TrueValue") return Item.TrueValue = Cell, true;
    if (Column == "Caption") return Item.Caption = Cell, true;
    // Kind, Type and Ime are set only for a known name; an unknown name leaves the default and
    // fails the cell.
    if (Column == "Kind") return (I = KindByName(Cell)) >= 0 && (Item.Kind = static_cast<TAso_Compo>(I), true);
    if (Column == "Type") return (I = TypeByName(Cell)) >= 0 && (Item.Type = static_cast<TFieldType>(I), true);
    if (Column == "Ime") return (I = ImeByName(Cell)) >= 0 && (Item.Ime = static_cast<TImetype>(I), true);
    if (Column == "Length") return ToInt(Cell, Item.Length);
    if (Column == "Lines") return ToInt(Cell, Item.Lines);
    if (Column == "Group") return ToInt(Cell, Item.Group);
    if (Column == "SubGroup") return ToInt(Cell, Item.SubGroup);
    if (Column == "Taborder") return ToInt(Cell, Item.Taborder);
    if (Column == "FontSize") return ToInt(Cell, Item.FontSize);
    if (Column == "ReadOnly") return ToFlag(Cell, Item.ReadOnly);
    if (Column == "Visible") return ToFlag(Cell, Item.Visible);
    if (Column == "NumPlus") return ToFlag(Cell, Item.NumPlus);
    if (Column == "Left") return ToDouble(Cell, Item.Left);
    if (Column == "Top") return ToDouble(Cell, Item.Top);
    if (Column == "Width") return ToDouble(Cell, Item.Width);
    if (Column == "Height") return ToDouble(Cell, Item.Height);
    if (Column == "Align") {
        if (Cell == "L") return Item.Align = taLeftJustify, true;
        if (Cell == "C") return Item.Align = taCenter, true;
        if (Cell == "R") return Item.Align = taRightJustify, true;
        return false;
    }
    // Unknown columns are accepted and ignored, so a file may carry extra columns.
    return true;  // a column this program does not know
}

// A picture line is exactly seven cells: PICTURE, a non-empty file name, positive millimetre width
// and height, and a positive pixel width. File is written last, only when every check passes.
bool ParsePicture(const std::vector<std::string>& C, TLayoutPicture& P) {
    return C.size() == 7 && C[0] == "PICTURE" && !C[1].empty() && ToDouble(C[2], P.LeftMm) && ToDouble(C[3], P.TopMm) &&
           ToDouble(C[4], P.WidthMm) && ToDouble(C[5], P.HeightMm) && ToInt(C[6], P.WidthPx) && P.WidthMm > 0 &&
           P.HeightMm > 0 && P.WidthPx > 0 && (P.File = C[1], true);
}

bool IsCheckBox(const TLayoutItem& Item) { return Item.Class == "CheckBox"; }

// The kind a control counts under, as the layout names it.
std::string KindOfControl(const TLayoutItem& Item) {
    // A check box counts under CheckBox whatever its Kind; a label counts under its Kind's name.
    return std::string(IsCheckBox(Item) ? "CheckBox" : KindNames[static_cast<std::size_t>(Item.Kind)]);
}

// The count of the control's kind (Counts: TLayoutCounts, const or not).
template <class Counts>
auto& CountOfKind(const TLayoutItem& Item, Counts& Count) {
    // Returns a reference, so CountControl's increment changes the count in place; with const
    // Counts it is read-only.
    return IsCheckBox(Item) ? Count.CheckBoxes : Count.Labels[static_cast<std::size_t>(Item.Kind)];
}

// Counts the control under its kind; false when that kind already holds its most.
bool CountControl(const TLayoutItem& Item, TLayoutCounts& Count) {
    // The count is raised before the test, so the item that would make it 201 is the one refused.
    return ++CountOfKind(Item, Count) <= MaxControlsOfKind;
}

std::string LineText(int LineNo) { return std::to_string(LineNo) + " 行目"; }

// With no Others, the kind is followed by a blank; otherwise the other sheets' tally is inserted
// before the limit.
std::string TooManyText(int LineNo, const TLayoutItem& Item, const std::string& Others) {
    return LineText(LineNo) + "で " + KindOfControl(Item) + " の項目が" +
           (Others.empty() ? " " : "、" + Others + "と合わせて ") + std::to_string(MaxControlsOfKind) +
           " 個を超えます。";
}

}  // namespace

int KindByName(std::string_view Name) { return IndexOf(KindNames, Name); }
int TypeByName(std::string_view Name) { return IndexOf(TypeNames, Name); }
int ImeByName(std::string_view Name) { return IndexOf(ImeNames, Name); }

bool ParseLayout(std::string_view Text, TLayout& Layout, std::string& Error) {
    Layout = TLayout();
    TLayoutCounts Count;
    std::vector<std::string> Columns;
    bool HavePicture = false;
    int LineNo = 0;
    for (const std::string& Line : SplitLines(Text)) {
        // Every line is counted, comments included, so the numbers in messages and in Item.Line
        // match the file.
        ++LineNo;
        if (Line.empty() || Line[0] == '#') continue;
        const std::vector<std::string> C = Cells(Line);
        const std::string Where = LineText(LineNo);
        // The first line that is not a comment must be the picture line; anything else refuses the
        // file.
        if (!HavePicture) {
            if (!ParsePicture(C, Layout.Picture)) return Error = Where + "が PICTURE の行になっていません。", false;
            HavePicture = true;
        } else if (Columns.empty()) {
            Columns = C;
        } else {
            // A line may have fewer cells than there are columns; the missing ones keep
            // TLayoutItem's defaults.
            if (C.size() > Columns.size()) return Error = Where + "のセルが列名より多くあります。", false;
            TLayoutItem Item;
            Item.Line = LineNo;
            for (std::size_t i = 0; i < C.size(); ++i)
                if (!SetCell(Item, Columns[i], C[i]))
                    return Error = Where + "の " + Columns[i] + "「" + C[i] + "」が正しくありません。", false;
            if (Item.Name.empty()) return Error = Where + "に Name がありません。", false;
            // Counted only after all cells are set, because the kind depends on both Class and
            // Kind.
            if (!CountControl(Item, Count)) return Error = TooManyText(LineNo, Item, ""), false;
            Layout.Items.push_back(std::move(Item));
        }
    }
    // A file with a picture line and a column line but no items is a valid, empty layout.
    if (Columns.empty()) return Error = HavePicture ? "列名の行がありません。" : "PICTURE の行がありません。", false;
    Error.clear();
    return true;
}

bool ReadLayout(std::string_view Path, TLayout& Layout, std::string& Error) {
    std::string Text;
    // Each read outcome maps to its own message; only Ok goes on to the parse.
    switch (ReadPersonTextFile(Path, Text)) {
    case platform::BoundedRead::Ok: break;
    case platform::BoundedRead::TooLarge:
        return Error = std::string(Path) + " : " + std::to_string(platform::MaxPersonFileBytes) +
                       " バイトを超える大きさのため、読み込めません。",
               false;
    case platform::BoundedRead::CannotOpen:
    case platform::BoundedRead::ReadError: return Error = std::string(Path) + " : ファイルを読み込めません。", false;
    }
    if (ParseLayout(Text, Layout, Error)) return true;
    Error = std::string(Path) + " : " + Error;  // which file, as well as which line
    return false;
}

int JobOfSheet(int Sheet) { return Sheet == 1 ? 1 : 2; }

std::string SheetLayoutFile(int Sheet) { return "TabSheet" + std::to_string(Sheet) + ".txt"; }

namespace {

using TSheetCounts = std::array<TLayoutCounts, WindowSheets + 1>;  // 1-3

TSheetCounts CountsOf(const TWindowLayouts& L) {
    TSheetCounts Counts;
    for (std::size_t S = 1; S <= WindowSheets; ++S)
        for (const TLayoutItem& Item : L.Sheets[S].Items) ++CountOfKind(Item, Counts[S]);
    return Counts;
}

// A control of a kind that the sheets together hold more of than their most; nullptr when all fit.
const TLayoutItem* KindOverTheMost(const TWindowLayouts& L, const TSheetCounts& Counts) {
    // Sheets and items are walked in order, so the first item of an overflowing kind is returned;
    // sheet 0 is never filled and adds nothing.
    for (const TLayout& Sheet : L.Sheets)
        for (const TLayoutItem& Item : Sheet.Items) {
            int Held = 0;
            for (const TLayoutCounts& C : Counts) Held += CountOfKind(Item, C);
            if (Held > MaxControlsOfKind) return &Item;
        }
    return nullptr;
}

// The sheets together hold more than their most of Kind's kind: refuses the sheet that holds the
// most of them (the later one of equals), at the line of its control that the count of the
// others brings over, naming what the others hold.
void RefuseTheMostOf(TWindowLayouts& L, const TSheetCounts& Counts, const TLayoutItem& Kind) {
    // Ties go to the later sheet because of the >= test.
    std::size_t Most = 1;
    for (std::size_t S = 1; S <= WindowSheets; ++S)
        if (CountOfKind(Kind, Counts[S]) >= CountOfKind(Kind, Counts[Most])) Most = S;
    int Others = 0;
    std::string Said;
    for (std::size_t S = 1; S <= WindowSheets; ++S) {
        const int N = CountOfKind(Kind, Counts[S]);
        if (S == Most || N == 0) continue;
        Others += N;
        Said += (Said.empty() ? "" : "、") + SheetLayoutFile(static_cast<int>(S)) + " の " + std::to_string(N) + " 個";
    }
    // The first of the sheet's controls of that kind past the room the others leave.
    const int Over = std::max(1, MaxControlsOfKind - Others + 1);
    // For example, with 150 panels on sheet 1, none on sheet 2 and 80 on sheet 3, sheet 1 is
    // chosen. The others hold 80, so Over is 200 - 80 + 1 = 121, and the 121st panel of sheet 1
    // gives the line.
    int Seen = 0, LineNo = 0;
    for (const TLayoutItem& I : L.Sheets[Most].Items)
        if (KindOfControl(I) == KindOfControl(Kind) && ++Seen == Over) LineNo = I.Line;
    L.Refusals[Most] = L.Folder + SheetLayoutFile(static_cast<int>(Most)) + " : " + TooManyText(LineNo, Kind, Said);
    // Emptying the sheet removes its controls from the next round's totals.
    L.Sheets[Most] = TLayout();
}

}  // namespace

TWindowLayouts ReadWindowLayouts(std::string_view Folder) {
    TWindowLayouts L;
    L.Folder = Folder;
    for (int S = 1; S <= WindowSheets; ++S) {
        const std::size_t I = static_cast<std::size_t>(S);
        // On failure, ReadLayout has left the reason in Refusals and the sheet is emptied; on
        // success, ParseLayout has cleared the reason.
        if (!ReadLayout(L.Folder + SheetLayoutFile(S), L.Sheets[I], L.Refusals[I])) L.Sheets[I] = TLayout();
    }
    // Each round empties a sheet that holds at least one control of the overflowing kind, and an
    // emptied sheet holds none, so the loop ends after at most three rounds.
    for (;;) {
        const TSheetCounts Counts = CountsOf(L);
        const TLayoutItem* Kind = KindOverTheMost(L, Counts);
        if (!Kind) return L;
        RefuseTheMostOf(L, Counts, TLayoutItem(*Kind));  // a copy: its sheet may be the one refused
    }
}

std::string JobLayoutRefusal(const TWindowLayouts& Layouts, int Job) {
    std::string Said;
    for (int S = 1; S <= WindowSheets; ++S) {
        const std::string& Refusal = Layouts.Refusals[static_cast<std::size_t>(S)];
        // The refusals of the job's sheets are joined with CRLF under one heading; sheets of other
        // jobs are skipped.
        if (JobOfSheet(S) == Job && !Refusal.empty()) Said += (Said.empty() ? "" : "\r\n") + Refusal;
    }
    return Said.empty() ? Said : "画面のレイアウトを読み込めないため、この帳票を開けません。\r\n\r\n" + Said;
}
