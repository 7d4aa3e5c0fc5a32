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

TDrawState DrawState;
// Debug_Flag lives outside DrawState, so Reset_DrawState, which assigns only DrawState and the
// other module states, leaves it as it was.
std::uint8_t Debug_Flag = 0;

// ---------------------------------------------------------------- units

std::int32_t LineWidth2Dot(std::int32_t Width) {
    // A zero or negative divisor falls back to 100, which passes Width through unchanged.
    const std::int32_t div = DrawState.LineWidth_Div > 0 ? DrawState.LineWidth_Div : 100;
    // The product is taken in 64 bits so Width x 100 cannot overflow before the division, which
    // truncates: at 300 dpi (divisor 200), 10 gives 5 and 3 gives 1.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(Width) * 100 / div);
}

// At 600 dpi the divisor is 60000 / 600 = 100, so widths stay as given.
void Set_LineWidthScale() { Set_LineWidthScale(platform::Printer::Instance().GetDeviceCaps(platform::LOGPIXELSX)); }

// ---------------------------------------------------------------- fonts and measuring

platform::Canvas& PageCanvas() {
    // An exception rather than a null canvas, so every measuring and keep-load routine needs an
    // open recording.
    if (!DrawState.Preview_Obj) throw EPrintPreviewError("TPrintPreview.GetCanvas: not Printing");
    return *DrawState.Preview_Obj->GetCanvas();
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
    // The keep under the name "CALC_WIDTH" saves the caller's font, pen and brush before the
    // measuring font replaces them; the load below restores them, so the caller's canvas is
    // unchanged.
    KeepLoad_Font("Calc_Width", "Keep");
    SetMeasuringFont(c, FontName, Size, StyleWords);
    // TextWidth gives dots, converted with the X resolution: 600 dots at 600 dpi are 25.4 mm.
    const double result = Dot2MM_X(c.TextWidth(Text));
    KeepLoad_Font("Calc_Width", "Load");
    return result;
}

namespace {

// The height in mm of a line in the font, which the measuring font sets whole (size, name,
// style; the height, width and angle cleared), whatever the canvas held before.
double MeasuredHeight(platform::Canvas& c, std::string_view FontName, double Size, std::string_view StyleWords) {
    SetMeasuringFont(c, FontName, Size, StyleWords);
    return Dot2MM_Y(c.TextHeight("@"));
}

}  // namespace

// The text argument is ignored; the height is always that of "@" in the given font.
double Calc_Height(std::string_view, std::string_view FontName, double Size, std::string_view StyleWords) {
    platform::Canvas& c = PageCanvas();
    KeepLoad_Font("Calc_Height", "Keep");
    const double result = MeasuredHeight(c, FontName, Size, StyleWords);
    KeepLoad_Font("Calc_Height", "Load");
    return result;
}

platform::FontStyles Str2FontStyle(std::string_view StyleWords) {
    // Upper-casing first lets any letter case match, and the search is by substring, so a word
    // inside a longer word also counts, and "boldItalic" gives bold and italic.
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
    // Shift-JIS only when the name holds a complete double-byte character; a lead byte in the last
    // position has no trail byte and does not count, which leaves ANSI.
    for (size_t i = 0; i < FontName.size(); ++i) {
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(FontName[i])) && i + 1 < FontName.size()) {
            doubleByte = true;
            break;
        }
    }
    if (!doubleByte) charset = platform::ANSI_CHARSET;
    std::string key = UpperAscii(FontName);
    std::string spaced;
    // The key upper-cases ASCII, turns the pair 0x81 0x40 into one blank, and copies other
    // double-byte pairs whole so their trail bytes are never examined on their own.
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
    // After folding, these names get DEFAULT_CHARSET whatever the byte scan chose.
    if (folded == "MS UI GOTHIC" || folded == "@MS UI GOTHIC" || folded == "FIXEDSYS" || folded == "@FIXEDSYS" ||
        folded == "SMALL FONTS")
        charset = platform::DEFAULT_CHARSET;
    c.font.charset = charset;
}

// ---------------------------------------------------------------- keep and load

