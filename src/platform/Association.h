// The desktop's file associations, the freedesktop way: the MIME type of a file extension
// (shared-mime-info), the default applications of the user's and the system's mimeapps.list
// files and the Exec line of the desktop entry. The helper library's FindAssociatedProgram
// asks here; Pavisk's association check goes through that routine. Texts are CP932.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The program that the desktop opens files of the extension Ext (without the dot) with, or
// empty. Nothing is written.
std::string AssociatedProgram(std::string_view Ext);

}  // namespace platform
