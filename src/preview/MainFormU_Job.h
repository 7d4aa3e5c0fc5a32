// The job of Pavisk without its windows: loading and rendering the pages of the page list,
// the picture of a page for the screen, and printing onto the current printer. The main
// window and the print test drive this; everything here runs without widgets.
#pragma once

#include "formdraw/PrintPreview.h"
#include "preview/MainFormU_CommandLine.h"
#include "preview/MainFormU_Print.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TPaviskJob {
public:
    TCommandLine Options;
    std::vector<std::string> DataFiles;
    std::vector<std::string> PageInfos;
    TPrintPreview PrintPreview1;  // the page recorder
    // The print offsets of the print-offset dialog, mm (page coordinates: X right, Y down).
    // They shift the page on paper and in the preview alike.
    double User_OffsetX = 0, User_OffsetY = 0;
    bool Printing = false;  // the printer is being written (the page is not the screen's)
    volatile std::uint8_t Print_Abort = 0;
    std::vector<std::string> Pdf_Written;  // the files the built-in PDF printer wrote in the last print

    // Steps of the job start after the command line: page list, printer metrics, drawing
    // defaults, printer status, the paper of the form kind. On an error shows the message
    // and answers false (the caller closes the program).
    bool Start(const std::vector<std::string>& Files);

    // Loads job page P for showing or printing: page entry, DataFile, record type, PAGE
    // numbers (preview numbering unless Printing), the data and the program (MRT3: the page's
    // program), and, unless Printing, the printer orientation of the page's form. False after
    // "ERROR CLOSE" (the message has been shown).
    bool Load_Page(int P);

    // Runs the loaded program for the current page into the recorder. Throws when the printer
    // metrics cannot be read or the recording fails (the recorder is left idle).
    void Render_Page();
    bool Bar3D() const;

    // The page picture for the screen (the paper, its shadow, the dashed printable area and
    // the recorded page at the paper's origin, shifted by the print offsets), at Zoom of the
    // paper's real size on a screen of ScreenDpi. PaperW/H: the paper in the picture, pixels.
    // A null image when the recorder holds no page. PixelRatio: device pixels per screen
    // pixel (a high-density screen); the picture has that many more pixels and that device
    // pixel ratio, while its size, PaperW and PaperH stay in screen pixels.
    QImage Make_PaperImage(double Zoom, double ScreenDpi, int& PaperW, int& PaperH, double PixelRatio = 1.0);

    // The caption of the preview window for the page shown.
    std::string Page_Caption() const;
    std::string Diagnostic_Text() const;

    // Prints job pages From..To on the current printer (with the page run's printer offsets)
    // and leaves the job on ShownPage again. OnPage is called after every printed page
    // (the window shows it and keeps its stop button alive).
    TPrintResult Print_Pages(int From, int To, int ShownPage, const std::function<void(int, int)>& OnProgress,
                             const std::function<void()>& ProcessEvents, std::string& Error);

    std::string Printer_NotReady_Message() const;
};

// The view angles of the 3-D bar chart (-9999: the chart parameter file's).
void Apply_ViewAngles(int H, int V);
// The form file of the data file shown, as a full path (for the form-analysis program).
std::string Form_PathOf(std::string_view DataFileName);

// "プリンターが準備できていいません..." and the printer-not-ready message of a printer name.
std::string Msg_NoPrinterMetrics();
std::string Msg_PrinterNotReady(std::string_view PrinterName);
