// The print hand-off (unit Xdb2Funcs): the values shown on the form go, unsaved, as the one
// record of a print data file in the program folder, and Pavisk is run on that file while the
// form waits hidden and disabled. The data file is the whole interface between the programs:
// field 1 of its record is the company, field n the value of column n-1 of the job's table.
#include <QWidget>

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Funcs_Records.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/widgets/WidgetEnableHook.h"
#include "textdb/xdb_Lib.h"

namespace {

// One field of the record line: a line break of any form as "\r" (Pavisk cuts lines at each),
// a double quote as the byte 06 (the print data file's stand-in, turned back when the value is
// drawn), and the whole field in double quotes when it holds a comma, so that Pavisk reads
// every field where it was numbered.
std::string PrintField(std::string_view Value) {
    return QuoteCsvField(ReplaceAll(LineBreaksToMark(Value), "\"", "\x06"));
}

std::string PrintRecord(std::string_view Company, const std::vector<std::string>& Values) {
    std::string Rec = PrintField(Company);
    for (const std::string& V : Values) Rec += "," + PrintField(V);
    return Rec;
}

// The file as Pavisk reads it: the form file, the four section lines, the one record.
std::string PrintDataText(std::string_view FmdName, std::string_view Company, const std::vector<std::string>& Values) {
    const std::string CrLf = "\r\n";
    return std::string(FmdName) + CrLf + "Header" + CrLf + "Footer" + CrLf + "Father" + CrLf + "Mother" + CrLf +
           PrintRecord(Company, Values) + CrLf;
}

}  // namespace

void xdb2_PrintForm(int DBNo, std::string_view XdbPath, TXdb2Form& Form, std::string_view Company, int LabelLines,
                    int Scrambled, std::string_view TableNames, std::string_view FmdName, std::string_view DataPath,
                    int Preview) {
    // The table gives the record its columns, their names and its delimiter; it is opened as a
    // save opens it, so that a table that cannot be used says so in the same words, and nothing
    // of it changes.
    if (!xdb2_OpenJobTable(DBNo, XdbPath, Form, LabelLines, Scrambled, true)) return;
    const auto [Values, Fits] = xdb2_GatherRecord(Form, TableNames, DBNo);
    xdb_Free(DBNo);
    if (!Fits) {
        ShowInfo(xdb2_RecordTooLongMessage("印刷"));
        return;
    }
    // Pavisk on an older file would print another record's values. The file is Velbo's own: a
    // link in its place is replaced, so nothing outside the program folder is written.
    if (WriteOwnTextFile(DataPath, PrintDataText(FmdName, Company, Values)) < 0) {
        ShowInfo("印刷データファイルを書き込めないため、印刷を中止しました。\r\n\r\n( " + std::string(DataPath) + " )");
        return;
    }
    const std::string Program = VelboState.ExeDir + "/Pavisk";
    std::vector<std::string> Args{Program, std::string(DataPath), "-LONGHINT", "-COLOR", "-NOSTARTUP"};
    if (Preview == 0) Args.push_back("-NOPREVIEW");
    QWidget* Window = Form.Window();
    const bool WasVisible = Window && Window->isVisible();
    if (Window) Window->hide();
    platform::WidgetEnableHook Hook(Window);
    const platform::ProcessResult Run = platform::StartProgramAndWait(Args, &Hook);
    if (!Run.started) platform::ShowMessageText(platform::MessageKind::Plain, Program + " を起動できませんでした。");
    if (WasVisible) Window->show();
}
