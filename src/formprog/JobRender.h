// Headless rendering of a print job: the page list of a comma-separated list of data files
// (as Pavisk takes it) and the recording of one job page, without any window. The render
// tool, the tests and the benchmarks draw pages through here, against a 600 dpi reference
// device of the form's paper (the metrics of the built-in PDF printer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TPrintPreview;

struct TJobPage {
    std::string DataFile;
    std::string RecordType;
    int PageInFile = 0;
    int PagesInFile = 0;
};

// Drawing defaults of a job: the printer fonts, table frame width, form-kind table, the
// points table and the title and data fonts.
void Init_DrawDefaults();

// Counts the pages of every data file (Get_PageInfo). A bare name is taken in Program_Dir.
// False with the reason in Error when a file is missing, cannot be counted or gives no page.
bool Start_RenderJob(std::string_view DataFiles, std::vector<TJobPage>& Pages, std::string& Error);

// Loads job page Index (1-based) and records it on the recorder (which is left holding that
// one page). Answers "" or the reason the page was not drawn ("ERROR CLOSE", an error text).
std::string Record_JobPage(TPrintPreview& Recorder, const std::vector<TJobPage>& Pages, int Index,
                           int Dpi = 600);

// Paper of a form in dots at a resolution (portrait unless Landscape), A4 for unknown names.
void Paper_Dots(std::string_view PaperName, bool Landscape, int Dpi, int& Width, int& Height);
