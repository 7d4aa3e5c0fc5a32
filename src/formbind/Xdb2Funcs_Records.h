// What the record routines and the print hand-off share inside unit Xdb2Funcs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formbind/Xdb2Form.h"

// Frees slot DBNo and opens the job's table in it (update or read-only; names from the first
// line). False, after showing the table layer's message and with the slot free again, when the
// table could not be opened or read.
bool xdb2_OpenJobTable(int DBNo, std::string_view XdbPath, TXdb2Form& Form, int LabelLines, int Scrambled, bool Update);

// The form's record for the job's table open in slot DBNo: the gathered values of its columns 1
// to ColCount-1 (at least the two time columns), and whether its record line fits a record
// (when not, it must be neither saved nor printed).
struct TFormRecord {
    std::vector<std::string> Values;
    bool Fits = true;
};
TFormRecord xdb2_GatherRecord(TXdb2Form& Form, std::string_view TableNames, int DBNo);

// The message that refuses a record that does not fit; Action names what was refused
// ("保存", "印刷").
std::string xdb2_RecordTooLongMessage(std::string_view Action);
