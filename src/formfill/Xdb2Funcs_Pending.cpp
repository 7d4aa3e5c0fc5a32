// Stands in for the record routines' duplicate check and the window hooks until the binding
// routines that own them are built.
#include "common/RXFuncs.h"
#include "formbind/Xdb2Funcs.h"

std::function<void()> xdb2_RecordListWindow;
std::function<void(const TCalendarRequest&)> xdb2_CalendarWindow;

std::string xdb2_DuplicateWords(std::string_view List) {
    std::string Result;
    const std::string Padded = " " + std::string(List) + " ";
    for (int I = 1; I <= WordCount(List); ++I) {
        const std::string W = " " + GetWord(List, I) + " ";
        if (PosFrom(W, Padded, 1) != LastPos(W, Padded, static_cast<int>(Padded.size())))
            Result += " " + GetWord(List, I);
    }
    return Result;
}
