// What the record routines and the print hand-off share inside unit Xdb2Funcs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formbind/Xdb2Form.h"

// Frees slot DBNo and opens the job's table in it (update or read-only; names from the first
// line); TableDelimiter := its cell delimiter. False, after showing the table layer's message
// and with the slot free again, when the table could not be opened or read.
bool xdb2_OpenJobTable(int DBNo, std::string_view XdbPath, TXdb2Form& Form, int LabelLines, int Scrambled, bool Update);

// The values that the form gathers for columns 1 to ColCount-1 of the table open in slot DBNo
// (element 0 is column 1), each as the gather stores it (a line break as "\r"); at least the
// two time columns. Fits false: the record does not fit and the values are not whole.
std::vector<std::string> xdb2_RecordValues(TXdb2Form& Form, std::string_view TableNames, int DBNo, int ColCount,
                                           bool& Fits);

// The message that refuses a record that does not fit; Action names what was refused
// ("保存", "印刷").
std::string xdb2_RecordTooLongMessage(std::string_view Action);
