// The page run: values landing on their pages and cells, the sections, the dispatcher's
// order, the passes and the bad inputs of a job.
#include "FormprogTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <random>

#include "common/RXFiles.h"
#include "formprog/PageLoad.h"
#include "formprog/U_9_99.h"
#include "formprog/U_Common.h"
#include "platform/Environment.h"
#include "preview/MainFormU_PageList.h"

namespace {

// Every value a job's data lines draw, page by page.
struct Trace {
    // One inner list per page. Values traced before any page list exists are dropped by the check
    // in the hook.
    std::vector<std::vector<std::string>> Values;
    // Each handler is recorded by name together with the program line it ran for.
    std::vector<std::pair<std::string, int>> Handlers;
    void Install() {
        // The hooks capture this, so the Trace must stay at the same address for as long as the
        // hooks are installed.
        PageRun.Data_Trace = [this](int, const std::string& V) {
            if (!Values.empty()) Values.back().push_back(V);
        };
        PageRun.Handler_Trace = [this](const char* Name, int Line) { Handlers.emplace_back(Name, Line); };
    }
};

// Tests whether S is one of the entries of V.
bool Has(const std::vector<std::string>& V, const std::string& S) {
    return std::find(V.begin(), V.end(), S) != V.end();
}

}  // namespace

class PageRunTest : public FormprogTest {
protected:
    // Renders every page of a job, keeping the traced values of each page.
    std::vector<std::string> Run(const std::string& DataFiles) {
        // The hooks are installed before the job starts, so that every value of the run is traced.
        T.Install();
        std::vector<std::string> Dumps;
        // A job that fails to start gives no pages; callers check the size and read JobError.
        if (!StartJob(DataFiles)) return Dumps;
        for (int k = 1; k <= PrintRun.Job_Pages; ++k) {
            // A new page list is opened before the page is recorded, so that page's values land in
            // it.
            T.Values.emplace_back();
            // An empty answer means the page was recorded without error.
            EXPECT_EQ(RecordPage(k), "") << "page " << k;
            Dumps.push_back(PageDump());
        }
        return Dumps;
    }
    Trace T;
};

TEST_F(PageRunTest, SrtPageBindsItsRecordAndRecognisesLines) {
    Fixture("srt_basic.fmd");
    const auto Dumps = Run(Fixture("srt_basic.niv"));
    ASSERT_EQ(Dumps.size(), 3u);
    // page 2 binds record 2 (the seventh line of the file)
    EXPECT_EQ(T.Values[1], (std::vector<std::string>{"VALUE-A2", "VALUE-B2", "", "FORM-TEXT"}));
    const auto Texts = FormprogTest::Texts(Dumps[1]);
    for (const char* S : {"PLAIN-TEXT", "DASH-TEXT", "CAPITAL-TEXT", "BOX-TEXT", "VALUE-A2", "VALUE-B2", "FORM-TEXT"})
        EXPECT_TRUE(Has(Texts, S)) << S;
    EXPECT_FALSE(Has(Texts, "COMMENT-LINE"));
    EXPECT_FALSE(Has(Texts, "VALUE-A1"));
    EXPECT_FALSE(Has(Texts, "80"));  // the box text line is not drawn by the point-text handler
    // the box-text line went to its own handler, never to the point-text handler
    int BoxLine = 0;
    // Keeps the program line of the last box-text handler call.
    for (const auto& H : T.Handlers)
        if (H.first == std::string("Do_Prt_Text_in_Rect")) BoxLine = H.second;
    EXPECT_GT(BoxLine, 0);
    // Every handler call made for that line must be the box handler, which shows the line was
    // never also sent to the point-text handler.
    for (const auto& H : T.Handlers) {
        if (H.second == BoxLine) {
            EXPECT_EQ(H.first, std::string("Do_Prt_Text_in_Rect"));
        }
    }
    // the circle line ending in "::" keeps its colour field
    EXPECT_GE(FormprogTest::Count(Dumps[1], "0000FF"), 1);
}

