/*
 * Runs one Pavisk print job on top of shared global run state (PrintRun, DrawState, PageRun and
 * the table, chart and fit states). Start builds the page list, checks the printer and sets fonts
 * and paper, then loads page 1. Load_Page reads one page's data file into the globals, and
 * Render_Page plays form 9/99 into PrintPreview1 as a recorded page. Print_PageRange drives
 * printing through a TPrintTarget: TJobPrinter sends pages to the printer or to numbered PDF
 * files, and TRecordTarget hands them to a callback. TKeptRunState snapshots the globals and puts
 * them back when it goes out of scope. The paper functions paint a recorded page on a grey
 * backdrop for the screen.
 */
#include "preview/MainFormU_Job.h"

#include "common/HenkanJ.h"
#include "common/RXFiles.h"
#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Chart.h"
#include "formdraw/MTFile_Lib_Fit.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "formdraw/PrinterUtils.h"
#include "formprog/Bridge01.h"
#include "formprog/DataFileLines.h"
#include "formprog/FP_Text.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/PageLoad.h"
#include "formprog/U_9_99.h"
#include "formprog/U_Common.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "platform/PaperGeometry.h"
#include "platform/Printer.h"
#include "preview/MainFormU_PageList.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

std::string Msg_NoPrinterMetrics() { return "プリンターが準備できていいません。\r\n\r\n終了します。[ Pavisk ]"; }

std::string Msg_PrinterNotReady(std::string_view PrinterName) {
    return "通常使うプリンター " + std::string(PrinterName) + " は、" + "\r\n" + "印刷の準備ができていません。" +
           "\r\n\r\n" + "電源が入っているか、あるいは" + "\r\n" + "正しく接続されているかを" + "\r\n" +
           "確認して下さい。" + "\r\n\r\n" + "<<<<< 印刷を中止します >>>>>";
}

bool Read_PrinterMetrics(TPrinterMetrics& M) {
    try {
        Get_PrinterMetrics(M);
    } catch (const std::exception&) {
        return false;
    }
    // A thrown error and a zero or negative resolution or paper size both give false, so callers
    // treat them alike.
    return M.DpiX > 0 && M.DpiY > 0 && M.PhysicalWidth > 0 && M.PhysicalHeight > 0;
}

void Init_DrawDefaults() {
    DrawState.Font_PGothic = ResolvePrinterFont("MSPｺﾞｼｯｸ");
    DrawState.Font_PMincho = ResolvePrinterFont("MSP明朝");
    DrawState.Font_VPGothic = ResolvePrinterFont("@MSPｺﾞｼｯｸ");
    DrawState.Font_VPMincho = ResolvePrinterFont("@MSP明朝");
    DrawState.Font_Gothic = ResolvePrinterFont("MSｺﾞｼｯｸ");
    DrawState.Font_Mincho = ResolvePrinterFont("MS明朝");
    Set_BoldWidth(10);
    Init_FormTable();
}

void Apply_DocumentPaper(const TPrintDocPlan& Doc) {
    Set_PaperSize(Doc.PaperSize);
    // "H" means landscape; any other value is portrait.
    platform::Printer::Instance().SetOrientation(Doc.Orientation == "H" ? platform::Orientation::Landscape
                                                                        : platform::Orientation::Portrait);
}

std::string Form_PathOf(std::string_view DataFileName) {
    std::string Data = platform::NormalizeSeparators(DataFileName);
    // A relative data-file name is resolved against Program_Dir before its form file is looked up.
    if (!platform::IsAbsolutePath(Data)) Data = platform::JoinPath(Program_Dir, Data);
    return FormFile_Of(Data);  // in the program folder, as the page list takes it
}

std::string TPaviskJob::Printer_NotReady_Message() const {
    return Msg_PrinterNotReady(platform::Printer::Instance().PrinterName());
}

TPaviskJob::~TPaviskJob() {
    // The global pointer is cleared only while it still names this job's preview, so it never
    // outlives the member.
    if (DrawState.Preview_Obj == &PrintPreview1) DrawState.Preview_Obj = nullptr;
}

