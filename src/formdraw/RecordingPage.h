// A page recorded without a printer, at a chosen resolution: the drawing routines' target
// (Preview_Obj) with the units of that resolution (Printer_DPI and the line width scale of
// Set_LineWidthScale), for the drawing tests and benchmarks. The page is begun on
// construction and ended (the target dropped) on destruction.
#pragma once

#include "formdraw/PrintPreview.h"

class TRecordingPage {
public:
    // An A4 page (210 x 297 mm) at Dpi unless WidthDots and HeightDots are given.
    TRecordingPage(TPrintPreview& Recorder, int Dpi, int WidthDots = 0, int HeightDots = 0);
    ~TRecordingPage();
    TRecordingPage(const TRecordingPage&) = delete;
    TRecordingPage& operator=(const TRecordingPage&) = delete;

    TPrintPreview& Recorder;
};
