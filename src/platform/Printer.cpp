/*
 * Implements the process's printer object on Qt's printing classes. RefreshPrinters fills parallel
 * name and PDF-flag lists from QPrinterInfo, falling back to a single built-in PDF entry.
 * MakeQPrinter builds the QPrinter for the current entry lazily from the stored paper code,
 * orientation and PDF resolution. Selecting another printer or rereading the list drops that
 * QPrinter, so the next use builds a new one. BeginDoc always rebuilds it and opens a QPainter on
 * it, and NewPage, EndDoc and Abort act only while that painter exists.
 */
#include "platform/Printer.h"

#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace platform {

namespace {

const char kPdfPrinterName[] = "Pavisk PDF";

// The five ISO and JIS codes map to Qt's named sizes. Any other code becomes an exact millimetre
// size from PaperSizeMM, so the postcard is a custom 100 x 148 mm page and an unknown code keeps
// the preset 210 x 297.
QPageSize PageSizeOf(int code) {
    double w = 210, h = 297;
    PaperSizeMM(code, w, h);
    switch (code) {
    case DMPAPER_A3: return QPageSize(QPageSize::A3);
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_A5: return QPageSize(QPageSize::A5);
    case DMPAPER_B4: return QPageSize(QPageSize::JisB4);
    case DMPAPER_B5: return QPageSize(QPageSize::JisB5);
    default: return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
}

// Rounded to the nearest dot: 210 mm at 600 dpi is 210 * 600 / 25.4 = 4960.6, so 4961.
int Dots(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

}  // namespace

// For an unknown code both outputs are left untouched, which is why callers preset them to A4.
bool PaperSizeMM(int paperCode, double& widthMM, double& heightMM) {
    switch (paperCode) {
    case DMPAPER_A3:
        widthMM = 297;
        heightMM = 420;
        return true;
    case DMPAPER_A4:
        widthMM = 210;
        heightMM = 297;
        return true;
    case DMPAPER_A5:
        widthMM = 148;
        heightMM = 210;
        return true;
    case DMPAPER_B4:
        widthMM = 257;
        heightMM = 364;
        return true;
    case DMPAPER_B5:
        widthMM = 182;
        heightMM = 257;
        return true;
    case DMPAPER_JAPANESE_POSTCARD:
        widthMM = 100;
        heightMM = 148;
        return true;
    default: return false;
    }
}

Printer& Printer::Instance() {
    static Printer printer;
    return printer;
}

Printer::Printer() { RefreshPrinters(); }

// A job still open at destruction is aborted, so the built-in PDF printer's partial file is
// removed.
Printer::~Printer() {
    if (painter_) Abort();
}

// The cached QPrinter is dropped because the current index may name another printer after the
// reread.
void Printer::RefreshPrinters() {
    names_.clear();
    pdf_.clear();
    qprinter_.reset();
    const QStringList cups = QPrinterInfo::availablePrinterNames();
    const QString def = QPrinterInfo::defaultPrinterName();
    int defIndex = -1;
    for (const QString& n : cups) {
        // The default's position is the size before its own push_back; when no name matches the
        // default, index 0 is chosen below.
        if (n == def) defIndex = static_cast<int>(names_.size());
        names_.push_back(ToCp932(n));
        pdf_.push_back(false);
    }
    if (names_.empty()) {
        names_.push_back(kPdfPrinterName);
        pdf_.push_back(true);
        defIndex = 0;
    }
    index_ = defIndex >= 0 ? defIndex : 0;
}

void Printer::UseBuiltInPdf() {
    names_.assign(1, kPdfPrinterName);
    pdf_.assign(1, true);
    qprinter_.reset();
    index_ = 0;
}

bool Printer::SetPrinterIndex(int index) {
    // -1 rereads the whole list, so a printer added since the last read can be the default.
    if (index == -1) {
        RefreshPrinters();
        return true;
    }
    if (index < 0 || index >= static_cast<int>(names_.size())) return false;
    // Only a change of printer drops the cached QPrinter; selecting the same index again keeps it.
    if (index != index_) qprinter_.reset();
    index_ = index;
    return true;
}

std::string Printer::PrinterName() const {
    return index_ >= 0 && index_ < static_cast<int>(names_.size()) ? names_[index_] : std::string();
}

bool Printer::IsBuiltInPdf() const { return index_ >= 0 && index_ < static_cast<int>(pdf_.size()) && pdf_[index_]; }

void Printer::SetPdfResolution(int dpi) {
    // Zero and negative values are ignored. An existing QPrinter keeps its resolution until it is
    // rebuilt, as BeginDoc always does.
    if (dpi > 0) pdfDpi_ = dpi;
}

bool Printer::SetPaperCode(int paperCode) {
    double w, h;
    if (!PaperSizeMM(paperCode, w, h)) return false;
    paperCode_ = paperCode;
    // An existing QPrinter takes the new size at once; otherwise MakeQPrinter applies paperCode_
    // when it builds one.
    if (qprinter_) qprinter_->setPageSize(PageSizeOf(paperCode_));
    return true;
}

bool Printer::SetOrientation(Orientation orientation) {
    if (names_.empty()) return false;
    // The built-in PDF printer always accepts; a CUPS printer is checked through QPrinterInfo
    // first.
    if (!IsBuiltInPdf()) {
        // A CUPS printer that reports an error state does not take the setting.
        QPrinterInfo info = QPrinterInfo::printerInfo(FromCp932(PrinterName()));
        if (info.isNull() || info.state() == QPrinter::Error) return false;
    }
    orientation_ = orientation;
    if (qprinter_)
        qprinter_->setPageOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                           : QPageLayout::Landscape);
    return true;
}

// Const, with qprinter_ mutable, so that GetDeviceCaps can build the printer it measures. For the
// PDF printer the full-page mode puts the painter origin at the paper's corner, which matches the
// zero offsets reported by GetDeviceCaps.
void Printer::MakeQPrinter() const {
    if (qprinter_) return;
    if (IsBuiltInPdf()) {
        qprinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qprinter_->setOutputFormat(QPrinter::PdfFormat);
        qprinter_->setResolution(pdfDpi_);
        qprinter_->setFullPage(true);
        // outputFile_ is read as UTF-8, and the default is Pavisk.pdf in the temporary folder.
        QString out = outputFile_.empty() ? QDir::temp().filePath(QStringLiteral("Pavisk.pdf"))
                                          : QString::fromStdString(outputFile_);
        qprinter_->setOutputFileName(out);
    } else {
        qprinter_ =
            std::make_unique<QPrinter>(QPrinterInfo::printerInfo(FromCp932(PrinterName())), QPrinter::HighResolution);
    }
    qprinter_->setPageSize(PageSizeOf(paperCode_));
    qprinter_->setPageOrientation(orientation_ == Orientation::Portrait ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape);
}

// For the built-in PDF printer the figures come from the paper size alone: page equals paper and
// there are no offsets. A4 portrait at 600 dpi gives HORZRES = PHYSICALWIDTH = 4961 and VERTRES =
// PHYSICALHEIGHT = 7016. For a CUPS printer the figures come from its paper and page rectangles,
// and the offsets are the margins between them.
int Printer::GetDeviceCaps(int index) const {
    if (names_.empty()) return 0;
    int dpiX, dpiY, physW, physH, offX, offY, horz, vert;
    double wMM = 210, hMM = 297;
    PaperSizeMM(paperCode_, wMM, hMM);
    // Landscape swaps the portrait dimensions before converting them to dots.
    if (orientation_ == Orientation::Landscape) std::swap(wMM, hMM);
    if (IsBuiltInPdf()) {
        dpiX = dpiY = pdfDpi_;
        physW = horz = Dots(wMM, dpiX);
        physH = vert = Dots(hMM, dpiY);
        offX = offY = 0;
    } else {
        MakeQPrinter();
        dpiX = dpiY = qprinter_->resolution();
        const QRectF paper = qprinter_->paperRect(QPrinter::DevicePixel);
        const QRectF page = qprinter_->pageRect(QPrinter::DevicePixel);
        physW = static_cast<int>(std::lround(paper.width()));
        physH = static_cast<int>(std::lround(paper.height()));
        horz = static_cast<int>(std::lround(page.width()));
        vert = static_cast<int>(std::lround(page.height()));
        offX = static_cast<int>(std::lround(page.left() - paper.left()));
        offY = static_cast<int>(std::lround(page.top() - paper.top()));
    }
    switch (index) {
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case HORZRES: return horz;
    case VERTRES: return vert;
    case PHYSICALWIDTH: return physW;
    case PHYSICALHEIGHT: return physH;
    case PHYSICALOFFSETX: return offX;
    case PHYSICALOFFSETY: return offY;
    default: return 0;
    }
}

bool Printer::BeginDoc(const std::string& title) {
    if (painter_ || names_.empty()) return false;
    // Rebuilding makes paper, orientation, resolution and output file changes since the last use
    // all take effect.
    qprinter_.reset();  // the settings of this moment, the output file included
    MakeQPrinter();
    qprinter_->setDocName(FromCp932(title));
    painter_ = std::make_unique<QPainter>();
    // When the painter cannot begin, no job exists and Printing stays false.
    if (!painter_->begin(qprinter_.get())) {
        painter_.reset();
        return false;
    }
    return true;
}

// Without a running job this answers false and never touches qprinter_.
bool Printer::NewPage() { return painter_ && qprinter_->newPage(); }

bool Printer::EndDoc() {
    if (!painter_) return false;
    // The painter is dropped even when end fails, so a new BeginDoc is possible either way.
    const bool ok = painter_->end();
    painter_.reset();
    return ok;
}

void Printer::Abort() {
    if (!painter_) return;
    qprinter_->abort();
    // Qt's PDF engine cannot withdraw what it has written: the file of the built-in PDF
    // printer goes, so that no part of the document is taken for the whole.
    const QString Pdf = IsBuiltInPdf() ? qprinter_->outputFileName() : QString();
    painter_->end();
    painter_.reset();
    if (!Pdf.isEmpty()) QFile::remove(Pdf);
}

}  // namespace platform
