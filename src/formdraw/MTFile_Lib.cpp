// Drawing state, units, text measuring and the named keep and load of the canvas tools.
#include "formdraw/MTFile_Lib.h"

#include "common/HenkanJ.h"
#include "formdraw/MTFile_Lib_Chart.h"
#include "formdraw/MTFile_Lib_Fit.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "formdraw/MTFile_Lib_TextUtil.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "platform/Printer.h"

#include <cmath>
#include <vector>

TPrintPreview* Preview_Obj = nullptr;
TPrinterDPI Printer_DPI;
double Offset_X = 0, Offset_Y = 0;
std::uint8_t Mono_Flag = 0;
std::string Output_Mode;
std::string Block_Mode = "NORMAL";
std::uint8_t FrameDraw_Flag = 0;
std::int32_t LineWidth_Div = 100;
namespace {
const char* const Default_Mincho = "ＭＳ 明朝";
const char* const Default_Gothic = "ＭＳ ゴシック";
const char* const Default_PMincho = "ＭＳ Ｐ明朝";
const char* const Default_PGothic = "ＭＳ Ｐゴシック";
}  // namespace
std::string Font_Mincho = Default_Mincho, Font_Gothic = Default_Gothic, Font_PMincho = Default_PMincho,
            Font_PGothic = Default_PGothic, Font_VPMincho = std::string("@") + Default_PMincho,
            Font_VPGothic = std::string("@") + Default_PGothic;
std::string Title_Font = Font_Gothic, Data_Font = Font_Mincho;
std::string Paper_Name = "A4";
std::uint8_t Printer_Ready = 0;
std::uint8_t Debug_Flag = 0;
double Chart3D_HAngle = 30, Chart3D_VAngle = 30;
std::int32_t View3D_HAngle = -9999, View3D_VAngle = -9999;
std::string KeepFont_List;
double FontHeight_Table[101] = {};

// ---------------------------------------------------------------- units

namespace {

double DpiOr600(std::int32_t dpi) { return dpi > 0 ? dpi : 600; }

}  // namespace

std::int32_t MM2Dot_X(double MM) { return Float2Int(DpiOr600(Printer_DPI.X) * MM / 25.4); }
std::int32_t MM2Dot_Y(double MM) { return Float2Int(DpiOr600(Printer_DPI.Y) * MM / 25.4); }
double Dot2MM_X(std::int32_t Dots) { return Dots * 25.4 / DpiOr600(Printer_DPI.X); }
double Dot2MM_Y(std::int32_t Dots) { return Dots * 25.4 / DpiOr600(Printer_DPI.Y); }

std::int32_t LineWidth2Dot(std::int32_t Width) {
    const std::int32_t div = LineWidth_Div > 0 ? LineWidth_Div : 100;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Width) * 100 / div);
}

void Set_LineWidthScale() { Set_LineWidthScale(platform::Printer::Instance().GetDeviceCaps(platform::LOGPIXELSX)); }

// ---------------------------------------------------------------- fonts and measuring

platform::Canvas& PageCanvas() {
    if (!Preview_Obj) throw EPrintPreviewError("TPrintPreview.GetCanvas: not Printing");
    return *Preview_Obj->GetCanvas();
}

namespace {

void SetMeasuringFont(platform::Canvas& c, std::string_view FontName, double Size, std::string_view StyleWords) {
    c.font.SetSize(Size);
    c.font.style = Str2FontStyle(StyleWords);
    c.font.name = std::string(FontName);
}

}  // namespace

double Calc_Width(std::string_view Text, std::string_view FontName, double Size, std::string_view StyleWords) {
    platform::Canvas& c = PageCanvas();
    KeepLoad_Font("Calc_Width", "Keep");
    SetMeasuringFont(c, FontName, Size, StyleWords);
    const double result = Dot2MM_X(c.TextWidth(Text));
    KeepLoad_Font("Calc_Width", "Load");
    return result;
}

double Calc_Height(std::string_view, std::string_view FontName, double Size, std::string_view StyleWords) {
    platform::Canvas& c = PageCanvas();
    KeepLoad_Font("Calc_Height", "Keep");
    SetMeasuringFont(c, FontName, Size, StyleWords);
    const double result = Dot2MM_Y(c.TextHeight("@"));
    KeepLoad_Font("Calc_Height", "Load");
    return result;
}

platform::FontStyles Str2FontStyle(std::string_view StyleWords) {
    const std::string up = UpperAscii(StyleWords);
    platform::FontStyles s = 0;
    if (up.find("BOLD") != std::string::npos) s |= platform::fsBold;
    if (up.find("ITALIC") != std::string::npos) s |= platform::fsItalic;
    if (up.find("UNDERLINE") != std::string::npos) s |= platform::fsUnderline;
    if (up.find("STRIKEOUT") != std::string::npos) s |= platform::fsStrikeOut;
    return s;
}

void Set_FontStyle(std::string_view StyleWords) { PageCanvas().font.style = Str2FontStyle(StyleWords); }

void Set_FontCharset(std::string_view, std::string_view Mode, std::string_view FontName) {
    if (UpperAscii(Mode) != "SET") return;
    platform::Canvas& c = PageCanvas();
    int charset = platform::SHIFTJIS_CHARSET;
    bool doubleByte = false;
    for (size_t i = 0; i < FontName.size(); ++i) {
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(FontName[i])) && i + 1 < FontName.size()) {
            doubleByte = true;
            break;
        }
    }
    if (!doubleByte) charset = platform::ANSI_CHARSET;
    std::string key = UpperAscii(FontName);
    std::string spaced;
    for (size_t i = 0; i < key.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(key[i]);
        if (platform::IsCp932LeadByte(b) && i + 1 < key.size()) {
            if (b == 0x81 && static_cast<unsigned char>(key[i + 1]) == 0x40) {
                spaced += ' ';
            } else {
                spaced += key[i];
                spaced += key[i + 1];
            }
            ++i;
            continue;
        }
        spaced += key[i];
    }
    const std::string folded = ZenkakuToHankaku(spaced);
    if (folded == "MS UI GOTHIC" || folded == "@MS UI GOTHIC" || folded == "FIXEDSYS" || folded == "@FIXEDSYS" ||
        folded == "SMALL FONTS")
        charset = platform::DEFAULT_CHARSET;
    c.font.charset = charset;
}

