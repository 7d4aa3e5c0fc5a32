/*
 * Reads the current printer's device capabilities into a TPrinterMetrics record. It derives
 * margins and millimetre sizes from them, both unscaled and scaled by the printer's scale percent.
 */
#include "formdraw/PrinterUtils.h"

#include "platform/Printer.h"

#include <stdexcept>

void Get_PrinterMetrics(TPrinterMetrics& M) {
    platform::Printer& p = platform::Printer::Instance();
    if (!p.HasSettings()) throw std::runtime_error("Printer has no settings record");
    M.PrintableWidth = p.GetDeviceCaps(platform::HORZRES);
    M.PrintableHeight = p.GetDeviceCaps(platform::VERTRES);
    M.PhysicalWidth = p.GetDeviceCaps(platform::PHYSICALWIDTH);
    M.PhysicalHeight = p.GetDeviceCaps(platform::PHYSICALHEIGHT);
    M.DpiX = p.GetDeviceCaps(platform::LOGPIXELSX);
    M.DpiY = p.GetDeviceCaps(platform::LOGPIXELSY);
    M.OffsetLeft = p.GetDeviceCaps(platform::PHYSICALOFFSETX);
    M.OffsetTop = p.GetDeviceCaps(platform::PHYSICALOFFSETY);
    // A dpi of zero or less is taken as 1, so the divisions stay finite. At 600 dpi, 4760
    // printable dots are 4760 / 600 * 25.4 = 201.5 mm.
    const double dx = M.DpiX > 0 ? M.DpiX : 1, dy = M.DpiY > 0 ? M.DpiY : 1;
    M.PrintableWidthMM = M.PrintableWidth / dx * 25.4;
    M.PrintableHeightMM = M.PrintableHeight / dy * 25.4;
    M.PhysicalWidthMM = M.PhysicalWidth * 25.4 / dx;
    M.PhysicalHeightMM = M.PhysicalHeight * 25.4 / dy;
    // The right margin is what the physical width leaves after the left offset and the printable
    // width, for example 4960 - 4760 - 100 = 100 dots.
    M.MarginRight = M.PhysicalWidth - M.PrintableWidth - M.OffsetLeft;
    M.MarginBottom = M.PhysicalHeight - M.PrintableHeight - M.OffsetTop;
    M.MarginLeftMM = M.OffsetLeft * 25.4 / dx;
    M.MarginTopMM = M.OffsetTop * 25.4 / dy;
    M.MarginRightMM = M.MarginRight * 25.4 / dx;
    M.MarginBottomMM = M.MarginBottom * 25.4 / dy;
    // Without a set scale, 100 percent is used and the scaled values equal the unscaled ones; at
    // 50 they are halved.
    M.Scale = p.ScaleIsSet() ? p.Scale() : 100;
    const double s = M.Scale / 100.0;
    M.ScaledPrintableWidthMM = s * M.PrintableWidthMM;
    M.ScaledPrintableHeightMM = s * M.PrintableHeightMM;
    M.ScaledPhysicalWidthMM = s * M.PhysicalWidthMM;
    M.ScaledPhysicalHeightMM = s * M.PhysicalHeightMM;
    M.ScaledMarginLeftMM = s * M.MarginLeftMM;
    M.ScaledMarginTopMM = s * M.MarginTopMM;
    M.ScaledMarginRightMM = s * M.MarginRightMM;
    M.ScaledMarginBottomMM = s * M.MarginBottomMM;
}