namespace {

// The name as a list word: trimmed, ASCII upper case, inner blanks joined by "_" so that a
// name is always one word of the list.
std::string KeepKey(std::string_view Name) {
    // Trimmed, upper-cased and joined: " calc width " becomes "CALC_WIDTH".
    std::string up = UpperAscii(TrimHalfSpaces(Name));
    for (char& ch : up)
        if (ch == ' ' || ch == '\t') ch = '_';
    return up;
}

// Position of Key in the list (1-based), appending it when new.
size_t SlotNumber(const std::string& Key) {
    // Walks the blank-separated words of the list; the list always starts with a blank, because
    // every append adds " " + Key.
    size_t n = 0, pos = 0;
    while (pos < DrawState.KeepFont_List.size()) {
        while (pos < DrawState.KeepFont_List.size() && DrawState.KeepFont_List[pos] == ' ') ++pos;
        if (pos >= DrawState.KeepFont_List.size()) break;
        const size_t end = std::min(DrawState.KeepFont_List.find(' ', pos), DrawState.KeepFont_List.size());
        ++n;
        // compare with the word's length matches only a whole word, so "A" does not match "AB":
        // with the list " A B", "B" answers 2, and "C" makes it " A B C" and answers 3.
        if (DrawState.KeepFont_List.compare(pos, end - pos, Key) == 0) return n;
        pos = end;
    }
    DrawState.KeepFont_List += " " + Key;
    return n + 1;
}

}  // namespace

void KeepLoad_Font(std::string_view Name, std::string_view Mode) {
    const std::string key = KeepKey(Name);
    TKeepSlot* slot = &DrawState.Shared_Slot;
    if (!key.empty()) {
        const size_t n = SlotNumber(key);
        // The slot vector grows to the slot number and never shrinks, so each name keeps its slot
        // for the whole run.
        if (DrawState.Keep_Slots.size() < n) DrawState.Keep_Slots.resize(n);
        slot = &DrawState.Keep_Slots[n - 1];
    }
    const std::string mode = UpperAscii(Mode);
    // The name is already registered at this point, even when the mode turns out to be neither
    // KEEP nor LOAD.
    if (mode != "KEEP" && mode != "LOAD") return;
    // The canvas is fetched only for KEEP and LOAD, so other modes do not throw without a
    // recording.
    platform::Canvas& c = PageCanvas();
    if (mode == "KEEP") {
        slot->fontSize = c.font.size;
        // The height is kept only for a plain font; a font with a width or an escapement keeps 0.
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
        // A slot that was never kept loads its defaults: size 0, an empty name, and a solid pen
        // and brush.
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
    DrawState.View3D_HAngle = H;
    DrawState.View3D_VAngle = V;
    // -9999 marks an angle as not chosen; the chart's pair changes only when both angles are
    // chosen, and otherwise it keeps its last values.
    if (H != -9999 && V != -9999) {
        DrawState.Chart3D_HAngle = H;
        DrawState.Chart3D_VAngle = V;
    }
}

// Both arguments are ignored; a second call swaps the fonts back.
void Swap_Data_Title_Font(std::string_view, std::string_view) { std::swap(DrawState.Title_Font, DrawState.Data_Font); }

void Make_FontHeightTable() {
    // The hundred sizes measured inside one keep and load of Calc_Height's slot: the canvas
    // and the slot end as a hundred Calc_Height calls leave them.
    platform::Canvas& c = PageCanvas();
    // One keep and one load around all hundred measurements, in the same "CALC_HEIGHT" slot that
    // Calc_Height uses.
    KeepLoad_Font("Calc_Height", "Keep");
    for (int size = 1; size <= 100; ++size)
        DrawState.FontHeight_Table[size] = MeasuredHeight(c, DrawState.Font_Mincho, size, "");
    KeepLoad_Font("Calc_Height", "Load");
}

// ---------------------------------------------------------------- a new print run

void Reset_DrawState() {
    // Each state is replaced by a default-built value; the order of these resets does not matter.
    DrawState = TDrawState();
    FitState = TFitState();
    ChartState = TChartState();
    Reset_TableState();
    LastTextBox = TLastTextBox();
}