void TPaviskJob::Apply_Options() {
    // A zero Color_Flag means monochrome drawing.
    Set_Monochrome(Options.Color_Flag == 0);
    PrintRun.NoPage_Flag = Options.NoPage_Flag != 0;
}

bool TPaviskJob::Printing() const { return Printing_Now(); }

void TPaviskJob::Set_Monochrome(bool On) { DrawState.Mono_Flag = On ? 1 : 0; }
void TPaviskJob::Set_ViewAngles(int H, int V) { ::Set_ViewAngles(H, V); }
void TPaviskJob::Show_FieldNumbers(bool On) { PrintRun.FieldNo_View = On; }
bool TPaviskJob::FieldNumbers_Shown() const { return PrintRun.FieldNo_View; }
void TPaviskJob::Set_FrameDraw(bool On) { DrawState.FrameDraw_Flag = On ? 1 : 0; }
void TPaviskJob::Set_DebugMode(bool On) { Debug_Flag = On ? 1 : 0; }

bool TPaviskJob::Start(const std::vector<std::string>& Files) {
    // Build_PageList fills DataFiles and PageInfos; when it fails, nothing is checked on the
    // printer.
    if (!Build_PageList(Files, DataFiles, PageInfos)) return false;
    TPrinterMetrics M;
    if (!Read_PrinterMetrics(M)) {
        ShowInfo(Msg_NoPrinterMetrics());
        return false;
    }
    Init_DrawDefaults();
    User_OffsetX = User_OffsetY = 0;
    DrawState.Offset_X = DrawState.Offset_Y = 0;
    const std::string Status = Get_PrinterStatus();
    if (DrawState.Printer_Ready == 0) {
        // The second word of the status string is passed as the printer name in the message.
        ShowInfo(Msg_PrinterNotReady(GetWord(Status, 2)));
        return false;
    }
    const TFormEntry* Kind = Form_Entry(9, 99);
    // Field 5 of the 9/99 form entry names the paper; a missing entry or an empty field falls back
    // to "A4".
    Set_PaperSize(Kind && !(*Kind)[5].empty() ? std::string_view((*Kind)[5]) : std::string_view("A4"));
    DrawState.Title_Font = DrawState.Font_Gothic;
    DrawState.Data_Font = DrawState.Font_Mincho;
    Set_LineWidthScale();
    return Load_Page(1, TPagePurpose::Screen);
}

bool TPaviskJob::Load_Page(int P, TPagePurpose Purpose) {
    // Cleared first, so a failed load never leaves a page marked as held; Record_Pages relies on
    // this.
    Loaded = {};
    // Pages are numbered from 1 to Job_Pages.
    if (P < 1 || P > PrintRun.Job_Pages) return false;
    PrintRun.Job_Page = P;
    const bool Screen = Purpose == TPagePurpose::Screen;
    const TFields E = Split_Fields(Page_Entry(P));
    const std::string Type = Fld(E, 1);
    PrintRun.DataFile = Fld(E, 2);
    PrintRun.BasicInfo.RecordType = Type;
    // Only screen loads renumber the page fields; print loads leave them alone.
    if (Screen) Set_PageFieldNumbers(P, Options.EachPage_Flag != 0, Options.NoTotalPage_Flag != 0);
    PrintRun.Page_No = static_cast<std::int16_t>(Str2Int(Fld(E, 3)));
    // MRT3 pages start from empty lists instead of reading page info.
    if (Type == "MRT3") {
        for (auto& L : PrintRun.MRT3_Lists) L.clear();
    } else {
        Get_PageInfo(PrintRun.DataFile);  // reports a data or form file gone meanwhile
    }
    std::string Answer;
    Load_DataFile(PrintRun.DataFile, Answer);
    // A non-empty answer from the loader means the page could not be loaded.
    if (!Answer.empty()) return false;
    // Set again after the load, so the page-list type is the one that stays.
    PrintRun.BasicInfo.RecordType = Type;
    if (Type == "MRT3" && !Use_MRT3_Page(PrintRun.Page_No)) return false;
    if (Screen) {
        // PrintFiles is indexed by the 1-based page number; at() throws on a bad index, and
        // Record_Pages catches that.
        platform::Printer::Instance().SetOrientation(PrintRun.PrintFiles.at(static_cast<size_t>(P)).Orientation == "H"
                                                         ? platform::Orientation::Landscape
                                                         : platform::Orientation::Portrait);
    }
    Loaded = {P, Purpose};
    return true;
}

