// The geometry of the current printer in one record: resolution, printable and physical
// size, the offsets of the printable area, the margins and the scale, in dots and mm.
#pragma once

#include <cstdint>

struct TPrinterMetrics {
    std::int32_t PrintableWidth = 0, PrintableHeight = 0;  // HORZRES, VERTRES
    double PrintableWidthMM = 0, PrintableHeightMM = 0;
    std::int32_t PhysicalWidth = 0, PhysicalHeight = 0;  // PHYSICALWIDTH, PHYSICALHEIGHT
    double PhysicalWidthMM = 0, PhysicalHeightMM = 0;
    std::int32_t DpiX = 0, DpiY = 0;                 // LOGPIXELSX, LOGPIXELSY
    std::int32_t OffsetLeft = 0, OffsetTop = 0;      // PHYSICALOFFSETX, PHYSICALOFFSETY
    std::int32_t MarginRight = 0, MarginBottom = 0;  // physical - printable - offset
    double MarginLeftMM = 0, MarginTopMM = 0, MarginRightMM = 0, MarginBottomMM = 0;
    std::int32_t Scale = 100;  // percent, from the printer settings
    double ScaledPrintableWidthMM = 0, ScaledPrintableHeightMM = 0;
    double ScaledPhysicalWidthMM = 0, ScaledPhysicalHeightMM = 0;
    double ScaledMarginLeftMM = 0, ScaledMarginTopMM = 0, ScaledMarginRightMM = 0, ScaledMarginBottomMM = 0;
};

// Fills M from the current printer (platform::Printer). Throws std::runtime_error when the
// printer has no settings record.
void Get_PrinterMetrics(TPrinterMetrics& M);
