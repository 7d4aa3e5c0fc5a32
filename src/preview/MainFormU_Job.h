// The job pipeline of Pavisk, the one road every page takes, without widgets: job start
// (TPaviskJob::Start: page list Build_PageList in MainFormU_PageList.cpp, printer checks,
// drawing defaults Init_DrawDefaults), page load (Load_Page: Load_DataFile in
// formprog/PageLoad.cpp), page record (Record_Page, the one entry that records a page:
// Exec_Form in formprog/Bridge01.cpp onto the recorder PrintPreview1; Record_Pages, the one
// page loop), the page picture for the screen and printing (Print_Pages and Record_PrintPages
// over Print_PageRange in MainFormU_Print.cpp). The preview window (forms/MainFormU.cpp), the
// page made ahead, the render tool (tests/tools/render_job.cpp), the tests, benchmarks and
// fuzz targets all drive it; none of them sets Job_Page. Headless, the current printer is the
// built-in PDF printer (platform/Printer.h).
//
// The run state: Reset_PrintRun (formprog/Gloval_Unit.cpp) starts every job afresh: the
// print-run state of Gloval_Unit, the interpreter's per-page state (Reset_PageRunState,
// formprog/U_9_99.cpp) and the drawing library's state (Reset_DrawState,
// formdraw/MTFile_Lib.cpp: fonts, keep slots, offsets, table parameters, the 3-D view angles).
#pragma once

#include "formdraw/PrintPreview.h"
#include "preview/MainFormU_CommandLine.h"
#include "preview/MainFormU_Print.h"

class TMetafileEx;
struct TPrinterMetrics;

// What the screen picture of a page is made for, besides the page: Zoom of the paper's real
// size on a screen of ScreenDpi, PixelRatio device pixels per screen pixel, the print offsets
// in mm.
struct TPaperView {
    double Zoom = 0.25, ScreenDpi = 96, PixelRatio = 1.0;
    double OffsetX = 0, OffsetY = 0;
    bool operator==(const TPaperView&) const = default;
};

// The sizes of the page picture: in device pixels, on the screen (screen pixels) and the
// paper inside it (screen pixels).
struct TPaperImageSize {
    int Width = 0, Height = 0;
    int ScreenW = 0, ScreenH = 0;
    int PaperW = 0, PaperH = 0;
};

