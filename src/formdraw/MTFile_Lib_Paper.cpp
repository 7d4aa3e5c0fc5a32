// Paper size and printer status of the current printer.
#include "formdraw/MTFile_Lib.h"

#include "platform/Printer.h"

#include <array>
#include <stdexcept>

namespace {

struct PaperEntry {
    const char* name;
    int code;
};

const std::array<PaperEntry, 6> kPapers = {{
    {"A5", platform::DMPAPER_A5},
    {"A4", platform::DMPAPER_A4},
    {"A3", platform::DMPAPER_A3},
    {"B5", platform::DMPAPER_B5},
    {"B4", platform::DMPAPER_B4},
    {"葉書", platform::DMPAPER_JAPANESE_POSTCARD},
}};

// The printer's settings record; selecting the printer again when it has none.
platform::Printer& PrinterWithSettings() {
    platform::Printer& p = platform::Printer::Instance();
    // When the printer has no settings record it is selected again with index -1; if it still has
    // none, the paper can be neither read nor set, and the call throws.
    if (!p.HasSettings()) p.SetPrinterIndex(-1);
    if (!p.HasSettings()) throw std::runtime_error("could not Initialize TDeviceMode Structrure");
    return p;
}

}  // namespace

std::string Get_PrinterStatus() {
    platform::Printer& p = platform::Printer::Instance();
    // Printer_Ready is set before the test and cleared only when switching to portrait fails, so
    // the flag matches the answer: "READY name" goes with 1 and "NOTREADY name" with 0.
    DrawState.Printer_Ready = 1;
    const std::string name = p.PrinterName();
    if (p.SetOrientation(platform::Orientation::Portrait)) return "READY " + name;
    DrawState.Printer_Ready = 0;
    return "NOTREADY " + name;
}

void Set_PaperSize(std::string_view PaperName) {
    platform::Printer& p = PrinterWithSettings();
    int code = 0;
    for (const PaperEntry& e : kPapers) {
        // The postcard entry is left out of this search by name, so its name, like any unknown
        // name, keeps code 0 and takes the A4 fallback below.
        if (e.code != platform::DMPAPER_JAPANESE_POSTCARD && PaperName == e.name) code = e.code;
    }
    if (code == 0) {
        ShowInfo("PaperSize=" + std::string(PaperName) + " は誤りです。" + "\r\n\r\n" +
                 "PaperSize=A4 に設定しました。" + "\r\n\r\n" + "( from Set_PaperSize in PtintUtl2 )");
        code = platform::DMPAPER_A4;
        DrawState.Paper_Name = "A4";
    }
    p.SetPaperCode(code);
    // Print_Info reads the code back from the printer and sets Paper_Name from it, so the name
    // follows what the printer accepted.
    Print_Info();
}

void Print_Info() {
    platform::Printer& p = platform::Printer::Instance();
    if (!p.HasSettings()) throw std::runtime_error("DevCap Error");
    PrinterWithSettings();
    const int code = p.PaperCode();
    for (const PaperEntry& e : kPapers) {
        if (e.code == code) {
            DrawState.Paper_Name = e.name;
            return;
        }
    }
    // A paper code not in kPapers shows a message, and both the printer and Paper_Name are set to
    // A4.
    ShowInfo(
        "PaperName= が A5,A4,A3,B5,B4,葉書 以外です。\r\n\r\nPaperName=不明な に設定しました。\r\n\r\n( from Print_Info in PtintUtl2 )");
    p.SetPaperCode(platform::DMPAPER_A4);
    DrawState.Paper_Name = "A4";
}
