/*
 * Tests the pure checks and lists behind the data-entry window, with no window built. The leave
 * period and trip period checks each return an empty string when the input is accepted, or one
 * fixed message when it is not. The column-list helpers convert between blank, TAB and comma
 * forms, and compare a table's column slot with a job's list. Per-type key filtering, a movable
 * tab-order list, and per-job record keys with their form file names complete the file.
 */
#include <gtest/gtest.h>

#include "formfill/SubForm1_Core.h"

namespace {
std::string J(const char* S) { return S; }
}  // namespace

// Two empty dates pass; a single date, an end before its start, 30 February or a year without
// month and day are each refused. An end on the next year's first day passes.
TEST(SubForm1Core, LeavePeriodNeedsBothDatesAndTheEndNotBeforeTheStart) {
    const struct {
        TDateTexts Start, End;
        bool Right;
    } Cases[] = {
        {{"2004", "4", "10"}, {"2004", "4", "9"}, false},
        {{}, {}, true},
        {{"2004", "4", "10"}, {}, false},
        {{}, {"2004", "4", "10"}, false},
        {{"2004", "4", "10"}, {"2004", "4", "10"}, true},
        {{"2004", "12", "31"}, {"2005", "1", "1"}, true},
        {{"2004", "2", "30"}, {"2004", "3", "1"}, false},  // no such day
        {{"2004", "", ""}, {"2004", "3", "1"}, false},     // a year without month and day
    };
    for (const auto& C : Cases) {
        const std::string P = LeavePeriodProblem(C.Start, C.End);
        EXPECT_EQ(P, C.Right ? "" : J("休暇期間の設定が間違っています。"))
            << C.Start.Year << "/" << C.Start.Month << "/" << C.Start.Day << " - " << C.End.Year << "/" << C.End.Month
            << "/" << C.End.Day;
    }
}

