// Headless rendering of a print job.
#include "formprog/JobRender.h"

#include <exception>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Table.h"
#include "formdraw/PrintPreview.h"
#include "formprog/Bridge01.h"
#include "formprog/FP_Text.h"
#include "formprog/PageLoad.h"
#include "formprog/U_Common.h"
#include "platform/Files.h"
#include "platform/Printer.h"

// Sets up what drawing needs before a job: the point table, the printer fonts and the form table.
// Start_RenderJob calls it for every job.
void Init_DrawDefaults() {
    Init_Pt2mm_Table();
    Font_PGothic = ResolvePrinterFont("MSPｺﾞｼｯｸ");
    Font_PMincho = ResolvePrinterFont("MSP明朝");
    Font_VPGothic = ResolvePrinterFont("@MSPｺﾞｼｯｸ");
    Font_VPMincho = ResolvePrinterFont("@MSP明朝");
    Font_Gothic = ResolvePrinterFont("MSｺﾞｼｯｸ");
    Font_Mincho = ResolvePrinterFont("MS明朝");
    Bold_Width = 10;
    Init_FormTable();
    // These copy fonts that were just resolved, so they must come after the ResolvePrinterFont
    // calls.
    Title_Font = Font_Gothic;
    Data_Font = Font_Mincho;
}

// Any paper name other than A5, A3, B5 or B4 is treated as A4.
void Paper_Dots(std::string_view PaperName, bool Landscape, int Dpi, int& Width, int& Height) {
    int Code = platform::DMPAPER_A4;
    if (PaperName == "A5") Code = platform::DMPAPER_A5;
    else if (PaperName == "A3") Code = platform::DMPAPER_A3;
    else if (PaperName == "B5") Code = platform::DMPAPER_B5;
    else if (PaperName == "B4") Code = platform::DMPAPER_B4;
    double W = 210, H = 297;
    platform::PaperSizeMM(Code, W, H);
    // Width and height are swapped in millimetres, before the conversion to dots.
    if (Landscape) std::swap(W, H);
    // The result is rounded to the nearest dot. For A4 at 300 dpi: 210 * 300 / 25.4 = 2480.3 gives
    // 2480, and 297 mm gives 3508.
    Width = static_cast<int>(W * Dpi / 25.4 + 0.5);
    Height = static_cast<int>(H * Dpi / 25.4 + 0.5);
}

// DataFiles is a comma-separated list in which "\x01" stands for a blank. A name with no "/" is
// taken from Program_Dir. The function stops at the first problem, leaving Error set and returning
// false.
bool Start_RenderJob(std::string_view DataFiles, std::vector<TJobPage>& Pages, std::string& Error) {
    Pages.clear();
    Error.clear();
    std::vector<std::string> Files;
    const TFields Items = Split_Fields(DataFiles);
    for (int k = 1; k <= Fld_Count(Items); ++k) {
        std::string F = ReplaceAll(Items[k], "\x01", " ");
        if (F.empty()) continue;
        const std::string N = platform::NormalizeSeparators(F);
        Files.push_back(N.find('/') == std::string::npos ? Program_Dir + "/" + N : N);
    }
    if (Files.empty()) {
        Error = "no data file";
        return false;
    }
    Init_DrawDefaults();
    // Every file must exist before any one of them is read for its page information.
    for (const auto& F : Files)
        if (!platform::FileExists(F)) {
            Error = F + " が見つかりません。";
            return false;
        }
    for (const auto& F : Files) {
        // Word 1 of the answer is the record type and word 2 is the page count.
        const std::string Info = Get_PageInfo(F);
        if (Info == "ERROR") {
            Error = F + ": ERROR";
            return false;
        }
        const int n = Str2Int(GetWord(Info, 2));
        if (n <= 0) {
            Error = F + ": 0 pages";
            return false;
        }
        // One entry is added for each page of the file, with its number in the file running from 1
        // to n.
        for (int j = 1; j <= n; ++j) Pages.push_back({F, GetWord(Info, 1), j, n});
    }
    Job_Pages = static_cast<std::int32_t>(Pages.size());
    return true;
}

// Index counts from 1 over the whole job. The page is recorded into Recorder, and the function
// returns an empty string on success or the error text.
std::string Record_JobPage(TPrintPreview& Recorder, const std::vector<TJobPage>& Pages, int Index, int Dpi) {
    if (Index < 1 || Index > static_cast<int>(Pages.size())) return "no such page";
    const TJobPage& P = Pages[Index - 1];
    DataFile = P.DataFile;
    std::string Answer;
    Load_DataFile(P.DataFile, Answer);
    // A non-empty answer from the load means the data file could not be used.
    if (!Answer.empty()) return Answer;
    BasicInfo.RecordType = P.RecordType;
    Job_Page = Index;
    Page_No = static_cast<std::int16_t>(P.PageInFile);
    PageField_No = Index;
    // The page field counts over the whole job, while Page_No counts within one data file.
    PageField_Total = static_cast<std::int32_t>(Pages.size());
    if (P.RecordType == "MRT3" && !Use_MRT3_Page(P.PageInFile)) return "no MRT3 page " + std::to_string(P.PageInFile);
    int W = 0, H = 0;
    // The paper size and orientation come from the form header just loaded, with an empty size
    // treated as A4.
    Paper_Dots(TrimControls(BasicInfo.PaperSize).empty() ? "A4" : TrimControls(BasicInfo.PaperSize),
               TrimControls(BasicInfo.Orientation) == "H", Dpi, W, H);
    Recorder.SetReferenceDevice(Dpi, Dpi, W, H);
    Preview_Obj = &Recorder;
    Printer_DPI.X = Printer_DPI.Y = Dpi;
    // The result uses integer division, so 300 dpi gives 200.
    LineWidth_Div = 60000 / Dpi;
    Output_Mode.clear();
    try {
        Recorder.BeginDoc();
        std::string Exec;
        Exec_Form(9, 99, Exec);
        Recorder.EndDoc();
    } catch (const std::exception& E) {
        // The document is closed only if it is still open, and the exception text becomes the
        // answer.
        if (Recorder.Printing) Recorder.EndDoc();
        return E.what();
    }
    return std::string();
}
