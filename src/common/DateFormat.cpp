/*
 * Formats a date and time by walking a format string once: runs of the letters y, m, d, h, n, s, g
 * and e, in either case, become fields of a std::tm, while quoted text and two-byte characters are
 * copied unchanged. Era_Of finds the era whose start day is the latest one not after the date, and
 * gives the year counted within that era; the g and e letters use it. The time_t overload converts
 * to local time first.
 */
#include "common/DateFormat.h"

#include <cstdio>

#include "common/RXFuncs.h"
#include "platform/AsciiCase.h"

namespace {

// The first day of each era, newest last.
struct TEraStart {
    int Key;  // yyyymmdd
    const char* Name;
};
// Era_Of scans from the end, so these must stay in ascending order of Key.
constexpr TEraStart Eras[] = {
    {18680101, "明治"}, {19120730, "大正"}, {19261225, "昭和"}, {19890108, "平成"}, {20190501, "令和"},
};

std::string Two(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

TEra Era_Of(int Year, int Month, int Day) {
    const int Key = Year * 10000 + Month * 100 + Day;
    for (auto E = std::rbegin(Eras); E != std::rend(Eras); ++E)
        if (Key >= E->Key) return {E->Name, Year - E->Key / 10000 + 1};
    return {std::string(), Year};
}

std::string Format_DateTime(std::string_view Format, const std::tm& T) {
    std::string Out;
    bool LastHour = false;
    std::size_t i = 0;
    // Counts the same letter in either case from i without moving i; the loop end adds the count.
    const auto Run = [&](char c) {
        std::size_t n = 0;
        while (i + n < Format.size() && platform::LowerAsciiChar(Format[i + n]) == c) ++n;
        return n;
    };
    const auto Era = [&] { return Era_Of(T.tm_year + 1900, T.tm_mon + 1, T.tm_mday); };
    while (i < Format.size()) {
        const unsigned char b = static_cast<unsigned char>(Format[i]);
        // A lead byte is copied with its trail byte, so the trail byte is never read as a format
        // letter.
        if (platform::IsCp932LeadByte(b) && i + 1 < Format.size()) {
            Out.append(Format.substr(i, 2));
            i += 2;
            continue;
        }
        if (b == '"' || b == '\'') {
            const auto e = Format.find(static_cast<char>(b), i + 1);
            // An unclosed quote copies the rest of the format.
            Out.append(Format.substr(i + 1, (e == std::string_view::npos ? Format.size() : e) - i - 1));
            i = e == std::string_view::npos ? Format.size() : e + 1;
            continue;
        }
        const char c = platform::LowerAsciiChar(static_cast<char>(b));
        std::size_t n = 0;
        switch (c) {
        case 'y':
            n = Run('y');
            // One or two y give two digits (2024 gives "24"); three or more give the whole year.
            Out += n <= 2 ? Two((T.tm_year + 1900) % 100) : std::to_string(T.tm_year + 1900);
            break;
        case 'm':
            n = Run('m');
            if (LastHour)
                Out += n >= 2 ? Two(T.tm_min) : std::to_string(T.tm_min);
            else
                Out += n >= 2 ? Two(T.tm_mon + 1) : std::to_string(T.tm_mon + 1);
            LastHour = false;
            break;
        case 'd':
            n = Run('d');
            Out += n >= 2 ? Two(T.tm_mday) : std::to_string(T.tm_mday);
            break;
        case 'h':
            n = Run('h');
            Out += n >= 2 ? Two(T.tm_hour) : std::to_string(T.tm_hour);
            LastHour = true;
            break;
        case 'n':
            n = Run('n');
            Out += n >= 2 ? Two(T.tm_min) : std::to_string(T.tm_min);
            break;
        case 's':
            n = Run('s');
            Out += n >= 2 ? Two(T.tm_sec) : std::to_string(T.tm_sec);
            break;
        case 'g': {
            n = Run('g');
            const std::string Name = Era().Name;
            // One letter: the era's first character.
            Out += n >= 2 ? Name : Name.substr(0, 2);
            break;
        }
        case 'e': {
            n = Run('e');
            const int Year = Era().Year;
            Out += n >= 2 ? Two(Year) : std::to_string(Year);
            break;
        }
        default:
            n = 1;
            Out += static_cast<char>(b);
            break;
        }
        if (c != 'h' && c != ':' && c != ' ') LastHour = false;
        i += n;
    }
    return Out;
}

std::string Format_DateTime(std::string_view Format, std::time_t When) {
    // Zeroed first, so the fields stay defined even if localtime_r fails.
    std::tm T{};
    localtime_r(&When, &T);
    return Format_DateTime(Format, T);
}