const TMetafileEx* TPaviskJob::Record_Page(int P, TPagePurpose Purpose, TPageLoad Load) {
    // TPageLoad::Loaded skips reading and only re-renders the page already held.
    if (Load == TPageLoad::Load && !Load_Page(P, Purpose)) return nullptr;
    Render_Page();
    // Only the first recorded page is handed back; PrintPreview1 keeps ownership of it.
    return PrintPreview1.GetPageCount() > 0 ? PrintPreview1.GetPage(0) : nullptr;
}

void TPaviskJob::Record_Pages(int From, int To, const TPageSink& OnPage) {
    for (int P = From; P <= To; ++P) {
        // The page already loaded for the screen is rendered without being read again.
        const bool Held = Loaded.Page == P && Loaded.Purpose == TPagePurpose::Screen;
        TPageRecord R;
        try {
            R.Page = Record_Page(P, TPagePurpose::Screen, Held ? TPageLoad::Loaded : TPageLoad::Load);
            R.Unloadable = !R.Page;
        } catch (const std::exception& E) {
            R.Error = E.what();
        }
        // The loop stops when the callback declines or a page cannot load. A thrown error is only
        // recorded in R.Error, and the next page still follows.
        if (!OnPage(P, R) || R.Unloadable) return;
    }
}

void TPaviskJob::Render_Page() {
    DrawState.Preview_Obj = &PrintPreview1;
    TPrinterMetrics M;
    // The resolution is read again for every render, so a paper or orientation change shows up.
    Get_PrinterMetrics(M);
    DrawState.Printer_DPI.X = M.DpiX;
    DrawState.Printer_DPI.Y = M.DpiY;
    PrintPreview1.SetReferenceDevice(0, 0, 0, 0);
    PrintPreview1.BeginDoc();
    // EndDoc runs on the error path too before the exception is rethrown, so the preview is never
    // left open.
    try {
        platform::Canvas& C = *PrintPreview1.GetCanvas();
        C.font.name = "ＭＳ Ｐゴシック";
        C.font.SetSize(9);
        C.pen.width = 10;
        C.pen.color = platform::clBlack;
        Set_LineWidthScale();
        std::string Answer;
        // The answer of the form run is not checked.
        Exec_Form(9, 99, Answer);
    } catch (...) {
        PrintPreview1.EndDoc();
        throw;
    }
    PrintPreview1.EndDoc();
}

bool TPaviskJob::Bar3D() const { return PrintRun.Bar3D_Drawn; }

const TMetafileEx* TPaviskJob::Record_PrintPage(int P, std::string& Error) {
    try {
        if (const TMetafileEx* Page = Record_Page(P, TPagePurpose::Print)) return Page;
        // A null page without an exception still yields a non-empty error, so callers can tell
        // failure from success.
        Error = "ERROR CLOSE";
    } catch (const std::exception& E) {
        Error = E.what();
    }
    return nullptr;
}

