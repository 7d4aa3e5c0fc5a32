// The test bench of the interpreter's tests: a program folder of its own in the temporary
// folder, fixture forms copied into it (UTF-8 in the repository, CP932 with CR LF on disk),
// data files written per case, a recording message sink and the pages recorded through Pavisk's
// job pipeline on the built-in PDF printer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib.h"
#include "formdraw/PrintPreview.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "preview/MainFormU_Job.h"

class FormprogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies fixture Name into the program folder; answers its path there.
    std::string Fixture(const std::string& Name);
    // Writes a file of CP932 lines (CR LF after each) into the program folder.
    std::string Put(const std::string& Name, const std::vector<std::string>& Lines);
    // A data file naming Form, with the four section lines and Records.
    std::string Data(const std::string& Name, const std::string& Form, const std::vector<std::string>& Records,
                     const std::vector<std::string>& Sections = {"Header", "Footer", "Father", "Mother"});
    // Records "Company,R<k>-<n>,..." numbered from 1.
    static std::vector<std::string> Numbered(int Count);

    // Starts the job of a data-file word (as Pavisk takes it) through the job pipeline; on a
    // refusal JobError holds the last message.
    bool StartJob(const std::string& DataFiles);
    // Loads and records job page K: "" or why it was not drawn ("ERROR CLOSE", an error text).
    std::string RecordPage(int K);
    // The dump (CP932) of the page recorded last.
    std::string PageDump() { return Job.PrintPreview1.GetPage(0)->DumpCp932(); }
    // The display-list dumps (CP932) of every page of a job; empty on a job error.
    std::vector<std::string> RenderAll(const std::string& DataFiles);
    struct TextRun {
        std::string Text;
        int X, Y, LastX;
    };
    static std::vector<TextRun> Runs(const std::string& Dump);
    // The texts drawn on a page dump, in drawing order.
    static std::vector<std::string> Texts(const std::string& Dump);
    static int Count(const std::string& Dump, const std::string& Needle);

    std::vector<std::string> Messages() const { return Sink.Texts(); }

    std::string Dir;
    platform::RecordingMessageSink Sink;
    platform::MessageSink* Previous = nullptr;
    TPrintPreview Recorder;
    TPaviskJob Job;
    std::string JobError;
};
