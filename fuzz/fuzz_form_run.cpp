// Pavisk's job pipeline (job start, page list, page load, page record) over a data file, a
// form file and a chart parameter file taken from the input: byte 0 holds flags (bit 0: the
// data file names the form and the chart file on its first line; bits 1-3: the job page, the
// last when the job has fewer), the rest is split at the first "\n--\n" into the data file
// and the rest, and that at its first "\n--\n" into the form file and the chart file
// (chart.ini).
#include <QGuiApplication>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzScratch.h"
#include "common/RXFiles.h"
#include "formprog/DataFileLines.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "preview/MainFormU_Job.h"

namespace {

class NullSink : public platform::MessageSink {
public:
    void Show(platform::MessageKind, std::string_view, std::string_view) override {}
    bool AskYesNo(platform::MessageKind, std::string_view, std::string_view) override { return false; }
};

std::string Folder;
NullSink Sink;

// The job of the files written: started (the first page loaded), then the input's page
// recorded.
void Run_Job(const std::string& DataPath, std::uint8_t Flags) {
    TPaviskJob Job;
    if (!Job.Start({DataPath})) return;
    const int Page = std::min<int>(1 + ((Flags >> 1) & 7), PrintRun.Job_Pages);
    // The recorder's refusals reach the standard error box in the program: the loop hands
    // them on as the page's failure.
    Job.Record_Pages(Page, Page, [](int, const TPaviskJob::TPageRecord&) { return true; });
}

}  // namespace

// Font lookups keep allocations of the font configuration library for the whole process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libfreetype\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication App(*argc, *argv);
    Folder = FuzzScratchFolder("form_run");
    platform::SetMessageSink(&Sink);
    platform::Printer::Instance().UseBuiltInPdf();
    platform::Printer::Instance().SetPdfResolution(150);
    DataFile_StillNs = 0;  // the pages read the data file just written from its remembered places
    Reset_PrintRun();      // and again at the end of every input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 1) return 0;
    const std::uint8_t Flags = Data[0];
    const std::string In(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const auto Cut = In.find("\n--\n");
    std::string DataText = In.substr(0, Cut);
    const std::string Rest = Cut == std::string::npos ? std::string() : In.substr(Cut + 4);
    const auto ChartCut = Rest.find("\n--\n");
    const std::string FormText = Rest.substr(0, ChartCut);
    const std::string ChartText = ChartCut == std::string::npos ? std::string() : Rest.substr(ChartCut + 4);
    if (Flags & 1) DataText = "form.fmd,chart.ini\r\n" + DataText;
    Program_Dir = Folder;
    const std::string DataPath = Folder + "/data.niv";
    WriteTextFile(DataPath, DataText);
    WriteTextFile(Folder + "/form.fmd", FormText);
    WriteTextFile(Folder + "/chart.ini", ChartText);
    Run_Job(DataPath, Flags);
    // The run's state let go within the input: an input that leaves more blocks than it freed
    // is run once more by libFuzzer, which takes the growth for a leak.
    Reset_PrintRun();
    return 0;
}
