// The rules of Velbo's data-entry window that need no window: the period checks that guard
// saving and printing, the record key each job keeps, the job's form file, the column-name
// lists as the window keeps them, the key filter of the typed fields, and the tab order of a
// parent's windowed controls as the class library keeps it.
//
// Texts are CP932.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fieldctrls/Xdb2Label.h"

// ---- Period checks

struct TDateTexts {
    std::string Year, Month, Day;
};
struct TTimeTexts {
    std::string Hour, Minute;
};

// The messages of the checks.
const std::string& LeavePeriodMessage();  // 休暇期間の設定が間違っています。
const std::string& TripTimeMessage();     // 出張期間の時刻設定が間違っています。
const std::string& TripPeriodMessage();   // 出張期間の設定が間違っています。

// The leave period (job 1): empty when it is right (both dates empty, or the end not before
// the start), else the message to show. A date that is given but is no date (a year without
// month, day 31 of a 30-day month) is a wrong period.
std::string LeavePeriodProblem(const TDateTexts& Start, const TDateTexts& End);
// The trip period (job 2): the times must come in whole pairs (hour and minute both empty or
// both given), an empty time is midnight, and the end must not lie before the start.
std::string TripPeriodProblem(const TDateTexts& Start, const TTimeTexts& StartTime, const TDateTexts& End,
                              const TTimeTexts& EndTime);

// ---- The record each job shows

// The key ("SEQID") of the record the data-entry window of Job shows; empty for a new form.
// It lives for the whole run, so that the next window of the job starts with it until it is
// forgotten.
std::string& JobRecordKey(int Job);
void ForgetJobRecordKey(int Job);
void ForgetJobRecordKeys();  // every job (program start, tests)

// The form-definition file that prints Job's form (both tabs of job 2 print on one).
std::string JobFormFile(int Job);

// ---- Column-name lists

// The blank-separated names of List joined by TAB; a list without blanks stays as it is.
std::string TabSeparatedList(std::string_view List);
// The label line of a new table file: the names of List joined by "," and ended by CR LF.
std::string TableLabelLine(std::string_view List);

// Whether a table's column names (TableNames, as the table slot lists them) are the job's
// list, name for name in order. A table file of other columns is not the job's table: a save
// would drop the values of the columns it lacks, an open would miss them, and a print would
// number the values by the wrong columns.
bool TableHasJobColumns(std::string_view TableNames, std::string_view JobNames);
// What the window says of such a table file.
std::string TableColumnsMessage(std::string_view Path);

// ---- Typed keys

// Whether the character Key (backspace is 8) may be typed into a field of Type: a number
// field takes digits and backspace, a telephone field digits, "-" and backspace, any other
// field everything.
bool FieldKeyPasses(TFieldType Type, char Key);

// ---- Tab order

// The windowed controls of one parent in tab order, as the class library keeps them: a new
// control comes last; giving a control tab order N moves it to position N (0-based, the last
// position when N is beyond it) and shifts the others.
class TTabOrderList {
public:
    void Append(int Id);
    void SetTabOrder(int Id, int Order);
    int TabOrderOf(int Id) const;  // -1 for an unknown control
    const std::vector<int>& Order() const { return FOrder; }

private:
    std::vector<int> FOrder;
};
