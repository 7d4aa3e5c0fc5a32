// Printing a range of job pages, free of widgets: the range is cut into print documents, one
// for each run of consecutive pages with the same orientation and paper size; every page is
// loaded and rendered again after its document has begun (so that the printer's geometry of
// that paper and orientation is in force) and played onto the printer. The printer and the
// page rendering are behind TPrintTarget, so the loop runs against a real printer in the
// program and against a recording target in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TPrintDocPlan {
    int First = 0, Last = 0;  // job pages
    std::string PaperSize;
    std::string Orientation;  // "H" landscape, else portrait
};

// The documents of job pages From..To (PrintFiles must hold them).
std::vector<TPrintDocPlan> Plan_PrintDocuments(int From, int To);

// The PAGE numbers of page P printed in the range From..To: the place in the range and the
// range's length (over every document of the range), or with EachPage the page within its
// data file and the file's pages; NoTotal: no total (-9999). Sets PageField_No/_Total.
void Set_PrintPageNumbers(int P, int From, int To, bool EachPage, bool NoTotal);

// What the progress shows: page Page of the range that ends at Last is printing; Done once
// every page is printed (the bars at their end, the page shown as the last page).
struct TPrintProgress {
    int Page = 0, Last = 0;
    bool Done = false;
    int BarMaximum() const { return Last + 1; }
    int BarPosition() const { return Done ? BarMaximum() : Page; }
};

class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    // Sets the paper and orientation, reads the printer's geometry again and begins a
    // document. False: the printer failed (the document is not open).
    virtual bool BeginDocument(const TPrintDocPlan& Doc) = 0;
    virtual bool NewPage() = 0;
    // Loads and renders job page P for the printer and plays it onto the printer's page.
    virtual bool PrintPage(int P) = 0;
    virtual bool EndDocument() = 0;
    virtual void AbortDocument() = 0;
    // Lets the event loop run once (the stop button).
    virtual void ProcessEvents() {}
    virtual void Progress(const TPrintProgress&) {}
};

enum class TPrintResult { Done, Stopped, Failed };

// Prints pages From..To. Abort is read before every page (the stop button sets it); a stop
// aborts the open document, so nothing of it is printed. Any failure aborts the open
// document too. Printing cannot start again while it runs (Printing_Now).
TPrintResult Print_PageRange(TPrintTarget& Target, int From, int To, bool EachPage, bool NoTotal,
                             const volatile std::uint8_t& Abort);

// True while Print_PageRange runs: the output mode is "PRINTER" (formdraw/MTFile_Lib.h) for
// as long, the one place that says pages are being printed.
bool Printing_Now();

// The range the print dialog's choice means: all pages, the page on screen, or From..To
// clipped to the job.
enum class TPrintChoice { AllPages, CurrentPage, PageRange };
bool Print_RangeOf(TPrintChoice Choice, int DialogFrom, int DialogTo, int CurrentPage, int JobPages, int& From,
                   int& To);

// ---------------------------------------------------------------- the built-in PDF printer
// Paths here are CP932 text, as every path of the system; the printer takes them as UTF-8.

// The file a job is printed to by default: the data file's name with ".pdf" in place of its
// extension, in Folder (the user's documents folder).
std::string Pdf_DefaultFile(std::string_view DataFile, std::string_view Folder);

// The file of the N-th document of a job (from 1): the chosen file, then "-2", "-3" ... before
// its extension.
std::string Pdf_DocumentFile(std::string_view File, int N);

// The files of a job of Documents documents that exist already.
std::vector<std::string> Pdf_ExistingFiles(std::string_view File, int Documents);

// Asks through the message sink whether the existing files of a job may be replaced; true
// when none exists or the answer is Yes.
bool Pdf_MayWrite(std::string_view File, int Documents);

std::string Msg_PdfExists(const std::vector<std::string>& Files);
std::string Msg_PdfNotWritable(std::string_view File);
// The notice at the end of printing: the files written.
std::string Msg_PdfWritten(const std::vector<std::string>& Files);
