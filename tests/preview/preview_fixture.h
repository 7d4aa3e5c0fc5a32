// A program folder of its own for a test, with small forms and data files written into it,
// and a recording message sink so that no test waits on a box.
#pragma once

#include "common/RXFiles.h"
#include "formdraw/MetafileEx.h"
#include "formprog/Gloval_Unit.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

class PaviskFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Dir =
            std::filesystem::temp_directory_path() / ("pavisk_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Reset_PrintRun();
        Old_Dir = Program_Dir;
        Program_Dir = Dir.string();
        Previous = platform::SetMessageSink(&Sink);
    }
    void TearDown() override {
        platform::SetMessageSink(Previous);
        Program_Dir = Old_Dir;
        Reset_PrintRun();
        std::filesystem::remove_all(Dir);
    }
    std::string Path(const std::string& Name) const { return Dir.string() + "/" + Name; }
    // A one-record-per-page form of the orientation and paper given, drawing a frame, a title
    // and the record's first field.
    void WriteForm(const std::string& Name, const std::string& Orientation, const std::string& Paper) {
        WriteTextFile(Path(Name), Name + ",1," + Orientation + ",,,,,," + Paper +
                                      ",SRT,0,0,\r\n"
                                      "Prt_Rect,10,10,100,50,0,10,0,0,,,,0,0,0,,1\r\n"
                                      "Prt_Text,20,20,TITLE,ＭＳ 明朝,12,0,0,\r\n"
                                      "Prt_Data_in_Rect,20,30,80,10,,ＭＳ 明朝,12,0,NOTWRAP,FIX,LEFT,MIDDLE,"
                                      "0,0,0,0,0,0,,,0,0,0,0,Solid,1,0,1,,0,0,0,,\r\n");
    }
    // A data file of Records records (line 6 on), each "R<n>".
    void WriteData(const std::string& Name, const std::string& Form, int Records) {
        std::string T = Form + "\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
        for (int I = 1; I <= Records; ++I) T += "R" + std::to_string(I) + "\r\n";
        WriteTextFile(Path(Name), T);
    }
    std::filesystem::path Dir;
    std::string Old_Dir;
    platform::RecordingMessageSink Sink{false};
    platform::MessageSink* Previous = nullptr;
};

// The texts of a page in drawing order, one character after another.
inline std::string DrawnText(const TMetafileEx& Page) {
    std::istringstream In(Page.DumpCp932());
    std::string Line, All;
    while (std::getline(In, Line)) {
        if (Line.rfind("text ", 0) != 0) continue;
        const auto Open = Line.find(" \"", Line.rfind(" bg "));
        if (Open != std::string::npos && Line.size() > Open + 3) All += Line.substr(Open + 2, Line.size() - Open - 3);
    }
    return All;
}
