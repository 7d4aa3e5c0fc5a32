// The start-up state of Velbo that its main window sets up when it is created, free of widgets:
// the program folder, the job tables, the column-name lists with their duplicate check, the
// colour settings file, and the clean-up at the program's end. Everything lands in the
// program-wide state of formbind/Xdb2Globals.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The main window's caption (the record list shows it too).
inline constexpr const char* Velbo_Caption = "ベルボ　　〔 Ver 1.20 〕";

// The program folder of the program file ProgramPath ("" for a program in "/").
std::string Velbo_ExeDir(std::string_view ProgramPath);
// The program file's name up to, not including, its first ".".
std::string Velbo_BaseName(std::string_view ProgramPath);
// The colour settings file: the program folder, the base name and ".ini".
std::string Velbo_ColorFilePath(std::string_view ProgramPath);

// The column names of each job's table, blank-separated, in column order (jobs 1 to 3).
std::string Velbo_JobFieldList(int Job);

// JobTables of jobs 1 to 3 in the folder ExeDir.
void Set_JobTables(std::string_view ExeDir);
// FieldList 1 to 3 from the job lists; then Check_FieldLists.
void Set_FieldLists();
// FieldDefinitionError := some list names a column twice; lists 1 and 2 then get exactly one
// blank between names.
void Check_FieldLists();
// The colour globals from the section "Color" of the file (each missing key, and a missing or
// unreadable file, gives the default).
void Read_ColorSettings(std::string_view IniPath);

// All of the main window's state setup for the program file ProgramPath.
void Velbo_FormCreate(std::string_view ProgramPath);

// The files Velbo writes in the folder ExeDir: the three tables, the profile and the print
// data file. Each is written to a temporary file beside it and renamed over it.
std::vector<std::string> Velbo_WrittenFiles(std::string_view ExeDir);
// The clean-up at the program's end: the temporary files that an interrupted write of one of
// those files left behind. Nothing else in the folder is touched.
void Velbo_CleanUp(std::string_view ExeDir);
