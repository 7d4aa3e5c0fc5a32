// The test bench (no tests of its own).
#include "FormprogTest.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "formprog/U_9_99.h"
#include "platform/Printer.h"
#include "preview/MainFormU_CommandLine.h"

// mkdtemp replaces the X's with a unique name and creates the folder, so tests that run at the
// same time never share one.
void FormprogTest::SetUp() {
    char Tmpl[] = "/tmp/formprog_test_XXXXXX";
    Dir = mkdtemp(Tmpl);
    // The sink in use before is kept so that TearDown can put it back.
    Previous = platform::SetMessageSink(&Sink);
    Reset_PrintRun();
    Program_Dir = Dir;
    // Pages are recorded on the built-in PDF printer, not on a printer of the machine.
    platform::Printer::Instance().UseBuiltInPdf();
}

void FormprogTest::TearDown() {
    platform::SetMessageSink(Previous);
    // Hooks a test may set are cleared, so none of them carries over into the next test.
    PageRun.Handler_Trace = nullptr;
    PageRun.Date_Clock = nullptr;
    std::system(("rm -rf '" + Dir + "'").c_str());
}

// The fixture is converted to CP932 first and then each LF becomes CR LF; CP932 trail bytes are
// never 0x0A, so each LF seen is a line end.
std::string FormprogTest::Fixture(const std::string& Name) {
    std::ifstream In(std::string(FORMPROG_DATA_DIR) + "/" + Name, std::ios::binary);
    EXPECT_TRUE(In.good()) << Name;
    std::stringstream S;
    S << In.rdbuf();
    std::string Text = platform::Utf8ToCp932(S.str());
    std::string Out;
    for (char c : Text) {
        if (c == '\n')
            Out += "\r\n";
        else
            Out += c;
    }
    const std::string Path = Dir + "/" + Name;
    EXPECT_GE(WriteTextFile(Path, Out), 0);
    return Path;
}

// Every line, the last included, ends in CR LF.
std::string FormprogTest::Put(const std::string& Name, const std::vector<std::string>& Lines) {
    std::string Text;
    for (const auto& L : Lines) Text += L + "\r\n";
    const std::string Path = Dir + "/" + Name;
    EXPECT_GE(WriteTextFile(Path, Text), 0);
    return Path;
}

// Data("d.niv", "srt_basic.fmd", Numbered(3)) writes 8 lines: the form name, the four section
// lines and three records.
std::string FormprogTest::Data(const std::string& Name, const std::string& Form,
                               const std::vector<std::string>& Records, const std::vector<std::string>& Sections) {
    std::vector<std::string> Lines{Form};
    for (const auto& S : Sections) Lines.push_back(S);
    for (const auto& R : Records) Lines.push_back(R);
    return Put(Name, Lines);
}

std::vector<std::string> FormprogTest::Numbered(int Count) {
    std::vector<std::string> R;
    for (int k = 1; k <= Count; ++k) {
        const std::string n = std::to_string(k);
        R.push_back("Company,REC" + n + "-A,REC" + n + "-B");
    }
    return R;
}

// Messages are counted first, so JobError takes a message only when this start added one, and
// "refused" otherwise.
bool FormprogTest::StartJob(const std::string& DataFiles) {
    JobError.clear();
    const std::size_t Before = Messages().size();
    if (Job.Start(Split_DataFiles(DataFiles, Program_Dir))) return true;
    JobError = Messages().size() > Before ? Messages().back() : std::string("refused");
    return false;
}

// A page refused without an exception reads "ERROR CLOSE", a thrown exception its text, and a
// drawn page "".
std::string FormprogTest::RecordPage(int K) {
    try {
        if (!Job.Record_Page(K, TPagePurpose::Screen)) return "ERROR CLOSE";
    } catch (const std::exception& E) {
        return E.what();
    }
    return std::string();
}

// Recording stops at the first page that was not drawn; JobError holds why, and the dumps of the
// pages before it are answered.
std::vector<std::string> FormprogTest::RenderAll(const std::string& DataFiles) {
    std::vector<std::string> Dumps;
    if (!StartJob(DataFiles)) return Dumps;
    for (int k = 1; k <= PrintRun.Job_Pages; ++k) {
        const std::string E = RecordPage(k);
        if (!E.empty()) {
            JobError = E;
            return Dumps;
        }
        Dumps.push_back(PageDump());
    }
    return Dumps;
}

std::vector<FormprogTest::TextRun> FormprogTest::Runs(const std::string& Dump) {
    // Text is drawn a character (or a piece) at a time; consecutive pieces on one baseline
    // make one run.
    std::vector<TextRun> R;
    std::istringstream In(Dump);
    std::string L;
    bool Open = false;
    // A line that is not a text line ends the run in progress, so a run joins only lines that
    // follow each other.
    while (std::getline(In, L)) {
        if (L.rfind("text ", 0) != 0 || L.size() < 2 || L.back() != '"') {
            Open = false;
            continue;
        }
        // q is the opening quote of the last quoted piece; the piece is the text between it and
        // the final quote.
        const auto q = L.rfind('"', L.size() - 2);
        if (q == std::string::npos) continue;
        int X = 0, Y = 0;
        if (std::sscanf(L.c_str(), "text %d,%d", &X, &Y) != 2) continue;
        const std::string Piece = L.substr(q + 1, L.size() - q - 2);
        // "text 10,20 "A"" then "text 18,20 "B"" make one run "AB" with X 10 and LastX 18; a piece
        // further left or on another Y starts a new run.
        if (Open && !R.empty() && R.back().Y == Y && X >= R.back().LastX) {
            R.back().Text += Piece;
            R.back().LastX = X;
        } else {
            R.push_back({Piece, X, Y, X});
        }
        Open = true;
    }
    return R;
}

std::vector<std::string> FormprogTest::Texts(const std::string& Dump) {
    std::vector<std::string> T;
    for (const auto& R : Runs(Dump)) T.push_back(R.Text);
    return T;
}

int FormprogTest::Count(const std::string& Dump, const std::string& Needle) {
    int n = 0;
    // The search resumes one byte after each match, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (auto p = Dump.find(Needle); p != std::string::npos; p = Dump.find(Needle, p + 1)) ++n;
    return n;
}
