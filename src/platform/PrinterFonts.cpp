/*
 * Builds and caches the printer font list. BuildList reads Qt's font families only when a
 * QGuiApplication exists, skipping names that do not convert to CP932 or convert to nothing, and
 * then appends the substitution table's MS names. A set keeps the first occurrence of each name,
 * so a Qt family keeps its place before an equal MS name.
 */
#include "platform/PrinterFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <set>

#include "platform/Cp932.h"
#include "platform/FontSubstitution.h"

namespace platform {

namespace {

std::vector<std::string> BuildList() {
    std::vector<std::string> list;
    std::set<std::string> seen;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const QString& family : QFontDatabase::families()) {
            bool encoded = true;
            std::string name = ToCp932(family, &encoded);
            if (encoded && !name.empty() && seen.insert(name).second) list.push_back(std::move(name));
        }
    }
    for (const std::string& name : SubstitutedMsFaceNames())
        if (seen.insert(name).second) list.push_back(name);
    return list;
}

std::vector<std::string>& Cached(bool rebuild) {
    static std::vector<std::string> list;
    static bool built = false;
    // The list counts as built only when a GUI application was there, so a list of MS names alone
    // is rebuilt on every call.
    if (!built || rebuild) {
        list = BuildList();
        // Without a GUI application the list is asked again next time.
        built = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }
    return list;
}

}  // namespace

const std::vector<std::string>& PrinterFontList() { return Cached(false); }

void RefreshPrinterFontList() { Cached(true); }

}  // namespace platform
