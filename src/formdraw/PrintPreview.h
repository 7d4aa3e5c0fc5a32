// The page recorder: every drawing routine of the form library paints on the canvas of the
// page being recorded; the pages are metafiles in the dots of the current printer.
#pragma once

#include "formdraw/MetafileEx.h"
#include "platform/Canvas.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The one exception of the recorder. what() is the CP932 message text.
class EPrintPreviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPrintPreview {
public:
    TPrintPreview();
    ~TPrintPreview();
    TPrintPreview(const TPrintPreview&) = delete;
    TPrintPreview& operator=(const TPrintPreview&) = delete;

    void BeginDoc();
    void NewPage();
    void EndDoc();
    platform::Canvas* GetCanvas();
    TMetafileEx* GetPage(int Index);
    // Hands recorded page Index over, to be played elsewhere (on another thread) while the
    // recorder goes on; an empty page of the same size takes its place.
    std::unique_ptr<TMetafileEx> TakePage(int Index);
    int GetPageCount() const { return static_cast<int>(Pages.size()); }

    // The reference device of new pages: the current printer's resolution and physical page
    // (platform::Printer) unless set here (tests, pictures made without a printer).
    // dpi 0 goes back to the current printer.
    void SetReferenceDevice(int dpiX, int dpiY, int widthDots, int heightDots);

    bool Printing = false;
    // Counts every page opened in the run, so that a routine can tell one page from the next
    // (a message shown at most once per page).
    unsigned long long PageSerial = 0;
    std::vector<std::unique_ptr<TMetafileEx>> Pages;
    std::unique_ptr<platform::Canvas> Canvas;

private:
    int refDpiX_ = 0, refDpiY_ = 0, refWidth_ = 0, refHeight_ = 0;
};
