/*
 * Holds the numeric edit's value as filtered text and turns it into the shown text, the mask and
 * the rectangles the widget paints. Text enters through HalfWidthNumberText and FilterText, then
 * TrimZeros, and is stored in FValue; Rebuild then recomputes FDisplay from it. Every user edit
 * goes through SaveUndo and then Commit, which rebuilds, clears the selection and fires OnChange.
 * SetText and the limit setters rebuild without firing OnChange. The geometry functions all come
 * down to Lefts and RectAt, which read the client size, margins and Measure that the widget must
 * set beforehand.
 */
#include "fieldctrls/NumEdit_Core.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Cp932.h"

// The index is the tag that PopupEnabled and PopupClick use, so the order must match both; entries
// 1 and 6 are separators, always disabled and ignored on click.
const std::array<const char*, NumPopup_Count> NumPopup_Captions = {
    "元に戻す(&U)", "-", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "-", "すべて選択(&A)",
};

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// A negative length counts as zero places.
std::size_t Places(int Length) { return static_cast<std::size_t>(std::max(Length, 0)); }

// A byte that can follow a lead byte.
bool IsTrailByte(unsigned char B) { return B >= 0x40 && B <= 0xFC && B != 0x7F; }

// A byte that is neither a character of its own nor a lead byte.
bool IsStrayByte(unsigned char B) { return B == 0x80 || B == 0xA0 || B >= 0xFD; }

// Full-width digits, minus and full stop as ASCII; the full-width comma is dropped; every other
// double-byte character, a stray byte or a lead byte at the end ends the text there.
std::string HalfWidthNumberText(std::string_view S) {
    std::string T;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const auto B = static_cast<unsigned char>(S[i]);
        // A single byte that is not a lead byte passes through, letters included; FilterText stops
        // at any that is not part of a number.
        if (!platform::IsCp932LeadByte(B)) {
            if (IsStrayByte(B)) break;
            T += S[i];
            continue;
        }
        // A lead byte with no valid trail byte after it ends the text, so a character cut in half
        // is never taken.
        if (i + 1 >= S.size() || !IsTrailByte(static_cast<unsigned char>(S[i + 1]))) break;
        const auto Code = static_cast<std::uint16_t>(B << 8 | static_cast<unsigned char>(S[i + 1]));
        // Skips the trail byte just consumed.
        ++i;
        if (Code == 0x8143) continue;
        const char C = ImeCharToKey(Code);
        if (C == 0) break;
        T += C;
    }
    return T;
}

}  // namespace

char ImeCharToKey(std::uint16_t Code) {
    // The ten consecutive codes of this range map in order to '0' through '9'.
    if (Code >= 0x824F && Code <= 0x8258) return static_cast<char>('0' + (Code - 0x824F));
    if (Code == 0x817C) return '-';
    if (Code == 0x8144) return '.';
    if (Code < 0x80) return static_cast<char>(Code);
    return 0;
}

int CopyTextToBuffer(std::string_view Value, char* Buffer, int Size) {
    // With Size 1 only the terminator is written and 0 is answered; e.g. Value "123" with Size 3
    // copies "12" and answers 2.
    if (Size <= 0) return 0;
    const int N = std::min(static_cast<int>(Value.size()), Size - 1);
    std::memcpy(Buffer, Value.data(), static_cast<std::size_t>(N));
    Buffer[N] = 0;
    return N;
}

TNumberParts SplitNumber(std::string_view V) {
    TNumberParts P;
    // Only a leading '-' is a sign; e.g. "-12.5" gives Sign "-", Integer "12", Point ".", Decimals
    // "5", and "12." keeps Point "." with empty Decimals.
    if (!V.empty() && V[0] == '-') {
        P.Sign = "-";
        V.remove_prefix(1);
    }
    const auto Dot = V.find('.');
    P.Integer = std::string(V.substr(0, Dot));
    if (Dot != std::string_view::npos) {
        P.Point = ".";
        P.Decimals = std::string(V.substr(Dot + 1));
    }
    return P;
}

std::string JoinNumber(const TNumberParts& P) { return P.Sign + P.Integer + P.Point + P.Decimals; }

std::string InsertCommas(std::string_view Digits) {
    std::string R;
    const std::size_t N = Digits.size();
    for (std::size_t i = 0; i < N; ++i) {
        // A comma goes before each position whose remaining count is a multiple of three; e.g.
        // "1234567" (N 7) gets commas before i 1 and i 4, giving "1,234,567", while a three-digit
        // text gets none.
        if (i > 0 && (N - i) % 3 == 0) R += ',';
        R += Digits[i];
    }
    return R;
}

