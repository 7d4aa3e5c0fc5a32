// The process environment: environment values, the TEMP folder and the command line, in
// code page 932. (The program folder is in Files.h: ProgramFolder.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of an environment variable as CP932; empty when it is not set.
std::string EnvironmentValue(std::string_view name);
bool HasEnvironmentValue(std::string_view name);

// The raw value of TEMP (empty when unset or empty).
std::string TempEnvironmentValue();

// The folder for temporary files: TEMP when it is set and not empty, else TMPDIR when set and
// not empty, else "/tmp". Never empty, so "folder + "/" + name" never lands in the root
// folder. No trailing "/" (except for "/" itself).
std::string TempFolder();

// TempFolder() + "/" + name.
std::string TempFilePath(std::string_view name);

// The user's documents folder (the XDG documents folder) when it exists, else the home folder.
// No trailing "/".
std::string DocumentsFolder();

// Folders of this user's own, for files that no other user may plant, replace or read (CP932
// paths, "" when none is usable). A folder only counts when it is a real folder (no link),
// owned by this user and closed to everybody else (mode without group and other bits).
// UserTempFolder: TempFolder() + "/velbo-pavisk-" + the user id, made 0700 when missing.
// UserPrivateFolder: $XDG_RUNTIME_DIR when it counts, else UserTempFolder().
std::string UserTempFolder();
std::string UserPrivateFolder();

// The command line as CP932 texts (argv is UTF-8 on Linux).
std::vector<std::string> ArgumentsToCp932(int argc, const char* const* argv);

}  // namespace platform
