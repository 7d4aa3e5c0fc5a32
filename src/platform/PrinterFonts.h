// The font list that the printer offers: the families of Qt's font database (converted to
// CP932) followed by the MS face names of the substitution table, each once.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Built on first use and kept (fonts do not change while a program runs). Without a
// QGuiApplication the font database cannot be asked: the list then holds the MS names only.
const std::vector<std::string>& PrinterFontList();

// Builds the list again (after fonts were installed, or once a QGuiApplication exists).
void RefreshPrinterFontList();

}  // namespace platform