std::string TrimZeros(std::string_view S) {
    std::string Sign;
    if (!S.empty() && S[0] == '-') {
        Sign = "-";
        S.remove_prefix(1);
    }
    std::string T(S);
    const auto Dot = T.find('.');
    const std::size_t IntLen = Dot == std::string::npos ? T.size() : Dot;
    std::size_t Zeros = 0;
    while (Zeros < IntLen && T[Zeros] == '0') ++Zeros;
    // E.g. "000" erases two zeros and keeps "0", and "00.5" erases one and keeps "0.5"; an empty
    // text or a lone "-" comes back unchanged.
    if (Zeros > 0 && Zeros == IntLen) --Zeros;  // one "0" stays of zeros only
    T.erase(0, Zeros);
    if (!T.empty() && T[0] == '.') T.insert(0, "0");
    return Sign + T;
}

void TNumEditCore::SetText(std::string_view S) {
    // The raw input is compared, so only an identical text skips the work; otherwise the value is
    // filtered as assigned, which keeps digits past the lengths.
    if (S == FValue) return;
    FValue = TrimZeros(FilterText(S, TNumInput::Assigned));
    Rebuild();
}

void TNumEditCore::SetDecimalLength(int N) {
    if (N < 0 || N == DecimalLength) return;
    DecimalLength = N;
    // Filtered again as typed, so decimals past the new length are cut and an integer part longer
    // than IntegerLength empties the value.
    FValue = FilterText(FValue);
    Rebuild();
}

void TNumEditCore::SetIntegerLength(int N) {
    if (N < 0 || N == IntegerLength) return;
    IntegerLength = N;
    FValue = FilterText(FValue);
    Rebuild();
}

void TNumEditCore::SetMinus(bool On) {
    if (On == Minus) return;
    Minus = On;
    // With Minus off the leading '-' stops the filter at once, so a signed value becomes empty.
    FValue = FilterText(FValue);
    Rebuild();
}

std::string TNumEditCore::FilterText(std::string_view S, TNumInput Input) const {
    const bool Typed = Input == TNumInput::Typed;
    const std::string T = HalfWidthNumberText(S);
    std::string R;
    bool PointTaken = false;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const char C = T[i];
        // Commas are dropped anywhere; the first character that does not fit ends the text, and
        // everything after it is lost.
        if (C == ',') continue;
        if (C == '.') {
            if ((Typed && DecimalLength == 0) || PointTaken) break;
            PointTaken = true;
        } else if (C == '-') {
            if (!Minus || i != 0) break;
        } else if (!IsDigit(C)) {
            break;
        }
        R += C;
    }
    if (!Typed) return R;
    TNumberParts P = SplitNumber(R);
    // Typed text is cut to DecimalLength decimals, but an overlong integer part is not cut: it
    // empties the result. Leading zeros count, since trimming comes later; e.g. IntegerLength 3
    // turns "1234.5" into "".
    if (static_cast<int>(P.Decimals.size()) > DecimalLength) P.Decimals.resize(DecimalLength);
    if (static_cast<int>(P.Integer.size()) > IntegerLength) return {};
    return JoinNumber(P);
}

std::string TNumEditCore::FormatValue(std::string_view V) const {
    TNumberParts P = SplitNumber(V);
    if (Comma) P.Integer = InsertCommas(P.Integer);
    // E.g. Comma, DecimalFixed and DecimalLength 3 turn "1234.5" into "1,234.500", and an empty
    // value into "0.000"; with DecimalLength 0 and no decimals the point is dropped.
    if (DecimalFixed) {  // padded, never cut: an assigned value shows whole
        P.Decimals.resize(std::max(P.Decimals.size(), Places(DecimalLength)), '0');
        P.Point = P.Decimals.empty() ? "" : ".";
    }
    if (P.Integer.empty() && (IntegerFixed || DecimalFixed)) P.Integer = "0";
    return JoinNumber(P);
}

std::string TNumEditCore::FormatDisplay(std::string_view V) const {
    const std::string F = FormatValue(V);
    // An empty format gets no marks, so an empty value without fixed places shows nothing at all.
    return F.empty() ? F : LeftMark + F + RightMark;
}

