// The time picker of the data-entry window (TTimeForm): a small borderless modal window with
// an hour and a minute list, placed with its top-left at Top/Left (moved up and left to stay on
// the screen) and preset from Hour and Minute when both are given. Answers in DialogResultText:
// "OK ," + hour + "," + minute, "OK ,," (クリア, or nothing chosen) or "ABORT".
#pragma once

#include <string_view>

class QWidget;

void Run_TimeForm(QWidget* Parent, int Top, int Left, std::string_view Hour, std::string_view Minute);
