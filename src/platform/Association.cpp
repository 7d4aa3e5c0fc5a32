/*
 * Finds the program the desktop would open files of an extension with. Qt's MIME database maps the
 * extension to a MIME type. The mimeapps.list and defaults.list files in the config and
 * applications folders are then searched for desktop entries of that type, and the first entry
 * whose Exec line gives a program wins. Texts are converted between CP932 and QString only at the
 * edges.
 */
#include "platform/Association.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/Cp932.h"
#include "platform/Process.h"

namespace platform {

namespace {

// The lines (trimmed) of every section Header ("[...]") of a desktop-style text file.
QStringList SectionLines(const QString& file, QLatin1String Header) {
    QFile f(file);
    // An unreadable or missing file gives no lines, so absent list files are simply passed over.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    bool inSection = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith('[')) {
            // Every header ends the section before it; a matching header that appears again
            // resumes collecting, so the lines of all matching sections are gathered.
            inSection = line == Header;
            continue;
        }
        if (inSection) lines << line;
    }
    return lines;
}

// The first desktop entry of a "[Default Applications]" (or "[Added Associations]") list
// for the MIME type in one mimeapps.list / defaults.list file.
QStringList DesktopIdsIn(const QString& file, const QString& mime) {
    QStringList ids;
    for (const QString& line : SectionLines(file, QLatin1String("[Default Applications]"))) {
        const qsizetype eq = line.indexOf('=');
        // A line without "=" or starting with it is skipped; ids keep their order, e.g.
        // "text/plain=a.desktop;b.desktop;" gives a.desktop then b.desktop.
        if (eq <= 0 || line.left(eq).trimmed() != mime) continue;
        for (const QString& id : line.mid(eq + 1).split(';', Qt::SkipEmptyParts)) ids << id.trimmed();
    }
    return ids;
}

// The program of a desktop entry's Exec line (its first word), "" when there is none.
QString ExecProgramOf(const QString& desktopFile) {
    for (const QString& line : SectionLines(desktopFile, QLatin1String("[Desktop Entry]"))) {
        if (!line.startsWith(QLatin1String("Exec="))) continue;
        // The text after the five characters of "Exec=" is split into words, and only the first
        // word is used.
        const std::vector<std::string> words = SplitCommandLine(ToCp932(line.mid(5)));
        if (words.empty()) return {};
        QString program = FromCp932(words[0]);
        // A bare name is looked up on the executable search path; if it is not found there, the
        // bare name is returned as it is.
        if (!program.contains('/')) {
            const QString found = QStandardPaths::findExecutable(program);
            if (!found.isEmpty()) program = found;
        }
        return program;
    }
    return {};
}

}  // namespace

std::string AssociatedProgram(std::string_view Ext) {
    if (Ext.empty()) return {};
    const QMimeDatabase db;
    const QMimeType mime = db.mimeTypeForFile(QStringLiteral("x.") + FromCp932(Ext), QMimeDatabase::MatchExtension);
    // An extension Qt does not know gives the default type (application/octet-stream), which is
    // not looked up, so the result is empty.
    if (!mime.isValid() || mime.isDefault()) return {};
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        lists << dir + QStringLiteral("/mimeapps.list");
        lists << dir + QStringLiteral("/defaults.list");
    }
    // Lists are tried in Qt's location order, each config folder before the applications folders.
    // The first desktop entry that exists and yields a program ends the search.
    for (const QString& list : lists) {
        for (const QString& id : DesktopIdsIn(list, mime.name())) {
            const QString desktop = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
            if (desktop.isEmpty()) continue;
            const QString program = ExecProgramOf(desktop);
            if (!program.isEmpty()) return ToCp932(program);
        }
    }
    return {};
}

}  // namespace platform
