// A data file's lines remembered by their place: the lines cut as SplitLines cuts them, and
// every page of a job read from the remembered places draws what a whole read draws, also
// when the file changes or goes while the job runs.
#include "formprog/DataFileLines.h"

#include <cstdint>
#include <limits>

#include "FormprogTest.h"
#include "common/RXFiles.h"
#include "formprog/Gloval_Unit.h"

namespace {

constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max() / 2;  // nothing is ever still enough

// When a data file read whole is remembered.
struct TRule {
    const char* Name;
    std::int64_t StillNs;
    bool Watched;
};
constexpr TRule WholeReads{"every page reads the file whole", Never, false};
// Each way a file comes to be remembered, alone.
constexpr TRule RememberedBy[] = {{"watched since before the read", Never, true}, {"still at once", 0, false}};

// Sets the rule, and back at the end.
class TUseRule {
public:
    explicit TUseRule(const TRule& R) : OldNs(DataFile_StillNs), OldWatched(DataFile_Watched) {
        DataFile_StillNs = R.StillNs;
        DataFile_Watched = R.Watched;
    }
    ~TUseRule() {
        DataFile_StillNs = OldNs;
        DataFile_Watched = OldWatched;
    }

private:
    std::int64_t OldNs;
    bool OldWatched;
};

class DataFileLinesTest : public FormprogTest {
protected:
    // A text drawn on a page dump.
    static bool Shows(const std::string& Dump, const std::string& Text) {
        for (const auto& T : Texts(Dump))
            if (T.find(Text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(DataFileLines, TheLinesAreThoseSplitLinesCuts) {
    const std::vector<std::string> Texts{
        "",         "a",     "a\r\n", "a\r\nb", "a\rb\nc\r\n",      "\r\n\r\n",
        "a\r\r\nb", "x\n\n", "\r",    "\n\ry",  "\"q\r\nr\",s\r\n", std::string("n\0ul\r\nz", 7)};
    for (const std::string& T : Texts) {
        const std::vector<std::string> Want = SplitLines(T);
        const TDataFileLines L = Lines_Of(T);
        ASSERT_EQ(L.Count(), static_cast<int>(Want.size())) << ::testing::PrintToString(T);
        for (int k = 0; k < L.Count(); ++k)
            EXPECT_EQ(T.substr(static_cast<std::size_t>(L.Starts[k]), static_cast<std::size_t>(L.Lengths[k])), Want[k])
                << ::testing::PrintToString(T) << " line " << k + 1;
        EXPECT_EQ(L.FirstLine, Want.empty() ? std::string() : Want[0]);
    }
}

// Each job twice: once with every data file read whole for every page, once with the pages
// reading the remembered places; the pages and messages must be the same.
TEST_F(DataFileLinesTest, PagesReadFromRememberedPlacesDrawWhatAWholeReadDraws) {
    struct TFile {
        std::string Form;
        std::vector<std::string> Records;
        std::string Tail;  // bytes after the last record's break
    };
    struct TCase {
        const char* Name;
        std::vector<TFile> Files;
        bool EachPage;
        std::string LastPageShows;  // a value the last page draws
    };
    std::vector<std::string> Breaks = Numbered(3);
    Breaks.insert(Breaks.begin() + 1, "Company,\"TWO\r\nLINES\",Q");  // a quoted break still ends a line
    Breaks.insert(Breaks.begin() + 2, "Company,LONE\rCR,X\nLF,Y");
    const std::vector<TCase> Cases = {
        {"SRT after quoted, lone CR and LF breaks", {{"srt_basic.fmd", Breaks, ""}}, false, "REC3-A"},
        {"SRT, no break after the last record",
         {{"srt_basic.fmd", Numbered(4), "Company,LAST-A,LAST-B"}},
         false,
         "LAST-A"},
        {"SRT, an end mark after the last record", {{"srt_basic.fmd", Numbered(4), "\x1A"}}, false, "REC4-A"},
        {"MRT", {{"mrt_rows.fmd", Numbered(35), ""}}, false, "REC35-A"},
        {"MRT2", {{"mrt2_rows.fmd", Numbered(30), ""}}, false, "REC30-A"},
        {"GRT2", {{"grt2_rows.fmd", Numbered(14), ""}}, false, "REC14-A"},
        {"MRT1", {{"mrt1_rows.fmd", Numbered(14), ""}}, false, "REC14-A"},
        {"a later data file of the job",
         {{"srt_basic.fmd", Numbered(3), ""}, {"mrt_rows.fmd", Numbered(25), ""}},
         false,
         "REC25-A"},
        {"-EACHPAGE", {{"mrt_rows.fmd", Numbered(12), ""}, {"srt_basic.fmd", Numbered(2), ""}}, true, "REC2-A"},
    };
    for (const char* F : {"srt_basic.fmd", "mrt_rows.fmd", "mrt2_rows.fmd", "grt2_rows.fmd", "mrt1_rows.fmd"})
        Fixture(F);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::string Word;
        for (std::size_t k = 0; k < C.Files.size(); ++k) {
            const std::string Name = "d" + std::to_string(k + 1) + ".niv";
            std::string Text = C.Files[k].Form + "\r\nHeader\r\nFooter\r\nFather\r\nMother\r\n";
            for (const auto& R : C.Files[k].Records) Text += R + "\r\n";
            ASSERT_GE(WriteTextFile(Dir + "/" + Name, Text + C.Files[k].Tail), 0);
            Word += (k ? "," : "") + Dir + "/" + Name;
        }
        const auto Run = [&](const TRule& Rule, bool& OnDemand) {
            TUseRule Use(Rule);
            Reset_PrintRun();
            Program_Dir = Dir;
            Job.Options.EachPage_Flag = C.EachPage ? 1 : 0;
            Sink.Clear();
            std::vector<std::string> Dumps;
            OnDemand = true;
            if (!StartJob(Word)) return Dumps;
            for (int k = 1; k <= PrintRun.Job_Pages; ++k) {
                EXPECT_EQ(RecordPage(k), "") << "page " << k;
                Dumps.push_back(PageDump());
                OnDemand = OnDemand && Records_OnDemand();
            }
            return Dumps;
        };
        bool Whole = false;
        const std::vector<std::string> Want = Run(WholeReads, Whole);
        const std::vector<std::string> WantMessages = Messages();
        EXPECT_FALSE(Whole);
        ASSERT_GE(Want.size(), 3u);
        EXPECT_TRUE(Shows(Want.back(), C.LastPageShows));
        for (const TRule& Rule : RememberedBy) {
            SCOPED_TRACE(Rule.Name);
            bool Remembered = false;
            const std::vector<std::string> Got = Run(Rule, Remembered);
            EXPECT_TRUE(Remembered);
            ASSERT_EQ(Got.size(), Want.size());
            for (std::size_t k = 0; k < Want.size(); ++k) EXPECT_EQ(Got[k], Want[k]) << "page " << k + 1;
            EXPECT_EQ(Messages(), WantMessages);
        }
    }
}

// A data file replaced or rewritten in place, grown, shrunk or gone between pages: the next
// page is what a whole read of the file as it is then gives, with the same messages.
TEST_F(DataFileLinesTest, ADataFileChangedOrGoneWhileTheJobRunsIsReadAsItIsThen) {
    Fixture("srt_basic.fmd");
    const std::string D = Dir + "/d.niv";
    struct TStep {
        const char* Name;
        std::vector<std::string> Records;  // the file's records from now on; none: the file is deleted
        std::string Shows;                 // a value page 2 draws then ("" when it is not drawn)
        bool InPlace = false;              // the same file truncated and written again, not replaced
    };
    const std::vector<std::string> New2{"Company,REC1-A,REC1-B", "Company,NEW2-A,REC2-B", "Company,REC3-A,REC3-B"};
    const std::vector<std::string> Longer2{"Company,REC1-A,REC1-B", "Company,LONGER2-A,REC2-B",
                                           "Company,REC3-A,REC3-B"};
    const std::vector<TStep> Steps = {
        {"replaced, same size", New2, "NEW2-A"},
        {"a record longer", Longer2, "LONGER2-A"},
        {"a record fewer", {"Company,ONLY-A,REC1-B"}, ""},
        {"rewritten in place, same size", New2, "NEW2-A", true},
        {"a record longer in place", Longer2, "LONGER2-A", true},
        {"a record fewer in place", {"Company,ONLY-A,REC1-B"}, "", true},
        {"gone", {}, ""},
    };
    // The file's new contents written into the file itself.
    const auto Rewrite_InPlace = [&](const std::vector<std::string>& Records) {
        std::string Text;
        ASSERT_GE(ReadTextFile(Data("new.niv", "srt_basic.fmd", Records), Text), 0);
        platform::FileHandle F;
        ASSERT_TRUE(F.Open(D, platform::FileHandle::Rewrite));
        ASSERT_EQ(F.WriteAll(Text.data(), static_cast<std::int64_t>(Text.size())),
                  static_cast<std::int64_t>(Text.size()));
    };
    const auto Run = [&](const TRule& Rule, std::vector<std::string>& Said) {
        TUseRule Use(Rule);
        std::vector<std::string> Dumps;
        for (const TStep& S : Steps) {
            Reset_PrintRun();
            Program_Dir = Dir;
            Sink.Clear();
            Data("d.niv", "srt_basic.fmd", Numbered(3));
            EXPECT_TRUE(StartJob(D));
            EXPECT_EQ(RecordPage(2), "") << S.Name;
            if (S.Records.empty())
                platform::DeleteFileAt(D);
            else if (S.InPlace)
                Rewrite_InPlace(S.Records);
            else
                Data("d.niv", "srt_basic.fmd", S.Records);
            const std::string Result = RecordPage(2);
            Dumps.push_back(Result + "|" + (Result.empty() ? PageDump() : std::string()));
            if (!S.Shows.empty()) {
                EXPECT_TRUE(Result.empty() && Shows(PageDump(), S.Shows)) << S.Name;
            }
            for (const auto& M : Messages()) Said.push_back(S.Name + (": " + M));
        }
        return Dumps;
    };
    std::vector<std::string> WantSaid;
    const std::vector<std::string> Want = Run(WholeReads, WantSaid);
    EXPECT_FALSE(WantSaid.empty());  // the file gone is reported
    for (const TRule& Rule : RememberedBy) {
        SCOPED_TRACE(Rule.Name);
        std::vector<std::string> GotSaid;
        EXPECT_EQ(Run(Rule, GotSaid), Want);
        EXPECT_EQ(GotSaid, WantSaid);
    }
}

// A file written just now, as Velbo writes the data file just before it starts the job: its
// pages read their records from the remembered places at once, without waiting for the file
// to settle, and a change in place afterwards that keeps the file and its size is what the
// next page reads.
TEST_F(DataFileLinesTest, AFileWrittenJustNowIsReadByPlaceUntilItChanges) {
    Fixture("srt_basic.fmd");
    const std::string D = Data("d.niv", "srt_basic.fmd", Numbered(3));
    ASSERT_TRUE(StartJob(D));
    EXPECT_EQ(RecordPage(2), "");
    EXPECT_TRUE(Records_OnDemand());
    EXPECT_TRUE(Shows(PageDump(), "REC2-A"));
    {
        // Rewritten in place, same size, same file.
        platform::FileHandle F;
        ASSERT_TRUE(F.Open(D, platform::FileHandle::WriteOnly));
        std::string Text;
        ReadTextFile(D, Text);
        const std::size_t At = Text.find("REC3-A");
        ASSERT_TRUE(F.Seek(static_cast<std::int64_t>(At)));
        ASSERT_EQ(F.WriteAll("NEW3-A", 6), 6);
    }
    EXPECT_EQ(RecordPage(3), "");
    EXPECT_TRUE(Shows(PageDump(), "NEW3-A"));
}
