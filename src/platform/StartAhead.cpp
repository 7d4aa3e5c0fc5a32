#include "platform/StartAhead.h"

#include <QLibraryInfo>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <string>

namespace platform {

StartAhead::StartAhead() {
    // The plugin Qt loads for the printer list; the path is found here, before the thread, as
    // Qt's own settings are not to be read from two threads.
    const std::string plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/printsupport/libcupsprintersupport.so";
    thread_ = std::thread([plugin] {
        // The fonts are listed before the printers are read: the configuration first.
        FcInit();
        // Held to the end of the process, as Qt holds the plugin once it has loaded it; the
        // same binding mode as Qt's, so that the plugin is bound as without this.
        dlopen(plugin.c_str(), RTLD_LAZY);
    });
}

StartAhead::~StartAhead() { thread_.join(); }

}  // namespace platform
