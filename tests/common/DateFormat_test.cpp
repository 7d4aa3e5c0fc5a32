#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "common/DateFormat.h"

namespace {

std::tm At(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0) {
    std::tm T{};
    T.tm_year = Year - 1900;
    T.tm_mon = Month - 1;
    T.tm_mday = Day;
    T.tm_hour = Hour;
    T.tm_min = Minute;
    T.tm_sec = Second;
    return T;
}

TEST(Era_Of, EachEraBeginsOnItsFirstDay) {
    struct Case {
        int Y, M, D;
        const char* Name;
        int Year;
    };
    const std::vector<Case> Cases = {
        {1867, 12, 31, "", 1867},  // before the first era
        {1868, 1, 1, "明治", 1},   {1912, 7, 29, "明治", 45}, {1912, 7, 30, "大正", 1}, {1926, 12, 24, "大正", 15},
        {1926, 12, 25, "昭和", 1}, {1989, 1, 7, "昭和", 64},  {1989, 1, 8, "平成", 1},  {2019, 4, 30, "平成", 31},
        {2019, 5, 1, "令和", 1},   {2024, 3, 7, "令和", 6},
    };
    for (const Case& C : Cases) {
        const TEra E = Era_Of(C.Y, C.M, C.D);
        EXPECT_EQ(E.Name, C.Name) << C.Y << "/" << C.M << "/" << C.D;
        EXPECT_EQ(E.Year, C.Year) << C.Y << "/" << C.M << "/" << C.D;
    }
}

TEST(Format_DateTime, FormatWords) {
    const std::tm T = At(2004, 4, 5, 9, 7, 3);
    struct Case {
        const char* Format;
        const char* Text;
    };
    const std::vector<Case> Cases = {
        {"yyyy,m,d", "2004,4,5"},  // the date picker's answer
        {"yy/mm/dd", "04/04/05"},
        {"YYYY\"年\"MM\"月\"DD\"日\"", "2004年04月05日"},
        {"yyyy年m月d日", "2004年4月5日"},  // double-byte characters stand as they are
        {"h:m:s", "9:7:3"},                // "m" after an hour is the minute
        {"hh:nn:ss", "09:07:03"},
        {"ggee'年'", "平成16年"},
        {"ge", "平16"},
        {"'yyyy", "yyyy"},  // an unclosed quote runs to the end
        // letters in either case, also mixed within a word; only ASCII letters fold
        {"YyYy/mM/Dd", "2004/04/05"},
        {"H:N:S", "9:7:3"},
        {"GgEe", "平成16"},
        {"ｙｙ年", "ｙｙ年"},  // full-width letters are no words, nor is the trail byte "N" of 年
    };
    for (const Case& C : Cases) EXPECT_EQ(Format_DateTime(C.Format, T), C.Text) << C.Format;
}

TEST(Format_DateTime, EraOnTheDayOfAChange) {
    EXPECT_EQ(Format_DateTime("gge", At(2019, 4, 30)), "平成31");
    EXPECT_EQ(Format_DateTime("gge", At(2019, 5, 1)), "令和1");
    EXPECT_EQ(Format_DateTime("gge", At(1989, 1, 7)), "昭和64");
    EXPECT_EQ(Format_DateTime("gge", At(1989, 1, 8)), "平成1");
}

TEST(Format_DateTime, AMomentIsFormattedInLocalTime) {
    std::tm T = At(2024, 3, 7, 9, 5);
    T.tm_isdst = -1;
    const std::time_t When = std::mktime(&T);
    EXPECT_EQ(Format_DateTime("yyyy/mm/dd hh:nn", When), "2024/03/07 09:05");
}

}  // namespace