// What a page is recorded for: the window (and the page made ahead) or the printer. A page
// loaded for printing keeps the PAGE numbers and the orientation the print loop set.
enum class TPagePurpose { Screen, Print };
// Whether Record_Page loads the page first, or draws the page loaded again as it is (a
// change of the view: angles, field numbers, offsets, printer).
enum class TPageLoad { Load, Loaded };

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPaviskJob {
public:
    TPaviskJob() = default;
    // The drawing library stops drawing on the job's recorder.
    ~TPaviskJob();
    TPaviskJob(const TPaviskJob&) = delete;
    TPaviskJob& operator=(const TPaviskJob&) = delete;

    TCommandLine Options;
    std::vector<std::string> DataFiles;
    std::vector<std::string> PageInfos;
    TPrintPreview PrintPreview1;  // the page recorder
    // The print offsets of the print-offset dialog, mm (page coordinates: X right, Y down).
    // They shift the page on paper and in the preview alike.
    double User_OffsetX = 0, User_OffsetY = 0;
    // The printer is being written (the page is not the screen's): Printing_Now.
    bool Printing() const;
    volatile std::uint8_t Print_Abort = 0;
    std::vector<std::string> Pdf_Written;  // the files the built-in PDF printer wrote in the last print

    // The drawing switches of the command line: monochrome unless "-COLOR", empty PAGE
    // fields with "-NOPAGE". After Reset_PrintRun, before Start.
    void Apply_Options();

    // The window's switches of the page picture, kept in the run state, where the page run
    // reads them: monochrome, the angle panel's 3-D view angles (Set_ViewAngles), "@" and
    // the field number in place of the values, the guide frames, the debug mode of
    // "Debug.Dat".
    void Set_Monochrome(bool On);
    void Set_ViewAngles(int H, int V);
    void Show_FieldNumbers(bool On);
    bool FieldNumbers_Shown() const;
    void Set_FrameDraw(bool On);
    void Set_DebugMode(bool On);

    // Steps of the job start after the command line: page list, printer metrics, drawing
    // defaults, printer status, the paper of the form kind. On an error shows the message
    // and answers false (the caller closes the program).
    bool Start(const std::vector<std::string>& Files);

    // Loads job page P (Job_Page := P) for Purpose: page entry, DataFile, record type, PAGE
    // numbers (the preview's numbering on the screen), the data and the program (MRT3: the
    // page's program), and, on the screen, the printer orientation of the page's form. False
    // after "ERROR CLOSE" (the message has been shown).
    bool Load_Page(int P, TPagePurpose Purpose);

    // The one entry that records a page: job page P, loaded first unless Load says it is
    // loaded (Page_No, its place in its data file, is the load's), runs its program into the
    // recorder. The page's display list (the recorder's page); null when the page cannot be loaded
    // ("ERROR CLOSE", the message has been shown). Throws when the printer metrics cannot be
    // read or the recording fails (the recorder is left idle).
    const TMetafileEx* Record_Page(int P, TPagePurpose Purpose, TPageLoad Load = TPageLoad::Load);
    // What Record_Pages hands on for each page: its display list, or null with the failure.
    struct TPageRecord {
        const TMetafileEx* Page = nullptr;
        bool Unloadable = false;  // "ERROR CLOSE": the page cannot be loaded (the message has been shown)
        std::string Error;        // the text of a failed recording
    };
    using TPageSink = std::function<bool(int P, const TPageRecord& R)>;
    // The page loop: pages From..To recorded one after the other as the window shows them
    // (the page the job holds loaded for the screen, as after the job start, is not loaded
    // again). OnPage gets each; false stops, and so does a page that cannot be loaded.
    void Record_Pages(int From, int To, const TPageSink& OnPage);
    bool Bar3D() const;
    // Records job page P as printing does (inside the print loop): the page's PAGE numbers
    // and orientation stay as the print loop set them. The recorded page, or null
    // with Error "ERROR CLOSE" (the message has been shown) or the text of the failure.
    const TMetafileEx* Record_PrintPage(int P, std::string& Error);

    // The page picture for the screen (the paper, its shadow, the dashed printable area and
    // the recorded page at the paper's origin, shifted by the print offsets), at Zoom of the
    // paper's real size on a screen of ScreenDpi. PaperW/H: the paper in the picture, pixels.
    // A null image when the recorder holds no page. PixelRatio: device pixels per screen
    // pixel (a high-density screen); the picture has that many more pixels and that device
    // pixel ratio, while its size, PaperW and PaperH stay in screen pixels.
    QImage Make_PaperImage(double Zoom, double ScreenDpi, int& PaperW, int& PaperH, double PixelRatio = 1.0);
    // The sizes of the picture Make_PaperImage would make for View, without painting it
    // (all zero when it would make none).
    TPaperImageSize Paper_ImageSize(const TPaperView& View);
    TPaperView Paper_View(double Zoom, double ScreenDpi, double PixelRatio) const;

    // The caption of the preview window for the page shown.
    std::string Page_Caption() const;
    std::string Diagnostic_Text() const;

    // Prints job pages From..To on the current printer (with the page run's printer offsets)
    // and leaves the job on ShownPage again. OnProgress is called before every page and once
    // when all are printed (the window shows it); ProcessEvents keeps the stop button alive.
    TPrintResult Print_Pages(int From, int To, int ShownPage,
                             const std::function<void(const TPrintProgress&)>& OnProgress,
                             const std::function<void()>& ProcessEvents, std::string& Error);

    // Records pages From..To exactly as Print_Pages does (documents, paper and orientation,
    // output mode "PRINTER", print PAGE numbers, printer offsets) without a printer: OnPage
    // gets each recorded page (false stops). For dumping what printing would print.
    TPrintResult Record_PrintPages(int From, int To, const std::function<bool(int, const TMetafileEx&)>& OnPage,
                                   std::string& Error);

    std::string Printer_NotReady_Message() const;

    // The run state a page load and recording change, kept while another page is recorded
    // and put back when it goes: the print run, the page run, the drawing state with its
    // tables, charts, fits and last text box, the field slots, the loaded page's records, the
    // printer's paper and orientation, the page loaded and the recorder's pages. The job then
    // holds the page it held as if nothing had been recorded; only the recorder's page serial
    // goes on counting.
    class TKeptRunState {
    public:
        explicit TKeptRunState(TPaviskJob& Job);
        ~TKeptRunState();
        TKeptRunState(const TKeptRunState&) = delete;
        TKeptRunState& operator=(const TKeptRunState&) = delete;

    private:
        struct TState;
        TPaviskJob& Job_;
        std::unique_ptr<TState> State_;
    };

private:
    // The print run around a target: the loop (which sets the output mode); back to ShownPage
    // (none when 0).
    TPrintResult Run_Print(TPrintTarget& Target, int From, int To, int ShownPage);
    // Runs the loaded program for the current page into the recorder.
    void Render_Page();

    // The page loaded last and what for (page 0: none, or a load that failed).
    struct TLoadedPage {
        int Page = 0;
        TPagePurpose Purpose = TPagePurpose::Screen;
    };
    TLoadedPage Loaded;
};

TPaperImageSize Paper_ImageSize(const TMetafileEx& Page, const TPrinterMetrics& M, const TPaperView& V);

// The picture of Make_PaperImage for a recorded page on the paper of printer metrics M. It
// touches nothing of the job or the printer, so that it may be painted on any thread.
QImage Paint_PaperImage(const TMetafileEx& Page, const TPrinterMetrics& M, const TPaperView& V, int& PaperW,
                        int& PaperH);
// The current printer's metrics, false when they cannot be read.
bool Read_PrinterMetrics(TPrinterMetrics& M);

// Drawing defaults of a job: the printer fonts, the table frame width, the form-kind table.
void Init_DrawDefaults();
// The paper and orientation of a print document on the current printer.
void Apply_DocumentPaper(const TPrintDocPlan& Doc);
// The form file of the data file shown, as a full path in the program folder (for the
// form-analysis program); empty when its name leads out of the folder.
std::string Form_PathOf(std::string_view DataFileName);

// "プリンターが準備できていいません..." and the printer-not-ready message of a printer name.
std::string Msg_NoPrinterMetrics();
std::string Msg_PrinterNotReady(std::string_view PrinterName);