// ---------------------------------------------------------------- keep and load

namespace {

struct KeepSlot {
    double fontSize = 0;
    int fontHeight = 0;
    platform::TColor fontColor = 0;
    std::string fontName;
    platform::FontStyles fontStyle = 0;
    int penWidth = 0;
    int penStyle = platform::psSolid;
    platform::TColor penColor = 0;
    platform::TColor brushColor = 0;
    int brushStyle = platform::bsSolid;
};

// Slot n of the list (1-based) is keepSlots[n - 1]; the shared slot is the blank name's.
std::vector<KeepSlot>& Slots() {
    static std::vector<KeepSlot> keepSlots;
    return keepSlots;
}

KeepSlot& SharedSlot() {
    static KeepSlot slot;
    return slot;
}

// The name as a list word: trimmed, ASCII upper case, inner blanks joined by "_" so that a
// name is always one word of the list.
std::string KeepKey(std::string_view Name) {
    std::string up = UpperAscii(TrimHalfSpaces(Name));
    for (char& ch : up)
        if (ch == ' ' || ch == '\t') ch = '_';
    return up;
}

// Position of Key in the list (1-based), appending it when new.
size_t SlotNumber(const std::string& Key) {
    size_t n = 0, pos = 0;
    while (pos < KeepFont_List.size()) {
        while (pos < KeepFont_List.size() && KeepFont_List[pos] == ' ') ++pos;
        if (pos >= KeepFont_List.size()) break;
        const size_t end = std::min(KeepFont_List.find(' ', pos), KeepFont_List.size());
        ++n;
        if (KeepFont_List.compare(pos, end - pos, Key) == 0) return n;
        pos = end;
    }
    KeepFont_List += " " + Key;
    return n + 1;
}

}  // namespace

void KeepLoad_Font(std::string_view Name, std::string_view Mode) {
    const std::string key = KeepKey(Name);
    KeepSlot* slot = &SharedSlot();
    if (!key.empty()) {
        const size_t n = SlotNumber(key);
        if (Slots().size() < n) Slots().resize(n);
        slot = &Slots()[n - 1];
    }
    const std::string mode = UpperAscii(Mode);
    if (mode != "KEEP" && mode != "LOAD") return;
    platform::Canvas& c = PageCanvas();
    if (mode == "KEEP") {
        slot->fontSize = c.font.size;
        slot->fontHeight = c.font.width == 0 && c.font.escapement == 0 ? c.font.height : 0;
        slot->fontColor = c.font.color;
        slot->fontName = c.font.name;
        slot->fontStyle = c.font.style;
        slot->penWidth = c.pen.width;
        slot->penStyle = c.pen.style;
        slot->penColor = c.pen.color;
        slot->brushColor = c.brush.color;
        slot->brushStyle = c.brush.style;
    } else {
        c.font.SetSize(slot->fontSize);
        c.font.height = slot->fontHeight;
        c.font.color = slot->fontColor;
        c.font.name = slot->fontName;
        c.font.style = slot->fontStyle;
        c.pen.width = slot->penWidth;
        c.pen.style = slot->penStyle;
        c.pen.color = slot->penColor;
        c.brush.color = slot->brushColor;
        c.brush.style = slot->brushStyle;
    }
}

void Set_ViewAngles(std::int32_t H, std::int32_t V) {
    View3D_HAngle = H;
    View3D_VAngle = V;
    if (H != -9999 && V != -9999) {
        Chart3D_HAngle = H;
        Chart3D_VAngle = V;
    }
}

void Swap_Data_Title_Font(std::string_view, std::string_view) { std::swap(Title_Font, Data_Font); }

void Make_FontHeightTable() {
    for (int size = 1; size <= 100; ++size) FontHeight_Table[size] = Calc_Height("あ", Font_Mincho, size, "");
}

// ---------------------------------------------------------------- a new print run

void Reset_DrawState() {
    Preview_Obj = nullptr;
    Printer_DPI = TPrinterDPI();
    Offset_X = Offset_Y = 0;
    Mono_Flag = 0;
    Output_Mode.clear();
    Block_Mode = "NORMAL";
    FrameDraw_Flag = 0;
    LineWidth_Div = 100;
    Font_Mincho = Default_Mincho;
    Font_Gothic = Default_Gothic;
    Font_PMincho = Default_PMincho;
    Font_PGothic = Default_PGothic;
    Font_VPMincho = std::string("@") + Default_PMincho;
    Font_VPGothic = std::string("@") + Default_PGothic;
    Title_Font = Font_Gothic;
    Data_Font = Font_Mincho;
    Paper_Name = "A4";
    Printer_Ready = 0;
    KeepFont_List.clear();
    Slots().clear();
    SharedSlot() = KeepSlot();
    for (double& H : FontHeight_Table) H = 0;
    Chart3D_HAngle = Chart3D_VAngle = 30;
    View3D_HAngle = View3D_VAngle = -9999;
    PlotFile.clear();
    Reset_ChartExtent();
    Reset_TableState();
    Wrap_SourceLines.assign(1, std::string());
    Wrap_Lines.assign(1, std::string());
    Fit_LogFont = TFitLogFont();
    LastTextBox = TLastTextBox();
}
