/*
 * Deletes the program's own work files, each by its exact name or, for the MRT3 page texts, by the
 * "Tmp_MRT3.*" mask plus an all-digit suffix. The close-time clean-up takes the page texts and
 * both chart-angle files. The destroy-time clean-up removes "_Test.Dat" only when the debug flag
 * is off. The trace file is deleted from the temp folder. Single names are checked for existence
 * before deletion.
 */
#include "preview/MainFormU_CleanUp.h"

#include "platform/Files.h"

#include <string>

namespace {

bool AllDigits(std::string_view S) {
    // An empty suffix is not a page number, so a bare "Tmp_MRT3." is kept.
    if (S.empty()) return false;
    for (char C : S)
        if (C < '0' || C > '9') return false;
    return true;
}

void DeleteByName(std::string_view Folder, std::string_view Name) {
    const std::string Path = platform::JoinPath(Folder, Name);
    if (platform::FileExists(Path)) platform::DeleteFileAt(Path);
}

}  // namespace

void Delete_MRT3_WorkFiles(std::string_view ProgramDir) {
    // An empty program folder stands for "/", so the listing still has a folder to search.
    const std::string Folder = ProgramDir.empty() ? std::string("/") : std::string(ProgramDir);
    for (const auto& E : platform::ListFolder(Folder, "Tmp_MRT3.*")) {
        // Skips the 9 characters of "Tmp_MRT3.": "Tmp_MRT3.12" leaves "12" and is deleted, while
        // "Tmp_MRT3.bak" stays.
        if (E.isFolder || !AllDigits(E.name.substr(9))) continue;
        platform::DeleteFileAt(platform::JoinPath(ProgramDir, E.name));
    }
}

void CleanUp_AtClose(std::string_view ProgramDir) {
    Delete_MRT3_WorkFiles(ProgramDir);
    DeleteByName(ProgramDir, "Tmp_3D_Angle.Dat");
    DeleteByName(ProgramDir, "Tmp_3D_Angle.Dat1");
}

void CleanUp_AtDestroy(std::string_view ProgramDir, bool DebugFlag) {
    if (!DebugFlag) DeleteByName(ProgramDir, "_Test.Dat");
}

void Delete_TraceFile(std::string_view TempDir) {
    if (TempDir.empty()) return;
    DeleteByName(TempDir, "Pavisk.trc");
}
