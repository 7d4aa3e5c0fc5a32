// A page recorded without a printer, at a chosen resolution: the drawing routines' target
// (Preview_Obj) with the units of that resolution (Printer_DPI and the line width scale of
// Set_LineWidthScale), for the drawing tests and benchmarks. The page is begun on
// construction and ended (the target dropped) on destruction.
#pragma once

#include "formdraw/MTFile_Lib.h"
#include "formdraw/PrintPreview.h"

#include <cmath>

class TRecordingPage {
public:
    // An A4 page (210 x 297 mm) at Dpi unless WidthDots and HeightDots are given.
    TRecordingPage(TPrintPreview& R, int Dpi, int WidthDots = 0, int HeightDots = 0) : Recorder(R) {
        if (WidthDots <= 0 || HeightDots <= 0) {
            WidthDots = MmToDots(210, Dpi);
            HeightDots = MmToDots(297, Dpi);
        }
        Recorder.SetReferenceDevice(Dpi, Dpi, WidthDots, HeightDots);
        DrawState.Preview_Obj = &Recorder;
        DrawState.Printer_DPI.X = DrawState.Printer_DPI.Y = Dpi;
        Set_LineWidthScale(Dpi);
        Recorder.BeginDoc();
    }
    ~TRecordingPage() {
        if (Recorder.Printing) Recorder.EndDoc();
        DrawState.Preview_Obj = nullptr;
    }
    TRecordingPage(const TRecordingPage&) = delete;
    TRecordingPage& operator=(const TRecordingPage&) = delete;

    TPrintPreview& Recorder;

private:
    static int MmToDots(double Mm, int Dpi) { return static_cast<int>(std::lround(Mm * Dpi / 25.4)); }
};
