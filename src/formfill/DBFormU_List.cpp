/*
 * Decides the record list window's answers without widgets: column widths, what a choice or a
 * delete on a grid row gives, the row selected after a delete, and a time-stamp key for new
 * records.
 */
#include "formfill/DBFormU_List.h"

#include <algorithm>
#include <ctime>

namespace {
constexpr const char* IllegalPositionText = "Illegal Position Clicked !!";
constexpr const char* ChooseRowText = "開きたいデータをクリックして選択して下さい。";
}  // namespace

int AutoColWidth(int Widest) { return Widest < ListMaxColWidth ? Widest + 5 : ListMaxColWidth; }

TListChoice ChooseRecord(int Selected, int DataRows, std::string_view Key, bool OpenButton, std::string_view Now) {
    if (Selected < 0) return {"", OpenButton ? ChooseRowText : IllegalPositionText};
    // An empty list turns a choice into a new record keyed by Now, except a button press on the
    // column-name row.
    if (DataRows <= 0) {
        if (OpenButton && Selected == 0) return {"", ChooseRowText};
        return {"OK " + std::string(Now), ""};
    }
    if (Selected == 0 || Key.empty()) return {"", ChooseRowText};
    return {"OK " + std::string(Key), ""};
}

TListDelete DeleteAction(int Selected, int DataRows) {
    if (DataRows <= 0) return Selected >= 1 ? TListDelete::CannotDelete : TListDelete::Nothing;
    return Selected >= 1 && Selected <= DataRows ? TListDelete::DeleteRow : TListDelete::Nothing;
}

// Deleting row 5 of a list now 4 rows long selects row 4; an empty list gives row 1.
int RowAfterDelete(int Deleted, int DataRows) { return std::clamp(Deleted, 1, std::max(DataRows, 1)); }

std::string KeyTimeNow() {
    const std::time_t T = std::time(nullptr);
    std::tm L{};
    localtime_r(&T, &L);
    char Text[32];
    std::strftime(Text, sizeof Text, "%Y/%m/%d-%H:%M:%S", &L);
    return Text;
}