std::string TNumEditCore::CurrentMask() const {
    TNumberParts P = SplitNumber(FValue);
    // The places reserved cover an assigned value past the lengths too.
    if (IntegerFixed) {
        // The integer part is zero-filled before commas go in, so the commas fall where the digits
        // of the widest integer would put them; e.g. IntegerLength 5 with value "12" gives
        // "00,000", with "-" reserved when Minus is on.
        P.Integer.assign(std::max(P.Integer.size(), Places(IntegerLength)), '0');
        if (Minus) P.Sign = "-";
    }
    if (P.Integer.empty() && (IntegerFixed || DecimalFixed)) P.Integer = "0";
    if (DecimalFixed) {
        P.Point = ".";
        P.Decimals.assign(std::max(P.Decimals.size(), Places(DecimalLength)), '0');
    }
    if (Comma) P.Integer = InsertCommas(P.Integer);
    return JoinNumber(P);
}

std::string TNumEditCore::FullMask() const {
    const std::string Zeros(IntegerLength, '0');
    // The widest value the lengths allow, always with a point; e.g. lengths 9 and 3 with Minus and
    // Comma give "-000,000,000.000".
    return (Minus ? "-" : "") + (Comma ? InsertCommas(Zeros) : Zeros) + "." + std::string(DecimalLength, '0');
}

int TNumEditCore::TextWidth(std::string_view S) const { return S.empty() ? 0 : Measure(S) + 1; }

int TNumEditCore::ValueWidth() const {
    // Measures the typed part with commas but without padded decimals, so the caret stops after
    // what was typed.
    TNumberParts P = SplitNumber(FValue);
    if (Comma) P.Integer = InsertCommas(P.Integer);
    if (P.Integer.empty() && (IntegerFixed || DecimalFixed)) P.Integer = "0";
    return TextWidth(JoinNumber(P));
}

int TNumEditCore::AvailableWidth() const {
    // The frame takes two pixels a side for a single 3D border and one otherwise.
    const int B = BorderStyle == bsSingle && Ctl3D ? 2 : 1;
    return ClientWidth - LeftMargin - RightMargin - 2 * B;
}

int TNumEditCore::MarkWidth(const std::string& Mark) const {
    // A mark takes space only when something is shown: a value, or the "0" placeholder of fixed
    // places.
    return !FValue.empty() || IntegerFixed || DecimalFixed ? TextWidth(Mark) : 0;
}

TNumRect TNumEditCore::RectAt(int Left, int Width) const {
    int Top = TopMargin;
    // Any other vertical alignment keeps the text at TopMargin.
    if (VertAlignment == taBottomJustify) Top = ClientHeight - TextHeight - BottomMargin;
    if (VertAlignment == taVCenter) Top = TopMargin + (ClientHeight - TextHeight - TopMargin - BottomMargin) / 2;
    return {Left, Top, Width, TextHeight};
}

TNumEditCore::TNumLefts TNumEditCore::Lefts() const {
    const int L = MarkWidth(LeftMark), R = MarkWidth(RightMark), M = MaskWidth();
    switch (Alignment) {
    case taLeftJustify: return {LeftMargin, LeftMargin + L, LeftMargin + L + M};
    case taRightJustify: {
        // Right-justified, the mask ends where the right mark begins, and the left mark sits just
        // before the mask.
        const int Right = ClientWidth - R - RightMargin - 1;
        return {Right - M - L, Right - M, Right};
    }
    case taCenter: break;
    }
    // Centered, the marks and mask together are spread around the middle of the area inside the
    // margins.
    const int C = LeftMargin + (ClientWidth - LeftMargin - RightMargin) / 2, S = (M + L + R) / 2;
    return {C - S, C - S + L, C + S - R};
}

TNumRect TNumEditCore::LeftMarkRect() const { return RectAt(Lefts().LeftMark, MarkWidth(LeftMark)); }

TNumRect TNumEditCore::MaskRect() const { return RectAt(Lefts().Mask, MaskWidth()); }

TNumRect TNumEditCore::ValueRect() const {
    const int V = TextWidth(FormatValue(FValue));
    // The formatted value is right-aligned at the mask's end, so padded decimals fill the reserved
    // places from the right.
    return RectAt(Lefts().Mask + MaskWidth() - V, V);
}

TNumRect TNumEditCore::RightMarkRect() const { return RectAt(Lefts().RightMark, MarkWidth(RightMark)); }

void TNumEditCore::CaretPos(int& X, int& Y) const {
    const TNumRect VR = ValueRect();
    // E.g. value "1.5" with DecimalFixed 3 shows "1.500" but measures "1.5", so the caret sits
    // after the "5", not after the padding.
    X = VR.Left + ValueWidth() - 1;
    Y = VR.Top;
}

