/*
 * Registers file extensions with the desktop's shared MIME database and sets a default program for
 * them. Set_Association writes a MIME package and a hidden desktop entry under the user's data
 * folder and refreshes both databases. It then sets the default with xdg-mime or, when that fails,
 * by adding a line to mimeapps.list. Names are lower-cased byte by byte, and text is converted
 * from CP932 to UTF-8 before it goes into the files.
 */
#include "preview/MainFormU_Association.h"

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "platform/AsciiCase.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace {

// Names are lower-cased byte by byte, as the association entries have always been named.
std::string LowerAscii(std::string_view S) { return platform::LowerAscii(S, platform::CaseWalk::Bytes); }

// Makes every missing folder of a path.
bool MakeFolders(const std::string& Folder) {
    // The recursion ends at an empty path or an existing folder, and a folder that appears in the
    // meantime still counts as made.
    if (Folder.empty() || platform::FolderExists(Folder)) return true;
    if (!MakeFolders(platform::FolderOfPath(Folder))) return false;
    return platform::CreateFolder(Folder) || platform::FolderExists(Folder);
}

bool WriteFile(const std::string& Path, const std::string& Utf8Text) {
    if (!MakeFolders(platform::FolderOfPath(Path))) return false;
    return platform::ReplaceFileContents(Path, Utf8Text) == platform::ReplaceResult::Ok;
}

// A desktop-entry argument: quoted, with the characters the format reserves escaped.
std::string DesktopQuote(const std::string& Utf8) {
    // For the path a"b this loop gives "a\"b", and the loop below turns it into "a\\"b".
    std::string R = "\"";
    for (char C : Utf8) {
        if (C == '"' || C == '`' || C == '$' || C == '\\') R += '\\';
        R += C;
    }
    R += '"';
    // The desktop-entry file itself escapes a backslash once more.
    std::string Escaped;
    for (char C : R) {
        Escaped += C;
        if (C == '\\') Escaped += '\\';
    }
    return Escaped;
}

std::string XmlEscape(const std::string& S) {
    std::string R;
    for (char C : S) {
        switch (C) {
        case '&': R += "&amp;"; break;
        case '<': R += "&lt;"; break;
        case '>': R += "&gt;"; break;
        case '"': R += "&quot;"; break;
        default: R += C;
        }
    }
    return R;
}

}  // namespace

std::string Association_MimeType(std::string_view TypeName) {
    std::string Sub;
    // Spaces become hyphens, so the type name Pavisk File gives application/x-pavisk-file.
    for (char C : LowerAscii(TypeName)) Sub += (C == ' ' ? '-' : C);
    return "application/x-" + Sub;
}

std::string Association_DesktopFile(std::string_view ProgramPath) {
    std::string Name = LowerAscii(platform::NameOfPath(ProgramPath));
    // An empty program name falls back to pavisk.desktop.
    if (Name.empty()) Name = "pavisk";
    return Name + ".desktop";
}

std::string User_DataHome() {
    const std::string X = platform::EnvironmentValue("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME/.local/share, and the
    // same holds for the config folder below.
    if (!X.empty() && platform::IsAbsolutePath(X)) return X;
    return platform::JoinPath(platform::EnvironmentValue("HOME"), ".local/share");
}

std::string User_ConfigHome() {
    const std::string X = platform::EnvironmentValue("XDG_CONFIG_HOME");
    if (!X.empty() && platform::IsAbsolutePath(X)) return X;
    return platform::JoinPath(platform::EnvironmentValue("HOME"), ".config");
}

bool Set_Association(std::string_view Extension, std::string_view ProgramPath, std::string_view TypeName) {
    std::string Ext(Extension);
    // A leading dot is dropped, so .niv and niv give the same files.
    if (!Ext.empty() && Ext[0] == '.') Ext.erase(0, 1);
    const std::string Mime = Association_MimeType(TypeName);
    const std::string Data = User_DataHome();
    const std::string Desktop = Association_DesktopFile(ProgramPath);

    // One package file per extension; the MIME database merges them into one type.
    const std::string Package = platform::JoinPath(
        Data, "mime/packages/" + LowerAscii(platform::NameOfPath(ProgramPath)) + "-" + LowerAscii(Ext) + ".xml");
    // The glob uses the lower-cased extension, so the pattern is always lower case, as in *.niv.
    const std::string Xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        Mime +
        "\">\n"
        "    <comment>" +
        XmlEscape(platform::Cp932ToUtf8(TypeName)) +
        "</comment>\n"
        "    <glob pattern=\"*." +
        XmlEscape(platform::Cp932ToUtf8(LowerAscii(Ext))) +
        "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    if (!WriteFile(Package, Xml)) return false;

    const std::string Entry = platform::JoinPath(Data, "applications/" + Desktop);
    const std::string ProgramUtf8 = platform::Cp932ToUtf8(ProgramPath);
    const std::string Text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        platform::Cp932ToUtf8(platform::NameOfPath(ProgramPath)) +
        "\n"
        "Exec=" +
        DesktopQuote(ProgramUtf8) +
        " %f\n"
        "MimeType=" +
        Mime +
        ";\n"
        "NoDisplay=true\n"
        "Terminal=false\n";
    if (!WriteFile(Entry, Text)) return false;

    // The results of the two database updates are not checked; only the xdg-mime result decides
    // the fallback.
    platform::StartProgramAndWait({"update-mime-database", platform::JoinPath(Data, "mime")}, nullptr);
    platform::StartProgramAndWait({"update-desktop-database", platform::JoinPath(Data, "applications")}, nullptr);
    const auto R = platform::StartProgramAndWait({"xdg-mime", "default", Desktop, Mime}, nullptr);
    // An xdg-mime that does not start and one that exits with a non-zero code both lead to the
    // fallback.
    if (!R.started || R.exitCode != 0) {
        // Without xdg-mime the default goes straight into the user's list.
        const std::string List = platform::JoinPath(User_ConfigHome(), "mimeapps.list");
        std::string Old;
        ReadTextFile(List, Old);
        std::string Line = Mime + "=" + Desktop;
        // When the line for this type and entry is already there, the file is left untouched.
        if (Old.find(Line) == std::string::npos) {
            if (Old.find("[Default Applications]") == std::string::npos) Old += "[Default Applications]\n";
            // 23 is the length of the section header with its newline, so the new line goes right
            // under the header.
            const auto At = Old.find("[Default Applications]\n") + 23;
            Old.insert(At, Line + "\n");
            if (!WriteFile(List, Old)) return false;
        }
    }
    return true;
}

// True only when both NIV and NIW have an associated program.
bool Is_Associated() { return !FindAssociatedProgram("NIV").empty() && !FindAssociatedProgram("NIW").empty(); }

// Builds the Japanese question around the program name, with CR LF line breaks.
std::string Association_Question(std::string_view ExeName) {
    const std::string E(ExeName);
    return E + " は niv niw に関連づけられていません。" + "\r\n\r\n" + "\r\n" +
           "関連付けすると、拡張子が niv または niw のファイルを選択するだけで" + "\r\n\r\n" + E +
           " はその内容をプレビューし印刷でき、とても便利になります。" + "\r\n\r\n" + "\r\n\r\n" +
           "関連付けを行いますか？";
}