// The member initialisers copy each global when a snapshot is made; the destructor restores them.
struct TPaviskJob::TKeptRunState::TState {
    TPrintRun Print = PrintRun;
    TPageRun Page = PageRun;
    TDrawState Draw = DrawState;
    TTableState Table = TableState;
    TChartState Chart = ChartState;
    TFitState Fit = FitState;
    TLastTextBox TextBox = LastTextBox;
    std::array<std::int32_t, std::size(Bar3D_Face)> Bar3D = std::to_array(Bar3D_Face);
    std::vector<TFieldSlot> Slots = Field_Slots();
    // The loaded records are taken over here and put back by Restore_LoadedRecords.
    std::shared_ptr<TRecordSource> Records = Take_LoadedRecords();
    int PaperCode = platform::Printer::Instance().PaperCode();
    platform::Orientation Orientation = platform::Printer::Instance().GetOrientation();
    TLoadedPage Loaded;
    std::vector<std::unique_ptr<TMetafileEx>> Pages;

    // The field slots saved are 0 through 9 and 99, in the order used again on restore.
    static constexpr int Slot_Numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    static std::vector<TFieldSlot> Field_Slots() {
        std::vector<TFieldSlot> S;
        for (int N : Slot_Numbers) S.push_back(*FieldSlotOf(N));
        return S;
    }
};

TPaviskJob::TKeptRunState::TKeptRunState(TPaviskJob& Job) : Job_(Job), State_(std::make_unique<TState>()) {
    State_->Loaded = Job.Loaded;
    // The recorded pages move out of the preview, so renders inside the kept scope cannot replace
    // them.
    State_->Pages = std::move(Job.PrintPreview1.Pages);
}

TPaviskJob::TKeptRunState::~TKeptRunState() {
    TState& S = *State_;
    PrintRun = std::move(S.Print);
    PageRun = std::move(S.Page);
    DrawState = std::move(S.Draw);
    TableState = std::move(S.Table);
    ChartState = std::move(S.Chart);
    FitState = std::move(S.Fit);
    LastTextBox = S.TextBox;
    std::copy(S.Bar3D.begin(), S.Bar3D.end(), Bar3D_Face);
    for (std::size_t K = 0; K < S.Slots.size(); ++K) *FieldSlotOf(TState::Slot_Numbers[K]) = std::move(S.Slots[K]);
    Restore_LoadedRecords(S.Records);
    platform::Printer& Printer = platform::Printer::Instance();
    // The printer is changed only where it differs from the snapshot.
    if (Printer.PaperCode() != S.PaperCode) Printer.SetPaperCode(S.PaperCode);
    if (Printer.GetOrientation() != S.Orientation) Printer.SetOrientation(S.Orientation);
    Job_.Loaded = S.Loaded;
    // The saved pages go back into the preview, along with the held page recorded before.
    Job_.PrintPreview1.Pages = std::move(S.Pages);
}

TPaperView TPaviskJob::Paper_View(double Zoom, double ScreenDpi, double PixelRatio) const {
    return {.Zoom = Zoom,
            .ScreenDpi = ScreenDpi,
            .PixelRatio = PixelRatio,
            .OffsetX = User_OffsetX,
            .OffsetY = User_OffsetY};
}

QImage TPaviskJob::Make_PaperImage(double Zoom, double ScreenDpi, int& PaperW, int& PaperH, double PixelRatio) {
    // With no page or no printer metrics, the sizes stay 0 and an empty image is returned.
    PaperW = PaperH = 0;
    if (PrintPreview1.GetPageCount() < 1) return QImage();
    TPrinterMetrics M;
    if (!Read_PrinterMetrics(M)) return QImage();
    const TMetafileEx* Page = PrintPreview1.GetPage(0);
    if (!Page) return QImage();
    return Paint_PaperImage(*Page, M, Paper_View(Zoom, ScreenDpi, PixelRatio), PaperW, PaperH);
}

TPaperImageSize TPaviskJob::Paper_ImageSize(const TPaperView& View) {
    if (PrintPreview1.GetPageCount() < 1) return {};
    TPrinterMetrics M;
    if (!Read_PrinterMetrics(M)) return {};
    const TMetafileEx* Page = PrintPreview1.GetPage(0);
    if (!Page) return {};
    return ::Paper_ImageSize(*Page, M, View);
}

