// The printers of the machine and the current one, in the manner of the Windows printer
// object: the CUPS printers through QPrinterInfo, their device capabilities, paper and
// orientation, and print jobs. When the machine has no printer the current printer is a
// built-in PDF printer (600 dpi, the paper size chosen, an output file), so that previewing
// and printing work on a fresh machine.
//
// Paper sizes are the Windows paper codes the forms use: 9 A4, 8 A3, 11 A5, 12 B4 (JIS),
// 13 B5 (JIS), 43 postcard.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

// Device-capability indexes as the system asks for them.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

inline constexpr int DMPAPER_A3 = 8;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMPAPER_A5 = 11;
inline constexpr int DMPAPER_B4 = 12;
inline constexpr int DMPAPER_B5 = 13;
inline constexpr int DMPAPER_JAPANESE_POSTCARD = 43;

enum class Orientation { Portrait, Landscape };

// Paper size of a paper code in millimetres (portrait); false for an unknown code.
bool PaperSizeMM(int paperCode, double& widthMM, double& heightMM);

class Printer {
public:
    // The process's printer object (created on first use). The printer list is read then.
    static Printer& Instance();

    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Names of the printers (CP932); the built-in PDF printer is the only entry when the
    // machine has none.
    const std::vector<std::string>& Printers() const { return names_; }
    int PrinterIndex() const { return index_; }
    // Selects a printer by index; -1 selects the default. Out of range: false, no change.
    bool SetPrinterIndex(int index);
    std::string PrinterName() const;
    bool IsBuiltInPdf() const;  // the current printer is the built-in PDF printer
    void RefreshPrinters();     // reads the printer list again
    // The built-in PDF printer as the only and current printer, whatever the machine has (the
    // headless tools and tests, whose pages must not depend on the machine's printers).
    void UseBuiltInPdf();

    // Device capabilities of the current printer (the indexes above; 0 for others), for the
    // current paper and orientation.
    int GetDeviceCaps(int index) const;

    // The printer settings. A settings record is always there for a printer of the list.
    bool HasSettings() const { return !names_.empty(); }
    int PaperCode() const { return paperCode_; }
    // Selects the paper; an unknown code: false, no change.
    bool SetPaperCode(int paperCode);
    Orientation GetOrientation() const { return orientation_; }
    // False when the printer refuses (no printer selected).
    bool SetOrientation(Orientation orientation);
    int Scale() const { return 100; }  // the settings' scale in percent
    bool ScaleIsSet() const { return false; }

    // Resolution of the built-in PDF printer (600 by default; tests use 300 too).
    void SetPdfResolution(int dpi);
    // The output file of the built-in PDF printer (UTF-8 path); empty = "Pavisk.pdf" in the
    // temporary folder.
    void SetOutputFileName(const std::string& path) { outputFile_ = path; }
    const std::string& OutputFileName() const { return outputFile_; }

    // Print job on the current printer. BeginDoc answers false when the job cannot start.
    bool BeginDoc(const std::string& title);
    bool NewPage();
    bool EndDoc();
    // Nothing of the open document is printed; the built-in PDF printer removes its file.
    void Abort();
    bool Printing() const { return painter_ != nullptr; }
    // The painter of the running job, in device dots with (0, 0) at the printable area's
    // top-left corner (as the Windows printer canvas); nullptr when not printing.
    QPainter* Painter() { return painter_.get(); }

private:
    void MakeQPrinter() const;

    std::vector<std::string> names_;
    std::vector<bool> pdf_;  // per entry: the built-in PDF printer
    int index_ = -1;
    int paperCode_ = DMPAPER_A4;
    Orientation orientation_ = Orientation::Portrait;
    int pdfDpi_ = 600;
    std::string outputFile_;
    mutable std::unique_ptr<QPrinter> qprinter_;  // for the CUPS printers
    std::unique_ptr<QPainter> painter_;
};

}  // namespace platform