TEST_F(PageRunTest, ValueLandsInItsCell) {
    Fixture("srt_basic.fmd");
    const auto Dumps = Run(Fixture("srt_basic.niv"));
    ASSERT_FALSE(Dumps.empty());
    // The box of VALUE-A1 is (10, 80) mm: at 600 dpi 236, 1890 dots.
    bool Found = false;
    for (const auto& R : FormprogTest::Runs(Dumps[0]))
        if (R.Text == "VALUE-A1") {
            // The X check allows a 60-dot margin past the box's left edge.
            EXPECT_GE(R.X, 236);
            EXPECT_LT(R.X, 236 + 60);
            EXPECT_GE(R.Y, 1890);
            EXPECT_LT(R.Y, 1890 + 236);  // inside the 10 mm high box
            Found = true;
        }
    EXPECT_TRUE(Found);
}

TEST_F(PageRunTest, EveryRecordIsBoundOnceAtExactMultiples) {
    for (const char* F : {"mrt_rows.fmd", "mrt2_rows.fmd", "grt2_rows.fmd", "mrt_zero_pitch.fmd"}) Fixture(F);
    struct Case {
        const char* Form;
        int Records, Pages;
    } Cases[] = {
        {"mrt_rows.fmd", 10, 1},      {"mrt_rows.fmd", 20, 2},  {"mrt_rows.fmd", 30, 3},  {"mrt_rows.fmd", 31, 4},
        {"mrt2_rows.fmd", 8, 1},      {"mrt2_rows.fmd", 20, 2}, {"mrt2_rows.fmd", 21, 3}, {"mrt2_rows.fmd", 32, 3},
        {"grt2_rows.fmd", 5, 1},      {"grt2_rows.fmd", 11, 2}, {"grt2_rows.fmd", 12, 3}, {"grt2_rows.fmd", 17, 3},
        {"mrt_zero_pitch.fmd", 3, 3}, {"mrt_rows.fmd", 25, 3},
    };
    for (const auto& C : Cases) {
        // Each case starts from an empty trace. The object keeps its address and Run installs the
        // hooks again.
        T = Trace();
        const auto Dumps = Run(Data("job.niv", C.Form, Numbered(C.Records)));
        ASSERT_EQ(static_cast<int>(Dumps.size()), C.Pages) << C.Form << " " << C.Records;
        std::map<std::string, int> Seen;
        for (const auto& P : T.Values)
            for (const auto& V : P) {
                // Record values may come wrapped in backquotes. The text between the first two is
                // taken, or the whole value when there is no backquote.
                const auto a = V.find('`');
                const auto b = V.find('`', a + 1);
                const std::string Value = a == std::string::npos ? V : V.substr(a + 1, b - a - 1);
                // Only values that start with REC and contain "-A" are counted, giving one per
                // record.
                if (Value.rfind("REC", 0) == 0 && Value.find("-A") != std::string::npos) ++Seen[Value];
            }
        for (int k = 1; k <= C.Records; ++k)
            EXPECT_EQ(Seen["REC" + std::to_string(k) + "-A"], 1) << C.Form << ": record " << k << " of " << C.Records;
        // The map must hold exactly one key per record, so no stray REC value was drawn.
        EXPECT_EQ(static_cast<int>(Seen.size()), C.Records) << C.Form;
    }
    // MRT, 25 records: page 3 holds records 21 to 25.
    ASSERT_EQ(T.Values.size(), 3u);
    // At 10 rows a page, page 3 holds records 21 to 25.
    EXPECT_TRUE(Has(T.Values[2], "`REC21-A`"));
    EXPECT_TRUE(Has(T.Values[2], "`REC25-A`"));
    EXPECT_FALSE(Has(T.Values[2], "`REC20-A`"));
}

TEST_F(PageRunTest, SectionsBindTheirDataLines) {
    Fixture("sections.fmd");
    Run(Fixture("sections.niv"));
    ASSERT_EQ(T.Values.size(), 1u);
    EXPECT_EQ(T.Values[0],
              (std::vector<std::string>{"HEAD-V", "FATHER-V", "MOTHER-V", "CHILD-V", "NORMAL-V", "FOOT-V", "FOOT-V"}));
}