namespace {

// The page's own size in dots is the paper it was recorded on.
struct TPaperDots {
    int W, H;
    int DotsPerInch;
};
TPaperDots Paper_Dots(const TMetafileEx& Page, const TPrinterMetrics& M) {
    // A page that reports zero size or resolution falls back to the printer's own metrics.
    return {Page.WidthDots() > 0 ? Page.WidthDots() : M.PhysicalWidth,
            Page.HeightDots() > 0 ? Page.HeightDots() : M.PhysicalHeight, Page.DpiX() > 0 ? Page.DpiX() : M.DpiX};
}

}  // namespace

TPaperImageSize Paper_ImageSize(const TMetafileEx& Page, const TPrinterMetrics& M, const TPaperView& V) {
    const TPaperDots D = Paper_Dots(Page, M);
    const platform::PaperGeometry Screen{.DotsPerInch = V.ScreenDpi, .Zoom = V.Zoom};
    // The extra 150 dots hold the 50-dot margin, the shadow drawn 50 dots further, and 50 more to
    // its right.
    const int W = std::max(1, Screen.DotsToPixels(D.W + 150, D.DotsPerInch));
    const int H = std::max(1, Screen.DotsToPixels(D.H + 150, D.DotsPerInch));
    // A zero or negative ratio is treated as 1.
    const double R = V.PixelRatio > 0 ? V.PixelRatio : 1.0;
    TPaperImageSize S;
    S.Width = std::max(1, static_cast<int>(std::lround(W * R)));
    S.Height = std::max(1, static_cast<int>(std::lround(H * R)));
    // As the picture answers it: its pixels over its pixel ratio, rounded.
    const QSize Screened = (QSizeF(S.Width, S.Height) / R).toSize();
    S.ScreenW = Screened.width();
    S.ScreenH = Screened.height();
    S.PaperW = Screen.DotsToPixels(D.W, D.DotsPerInch);
    S.PaperH = Screen.DotsToPixels(D.H, D.DotsPerInch);
    return S;
}

QImage Paint_PaperImage(const TMetafileEx& Page, const TPrinterMetrics& M, const TPaperView& V, int& PaperW,
                        int& PaperH) {
    const TPaperDots D = Paper_Dots(Page, M);
    const int PW = D.W, PH = D.H;
    const platform::PaperGeometry Screen{.DotsPerInch = V.ScreenDpi, .Zoom = V.Zoom};
    // Scaling by K lets all further painting be given in printer dots.
    const double K = Screen.PixelsPerDot(D.DotsPerInch);
    const double R = V.PixelRatio > 0 ? V.PixelRatio : 1.0;
    const TPaperImageSize S = Paper_ImageSize(Page, M, V);
    QImage Img(S.Width, S.Height, QImage::Format_RGB32);
    Img.setDevicePixelRatio(R);  // the painter draws in screen pixels onto the finer grid
    // The grey backdrop shows around the shadow and the paper.
    Img.fill(QColor(0xAB, 0xAB, 0xAB));
    QPainter P(&Img);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.scale(K, K);
    // The darker shadow sits 50 dots below and to the right of the white paper.
    P.fillRect(QRectF(100, 100, PW, PH), QColor(0x80, 0x80, 0x80));
    P.fillRect(QRectF(50, 50, PW, PH), Qt::white);
    QPen Outline(Qt::black);
    // Cosmetic pens stay one pixel wide whatever K is.
    Outline.setCosmetic(true);
    P.setPen(Outline);
    P.drawRect(QRectF(50, 50, PW, PH));
    QPen Dashed(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine);
    Dashed.setCosmetic(true);
    P.setPen(Dashed);
    // The dashed rectangle is the printable area, moved in by the printer's margins.
    P.drawRect(QRectF(M.OffsetLeft + 50, M.OffsetTop + 50, M.PrintableWidth, M.PrintableHeight));
    // The page was recorded from the paper's corner (no printer offsets in the preview), so
    // it goes to the paper's corner: where printing puts it.
    P.save();
    // The clip keeps page content that a user offset pushes outward inside the paper.
    P.setClipRect(QRectF(50, 50, PW, PH));
    // The user offsets are in millimetres and become dots at the page's own resolution.
    const double Ux = platform::PaperGeometry::MmToDots(V.OffsetX, Page.DpiX());
    const double Uy = platform::PaperGeometry::MmToDots(V.OffsetY, Page.DpiY());
    Page.Draw(P, QRectF(50 + Ux, 50 + Uy, Page.WidthDots(), Page.HeightDots()));
    P.restore();
    P.end();
    PaperW = S.PaperW;
    PaperH = S.PaperH;
    return Img;
}

