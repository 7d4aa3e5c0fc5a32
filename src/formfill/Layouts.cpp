#include "formfill/Layouts.h"

#include <array>
#include <charconv>
#include <map>

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"

namespace {

constexpr std::array<std::string_view, 11> KindNames = {"asLeftEdit", "asCenterEdit", "asRightEdit", "asMemo",
                                                        "asSaNum",    "asComboBox",   "asListBox",   "asRadioButton",
                                                        "asPanel",    "asMaru",       "asReten"};
constexpr std::array<std::string_view, 5> TypeNames = {"tyAlpha", "tyNum", "tyTel", "tyComma", "TyAll"};
constexpr std::array<std::string_view, 12> ImeNames = {"tpDisable", "tpClose",   "tpOpen",     "tpDontCare",
                                                       "tpSAlpha",  "tpAlpha",   "tpHira",     "tpSKata",
                                                       "tpKata",    "tpChinese", "tpSHanguel", "tpHanguel"};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& Names, std::string_view Name) {
    for (std::size_t i = 0; i < N; ++i)
        if (Names[i] == Name) return static_cast<int>(i);
    return -1;
}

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

bool ToInt(std::string_view S, int& V) {
    auto [P, E] = std::from_chars(S.data(), S.data() + S.size(), V);
    return E == std::errc() && P == S.data() + S.size();
}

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
    if (Column == "Name") return Item.Name = Cell, true;
    if (Column == "Class") return Item.Class = Cell, Cell == "Label" || Cell == "CheckBox";
    if (Column == "FieldName") return Item.FieldName = Cell, true;
    if (Column == "Items") return Item.Items = Cell, true;
    if (Column == "TrueValue") return Item.TrueValue = Cell, true;
    if (Column == "Caption") return Item.Caption = Cell, true;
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
    return true;  // a column this program does not know
}

bool ParsePicture(const std::vector<std::string>& C, TLayoutPicture& P) {
    return C.size() == 7 && C[0] == "PICTURE" && !C[1].empty() && ToDouble(C[2], P.LeftMm) && ToDouble(C[3], P.TopMm) &&
           ToDouble(C[4], P.WidthMm) && ToDouble(C[5], P.HeightMm) && ToInt(C[6], P.WidthPx) && P.WidthMm > 0 &&
           P.HeightMm > 0 && P.WidthPx > 0 && (P.File = C[1], true);
}

bool IsCheckBox(const TLayoutItem& Item) { return Item.Class == "CheckBox"; }

// The kind a control counts under, as the layout names it.
std::string KindOfControl(const TLayoutItem& Item) {
    return std::string(IsCheckBox(Item) ? "CheckBox" : KindNames[static_cast<std::size_t>(Item.Kind)]);
}

// Counts the control under its kind; false when that kind already holds its most.
bool CountControl(const TLayoutItem& Item, TLayoutCounts& Count) {
    int& N = IsCheckBox(Item) ? Count.CheckBoxes : Count.Labels[static_cast<std::size_t>(Item.Kind)];
    return ++N <= MaxControlsOfKind;
}

}  // namespace

int KindByName(std::string_view Name) { return IndexOf(KindNames, Name); }
int TypeByName(std::string_view Name) { return IndexOf(TypeNames, Name); }
int ImeByName(std::string_view Name) { return IndexOf(ImeNames, Name); }

bool ParseLayout(std::string_view Text, TLayout& Layout, std::string& Error, TLayoutCounts* Counts) {
    Layout = TLayout();
    TLayoutCounts Count = Counts ? *Counts : TLayoutCounts();
    std::vector<std::string> Columns;
    bool HavePicture = false;
    int LineNo = 0;
    for (const std::string& Line : SplitLines(Text)) {
        ++LineNo;
        if (Line.empty() || Line[0] == '#') continue;
        const std::vector<std::string> C = Cells(Line);
        const std::string Where = "line " + std::to_string(LineNo) + ": ";
        if (!HavePicture) {
            if (!ParsePicture(C, Layout.Picture)) return Error = Where + "not a PICTURE line", false;
            HavePicture = true;
        } else if (Columns.empty()) {
            Columns = C;
        } else {
            if (C.size() > Columns.size()) return Error = Where + "more cells than columns", false;
            TLayoutItem Item;
            for (std::size_t i = 0; i < C.size(); ++i)
                if (!SetCell(Item, Columns[i], C[i]))
                    return Error = Where + "bad " + Columns[i] + " \"" + C[i] + "\"", false;
            if (Item.Name.empty()) return Error = Where + "no Name", false;
            if (!CountControl(Item, Count))
                return Error = Where + "more than " + std::to_string(MaxControlsOfKind) + " " + KindOfControl(Item) +
                               " controls",
                       false;
            Layout.Items.push_back(std::move(Item));
        }
    }
    if (Columns.empty()) return Error = HavePicture ? "no column line" : "no PICTURE line", false;
    if (Counts) *Counts = Count;
    Error.clear();
    return true;
}

bool ReadLayout(std::string_view Path, TLayout& Layout, std::string& Error, TLayoutCounts* Counts) {
    std::string Text;
    switch (ReadPersonTextFile(Path, Text)) {
    case platform::BoundedRead::Ok: break;
    case platform::BoundedRead::TooLarge:
        return Error = std::string(Path) + ": more than " + std::to_string(platform::MaxPersonFileBytes) + " bytes",
               false;
    case platform::BoundedRead::CannotOpen:
    case platform::BoundedRead::ReadError: return Error = "cannot read " + std::string(Path), false;
    }
    if (ParseLayout(Text, Layout, Error, Counts)) return true;
    Error = std::string(Path) + ": " + Error;  // which file, as well as which line
    return false;
}
