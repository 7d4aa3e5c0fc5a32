// The rules of the record list window, free of widgets: which answer a choice gives, what a
// delete does, and the width of a column. Grid row 0 shows the column names; grid row r
// (r >= 1) shows data row r - 1; a click beside the cells selects row -1.
#pragma once

#include <string>
#include <string_view>

inline constexpr int ListMaxColWidth = 150;

// The width of a column whose widest text is Widest pixels: Widest + 5 under 150, else 150.
int AutoColWidth(int Widest);

// The answer of a choice (a double-click, or 開く with OpenButton) on grid row Selected of a
// list of DataRows data rows; Key is the key (column 0) of that data row. Answer "" means no
// choice: the window shows Message and stays open. The column-name row, and a row whose key is
// empty, is no choice. A list without data rows answers a new key, the time Now.
struct TListChoice {
    std::string Answer;
    std::string Message;
};
TListChoice ChooseRecord(int Selected, int DataRows, std::string_view Key, bool OpenButton, std::string_view Now);

// What 削除 does on grid row Selected: delete data row Selected - 1, say that the row cannot be
// deleted (a list without data rows), or nothing (the column-name row, no row).
enum class TListDelete { DeleteRow, CannotDelete, Nothing };
TListDelete DeleteAction(int Selected, int DataRows);
inline constexpr const char* ListCannotDeleteText = "この行は削除できません。";

// The grid row selected after a delete at grid row Deleted (or a delete that left that row in
// place), in a list now of DataRows data rows: the row that took its place, the last row when it
// was the last, and row 1 in an empty list, as when the window opens on one.
int RowAfterDelete(int Deleted, int DataRows);

// The current local time as a record key, "yyyy/mm/dd-hh:mm:ss".
std::string KeyTimeNow();