std::string TPaviskJob::Page_Caption() const {
    // The first line of the data file, without commas, is shown as the form file.
    return Pavisk_ExeName(platform::ProgramFileName()) + " Version: " + Pavisk_Version +
           "  印刷用紙サイズ: " + HankakuToZenkaku(DrawState.Paper_Name) + "   " + "【 " + PrintRun.DataFile + " | " +
           ReplaceAll(ReadFirstLine(PrintRun.DataFile), ",", "") + " 】" + " " + PrintRun.BasicInfo.RecordType;
}

std::string TPaviskJob::Diagnostic_Text() const {
    return std::string("Version =") + Pavisk_Version + "\r\n\r\n" + "DataFile = " + PrintRun.DataFile + "\r\n" +
           "FormFile = " + ReplaceAll(ReadFirstLine(PrintRun.DataFile), ",", "") + "\r\n" +
           "Param=" + UpperAscii(Options.Param);
}

namespace {

// The current printer as the print loop sees it.
class TJobPrinter : public TPrintTarget {
public:
    TJobPrinter(TPaviskJob& Job, const std::function<void(const TPrintProgress&)>& OnProgress,
                const std::function<void()>& Events, std::string& Error)
        : J(Job), Progress_(OnProgress), Events_(Events), Error_(Error) {}

    ~TJobPrinter() override {
        // Once a PDF document has begun, the output name is set back to the base name instead of
        // the last numbered file.
        if (Docs > 0 && platform::Printer::Instance().IsBuiltInPdf())
            platform::Printer::Instance().SetOutputFileName(platform::Cp932ToUtf8(BaseFile));
    }
    bool BeginDocument(const TPrintDocPlan& Doc) override {
        platform::Printer& Pr = platform::Printer::Instance();
        if (Pr.IsBuiltInPdf()) {
            // One file per document: the chosen name, then "-2", "-3" ...
            if (Docs == 0)
                BaseFile = Pr.OutputFileName().empty() ? Pdf_DefaultFile(Job_DataFile(), platform::DocumentsFolder())
                                                       : platform::Utf8ToCp932(Pr.OutputFileName());
            // The first document asks for number 1; later documents get 2, 3 and so on.
            DocFile = Pdf_DocumentFile(BaseFile, Docs + 1);
            Pr.SetOutputFileName(platform::Cp932ToUtf8(DocFile));
        }
        ++Docs;
        Apply_DocumentPaper(Doc);
        TPrinterMetrics M;  // the geometry of this paper and orientation
        // The paper is applied before the metrics are read, so the check sees this document's
        // geometry.
        if (!Read_PrinterMetrics(M) || !Pr.BeginDoc(PrintJobTitle)) {
            Error_ = Pr.IsBuiltInPdf() ? Msg_PdfNotWritable(DocFile) : J.Printer_NotReady_Message();
            return false;
        }
        return true;
    }
    bool NewPage() override { return platform::Printer::Instance().NewPage(); }
    bool PrintPage(int P) override {
        platform::Printer& Pr = platform::Printer::Instance();
        const TMetafileEx* Page = J.Record_PrintPage(P, Error_);
        // An error already set by the recording is kept and stops the loop.
        if (!Page && !Error_.empty()) return false;
        QPainter* Painter = Pr.Painter();
        if (!Page || !Painter) {
            Error_ = J.Printer_NotReady_Message();
            return false;
        }
        // Millimetres become dots at 25.4 mm per inch: 2 mm at 600 dpi is about 47.2 dots.
        const double Ux = J.User_OffsetX * Page->DpiX() / 25.4, Uy = J.User_OffsetY * Page->DpiY() / 25.4;
        Page->Draw(*Painter, QRectF(Ux, Uy, Page->WidthDots(), Page->HeightDots()));
        return true;
    }
    bool EndDocument() override {
        platform::Printer& Pr = platform::Printer::Instance();
        const bool Pdf = Pr.IsBuiltInPdf();
        if (!Pr.EndDoc()) {
            if (Pdf) Error_ = Msg_PdfNotWritable(DocFile);
            return false;
        }
        // Each PDF that closed well is listed in Pdf_Written.
        if (Pdf) J.Pdf_Written.push_back(DocFile);
        return true;
    }
    void AbortDocument() override { platform::Printer::Instance().Abort(); }
    void ProcessEvents() override {
        if (Events_) Events_();
    }
    void Progress(const TPrintProgress& P) override {
        if (Progress_) Progress_(P);
    }

private:
    // The first data file of the job names the PDF by default.
    std::string Job_DataFile() const { return J.DataFiles.empty() ? PrintRun.DataFile : J.DataFiles.front(); }

