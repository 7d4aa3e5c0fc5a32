#include "platform/StartAhead.h"

#include "platform/Cp932.h"

#include <QLibraryInfo>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <string>

namespace platform {

StartAhead::StartAhead() {
    // The plugin Qt loads for the printer list; the path is found here, before the threads, as
    // Qt's own settings are not to be read from two threads.
    const std::string plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/printsupport/libcupsprintersupport.so";
    // The configuration is the longest and is wanted first (the fonts are listed before the
    // printers are read): a thread of its own.
    fonts_ = std::thread([] { FcInit(); });
    others_ = std::thread([plugin] {
        // Wanted as soon as the application stands: the single-instance lock's folder is named
        // through it.
        PrepareCp932Decoding();
        // Held to the end of the process, as Qt holds the plugin once it has loaded it; the
        // same binding mode as Qt's, so that the plugin is bound as without this.
        dlopen(plugin.c_str(), RTLD_LAZY);
    });
}

StartAhead::~StartAhead() {
    Await_Fonts();
    others_.join();
}

void StartAhead::Await_Fonts() {
    if (fonts_.joinable()) fonts_.join();
}

}  // namespace platform