TEST_F(PageRunTest, Mrt2FatherIsDrawnOnTheFirstPageOnly) {
    Fixture("mrt2_rows.fmd");
    // The extra lines give the job its sections; the line starting "FA" carries FATHER-V.
    Run(Data("m2.niv", "mrt2_rows.fmd", Numbered(9), {"H", "F", "FA,FATHER-V", "M"}));
    ASSERT_EQ(T.Values.size(), 2u);
    EXPECT_TRUE(Has(T.Values[0], "FATHER-V"));
    EXPECT_FALSE(Has(T.Values[1], "FATHER-V"));
    // With R1 = 8, page 1 takes records 1 to 8, so page 2 starts at record 9.
    EXPECT_TRUE(Has(T.Values[1], "`REC9-A`"));
    EXPECT_FALSE(Has(T.Values[1], "`REC8-A`"));
}

TEST_F(PageRunTest, TwoPassesDrawHatchFirstAndDataTwice) {
    Fixture("passes.fmd");
    Run(Data("p.niv", "passes.fmd", {"Company,VAL"}));
    std::vector<int> Drawn;
    int Texts = 0;
    for (const auto& H : T.Handlers) {
        if (H.first == std::string("Prt_Rect drawn")) Drawn.push_back(H.second);
        if (H.first == std::string("Do_Prt_Text")) ++Texts;
    }
    // the hatched rectangle (line 2) in pass 1, the plain one (line 3) in pass 2
    EXPECT_EQ(Drawn, (std::vector<int>{2, 3}));
    ASSERT_EQ(T.Values.size(), 1u);
    // The value is traced in both passes, yet the text handler runs only once.
    EXPECT_EQ(T.Values[0], (std::vector<std::string>{"VAL", "VAL"}));
    EXPECT_EQ(Texts, 1);
}

TEST_F(PageRunTest, Mrt3CellsBindTheirTableData) {
    Fixture("mrt3_one.fmd");
    std::vector<std::string> Rows;
    for (int r = 1; r <= 25; ++r) Rows.push_back("A" + std::to_string(r) + ",B" + std::to_string(r));
    Put("t1.csv", Rows);
    const auto Dumps = Run(Data("m3.niv", "mrt3_one.fmd", {"t1.csv"}));
    ASSERT_EQ(Dumps.size(), 3u) << JobError;
    // Page 1 has 10 rows of two values each, so 20 values.
    EXPECT_EQ(T.Values[0].size(), 20u);
    EXPECT_TRUE(Has(T.Values[0], "A1"));
    EXPECT_TRUE(Has(T.Values[0], "B10"));
    EXPECT_FALSE(Has(T.Values[0], "A11"));
    EXPECT_TRUE(Has(T.Values[1], "A11"));
    EXPECT_TRUE(Has(T.Values[2], "A25"));
    // Page 3 holds rows 21 to 25: 5 rows × 2 values = 10.
    EXPECT_EQ(T.Values[2].size(), 10u);
    for (const auto& P : T.Values)
        for (const auto& V : P) EXPECT_EQ(V.find("ERROR"), std::string::npos) << V;
    EXPECT_TRUE(Has(FormprogTest::Texts(Dumps[2]), "TITLE-ONE"));
}

TEST_F(PageRunTest, Mrt3TwoTablesThatFitShareAPage) {
    Fixture("mrt3_tables.fmd");
    Put("t1.csv", {"A1,B1", "A2,B2", "A3,B3"});
    Put("t2.csv", {"C1", "C2"});
    const auto Dumps = Run(Data("m3.niv", "mrt3_tables.fmd", {"t1.csv", "t2.csv"}));
    // Three rows of the first table and two of the second fit on one page.
    ASSERT_EQ(Dumps.size(), 1u) << JobError;
    EXPECT_TRUE(Has(T.Values[0], "A3"));
    EXPECT_TRUE(Has(T.Values[0], "C2"));
    const auto Texts = FormprogTest::Texts(Dumps[0]);
    EXPECT_TRUE(Has(Texts, "TITLE-ONE"));
    EXPECT_TRUE(Has(Texts, "TITLE-TWO"));
}