    int Docs = 0;
    std::string BaseFile, DocFile;
    TPaviskJob& J;
    const std::function<void(const TPrintProgress&)>& Progress_;
    const std::function<void()>& Events_;
    std::string& Error_;
};

// The print loop without a printer: each page recorded as printing records it, handed on.
class TRecordTarget : public TPrintTarget {
public:
    TRecordTarget(TPaviskJob& Job, const std::function<bool(int, const TMetafileEx&)>& OnPage, std::string& Error)
        : J(Job), OnPage_(OnPage), Error_(Error) {}
    bool BeginDocument(const TPrintDocPlan& Doc) override {
        Apply_DocumentPaper(Doc);
        return true;
    }
    bool NewPage() override { return true; }
    bool PrintPage(int P) override {
        const TMetafileEx* Page = J.Record_PrintPage(P, Error_);
        // Stops the loop when a page cannot be recorded or the callback declines it.
        return Page && OnPage_(P, *Page);
    }
    bool EndDocument() override { return true; }
    void AbortDocument() override {}

private:
    TPaviskJob& J;
    const std::function<bool(int, const TMetafileEx&)>& OnPage_;
    std::string& Error_;
};

}  // namespace

TPrintResult TPaviskJob::Run_Print(TPrintTarget& Target, int From, int To, int ShownPage) {
    // The abort flag and the PDF list are reset for every run.
    Print_Abort = 0;
    Pdf_Written.clear();
    const TPrintResult R =
        Print_PageRange(Target, From, To, Options.EachPage_Flag != 0, Options.NoTotalPage_Flag != 0, Print_Abort);
    // Back to the page on screen, with its own numbers and orientation.
    if (ShownPage >= 1 && ShownPage <= PrintRun.Job_Pages) Load_Page(ShownPage, TPagePurpose::Screen);
    return R;
}

TPrintResult TPaviskJob::Print_Pages(int From, int To, int ShownPage,
                                     const std::function<void(const TPrintProgress&)>& OnProgress,
                                     const std::function<void()>& ProcessEvents, std::string& Error) {
    Error.clear();
    // A second print while one is running fails at once.
    if (Printing()) return TPrintResult::Failed;
    TJobPrinter Target(*this, OnProgress, ProcessEvents, Error);
    return Run_Print(Target, From, To, ShownPage);
}

TPrintResult TPaviskJob::Record_PrintPages(int From, int To, const std::function<bool(int, const TMetafileEx&)>& OnPage,
                                           std::string& Error) {
    Error.clear();
    if (Printing()) return TPrintResult::Failed;
    TRecordTarget Target(*this, OnPage, Error);
    // A shown page of 0 means no page is reloaded after recording.
    return Run_Print(Target, From, To, 0);
}
