// The data-file association of Pavisk, the freedesktop way in the user's own data folders:
// a shared-mime-info package file that gives "*.niv" and "*.niw" one MIME type, a desktop
// entry that opens such a file with the program, and the user's default for that type
// (xdg-mime default). Nothing outside the user's folders is written.
#pragma once

#include <string>
#include <string_view>

// The MIME type written for a type name: "PAVISK DATA" -> "application/x-pavisk-data".
std::string Association_MimeType(std::string_view TypeName);
// The desktop entry's file name for the program ("pavisk.desktop").
std::string Association_DesktopFile(std::string_view ProgramPath);

// $XDG_DATA_HOME (else $HOME/.local/share) and $XDG_CONFIG_HOME (else $HOME/.config).
std::string User_DataHome();
std::string User_ConfigHome();

// Writes the association of one extension (".niv") with the program under the type name:
// the MIME package file, the desktop entry (Exec: the program path, then %f) and the default
// application; updates the user's MIME database. False when a file could not be written.
bool Set_Association(std::string_view Extension, std::string_view ProgramPath, std::string_view TypeName);

// True when both "NIV" and "NIW" already open with some program.
bool Is_Associated();

// The question asked before the association (Exe_Name at its two places).
std::string Association_Question(std::string_view ExeName);