TEST_F(PageRunTest, EleventhMrt3TableFileIsLeftOutWithAMessage) {
    Fixture("mrt3_one.fmd");
    std::vector<std::string> Records;
    for (int k = 1; k <= 11; ++k) {
        Put("t" + std::to_string(k) + ".csv", {"X" + std::to_string(k)});
        Records.push_back("t" + std::to_string(k) + ".csv");
    }
    const std::string D = Data("m3.niv", "mrt3_one.fmd", Records);
    PrintRun.DataFile = D;
    Read_DataLists(D);
    Fill_MRT3_Lists();
    // Only the first ten files are taken. List 10 holds the path of t10.csv and its single row,
    // and the eleventh file gives a message.
    EXPECT_EQ(PrintRun.MRT3_Lists[10].size(), 2u);
    EXPECT_EQ(PrintRun.MRT3_Lists[10][1], "X10");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("10 個まで"), std::string::npos);
}

// The debug copy goes to the user's own folder under TEMP (no runtime folder here), never
// through a link: neither one planted in the shared TEMP folder nor one in the user's folder.
TEST_F(PageRunTest, DebugCopyGoesToAFolderOfTheUsersOwn) {
    Fixture("srt_basic.fmd");
    const std::string D = Fixture("srt_basic.niv");
    Put("Debug.Dat", {"1"});
    const std::string Temp = Dir + "/temp";
    ASSERT_TRUE(platform::CreateFolder(Temp));
    // The per-user folder is named after the effective user id and made with mode 0700.
    const std::string Own = Temp + "/velbo-pavisk-" + std::to_string(geteuid());
    ASSERT_EQ(mkdir(Own.c_str(), 0700), 0);
    Put("victim", {"keep"});
    // Links of the same name are planted in the shared TEMP folder and in the user's folder, both
    // leading to the file "victim".
    ASSERT_EQ(symlink((Dir + "/victim").c_str(), (Temp + "/QAZ111111").c_str()), 0);
    ASSERT_EQ(symlink((Dir + "/victim").c_str(), (Own + "/QAZ111111").c_str()), 0);
    const std::string Old = platform::EnvironmentValue("TEMP");
    const std::string OldRuntime = platform::EnvironmentValue("XDG_RUNTIME_DIR");
    setenv("TEMP", Temp.c_str(), 1);
    // XDG_RUNTIME_DIR is removed so that TEMP is the folder in use.
    unsetenv("XDG_RUNTIME_DIR");
    Run(D);
    // The environment is restored before any assertion, so a failed ASSERT cannot leave TEMP
    // changed for later tests.
    Old.empty() ? unsetenv("TEMP") : setenv("TEMP", Old.c_str(), 1);
    if (!OldRuntime.empty()) setenv("XDG_RUNTIME_DIR", OldRuntime.c_str(), 1);
    std::string Copy;
    ASSERT_GE(ReadTextFile(Own + "/QAZ111111", Copy), 0);
    EXPECT_NE(Copy.find("Prt_Text,10,20,PLAIN-TEXT"), std::string::npos);
    struct stat St {};
    ASSERT_EQ(lstat((Own + "/QAZ111111").c_str(), &St), 0);
    // lstat does not follow links, so a regular file here shows the link was replaced rather than
    // written through.
    EXPECT_TRUE(S_ISREG(St.st_mode));
    std::string Victim;
    ASSERT_GE(ReadTextFile(Dir + "/victim", Victim), 0);
    // Put writes each line with CRLF, so the untouched file reads back as "keep\r\n".
    EXPECT_EQ(Victim, "keep\r\n");
}

TEST_F(PageRunTest, MissingChartFileLeavesThePageEmpty) {
    Fixture("srt_basic.fmd");
    // The name after the comma is the chart file, which does not exist.
    const auto Dumps = Run(Data("c.niv", "srt_basic.fmd,nochart.ini", {"Company,A,B"}));
    ASSERT_EQ(Dumps.size(), 1u);
    EXPECT_TRUE(FormprogTest::Texts(Dumps[0]).empty());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "次の PlotFile が見つかりません。\r\n\r\n( " + Dir + "/nochart.ini )");
}

