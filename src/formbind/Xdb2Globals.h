// The program-wide state of Velbo that its windows and the binding routines share: the answer
// of the last modal dialog, the program folder, the jobs and their tables, the column-name
// lists, the current job, the profile values, the colours of the colour settings file, the
// state of the in-place field editor, the edit-mode flag and the form snapshot. All of it lives
// from program start to end in the one TVelboState, VelboState, whose members carry their start
// values; Reset_VelboState assigns a fresh one (the tests and benchmarks use it, so that one
// run never sees another's state).
#pragma once

#include <array>
#include <string>

#include "platform/Color.h"

class Txdb2Label;

// Per job 1-3 (entry 0 unused): the table file path, the table name and the number as text.
struct TJobTable {
    std::string Path;
    std::string Name;
    std::string No;
};

// The colour settings (TColor 0xBBGGRR) and their defaults.
inline constexpr platform::TColor DefaultKanjiColor = 0xB5FFFF;
inline constexpr platform::TColor DefaultAlphaColor = 0xBFFFBF;
inline constexpr platform::TColor DefaultNumColor = 0xFFFFAA;
inline constexpr platform::TColor DefaultDataColor = 0x800000;
inline constexpr platform::TColor DefaultDataBackColor = 0xBFFFBF;
inline constexpr platform::TColor DefaultRefDataColor = 0x0000FF;
inline constexpr platform::TColor DefaultRefDataBackColor = 0xFFFFFF;
// The cell delimiter of a table when none is open.
inline constexpr char DefaultTableDelimiter = ',';
// How long a save or a delete waits for another writer of its table (milliseconds).
inline constexpr int DefaultTableWriteWaitMs = 5000;

// Every value with its start value.
struct TVelboState {
    // The answer of the last modal picker or dialog: "ABORT", "DELETE" or "OK" and its fields.
    std::string DialogResultText;

    // The folder of the program file, without a trailing "/" ("" for a program in "/").
    std::string ExeDir;

    std::array<TJobTable, 4> JobTables;
    // Per job 1-3 (entry 0 unused): the column names of the job's table, in column order.
    std::array<std::string, 4> FieldList;

    int CurrentJobNo = 0;  // job of the open data-entry window; also its table slot
    std::string CurrentXdbPath;
    std::string CurrentTableName;

    // The profile; the department keeps a line break as the two characters "\r".
    std::string ProfileCompany;
    std::string ProfileDepartment;
    std::string ProfileUserID;
    std::string ProfileUserName;

    bool FieldDefinitionError = false;  // a column-name list names a column twice

    platform::TColor KanjiColor = DefaultKanjiColor;
    platform::TColor AlphaColor = DefaultAlphaColor;
    platform::TColor NumColor = DefaultNumColor;
    platform::TColor DataColor = DefaultDataColor;
    platform::TColor DataBackColor = DefaultDataBackColor;
    platform::TColor RefDataColor = DefaultRefDataColor;
    platform::TColor RefDataBackColor = DefaultRefDataBackColor;

    // The in-place editor over a label (set when an editor opens, read by its handlers).
    Txdb2Label* EditLabel = nullptr;
    int EditorLineLength = 0;
    int EditorLineCount = 0;
    bool EditorEscEnabled = false;
    std::string EditKind;  // "COMMA", "TEL", "NUM" or "ALPHA"
    platform::TColor ImeEditColor = DefaultAlphaColor;
    int EditorOriginTop = 0;
    int EditorOriginLeft = 0;

    int EditModeFlag = 0;  // 1 edit mode, 0 view mode

    // The record line of the form as last opened or saved.
    std::string FormSnapshot;
    // The cell delimiter of the table that the record list opened last (one character); the
    // binding routines take the delimiter of the table open in their slot.
    char TableDelimiter = DefaultTableDelimiter;
    int TableWriteWaitMs = DefaultTableWriteWaitMs;
};
extern TVelboState VelboState;

// Puts every value back to its start value.
void Reset_VelboState();
