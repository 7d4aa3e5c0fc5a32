/*
 * Turns a file's state into space-led attribute words, refusing an all-blank name before any file
 * query.
 */
#include "common/Y_Utility.h"

#include "common/Y_Utility2.h"
#include "platform/Files.h"

std::string FileAttrNames(std::string_view FileName) {
    // Only blanks count as empty, so a name holding other whitespace reaches the query.
    size_t b = FileName.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        ShowInfo("引数が空白です。");
        return {};
    }
    const platform::FileInfo info = platform::GetFileInfo(FileName);
    // A missing file reports every bit, as the system's attribute query answers -1 for it.
    const bool missing = !info.exists;
    const bool readOnly = missing || info.readOnly;
    const bool hidden = missing || info.hidden;
    // Nothing sets the system and volume words except a missing file.
    const bool system = missing;
    const bool volume = missing;
    const bool folder = missing || info.isFolder;
    const bool archive = missing || info.isRegular;
    std::string out;
    if (readOnly) out += " READONLY";
    if (hidden) out += " HIDDEN";
    if (system) out += " SYSFILE";
    if (volume) out += " VOLUMEID";
    if (folder) out += " DIRECTORY";
    if (archive) out += " ARCHIVE";
    if (readOnly || hidden || system || volume || folder || archive) out += " ANYFILE";
    return out;
}
