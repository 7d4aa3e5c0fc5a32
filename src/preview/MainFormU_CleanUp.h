// The work files of Pavisk and their clean-up. Only files this program writes are deleted,
// each by its own name or by the program's own mask: the MRT3 page texts "Tmp_MRT3.<page>",
// the chart-angle hand-over files "Tmp_3D_Angle.Dat" and its kept copy "Tmp_3D_Angle.Dat1",
// and the data-file name work file "_Test.Dat" (kept while "Debug.Dat" exists).
#pragma once

#include <string_view>

// The MRT3 page texts of the program folder (names "Tmp_MRT3." + digits, any letter case).
void Delete_MRT3_WorkFiles(std::string_view ProgramDir);
// When the main window closes: the MRT3 page texts and the chart-angle files.
void CleanUp_AtClose(std::string_view ProgramDir);
// When the main window is destroyed: "_Test.Dat" unless the debug switch file exists.
void CleanUp_AtDestroy(std::string_view ProgramDir, bool DebugFlag);
// The stale trace file of the TEMP folder, deleted at start; nothing when TempDir is empty.
void Delete_TraceFile(std::string_view TempDir);