// A half-filled time pair gives the time message even when no dates are set. An empty time counts
// as midnight, so 23:59 on day 1 followed by an empty time on day 2 passes.
TEST(SubForm1Core, TripPeriodChecksTheTimePairsFirstThenTheMoments) {
    const std::string Time = J("出張期間の時刻設定が間違っています。"), Period = J("出張期間の設定が間違っています。");
    const TDateTexts Day{"2024", "5", "1"}, Next{"2024", "5", "2"};
    const struct {
        TDateTexts Start;
        TTimeTexts StartTime;
        TDateTexts End;
        TTimeTexts EndTime;
        std::string Problem;
    } Cases[] = {
        {Day, {"9", ""}, Day, {}, Time},
        {{}, {"9", ""}, {}, {}, Time},  // the pairs are checked even without dates
        {Day, {}, Day, {"", "30"}, Time},
        {Day, {"9", "30"}, Day, {"9", "0"}, Period},
        {Day, {"9", "0"}, Day, {"9", "30"}, ""},
        {Day, {}, Day, {}, ""},  // both midnight
        {Day, {"23", "59"}, Next, {"0", "0"}, ""},
        {Next, {}, Day, {"23", "59"}, Period},
        {Day, {}, {}, {}, Period},
        {{}, {}, Day, {}, Period},
        {{}, {}, {}, {}, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TripPeriodProblem(C.Start, C.StartTime, C.End, C.EndTime), C.Problem)
            << C.Start.Day << " " << C.StartTime.Hour << ":" << C.StartTime.Minute << " - " << C.End.Day << " "
            << C.EndTime.Hour << ":" << C.EndTime.Minute;
}

TEST(SubForm1Core, ColumnListsAsTheWindowKeepsThemAndAsANewTableStarts) {
    EXPECT_EQ(TabSeparatedList(J("SEQID 作成日 更新日時")), J("SEQID\t作成日\t更新日時"));
    EXPECT_EQ(TabSeparatedList(J("SEQID\t作成日")), J("SEQID\t作成日"));  // already TAB-separated
    // Joins the names with commas and ends the line with CRLF.
    EXPECT_EQ(TableLabelLine(J("SEQID 作成日 更新日時 申請年")), J("SEQID,作成日,更新日時,申請年\r\n"));
    // The table slot lists a table's names each after a blank.
    EXPECT_TRUE(TableHasJobColumns(J(" SEQID 作成日 更新日時"), J("SEQID 作成日  更新日時")));
    EXPECT_FALSE(TableHasJobColumns(J(" SEQID 作成日"), J("SEQID 作成日 更新日時")));
    EXPECT_FALSE(TableHasJobColumns(J(" SEQID 更新日時 作成日"), J("SEQID 作成日 更新日時")));
    EXPECT_FALSE(TableHasJobColumns(J(" SEQID 作成日 更新日時 期間"), J("SEQID 作成日 更新日時")));
}

TEST(SubForm1Core, NumberAndTelephoneFieldsTakeOnlyTheirKeys) {
    const struct {
        TFieldType Type;
        const char* Passing;
        const char* Refused;
    } Cases[] = {
        {tyNum, "0123456789\b", "-a .,\r"},
        {tyTel, "0123456789-\b", "a .(+"},
        {tyAlpha, "a-1 \b", ""},
        {tyComma, "a-1,", ""},
    };
    for (const auto& C : Cases) {
        // Each character is checked on its own; backspace passes for the number, telephone and
        // alphabet types.
        for (const char* K = C.Passing; *K; ++K) EXPECT_TRUE(FieldKeyPasses(C.Type, *K)) << C.Type << " " << int(*K);
        for (const char* K = C.Refused; *K; ++K) EXPECT_FALSE(FieldKeyPasses(C.Type, *K)) << C.Type << " " << int(*K);
    }
}

TEST(SubForm1Core, TabOrderMovesAControlAndShiftsTheOthers) {
    TTabOrderList L;
    for (int Id : {10, 11, 12, 13}) L.Append(Id);
    // Moving 13 to position 0 shifts 10, 11 and 12 back by one; a position past the end places the
    // control last.
    L.SetTabOrder(13, 0);
    EXPECT_EQ(L.Order(), (std::vector<int>{13, 10, 11, 12}));
    L.SetTabOrder(13, 99);  // beyond the end: last
    EXPECT_EQ(L.Order(), (std::vector<int>{10, 11, 12, 13}));
    // Numbering the controls in a chosen order from 1 (a counter that starts at 0, as the
    // window numbers them) still gives that order.
    TTabOrderList M;
    for (int Id : {1, 2, 3, 4}) M.Append(Id);
    int Counter = 0;
    for (int Id : {3, 1, 4, 2}) M.SetTabOrder(Id, ++Counter);
    EXPECT_EQ(M.Order(), (std::vector<int>{3, 1, 4, 2}));
    // Id 4 stands at index 2 of {3, 1, 4, 2}, so positions count from 0; an unknown id gives -1.
    EXPECT_EQ(M.TabOrderOf(4), 2);
    EXPECT_EQ(M.TabOrderOf(7), -1);
}

TEST(SubForm1Core, EachJobKeepsItsRecordKeyUntilItIsForgotten) {
    ForgetJobRecordKeys();
    // JobRecordKey returns an assignable slot for each job.
    JobRecordKey(1) = "2024/05/01-09:30:00";
    JobRecordKey(2) = "2024/05/02-10:00:00";
    // Clears only job 2; ForgetJobRecordKeys clears every job.
    ForgetJobRecordKey(2);
    EXPECT_EQ(JobRecordKey(1), "2024/05/01-09:30:00");
    EXPECT_EQ(JobRecordKey(2), "");
    ForgetJobRecordKeys();
    EXPECT_EQ(JobRecordKey(1), "");
    EXPECT_EQ(JobFormFile(1), J("年次有給休暇届.fmd"));
    EXPECT_EQ(JobFormFile(2), J("旅費精算書.fmd"));
}
