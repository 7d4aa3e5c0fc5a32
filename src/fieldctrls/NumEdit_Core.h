// The numeric edit's rules, free of widgets: the value text and its filter, the formatting
// with commas, fixed places and marks, the geometry of the value and its caret, the
// all-or-nothing selection, the key and mouse rules, the one-step undo that toggles and the
// popup menu. The widget (NumEdit.h) measures text, paints and forwards its events here.
//
// Value text invariant: empty, or an optional "-" first (only with Minus), then digits, then at
// most one "." and digits. The lengths bound what is typed or pasted: at most IntegerLength
// integer digits and DecimalLength decimals (a point only with DecimalLength > 0). An assigned
// value (a stored number shown) is kept whole past them; nothing more is typed into it, but it
// may be shortened. All text is CP932 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVertAlignment { taTopJustify, taBottomJustify, taVCenter };
enum TBorderStyle { bsNone, bsSingle };

// The options, as bits of TNumEditCore::Options.
enum TSaNumEditOption : unsigned {
    eoMinusOnly = 1u << 0,      // a value of only "-" survives leaving the control
    eoArrowUp = 1u << 1,        // Up moves to the previous control
    eoArrowDown = 1u << 2,      // Down moves to the next control
    eoAutoWidthSize = 1u << 3,  // while designing the width follows the widest value
    eoORInputStop = 1u << 4,    // input that would no longer fit the control is refused
};

// The parts of a value text.
struct TNumberParts {
    std::string Sign, Integer, Point, Decimals;
};
TNumberParts SplitNumber(std::string_view V);
std::string JoinNumber(const TNumberParts& P);
// A "," after every third digit from the right, never in front.
std::string InsertCommas(std::string_view Digits);
// Leading zeros of the integer part removed (one "0" left of zeros only), "0" before a leading
// ".", the sign kept: 007 -> 7, .5 -> 0.5, -00.5 -> -0.5.
std::string TrimZeros(std::string_view S);

// How a text comes into the value: typed (or pasted, or passed again by a limit write) within
// the lengths, or assigned whole.
enum class TNumInput { Typed, Assigned };

// The integer digits an edit takes unless it is given a length.
inline constexpr int NumDefaultIntegerLength = 9;

// The keys the numeric edit handles before the character stage.
enum class TNumKey { Other, PageUp, PageDown, End, Home, Left, Right, Up, Down, Back, Delete, A, C, V, X };
// The whole shift state, as the rules compare it.
enum class TNumShift { None, Shift, Ctrl, Other };

// The popup menu: the item's index is its tag.
inline constexpr int NumPopup_Count = 8;
extern const std::array<const char*, NumPopup_Count> NumPopup_Captions;  // CP932; "-" separators

// The character an input method committed, taken as a key: full-width digits, minus and full
// stop become their ASCII forms, an ASCII code is itself; any other code is answered as 0.
char ImeCharToKey(std::uint16_t Code);

// The answer to a caller that asks for the value text in a buffer of Size bytes: at most Size - 1
// bytes of Value and a terminating zero are copied; answers the number of bytes copied (0 and
// nothing written when Size is not positive).
int CopyTextToBuffer(std::string_view Value, char* Buffer, int Size);

struct TNumRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TNumRect&) const = default;
};

class TNumEditCore {
public:
    // Properties (the streaming defaults).
    TAlignment Alignment = taRightJustify;
    TVertAlignment VertAlignment = taVCenter;
    bool ArrowFocusMove = false;
    bool AutoSelect = true;
    bool AutoSize = true;
    TBorderStyle BorderStyle = bsSingle;
    bool Ctl3D = true;
    bool Comma = true;
    bool DecimalFixed = false;
    bool EnterFocusMove = false;
    bool ErrorBeep = true;
    bool HideSelection = true;
    bool ImageCopy = false;
    bool IntegerFixed = false;
    bool Minus = true;
    bool ReadOnly = false;
    int DecimalLength = 3;
    int IntegerLength = NumDefaultIntegerLength;
    int LeftMargin = 2, RightMargin = 2, TopMargin = 2, BottomMargin = 2;
    std::string LeftMark, RightMark;
    unsigned Options = eoArrowUp | eoArrowDown;

