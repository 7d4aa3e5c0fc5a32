/*
 * Records a document as a list of page metafiles, each drawn on through a canvas while printing is
 * on. BeginDoc clears the old pages and opens the first one. NewPage appends a page sized by the
 * reference device, or by the printer when none is set, and carries the previous canvas's font,
 * pen, brush and modes forward. EndDoc drops the canvas. Pages can be read or taken only between
 * EndDoc and the next BeginDoc, and the canvas only before EndDoc.
 */
#include "formdraw/PrintPreview.h"

#include "platform/Printer.h"

TPrintPreview::TPrintPreview() = default;

TPrintPreview::~TPrintPreview() {
    // The canvas paints on the last page, so it is destroyed before the pages it refers to.
    Canvas.reset();
    Pages.clear();
}

void TPrintPreview::SetReferenceDevice(int dpiX, int dpiY, int widthDots, int heightDots) {
    refDpiX_ = dpiX;
    refDpiY_ = dpiY;
    refWidth_ = widthDots;
    refHeight_ = heightDots;
}

void TPrintPreview::BeginDoc() {
    if (Printing) throw EPrintPreviewError("TPrintPreview: BeginDoc: Already Printing");
    Pages.clear();
    Printing = true;
    NewPage();
}

void TPrintPreview::NewPage() {
    if (!Printing) throw EPrintPreviewError("TPrintPreview.NewPage: not Printing");
    int dpiX = refDpiX_, dpiY = refDpiY_, w = refWidth_, h = refHeight_;
    // A dpi of zero or less on either axis means no reference device is set, and all four values
    // then come from the printer.
    if (dpiX <= 0 || dpiY <= 0) {
        platform::Printer& printer = platform::Printer::Instance();
        dpiX = printer.GetDeviceCaps(platform::LOGPIXELSX);
        dpiY = printer.GetDeviceCaps(platform::LOGPIXELSY);
        w = printer.GetDeviceCaps(platform::PHYSICALWIDTH);
        h = printer.GetDeviceCaps(platform::PHYSICALHEIGHT);
    }
    Pages.push_back(std::make_unique<TMetafileEx>(w, h, dpiX, dpiY));
    auto canvas = std::make_unique<platform::Canvas>(*Pages.back());
    canvas->font.name = "ＭＳ Ｐゴシック";
    canvas->font.pixelsPerInch = dpiY;
    canvas->font.SetSize(9);
    // The defaults above matter only on the first page; later pages take over the previous page's
    // tools.
    if (Canvas) {  // the tools of the previous page, copied
        canvas->font = Canvas->font;
        canvas->pen = Canvas->pen;
        canvas->brush = Canvas->brush;
        canvas->copyMode = Canvas->copyMode;
        canvas->textFlags = Canvas->textFlags;
    }
    Canvas = std::move(canvas);
    // Unique in the whole process, so that a new recorder at the address of an old one still
    // tells its pages from the old ones.
    static unsigned long long serials = 0;
    PageSerial = ++serials;
}

void TPrintPreview::EndDoc() {
    if (!Printing) throw EPrintPreviewError("TPrintPreview.EndDoc: not Printing");
    Canvas.reset();
    Printing = false;
}

std::unique_ptr<TMetafileEx> TPrintPreview::TakePage(int Index) {
    TMetafileEx* Page = GetPage(Index);
    // GetPage throws while printing or for an index outside 0 to count - 1, so the swap below
    // always has a valid slot.
    auto Empty = std::make_unique<TMetafileEx>(Page->WidthDots(), Page->HeightDots(), Page->DpiX(), Page->DpiY());
    std::swap(Pages[static_cast<size_t>(Index)], Empty);
    return Empty;
}

platform::Canvas* TPrintPreview::GetCanvas() {
    if (!Printing) throw EPrintPreviewError("TPrintPreview.GetCanvas: not Printing");
    return Canvas.get();
}

TMetafileEx* TPrintPreview::GetPage(int Index) {
    if (Printing) throw EPrintPreviewError("TPrinterPreview.GetPage: Pages cannot be used when printing");
    if (Index < 0 || Index >= GetPageCount()) throw EPrintPreviewError("TPrinterCanvas.GetPage: Index is out of Range");
    return Pages[static_cast<size_t>(Index)].get();
}
