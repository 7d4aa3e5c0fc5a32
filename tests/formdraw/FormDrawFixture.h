// Test fixture of the drawing routines: a recorder at a chosen resolution on an A4 page with
// the drawing state of a new print run (Reset_DrawState), recording, and the message sink recording instead of showing.
// Page() is the page being recorded; Dump() its display list in CP932 (compare with narrow
// literals), Lines() the same split into lines.
#pragma once

#include "formdraw/MTFile_Lib.h"
#include "formdraw/RecordingPage.h"
#include "platform/Messages.h"
#include "platform/PageMetafile.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class FormDrawFixture : public ::testing::Test {
protected:
    void SetUpAt(int dpi) {
        page_.reset();
        sink_ = std::make_unique<platform::RecordingMessageSink>();
        scoped_ = std::make_unique<platform::ScopedMessageSink>(*sink_);
        Reset_DrawState();
        preview_ = std::make_unique<TPrintPreview>();
        page_ = std::make_unique<TRecordingPage>(*preview_, dpi);
    }
    void SetUp() override { SetUpAt(600); }
    void TearDown() override {
        page_.reset();
        DrawState.Preview_Obj = nullptr;
        scoped_.reset();
    }

    platform::Canvas& Canvas() { return *preview_->GetCanvas(); }
    platform::PageMetafile& Page() { return *preview_->Pages.back(); }
    std::string Dump() { return Page().DumpCp932(); }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(Dump());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Messages() const { return sink_->Texts(); }

    std::unique_ptr<platform::RecordingMessageSink> sink_;
    std::unique_ptr<platform::ScopedMessageSink> scoped_;
    std::unique_ptr<TPrintPreview> preview_;
    std::unique_ptr<TRecordingPage> page_;  // ends the page before the recorder goes
};