int TNumEditCore::AutoClientWidth() const {
    return TextWidth(FullMask()) + TextWidth(LeftMark) + TextWidth(RightMark) + LeftMargin + RightMargin + 2;
}

bool TNumEditCore::KeyDown(TNumKey Key, TNumShift Shift) {
    // The selection is all-or-nothing, so Shift+Left or Shift+Right selects the whole value
    // instead of extending.
    if (Shift == TNumShift::Shift && (Key == TNumKey::Left || Key == TNumKey::Right)) {
        SelectAll();
        return true;
    }
    if (Shift == TNumShift::Ctrl && Key == TNumKey::A) {
        SelectAll();
        return true;
    }
    if (Shift == TNumShift::Ctrl && Key == TNumKey::C) {
        CopyToClipboard();
        return true;
    }
    if (Shift == TNumShift::None) {
        switch (Key) {
        case TNumKey::PageUp:
        case TNumKey::PageDown:
        case TNumKey::End:
        case TNumKey::Home:
        case TNumKey::Left:
        // Navigation keys are swallowed after clearing the selection, so the caret never leaves
        // the end of the value.
        case TNumKey::Right: ClearSelection(); return true;
        case TNumKey::Up:
            ClearSelection();
            if (ArrowFocusMove && (Options & eoArrowUp) && FocusPrevious) FocusPrevious();
            return true;
        case TNumKey::Down:
            ClearSelection();
            if (ArrowFocusMove && (Options & eoArrowDown) && FocusNext) FocusNext();
            return true;
        default: break;
        }
    }
    // Selecting, copying and navigation work when read-only; the editing keys below are answered
    // unhandled instead.
    if (ReadOnly) return false;
    if (Shift == TNumShift::Ctrl && Key == TNumKey::V) {
        PasteFromClipboard();
        return true;
    }
    if (Shift == TNumShift::Ctrl && Key == TNumKey::X) {
        CutToClipboard();
        return true;
    }
    if (Shift == TNumShift::None && (Key == TNumKey::Back || Key == TNumKey::Delete)) {
        DeleteBack();
        return true;
    }
    return false;
}

void TNumEditCore::KeyPress(char C) {
    if (ReadOnly) return;
    if (IsDigit(C)) return InputDigit(C);
    switch (C) {
    case '.': return InputPoint();
    case '-': return InputMinus();
    // These are the control characters Ctrl+A, Ctrl+C, Backspace, Ctrl+V and Ctrl+X, already
    // handled by KeyDown.
    case 0x01:
    case 0x03:
    case 0x08:
    case 0x16:
    case 0x18: return;  // done at the key stage
    case '\r':
        if (EnterFocusMove) {
            if (FocusNext) FocusNext();
            return;
        }
        // Enter without EnterFocusMove falls through and is refused like any other character.
        break;
    default: break;
    }
    Refuse();
}

int TNumEditCore::CountIntegerDigits(std::string_view V) const {
    return static_cast<int>(SplitNumber(V).Integer.size());
}

void TNumEditCore::InputDigit(char C) {
    if (FSelected) Clear();
    const TNumberParts P = SplitNumber(FValue);
    // Digits are only appended at the end, so room is counted in the integer part until there is a
    // point and in the decimals after it.
    const bool Room = P.Point.empty() ? CountIntegerDigits(FValue) < IntegerLength
                                      : static_cast<int>(P.Decimals.size()) < DecimalLength;
    if (!Room) return Refuse();
    // Trimming turns "0" followed by "5" into "5" instead of "05".
    std::string Candidate = TrimZeros(FValue + C);
    // Under eoORInputStop the candidate's display width, marks included, must still fit inside the
    // frame and margins.
    if ((Options & eoORInputStop) && !TextFits(Candidate)) return Refuse();
    SaveUndo();
    Commit(std::move(Candidate));
}

void TNumEditCore::InputPoint() {
    if (DecimalLength == 0) return Refuse();
    if (FSelected) Clear();
    if (FValue.find('.') != std::string::npos) return Refuse();
    std::string Candidate = FValue + ".";
    if ((Options & eoORInputStop) && !TextFits(Candidate)) return Refuse();
    SaveUndo();
    // E.g. "" becomes "0." and "-" becomes "-0.".
    Commit(TrimZeros(Candidate));
}

