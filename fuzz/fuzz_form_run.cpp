// The form loader and one page run over a data file and a form file taken from the input:
// byte 0 holds flags (bit 0: the data file names the form on its first line; bits 1-3: the
// page within the file), the rest is split at the first "\n--\n" into the data file and the
// form file.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzScratch.h"
#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/PrintPreview.h"
#include "formprog/Gloval_Unit.h"
#include "formprog/JobRender.h"
#include "formprog/U_Common.h"
#include "platform/Messages.h"

namespace {

class NullSink : public platform::MessageSink {
public:
    void Show(platform::MessageKind, std::string_view, std::string_view) override {}
    bool AskYesNo(platform::MessageKind, std::string_view, std::string_view) override { return false; }
};

std::string Folder;
NullSink Sink;
TPrintPreview* Recorder = nullptr;

}  // namespace

// Font lookups keep allocations of the font configuration library for the whole process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libfreetype\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication App(*argc, *argv);
    Folder = FuzzScratchFolder("form_run");
    platform::SetMessageSink(&Sink);
    Recorder = new TPrintPreview();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size < 1 || Size > 64 * 1024) return 0;
    const std::uint8_t Flags = Data[0];
    const std::string In(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const auto Cut = In.find("\n--\n");
    std::string DataText = In.substr(0, Cut);
    const std::string FormText = Cut == std::string::npos ? std::string() : In.substr(Cut + 4);
    if (Flags & 1) DataText = "form.fmd\r\n" + DataText;
    Clear_PrintRunState();
    Program_Dir = Folder;
    const std::string DataPath = Folder + "/data.niv";
    WriteTextFile(DataPath, DataText);
    WriteTextFile(Folder + "/form.fmd", FormText);

    const int Page = 1 + ((Flags >> 1) & 7);
    Init_DrawDefaults();
    // The page counting, then the page as the job start would give it.
    const std::string Info = Get_PageInfo(DataPath);
    const std::string Type = Info == "ERROR" ? std::string("SRT") : Info.substr(0, Info.find(' '));
    std::vector<TJobPage> Pages{{DataPath, Type, Page, Page}};
    Record_JobPage(*Recorder, Pages, 1, 150);
    return 0;
}
