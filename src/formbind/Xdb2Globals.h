// The program-wide state of Velbo that its windows and the binding routines share: the answer
// of the last modal dialog, the program folder, the jobs and their tables, the column-name
// lists, the current job, the profile values, the colours of the colour settings file, the
// state of the in-place field editor, the edit-mode flag and the form snapshot. All of it lives
// from program start to end; Reset_VelboState puts every value back to its start value (the
// program's start and the tests use it, so that one run never sees another's state).
#pragma once

#include <array>
#include <string>

#include "platform/Color.h"

class Txdb2Label;

// The answer of the last modal picker or dialog: "ABORT", "DELETE" or "OK" and its fields.
extern std::string DialogResultText;

// The folder of the program file, without a trailing "/" ("" for a program in "/").
extern std::string ExeDir;

// Per job 1-3 (entry 0 unused): the table file path, the table name and the number as text.
struct TJobTable {
    std::string Path;
    std::string Name;
    std::string No;
};
extern std::array<TJobTable, 4> JobTables;
// Per job 1-3 (entry 0 unused): the column names of the job's table, in column order.
extern std::array<std::string, 4> FieldList;

extern int CurrentJobNo;  // job of the open data-entry window; also its table slot
extern std::string CurrentXdbPath;
extern std::string CurrentTableName;

// The profile; the department keeps a line break as the two characters "\r".
extern std::string ProfileCompany;
extern std::string ProfileDepartment;
extern std::string ProfileUserID;
extern std::string ProfileUserName;

extern bool FieldDefinitionError;  // a column-name list names a column twice

// The colour settings (TColor 0xBBGGRR) and their defaults.
extern platform::TColor KanjiColor, AlphaColor, NumColor, DataColor, DataBackColor, RefDataColor, RefDataBackColor;
inline constexpr platform::TColor DefaultKanjiColor = 0xB5FFFF;
inline constexpr platform::TColor DefaultAlphaColor = 0xBFFFBF;
inline constexpr platform::TColor DefaultNumColor = 0xFFFFAA;
inline constexpr platform::TColor DefaultDataColor = 0x800000;
inline constexpr platform::TColor DefaultDataBackColor = 0xBFFFBF;
inline constexpr platform::TColor DefaultRefDataColor = 0x0000FF;
inline constexpr platform::TColor DefaultRefDataBackColor = 0xFFFFFF;

// The in-place editor over a label (set when an editor opens, read by its handlers).
extern Txdb2Label* EditLabel;
extern int EditorLineLength;
extern int EditorLineCount;
extern bool EditorEscEnabled;
extern std::string EditKind;  // "COMMA", "TEL", "NUM" or "ALPHA"
extern platform::TColor ImeEditColor;
extern int EditorOriginTop;
extern int EditorOriginLeft;

extern int EditModeFlag;  // 1 edit mode, 0 view mode

// The record line of the form as last opened or saved.
extern std::string FormSnapshot;
// The cell delimiter of the table last opened by the record routines (one character).
extern char TableDelimiter;
// How long a save or a delete waits for another writer of its table (milliseconds).
inline constexpr int DefaultTableWriteWaitMs = 5000;
extern int TableWriteWaitMs;

void Reset_VelboState();