TEST_F(PageRunTest, BadJobsAreRefusedWithoutACrash) {
    // an unknown record type ends the program
    Put("u.fmd", {"U,1,V,,,,,,A4,SRT,0,0,", "Prt_Text,1,1,A"});
    const std::string D = Data("u.niv", "u.fmd", {"x"});
    // The job starts with a valid form. The form is then rewritten, and RecordPage reads it again
    // for the page.
    ASSERT_TRUE(StartJob(D)) << JobError;
    Put("u.fmd", {"U,1,V,,,,,,A4,BAD,0,0,", "Prt_Text,1,1,A"});
    EXPECT_EQ(RecordPage(1), "ERROR CLOSE");
    EXPECT_NE(Messages().back().find("レコードタイプ= BAD は不適切です。"), std::string::npos);
    // a page far past the records draws no record and does not crash
    Fixture("mrt_rows.fmd");
    const std::string M = Data("m.niv", "mrt_rows.fmd", Numbered(3));
    ASSERT_TRUE(StartJob(M)) << JobError;
    // Page 1's entry is rewritten so the page asks for records far past the three that exist.
    Page_Entry(1) = "MRT," + M + ",500,500,1";
    T.Install();
    T.Values.emplace_back();
    EXPECT_EQ(RecordPage(1), "");
    for (const auto& V : T.Values[0]) EXPECT_EQ(V.find("REC"), std::string::npos) << V;
    // fields that are no numbers read as 0
    Put("n.fmd", {"N,1,V,,,,,,A4,MRT,x,y,", "V_Point,a b c", "H_Point,0 q 50", "Prt_Table,a,b,FRAME`NORMAL,,0",
                  "Prt_Data_in_Rect,a,b,c,d,,X,zz,0,q,q,q,q,,,,,,,,\"a,b,c,d\",p,q,0,0,MRT x F y,0,0,k,,",
                  "Prt_Line,a,b,c,d,e,f,g,h,i,j,k,l,m,n", "Prt_Rect,a,b,c,d,e,f,g,h", "Prt_Circle,a,b,c,d,e,f",
                  "Prt_Text,a,b,T,X,q,r,s", "Prt_FillRect_in_Table,a,b,c,d,e", "Prt_Ellipse,a,b,c,d,e,f,g"});
    // With no usable step there is one row a page, so 2 records give 2 pages.
    EXPECT_EQ(RenderAll(Data("n.niv", "n.fmd", Numbered(2))).size(), 2u) << JobError;
    // a table of more column and row lines than a page can hold is refused, not laid out
    std::string Many;
    // 1500 values on each point line, more than the 1000 that are accepted.
    for (int k = 1; k <= 1500; ++k) Many += std::to_string(k) + " ";
    Put("w.fmd", {"W,1,V,,,,,,A4,MRT,0,0,", "V_Point," + Many, "H_Point," + Many, "Prt_Table,1,1,FRAME`NORMAL,,0",
                  "Prt_Data_in_Rect,20,40,40,5,,X,8,0,,,,,,,,,,,,\"1,1,2,2\",0,0,0,0,MRT 0 1,0,0,2,,"});
    Sink.Clear();
    EXPECT_EQ(RenderAll(Data("w.niv", "w.fmd", Numbered(2))).size(), 2u) << JobError;
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("1000 本を越えています"), std::string::npos);
}

