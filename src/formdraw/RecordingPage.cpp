/*
 * Makes a recorder the drawing target at one dpi and begins its document. The destructor ends the
 * document and clears the target only if it still points here.
 */
#include "formdraw/RecordingPage.h"

#include "formdraw/MTFile_Lib.h"

#include <cmath>

namespace {
int MmToDots(double Mm, int Dpi) { return static_cast<int>(std::lround(Mm * Dpi / 25.4)); }
}  // namespace

TRecordingPage::TRecordingPage(TPrintPreview& R, int Dpi, int WidthDots, int HeightDots) : Recorder(R) {
    if (WidthDots <= 0 || HeightDots <= 0) {
        // At 300 dpi, A4 is lround(210 * 300 / 25.4) = 2480 by 3508 dots.
        WidthDots = MmToDots(210, Dpi);
        HeightDots = MmToDots(297, Dpi);
    }
    Recorder.SetReferenceDevice(Dpi, Dpi, WidthDots, HeightDots);
    Preview_Obj = &Recorder;
    Printer_DPI.X = Printer_DPI.Y = Dpi;
    Set_LineWidthScale(Dpi);
    Recorder.BeginDoc();
}

TRecordingPage::~TRecordingPage() {
    if (Recorder.Printing) Recorder.EndDoc();
    if (Preview_Obj == &Recorder) Preview_Obj = nullptr;
}