void TNumEditCore::InputMinus() {
    if (!Minus) return Refuse();
    if (FSelected) Clear();
    // Minus toggles the sign; removing it only shortens the text, so no fit check is needed.
    if (!FValue.empty() && FValue[0] == '-') {
        SaveUndo();
        return Commit(FValue.substr(1));
    }
    std::string Candidate = "-" + FValue;
    if ((Options & eoORInputStop) && !TextFits(Candidate)) return Refuse();
    SaveUndo();
    Commit(std::move(Candidate));
}

void TNumEditCore::DeleteBack() {
    if (ReadOnly || FValue.empty()) return;
    if (FSelected) return Clear();
    std::string V = FValue;
    V.pop_back();
    // A point left dangling goes too; e.g. "1.5" becomes "1.".
    if (!V.empty() && V.back() == '.') V.pop_back();
    SaveUndo();
    Commit(std::move(V));
}

void TNumEditCore::Clear() {
    SaveUndo();
    // Fires no OnChange; CutToClipboard and the delete item fire it afterwards.
    FValue.clear();
    Rebuild();
    FSelected = false;
}

void TNumEditCore::CopyToClipboard() {
    // With ImageCopy the shown text goes out, marks and padding included; otherwise the bare value
    // does.
    if (FSelected && SetClipboardText) SetClipboardText(ImageCopy ? FDisplay : FValue);
}

void TNumEditCore::CutToClipboard() {
    if (!FSelected) return;
    CopyToClipboard();
    Clear();
    Changed();
}

void TNumEditCore::PasteFromClipboard() {
    if (!ClipboardHasText || !ClipboardHasText()) return;
    SaveUndo();
    const std::string Clip = ClipboardText();
    // Pasting replaces a selection and otherwise appends, and it is filtered as typed, so an
    // overlong integer part empties the value.
    FValue = TrimZeros(FilterText(FSelected ? Clip : FValue + Clip));
    Rebuild();
    FSelected = false;
    Changed();
}

void TNumEditCore::Undo() {
    if (!FHasUndo) return;
    // Swapping makes the one undo step toggle: a second Undo restores the text the first one
    // replaced.
    std::swap(FValue, FUndo);
    Rebuild();
    FSelected = true;
    Changed();
}

void TNumEditCore::Enter() {
    if (AutoSelect) SelectAll();
}

void TNumEditCore::Exit() {
    // A lone "-" left on exit is dropped unless eoMinusOnly keeps it; no OnChange fires.
    if (FValue == "-" && !(Options & eoMinusOnly)) {
        FValue.clear();
        Rebuild();
    }
    if (HideSelection) ClearSelection();
}

void TNumEditCore::MouseDown(bool Left) {
    // The first press after a double-click keeps the selection it made and clears the flag.
    if (Left && !FAfterDblClick) ClearSelection();
    FAfterDblClick = false;
}

void TNumEditCore::MouseMove(bool LeftDown, int X) {
    // Dragging over the value selects all; LastValueRect must have been set by a paint first.
    if (LeftDown && X >= LastValueRect.Left && X < LastValueRect.Left + LastValueRect.Width) SelectAll();
}

std::array<bool, NumPopup_Count> TNumEditCore::PopupEnabled() const {
    const bool Clip = ClipboardHasText && ClipboardHasText();
    // Select all is enabled only while nothing is selected and the value is not empty.
    return {FHasUndo && !ReadOnly,  false, FSelected && !ReadOnly,       FSelected, Clip && !ReadOnly,
            FSelected && !ReadOnly, false, !FSelected && !FValue.empty()};
}

void TNumEditCore::PopupClick(int Tag) {
    switch (Tag) {
    case 0: return Undo();
    case 2: return CutToClipboard();
    case 3: return CopyToClipboard();
    case 4: return PasteFromClipboard();
    case 5:
        if (!FSelected) return;
        Clear();
        // Delete acts only on a selection and, unlike Clear alone, fires OnChange.
        return Changed();
    case 7: return SelectAll();
    default: return;
    }
}

void TNumEditCore::Refuse() {
    if (ErrorBeep && Beep) Beep();
}

void TNumEditCore::SaveUndo() {
    // One step only: each save replaces the previous one.
    FUndo = FValue;
    FHasUndo = true;
}

void TNumEditCore::Commit(std::string V) {
    FValue = std::move(V);
    Rebuild();
    FSelected = false;
    Changed();
}

void TNumEditCore::Changed() {
    if (OnChange) OnChange();
}