TEST_F(PageRunTest, DataFileOfArbitraryBytesGivesAnErrorOrPagesNeverACrash) {
    Fixture("srt_basic.fmd");
    // The fixed seed makes the 30 random files the same on every run.
    std::mt19937 Rng(5);
    for (int Case = 0; Case < 30; ++Case) {
        // The file length is 0 to 399 bytes.
        std::string Bytes(static_cast<std::size_t>(Rng() % 400), '\0');
        for (auto& b : Bytes) b = static_cast<char>(Rng() % 256);
        if (Case % 3 == 0) Bytes = "srt_basic.fmd\r\n" + Bytes;  // a real form, garbage records
        const std::string D = Dir + "/junk.niv";
        ASSERT_GE(WriteTextFile(D, Bytes), 0);
        // A job that fails to start must say why in JobError.
        if (!StartJob(D)) {
            EXPECT_FALSE(JobError.empty());
            continue;
        }
        // At most three pages are recorded; the test only checks that no crash happens.
        for (int k = 1; k <= std::min<int>(3, PrintRun.Job_Pages); ++k) RecordPage(k);
    }
}

TEST_F(PageRunTest, Mrt3PageCountAndATableThatNeverFits) {
    Fixture("mrt3_one.fmd");
    std::vector<std::string> Rows;
    for (int r = 1; r <= 25; ++r) Rows.push_back("A" + std::to_string(r) + ",B" + std::to_string(r));
    Put("t1.csv", Rows);
    // 25 rows at 10 a page gives 3 pages.
    EXPECT_EQ(Get_PageInfo(Data("m3.niv", "mrt3_one.fmd", {"t1.csv"})), "MRT3 3 1 1");
    EXPECT_TRUE(Messages().empty());
    // The footer right below the table's fixed rows: not one data row fits anywhere.
    std::vector<std::string> Form;
    std::string Text;
    ReadTextFile(Dir + "/mrt3_one.fmd", Text);
    for (auto L : SplitLines(Text)) {
        // The 16 characters replaced are exactly "Prt_Table,20,80,", which moves that table from y
        // 80 to y 42.
        if (L.rfind("Prt_Table,20,80,", 0) == 0) L.replace(0, 16, "Prt_Table,20,42,");
        Form.push_back(L);
    }
    Put("tight.fmd", Form);
    const auto Dumps = Run(Data("m3.niv", "tight.fmd", {"t1.csv"}));
    // The job still has one page, and the message reports that table 1 never fits.
    ASSERT_EQ(Dumps.size(), 1u) << JobError;
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("表 1 の 1 行目以降が 1 ページに入りません。"), std::string::npos);
}

