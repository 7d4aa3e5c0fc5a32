// A program folder for the data-entry window's tests: a temporary folder as ExeDir holding the
// three layout files (small ones of the fixture, or the real ones of forms/layout) with their
// pictures, the job table and column lists pointing into it, a recording message sink, and
// fakes of the calendar and the time picker that count their calls and answer what the test
// sets.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "formfill/forms/SubForm1Window.h"
#include "platform/Messages.h"

std::string J(const char* S);  // a literal as a text

class TEntryProgram {
public:
    // Real: the layouts and pictures of forms/layout (and the forms' .fmd files) instead of the
    // fixture's small ones.
    explicit TEntryProgram(bool Real = false);
    ~TEntryProgram();

    std::string Path(const std::string& Name) const;  // a file of the program folder (CP932 name)
    // Sets the current job as the main window does before it opens the window.
    void SetJob(int Job);
    // A new data-entry window for Job, shown, after its first idle moment.
    std::unique_ptr<TSubForm1> Open(int Job);
    // The data rows of the job's table file (its lines after the label line).
    std::vector<std::string> Rows(int Job) const;

    QTemporaryDir Dir;
    platform::RecordingMessageSink Sink;
    int CalendarCalls = 0;
    std::string CalendarAnswer = "ABORT";
    int TimeCalls = 0;
    std::string TimeAnswer = "ABORT";
    std::string TimeHourPreset, TimeMinutePreset;

private:
    std::unique_ptr<platform::ScopedMessageSink> FSinkScope;
};

// The label of a column, its generated edit, and a few steps a user takes.
Txdb2Label* Field(TSubForm1& W, const char* Name);
QWidget* EditOf(TSubForm1& W, const char* Name);
void TypeInto(QWidget* Edit, const char* Text);
void ClickLabel(Txdb2Label* L);
