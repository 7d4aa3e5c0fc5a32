#include "formfill/PickersU_Answers.h"

#include <cstdio>

#include "common/Y_Utility2.h"

std::string CalendarAnswer(int Year, int Month, int Day) {
    char Text[48];
    std::snprintf(Text, sizeof Text, "OK ,%04d,%d,%d", Year, Month, Day);
    return Text;
}

namespace {

// The value's text as the list shows it (trimmed; a leading zero kept), "" for an empty text, or
// nothing (false) when it is no whole number below Limit.
bool TimeField(std::string_view Text, int Limit, std::string& Out) {
    const std::string T = TrimControls(Text);
    Out.clear();
    if (T.empty()) return true;
    if (T.size() > 2) return false;
    int Value = 0;
    for (char C : T) {
        if (C < '0' || C > '9') return false;
        Value = Value * 10 + (C - '0');
    }
    if (Value >= Limit) return false;
    Out = T;
    return true;
}

}  // namespace

std::string TimeAnswer(std::string_view Hour, std::string_view Minute) {
    std::string H, M;
    if (!TimeField(Hour, TimeHours, H) || !TimeField(Minute, TimeMinutes, M)) return {};
    return "OK ," + H + "," + M;
}

std::string TimeRefusedText() { return "時は 0～23、分は 0～59 の数字で指定して下さい。"; }

TPickerPlace KeepOnScreen(int Left, int Top, int Width, int Height, int ScreenRight, int ScreenBottom) {
    if (Top + Height > ScreenBottom) Top = ScreenBottom - Height;
    if (Left + Width > ScreenRight) Left = ScreenRight - Width;
    return {Left, Top};
}