// An MRT3 job whose table-data files and form change between its pages: every page, every
// failed load and every message is what paginating afresh at each page load gives.
TEST_F(PageRunTest, Mrt3PagesFollowTableDataChangedDuringTheJob) {
    Fixture("mrt3_tables.fmd");
    std::string Form;
    ReadTextFile(Dir + "/mrt3_tables.fmd", Form);
    // Writes Count rows of the form "<Tag>r,<Tag>br" to the named file.
    const auto Rows = [&](const std::string& Name, const std::string& Tag, int Count) {
        std::vector<std::string> R;
        for (int r = 1; r <= Count; ++r) R.push_back(Tag + std::to_string(r) + "," + Tag + "b" + std::to_string(r));
        Put(Name, R);
    };
    const auto Footer_At = [&](const std::string& Y) {
        std::string F = Form;
        // Only the first "Prt_Table,20,80," in the form is moved to the given Y.
        F.replace(F.find("Prt_Table,20,80,"), 16, "Prt_Table,20," + Y + ",");
        WriteTextFile(Dir + "/mrt3_tables.fmd", F);
    };
    struct Step {
        std::function<void()> Change;  // before the page is recorded
        int Page;
    };
    const std::vector<Step> Steps = {
        {nullptr, 1},
        {nullptr, 2},
        {[&] { Rows("t1.csv", "N", 25); }, 2},  // as many lines, other values
        {[&] { Rows("t1.csv", "S", 15); }, 2},  // fewer: the pages move
        {[&] { Rows("t1.csv", "L", 40); }, 3},  // more
        {[&] {
             Rows("t1.csv", "S", 15);
             platform::DeleteFileAt(Dir + "/t2.csv");
         },
         5},  // now three pages: no page 5
        {[&] {
             Rows("t1.csv", "L", 40);
             Rows("t2.csv", "C", 12);
         },
         5},
        {[&] { Footer_At("42"); }, 1},  // no row fits: a message at each load
        {nullptr, 1},
        {[&] { Footer_At("80"); }, 2},
    };
    // Every run starts from the same files and a reset PrintRun: t1 with 25 rows and t2 with 12,
    // which makes 5 pages.
    const auto Run = [&](bool Paginate_Each_Load) {
        Reset_PrintRun();
        Program_Dir = Dir;
        Sink.Clear();
        WriteTextFile(Dir + "/mrt3_tables.fmd", Form);
        Rows("t1.csv", "A", 25);
        Rows("t2.csv", "C", 12);
        std::vector<std::string> Got;
        EXPECT_TRUE(StartJob(Data("m3.niv", "mrt3_tables.fmd", {"t1.csv", "t2.csv"}))) << JobError;
        EXPECT_EQ(PrintRun.Job_Pages, 5);
        for (const Step& S : Steps) {
            if (S.Change) S.Change();
            // Clearing MRT3_Paging forces a fresh pagination at each load. The second run keeps it
            // and must give the same pages and messages.
            if (Paginate_Each_Load) PrintRun.MRT3_Paging.reset();
            const std::string R = RecordPage(S.Page);
            // Each step records the answer, and the page dump only when the answer is empty.
            Got.push_back(R + "|" + (R.empty() ? PageDump() : std::string()));
        }
        return Got;
    };
    const std::vector<std::string> Want = Run(true);
    const std::vector<std::string> WantMessages = Messages();
    const std::vector<std::string> Got = Run(false);
    ASSERT_EQ(Got.size(), Want.size());
    for (std::size_t k = 0; k < Want.size(); ++k) EXPECT_EQ(Got[k], Want[k]) << "step " << k + 1;
    EXPECT_EQ(Messages(), WantMessages);
    // What the steps show.
    EXPECT_TRUE(Has(Texts(Want[2]), "N11"));
    EXPECT_TRUE(Has(Texts(Want[3]), "S11"));
    EXPECT_FALSE(Has(Texts(Want[3]), "S10"));
    EXPECT_TRUE(Has(Texts(Want[4]), "L21"));
    // Step 6 deleted t2 and shrank t1 to 15 rows, leaving three pages, so page 5 is refused.
    EXPECT_EQ(Want[5], "ERROR CLOSE|");
    EXPECT_TRUE(Has(Texts(Want[6]), "C1"));
    EXPECT_TRUE(Has(Texts(Want[9]), "L11"));
    int NeverFits = 0;
    for (const auto& M : WantMessages)
        NeverFits += M.find("表 1 の 1 行目以降が 1 ページに入りません。") != std::string::npos;
    // Steps 8 and 9 both load with the footer at y 42, and each load reports once.
    EXPECT_EQ(NeverFits, 2);
}

TEST_F(PageRunTest, ChartCommandsDrawFromTheChartFileOfTheDataFile) {
    Fixture("charts.fmd");
    Fixture("charts.ini");
    // The flag is cleared first, so the check below shows that this run set it.
    PrintRun.Bar3D_Drawn = false;
    const auto Dumps = Run(Fixture("charts.niv"));
    ASSERT_EQ(Dumps.size(), 1u);
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(Count(Dumps[0], "pie "), 3);                // the pie
    EXPECT_EQ(Count(Dumps[0], "polygon 4:"), 18);         // six 3-D bars
    EXPECT_EQ(Count(Dumps[0], "brush FF0000\n"), 4 + 1);  // the vertical bars, a slice
    EXPECT_EQ(Count(Dumps[0], "brush 008000\n"), 3);      // the horizontal bars
    EXPECT_EQ(Count(Dumps[0], "pen 6 solid"), 5);         // the radar's outer ring
    EXPECT_TRUE(PrintRun.Bar3D_Drawn);
    const auto Texts = FormprogTest::Texts(Dumps[0]);
    for (const char* S : {"国語", "季", "A支店", "赤組", "一月", "END"})
        EXPECT_TRUE(std::any_of(Texts.begin(), Texts.end(), [&](const std::string& T) {
            return T.find(S) != std::string::npos;
        })) << S;
}
