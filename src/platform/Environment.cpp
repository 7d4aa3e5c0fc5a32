/*
 * Reads environment variables and derives the folders the program writes to, converting between
 * the operating system's UTF-8 and the CP932 strings used elsewhere. Temporary paths come from
 * TEMP, then TMPDIR, then /tmp. A per-user folder is accepted only when it is a real directory
 * owned by the effective user and closed to group and others.
 */
#include "platform/Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Cp932.h"

namespace platform {

std::string EnvironmentValue(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // An unset variable and an empty one both give an empty string; HasEnvironmentValue tells the
    // two apart.
    return value ? Utf8ToCp932(value) : std::string();
}

bool HasEnvironmentValue(std::string_view name) { return std::getenv(std::string(name).c_str()) != nullptr; }

std::string TempEnvironmentValue() { return EnvironmentValue("TEMP"); }

namespace {

std::string WithoutTrailingSeparators(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string TempFolder() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        std::string value = EnvironmentValue(name);
        if (!value.empty()) return WithoutTrailingSeparators(std::move(value));
    }
    return "/tmp";
}

std::string TempFilePath(std::string_view name) {
    std::string folder = TempFolder();
    // The root already ends in a separator, so "/" with "x" gives "/x" rather than "//x".
    if (folder != "/") folder += '/';
    folder.append(name);
    return folder;
}

namespace {

bool IsOwnClosedFolder(const std::string& os) {
    struct stat st {};
    // lstat is used so that a symbolic link at the path is not followed and fails the directory
    // test.
    return !os.empty() && ::lstat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

std::string UserTempFolder() {
    std::string folder = TempFolder();
    if (folder != "/") folder += '/';
    folder += "velbo-pavisk-" + std::to_string(::geteuid());
    const std::string os = Cp932ToUtf8(folder);
    // An existing folder is accepted only after the ownership and mode check; any other mkdir
    // failure gives an empty result.
    if (::mkdir(os.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsOwnClosedFolder(os) ? folder : std::string();
}

std::string UserPrivateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it is set, non-empty and passes the same check; otherwise
    // the per-user temporary folder is used.
    if (runtime && *runtime && IsOwnClosedFolder(runtime)) return WithoutTrailingSeparators(Utf8ToCp932(runtime));
    return UserTempFolder();
}

std::vector<std::string> ArgumentsToCp932(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Conversion stops at a null argv or at the first null entry, even before argc entries.
    for (int i = 0; i < argc && argv && argv[i]; ++i) args.push_back(Utf8ToCp932(argv[i]));
    return args;
}

std::string DocumentsFolder() {
    // Qt reads the XDG user-dirs file and falls back to ~/Documents, which need not exist.
    const QString Docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is used only when it exists as a folder; otherwise the home folder is
    // used.
    const QString Folder = !Docs.isEmpty() && QFileInfo(Docs).isDir() ? Docs : QDir::homePath();
    return WithoutTrailingSeparators(ToCp932(QDir::cleanPath(Folder)));
}

}  // namespace platform