    // What the widget supplies: the single-line extent of a text in the control's font, the
    // client size, the text height of "M".
    std::function<int(std::string_view)> Measure;
    int ClientWidth = 0, ClientHeight = 0, TextHeight = 0;

    // What the control does outside itself.
    std::function<void()> OnChange;  // every change by the user
    std::function<void()> Beep;
    std::function<void()> FocusNext, FocusPrevious;
    std::function<bool()> ClipboardHasText;
    std::function<std::string()> ClipboardText;
    std::function<void(const std::string&)> SetClipboardText;

    // The value text, and the Text write: filtered as assigned, zeros trimmed, no OnChange, no
    // undo step.
    const std::string& Value() const { return FValue; }
    void SetText(std::string_view S);
    const std::string& Display() const { return FDisplay; }
    bool Selected() const { return FSelected; }
    bool HasUndo() const { return FHasUndo; }

    // Property writes that keep the value valid: the value passes the filter again.
    void SetDecimalLength(int N);
    void SetIntegerLength(int N);
    void SetMinus(bool On);
    // After a write to Comma, DecimalFixed, IntegerFixed or a mark.
    void Rebuild() { FDisplay = FormatDisplay(FValue); }

    // Formatting.
    std::string FilterText(std::string_view S, TNumInput Input = TNumInput::Typed) const;
    std::string FormatValue(std::string_view V) const;
    std::string FormatDisplay(std::string_view V) const;
    std::string CurrentMask() const;
    std::string FullMask() const;

    // Widths and geometry in client pixels.
    int TextWidth(std::string_view S) const;  // extent + 1, 0 for an empty text
    int MaskWidth() const { return TextWidth(CurrentMask()); }
    int ValueWidth() const;
    int DisplayWidth(std::string_view S) const { return TextWidth(FormatDisplay(S)); }
    int AvailableWidth() const;
    bool TextFits(std::string_view S) const { return DisplayWidth(S) <= AvailableWidth(); }
    TNumRect LeftMarkRect() const;
    TNumRect MaskRect() const;
    TNumRect ValueRect() const;
    TNumRect RightMarkRect() const;
    void CaretPos(int& X, int& Y) const;
    // The client height that AutoSize asks for, and the design-time width of eoAutoWidthSize.
    int AutoClientHeight() const { return TextHeight + TopMargin + BottomMargin; }
    int AutoClientWidth() const;

    // Typing and keys. KeyDown answers whether the key was handled (and so swallowed).
    bool KeyDown(TNumKey Key, TNumShift Shift);
    void KeyPress(char C);
    void DeleteBack();

    // Commands.
    void SelectAll() { FSelected = true; }
    void ClearSelection() { FSelected = false; }
    void Clear();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void Undo();

    // Focus and mouse.
    void Enter();
    void Exit();
    void MouseDown(bool Left);
    void DblClick() { FAfterDblClick = true, SelectAll(); }
    void MouseMove(bool LeftDown, int X);
    TNumRect LastValueRect;  // the value rectangle of the last paint

    // Popup menu: which items are enabled, and a click by tag.
    std::array<bool, NumPopup_Count> PopupEnabled() const;
    void PopupClick(int Tag);

private:
    void InputDigit(char C);
    void InputPoint();
    void InputMinus();
    void Refuse();
    void SaveUndo();
    void Commit(std::string V);
    void Changed();
    TNumRect RectAt(int Left, int Width) const;
    // The lefts of the left mark, the mask (the value stands at its right end) and the right mark.
    struct TNumLefts {
        int LeftMark, Mask, RightMark;
    };
    TNumLefts Lefts() const;
    int MarkWidth(const std::string& Mark) const;
    int CountIntegerDigits(std::string_view V) const;

    std::string FValue, FDisplay, FUndo;
    bool FHasUndo = false;
    bool FSelected = false;
    bool FAfterDblClick = false;
};
