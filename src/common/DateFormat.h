// Dates as the class library formats them: the Japanese eras and the date format words
// (yyyy mm dd hh nn ss, g/gg era name, e/ee era year, "quoted" and 'quoted' text). Printed
// DATE fields of the form programs and the date pickers of Velbo both format through here.
// Texts are code-page-932 byte strings.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The era of a date: its name ("令和") and its year within the era (1 in the era's first year).
// A date before the first era has no name and keeps its year of the common era.
struct TEra {
    std::string Name;
    int Year = 0;
};
TEra Era_Of(int Year, int Month, int Day);

// Formats a date and time (the fields of T as localtime gives them) with a date format.
// Letters are matched without regard to case; "m" right after an hour is the minute; any
// other character, and every double-byte character, stands as it is.
std::string Format_DateTime(std::string_view Format, const std::tm& T);
// The same for a moment, in local time.
std::string Format_DateTime(std::string_view Format, std::time_t When);
