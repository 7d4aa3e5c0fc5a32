// The page list of a job: one entry per page of every data file in command-line order
// (Page_Entries, PrintFiles, Job_Pages of the print-run state), built from the page counts
// of the interpreter, and the PAGE numbers of a page. Widget-free: the render tool builds
// its jobs with it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Page_Entries holds page k (1-based) at index k - 1.
std::string& Page_Entry(int Page);

// Checks every data file, counts the pages of each (Get_PageInfo) and fills Page_Entries,
// PrintFiles (from index 1) and Job_Pages; DataFiles and PageInfos get one entry per file.
// On an error shows its message (ShowInfo) and answers false; nothing of a page list is
// left then. The checks come in this order: all files exist, then each file's page count.
// The count reads each data file whole; where its lines lie is remembered then, so that the
// pages read only their own lines (formprog/DataFileLines.h).
bool Build_PageList(const std::vector<std::string>& Files, std::vector<std::string>& DataFiles,
                    std::vector<std::string>& PageInfos);

// The PAGE numbers of job page Page as the preview shows them: the job page and the job's
// total, or with EachPage the page within its file and the file's pages; NoTotal: no total.
void Set_PageFieldNumbers(int Page, bool EachPage, bool NoTotal);

// Field N (1-based) of a page entry: 1 record type, 2 data file, 3 page in file, 4 pages in
// file, 5 job total.
std::string Page_EntryField(int Page, int N);

// Message texts of the job start.
std::string Msg_NoParameter();
std::string Msg_BadParameter(std::string_view Param);
std::string Msg_Missing(std::string_view File);
std::string Msg_PageInfoError();
std::string Msg_ZeroPages(std::string_view File);
std::string Msg_TooManyPages();
