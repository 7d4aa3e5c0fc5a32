/*
 * Checks the leave and trip periods that data entry gives as texts, keeps one record key per job
 * for the whole run, reshapes column-name lists, filters typed keys and models a parent's tab
 * order. The period checks turn each date into seconds from 1970 with MomentOf and compare them in
 * OrderProblem. The record keys live in one file-level array indexed by job number, which
 * JobRecordKey and both forget calls share.
 */
#include "formfill/SubForm1_Core.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "common/RXFuncs.h"
#include "common/Y_Utility2.h"

namespace {

std::optional<int> IntOf(std::string_view S) {
    if (!IsIntegerText(S)) return std::nullopt;
    return CvtStrToInt(S);
}

// Seconds from 1970 of the date (and time) the texts give, or none when they give no date.
std::optional<long long> MomentOf(const TDateTexts& D, std::string_view Hour = "0", std::string_view Minute = "0") {
    // Any text that is no integer gives no moment. The range checks run before the chrono types
    // are built, and Ymd.ok() then refuses days the month lacks, such as 2023-02-29.
    auto Y = IntOf(D.Year), M = IntOf(D.Month), Dd = IntOf(D.Day), H = IntOf(Hour), Mi = IntOf(Minute);
    if (!Y || !M || !Dd || !H || !Mi) return std::nullopt;
    if (*M < 1 || *M > 12 || *Dd < 1 || *Dd > 31 || *H < 0 || *H > 23 || *Mi < 0 || *Mi > 59) return std::nullopt;
    const std::chrono::year_month_day Ymd{std::chrono::year(*Y), std::chrono::month(*M), std::chrono::day(*Dd)};
    if (!Ymd.ok()) return std::nullopt;
    const long long Days = std::chrono::sys_days(Ymd).time_since_epoch().count();
    // For example, 1970-01-02 09:30 is 1 day from 1970, so it gives 86400 + 9*3600 + 30*60 =
    // 120600.
    return Days * 86400 + *H * 3600LL + *Mi * 60LL;
}

// The order of two given periods' ends: the problem when the end lies before the start or
// either is no date, else empty.
std::string OrderProblem(std::optional<long long> Start, std::optional<long long> End, const std::string& Message) {
    // An end equal to the start passes; only a negative difference is wrong.
    if (!Start || !End || *End - *Start < 0) return Message;
    return {};
}

std::string OrZero(const std::string& S) { return S.empty() ? "00" : S; }

}  // namespace

const std::string& LeavePeriodMessage() {
    static const std::string S = "休暇期間の設定が間違っています。";
    return S;
}
const std::string& TripTimeMessage() {
    static const std::string S = "出張期間の時刻設定が間違っています。";
    return S;
}
const std::string& TripPeriodMessage() {
    static const std::string S = "出張期間の設定が間違っています。";
    return S;
}

std::string LeavePeriodProblem(const TDateTexts& Start, const TDateTexts& End) {
    // Whether a date is given is judged by its year text alone, and a missing month or day is then
    // refused by MomentOf.
    const bool HasStart = !Start.Year.empty(), HasEnd = !End.Year.empty();
    if (HasStart && HasEnd) return OrderProblem(MomentOf(Start), MomentOf(End), LeavePeriodMessage());
    if (HasStart != HasEnd) return LeavePeriodMessage();
    return {};
}

std::string TripPeriodProblem(const TDateTexts& Start, const TTimeTexts& StartTime, const TDateTexts& End,
                              const TTimeTexts& EndTime) {
    auto WholePair = [](const TTimeTexts& T) { return T.Hour.empty() == T.Minute.empty(); };
    // The pair check comes first, so an hour without a minute gives the time message even when
    // both dates are empty.
    if (!WholePair(StartTime) || !WholePair(EndTime)) return TripTimeMessage();
    const bool HasStart = !Start.Year.empty(), HasEnd = !End.Year.empty();
    if (HasStart && HasEnd)
        return OrderProblem(MomentOf(Start, OrZero(StartTime.Hour), OrZero(StartTime.Minute)),
                            MomentOf(End, OrZero(EndTime.Hour), OrZero(EndTime.Minute)), TripPeriodMessage());
    if (HasStart != HasEnd) return TripPeriodMessage();
    return {};
}

namespace {
// Jobs 1 to 3 leave index 0 unused, and at() throws std::out_of_range for a job number outside 0
// to 3.
std::array<std::string, 4> RecordKeys;
}

std::string& JobRecordKey(int Job) { return RecordKeys.at(static_cast<std::size_t>(Job)); }
void ForgetJobRecordKey(int Job) { JobRecordKey(Job).clear(); }
void ForgetJobRecordKeys() { RecordKeys = {}; }

// Any job other than 1 gets the trip form.
std::string JobFormFile(int Job) { return Job == 1 ? "年次有給休暇届.fmd" : "旅費精算書.fmd"; }

std::string TabSeparatedList(std::string_view List) {
    std::string Out;
    const std::vector<std::string> Names = SplitToList(List, " ", 1);
    for (std::size_t i = 0; i < Names.size(); ++i) Out += (i ? "\t" : "") + Names[i];
    return Out;
}

std::string TableLabelLine(std::string_view List) {
    std::string Out;
    const int N = WordCount(List);
    for (int i = 1; i <= N; ++i) Out += (i > 1 ? "," : "") + GetWord(List, i);
    return Out + "\r\n";
}

bool TableHasJobColumns(std::string_view TableNames, std::string_view JobNames) {
    // Both lists are respaced alike before the comparison, so the names and their order decide the
    // match.
    return RespaceWords(TableNames, 1, ' ') == RespaceWords(JobNames, 1, ' ');
}

std::string TableColumnsMessage(std::string_view Path) {
    return "表のファイル " + std::string(Path) +
           " の列がこの帳票の項目と合いません。\r\n\r\nこの表では開く・保存・印刷はできません。";
}

bool FieldKeyPasses(TFieldType Type, char Key) {
    const bool Digit = Key >= '0' && Key <= '9', Backspace = Key == '\b';
    if (Type == tyNum) return Digit || Backspace;
    if (Type == tyTel) return Digit || Backspace || Key == '-';
    return true;
}

void TTabOrderList::Append(int Id) { FOrder.push_back(Id); }

void TTabOrderList::SetTabOrder(int Id, int Order) {
    const auto It = std::find(FOrder.begin(), FOrder.end(), Id);
    // An unknown control or a negative order leaves the list as it is.
    if (It == FOrder.end() || Order < 0) return;
    FOrder.erase(It);
    // The clamp uses the size after the erase. With [A,B,C], SetTabOrder(A,5) first erases A to
    // give [B,C], then clamps 5 to 2, which yields [B,C,A].
    const std::size_t At = std::min(static_cast<std::size_t>(Order), FOrder.size());
    FOrder.insert(FOrder.begin() + static_cast<std::ptrdiff_t>(At), Id);
}

int TTabOrderList::TabOrderOf(int Id) const {
    const auto It = std::find(FOrder.begin(), FOrder.end(), Id);
    return It == FOrder.end() ? -1 : static_cast<int>(It - FOrder.begin());
}
