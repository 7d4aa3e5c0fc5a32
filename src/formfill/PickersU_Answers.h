// The answers of the date and time pickers, the list-window choices and the placement that keeps a
// picker on the screen, free of widgets. Every picker answers in DialogResultText; one closed
// without a choice (its cancel button, Esc, the window closed any other way) answers "ABORT".
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* PickerAbort = "ABORT";
inline constexpr const char* CalendarClear = "OK ,,,";
inline constexpr const char* TimeClear = "OK ,,";
inline constexpr int TimeHours = 24;    // the hour list: 0 to 23
inline constexpr int TimeMinutes = 60;  // the minute list: 0 to 59

// "OK ," + year (4 digits) + "," + month + "," + day, without leading zeros.
std::string CalendarAnswer(int Year, int Month, int Day);

// The time picker's ＯＫ over the two lists' texts (typed or chosen): "OK ," + hour + "," +
// minute, each trimmed and as it stands (a leading zero kept: "09"); an empty text stays empty
// (both empty give "OK ,,", as クリア). Only an hour 0-23 and a minute 0-59 of decimal digits
// are accepted: any other text answers "" (the picker says so and stays open).
std::string TimeAnswer(std::string_view Hour, std::string_view Minute);
std::string TimeRefusedText();

// The top-left at which a window of Width x Height placed at Left/Top lies on the screen
// reaching to ScreenRight and ScreenBottom (exclusive): a bottom below the screen moves it up
// so that the bottoms meet, a right edge beyond it moves it left so that the right edges meet.
// The top and left edges are not corrected.
struct TPickerPlace {
    int Left = 0;
    int Top = 0;
};
TPickerPlace KeepOnScreen(int Left, int Top, int Width, int Height, int ScreenRight, int ScreenBottom);
