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

// Sets how long a file must be still to be remembered, and back at the end.
class TStill {
public:
    explicit TStill(std::int64_t Ns) : Old(DataFile_StillNs) { DataFile_StillNs = Ns; }
    ~TStill() { DataFile_StillNs = Old; }

private:
    std::int64_t Old;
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
        const auto Run = [&](std::int64_t StillNs, bool& OnDemand) {
            TStill Still(StillNs);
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
        bool Whole = false, Remembered = false;
        const std::vector<std::string> Want = Run(Never, Whole);
        const std::vector<std::string> WantMessages = Messages();
        const std::vector<std::string> Got = Run(0, Remembered);
        EXPECT_FALSE(Whole);
        EXPECT_TRUE(Remembered);
        ASSERT_GE(Want.size(), 3u);
        ASSERT_EQ(Got.size(), Want.size());
        for (std::size_t k = 0; k < Want.size(); ++k) EXPECT_EQ(Got[k], Want[k]) << "page " << k + 1;
        EXPECT_EQ(Messages(), WantMessages);
        EXPECT_TRUE(Shows(Want.back(), C.LastPageShows));
    }
}

// A data file replaced, grown, shrunk or gone between pages: the next page is what a whole read
// of the file as it is then gives, with the same messages.
TEST_F(DataFileLinesTest, ADataFileChangedOrGoneWhileTheJobRunsIsReadAsItIsThen) {
    Fixture("srt_basic.fmd");
    const std::string D = Dir + "/d.niv";
    struct TStep {
        const char* Name;
        std::vector<std::string> Records;  // the file's records from now on; none: the file is deleted
        std::string Shows;                 // a value page 2 draws then ("" when it is not drawn)
    };
    const std::vector<TStep> Steps = {
        {"replaced, same size", {"Company,REC1-A,REC1-B", "Company,NEW2-A,REC2-B", "Company,REC3-A,REC3-B"}, "NEW2-A"},
        {"a record longer",
         {"Company,REC1-A,REC1-B", "Company,LONGER2-A,REC2-B", "Company,REC3-A,REC3-B"},
         "LONGER2-A"},
        {"a record fewer", {"Company,ONLY-A,REC1-B"}, ""},
        {"gone", {}, ""},
    };
    const auto Run = [&](std::int64_t StillNs, std::vector<std::string>& Said) {
        TStill Still(StillNs);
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
    std::vector<std::string> WantSaid, GotSaid;
    const std::vector<std::string> Want = Run(Never, WantSaid);
    const std::vector<std::string> Got = Run(0, GotSaid);
    EXPECT_EQ(Got, Want);
    EXPECT_EQ(GotSaid, WantSaid);
    EXPECT_FALSE(WantSaid.empty());  // the file gone is reported
}

// A file written just now is not remembered: a change within the same tick of the file
// system's clock could keep its stamp, so its pages read it whole.
TEST_F(DataFileLinesTest, AFileWrittenJustNowIsReadWholeForEveryPage) {
    Fixture("srt_basic.fmd");
    const std::string D = Data("d.niv", "srt_basic.fmd", Numbered(3));
    ASSERT_TRUE(StartJob(D));
    EXPECT_EQ(RecordPage(2), "");
    EXPECT_FALSE(Records_OnDemand());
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
    EXPECT_FALSE(Records_OnDemand());
    EXPECT_TRUE(Shows(PageDump(), "NEW3-A"));
}
