// The print jobs of Velbo's sample buttons, run from the shipped sample folder through the job
// pipeline the preview shows: each has its page count, shows no message, and draws every value
// of its data files somewhere on its pages; every shipped form prints as an office would have
// it (SheetFaults.h).
#include "preview/MainFormU_CommandLine.h"
#include "preview/MainFormU_Job.h"

#include "common/RXFiles.h"
#include "platform/Cp932.h"
#include "platform/FontResolve.h"
#include "platform/Printer.h"
#include "SheetFaults.h"
#include "preview_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <map>
#include <cstdlib>
#include <functional>

// Dark pixels of one picture with no dark pixel of the other near them (LeaveForm_test.cpp).
int UnmatchedDark(const QImage& A, const QImage& B);

namespace {

// The texts of one page in drawing order, one after another, and its pictures.
struct PageTexts {
    std::string Text;
    int Pictures = 0;
};

PageTexts Read_Dump(const std::string& Dump) {  // the CP932 dump
    PageTexts P;
    std::istringstream In(Dump);
    std::string Line;
    while (std::getline(In, Line)) {
        if (Line.rfind("picture ", 0) == 0 && Line.find(" image 0x0") == std::string::npos) ++P.Pictures;
        if (Line.rfind("text ", 0) != 0) continue;
        const auto Open = Line.find(" \"", Line.rfind(" bg "));
        if (Open != std::string::npos && Line.size() > Open + 3)
            P.Text += Line.substr(Open + 2, Line.size() - Open - 3);
    }
    return P;
}

// Comma-separated fields of one data line, quotes protecting commas.
std::vector<std::string> Fields(const std::string& Line) {
    std::vector<std::string> F(1);
    bool Quoted = false;
    for (char C : Line) {
        if (C == '"')
            Quoted = !Quoted;
        else if (C == ',' && !Quoted)
            F.emplace_back();
        else if (C != '\r')
            F.back() += C;
    }
    return F;
}

// A number as the form prints it with thousands separators.
std::string Grouped(const std::string& V) {
    if (V.empty() || V.find_first_not_of("0123456789") != std::string::npos) return V;
    std::string G;
    for (size_t I = 0; I < V.size(); ++I) {
        if (I && (V.size() - I) % 3 == 0) G += ',';
        G += V[I];
    }
    return G;
}

struct SampleJob {
    const char* Button;            // the data-file list of the sample button
    int Pages;                     // the pages of the job
    std::vector<std::string> Key;  // texts that every page of the job shows
};

class SampleForms : public PaviskFolder {
protected:
    void SetUp() override {
        PaviskFolder::SetUp();
        const std::filesystem::path Forms = std::filesystem::path(PAVISK_SOURCE_DIR) / "forms";
        std::filesystem::copy(Forms / "sample", Dir / "sample");
        for (const auto& E : std::filesystem::directory_iterator(Forms))  // the forms of Velbo's jobs
            if (E.path().extension() == ".fmd") std::filesystem::copy_file(E.path(), Dir / E.path().filename());
    }
    // Every page of the job as the preview shows it; First: the first page at 100 dpi; OnPage
    // gets each recorded page with its number.
    std::vector<PageTexts> Run(const char* Button, QImage* First = nullptr,
                               const std::function<void(int, const TMetafileEx&)>& OnPage = {}) {
        TPaviskJob Job;
        Job.Options = Parse_CommandLine({Button, "-LONGHINT", "-COLOR", "-NOSTARTUP"});
        Job.Apply_Options();
        std::vector<PageTexts> Pages;
        if (!Job.Start(Split_DataFiles(Job.Options.Words[0], Program_Dir))) return Pages;
        Job.Record_Pages(1, PrintRun.Job_Pages, [&](int K, const TPaviskJob::TPageRecord& R) {
            if (!R.Page) {
                if (!R.Unloadable) ADD_FAILURE() << "page " << K << ": " << R.Error;
                return false;
            }
            const TMetafileEx& Page = *R.Page;
            Pages.push_back(Read_Dump(Page.DumpCp932()));
            if (OnPage) OnPage(K, Page);
            if (K == 1 && First)
                *First = Page.Render(Page.WidthDots() / 6, Page.HeightDots() / 6).convertToFormat(QImage::Format_RGB32);
            return true;
        });
        return Pages;
    }
    // The values of the data files of the list (lines 2 to 5 and the records).
    std::vector<std::vector<std::string>> Data_Lines(const std::string& List) {
        std::vector<std::vector<std::string>> Lines;
        std::stringstream Names(List);
        std::string Name;
        while (std::getline(Names, Name, ',')) {
            for (char& C : Name)
                if (C == '\\') C = '/';
            std::ifstream In(Dir / platform::Cp932ToUtf8(Name), std::ios::binary);
            std::string Line;
            std::getline(In, Line);  // the form file
            while (std::getline(In, Line)) Lines.push_back(Fields(Line));
        }
        return Lines;
    }
};

// The characters a page draws, joined in drawing order, and the operation that drew each byte.
struct PageChars {
    std::string Text;
    std::vector<int> Op;
};

PageChars Chars_Of(const TMetafileEx& Page) {
    PageChars C;
    for (size_t I = 0; I < Page.Ops().size(); ++I)
        if (Page.Ops()[I].kind == platform::MetafileOp::Text) {
            C.Text += Page.Ops()[I].text;
            C.Op.resize(C.Text.size(), static_cast<int>(I));
        }
    return C;
}

// The text operations that draw Want where the page first draws it (one for each byte).
std::vector<const platform::MetafileOp*> Find_Text(const TMetafileEx& Page, const std::string& Want) {
    const PageChars C = Chars_Of(Page);
    std::vector<const platform::MetafileOp*> Found;
    const size_t At = C.Text.find(Want);
    if (At != std::string::npos)
        for (size_t I = At; I < At + Want.size(); ++I) Found.push_back(&Page.Ops()[C.Op[I]]);
    return Found;
}

// The nearest straight line across the point (X, Y) in the direction Dx, Dy (one of them 1 or
// -1): a horizontal line above or below it, a vertical one left or right of it; null when none.
const platform::MetafileOp* Next_Line(const TMetafileEx& Page, int X, int Y, int Dx, int Dy) {
    const platform::MetafileOp* Best = nullptr;
    int BestGap = 1 << 30;
    for (const platform::MetafileOp& Op : Page.Ops()) {
        if (Op.kind != platform::MetafileOp::Line) continue;
        const platform::TPoint A = Op.points[0], B = Op.points[1];
        const bool Across = Dy ? A.y == B.y && std::min(A.x, B.x) <= X && X <= std::max(A.x, B.x)
                               : A.x == B.x && std::min(A.y, B.y) <= Y && Y <= std::max(A.y, B.y);
        const int Gap = Dy ? (A.y - Y) * Dy : (A.x - X) * Dx;
        if (Across && Gap > 0 && Gap < BestGap) BestGap = Gap, Best = &Op;
    }
    return Best;
}

int Line_Y(const platform::MetafileOp* Op) { return Op ? Op->points[0].y : -1; }
int Cell_Bottom(const platform::MetafileOp& T) { return T.points[0].y + T.layout->cellHeight; }
int Cell_Right(const platform::MetafileOp& T) { return T.points[0].x + T.layout->advance; }

}  // namespace

TEST_F(SampleForms, EverySampleButtonShowsItsPagesWithEveryValue) {
    const std::vector<SampleJob> Jobs = {
        {"sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv",
         4,
         {"給与所得者の扶養控除等申告書", "給与の支払者の名称", "控除対象扶養親族", "障害者", "勤労学生"}},
        {"sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv",
         3,
         {"生命保険料控除", "損害保険料控除", "社会保険料控除", "配偶者特別控除申告書", "控除額"}},
        {"sample\\自家用車使用届.niv", 9, {"自家用車使用届", "使用する車両", "任意保険", "運転免許"}},
    };
    for (const SampleJob& S : Jobs) {
        SCOPED_TRACE(S.Button);
        Sink.Clear();
        Reset_PrintRun();
        Program_Dir = Dir.string();
        const std::vector<PageTexts> Pages = Run(S.Button);
        ASSERT_EQ(static_cast<int>(Pages.size()), S.Pages) << ::testing::PrintToString(Sink.Texts());
        std::string All;
        for (size_t P = 0; P < Pages.size(); ++P) {
            for (const std::string& Key : S.Key)
                EXPECT_NE(Pages[P].Text.find(Key), std::string::npos)
                    << "page " << P + 1 << ": " << platform::Cp932ToUtf8(Key);
            All += Pages[P].Text;
        }
        for (const auto& Line : Data_Lines(S.Button))
            for (const std::string& V : Line) {
                if (V.empty() || V == "Header" || V == "Footer" || V == "Father" || V == "Mother") continue;
                if (V.ends_with(".jpg") || V.ends_with(".bmp")) continue;  // the face photos, counted below
                EXPECT_TRUE(All.find(V) != std::string::npos || All.find(Grouped(V)) != std::string::npos)
                    << "not drawn: " << platform::Cp932ToUtf8(V);
            }
        EXPECT_TRUE(Sink.Texts().empty()) << platform::Cp932ToUtf8(::testing::PrintToString(Sink.Texts()));
    }
}

// The private-car notification: one employee per page, each with a face photo (JPEG and BMP
// pictures alternate), the page number of nine and the page's own employee.
TEST_F(SampleForms, CarNotificationHasOneEmployeeAndPhotoPerPage) {
    const std::vector<PageTexts> Pages = Run("sample\\自家用車使用届.niv");
    ASSERT_EQ(Pages.size(), 9u) << ::testing::PrintToString(Sink.Texts());
    const auto Records = Data_Lines("sample\\自家用車使用届.niv");
    ASSERT_EQ(Records.size(), 13u);  // four section lines and nine records
    for (size_t P = 0; P < Pages.size(); ++P) {
        SCOPED_TRACE(P + 1);
        EXPECT_EQ(Pages[P].Pictures, 1);
        EXPECT_NE(Pages[P].Text.find("- " + std::to_string(P + 1) + " / 9 -"), std::string::npos);
        const std::string Own = Records[4 + P][3];  // the employee's name
        EXPECT_NE(Pages[P].Text.find(Own), std::string::npos) << platform::Cp932ToUtf8(Own);
        const std::string Other = Records[4 + (P + 1) % 9][3];
        EXPECT_EQ(Pages[P].Text.find(Other), std::string::npos) << platform::Cp932ToUtf8(Other);
    }
    EXPECT_TRUE(Sink.Texts().empty()) << platform::Cp932ToUtf8(::testing::PrintToString(Sink.Texts()));
}

// Every shipped form with its sample data, page by page as the preview records it: no line is
// hidden under a fill drawn after it, nothing is printed within 5 mm of the paper's edge, where
// most printers cannot print, and no text is shrunk below 6 points.
TEST_F(SampleForms, EveryShippedFormPrintsClearOfFillsEdgesAndTinyText) {
    const char* Jobs[] = {"sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv", "sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv",
                          "sample\\自家用車使用届.niv", "sample\\年次有給休暇届.niv", "sample\\旅費精算書.niv"};
    for (const char* Button : Jobs) {
        SCOPED_TRACE(platform::Cp932ToUtf8(Button));
        Reset_PrintRun();
        Program_Dir = Dir.string();
        int Checked = 0;
        Run(Button, nullptr, [&](int K, const TMetafileEx& Page) {
            ++Checked;
            const std::string Faults = Describe_SheetFaults(Page, 5.0, 6.0);
            EXPECT_TRUE(Faults.empty()) << "page " << K << ":\n" << Faults;
        });
        EXPECT_GT(Checked, 0) << ::testing::PrintToString(Sink.Texts());
    }
}

// Where the reviewers found the values and captions of the year-end and insurance forms out of
// their boxes: each checked on the page that shows it (dots at 600 dpi, 23.6 to the mm).
TEST_F(SampleForms, ValuesAndCaptionsKeepToTheirOwnBoxes) {
    const double Mm = 600 / 25.4;
    Run("sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv", nullptr, [&](int K, const TMetafileEx& Page) {
        SCOPED_TRACE(K);
        if (K == 1) {
            // the main tables reach the right edge of the header boxes (the rounded footer 2 mm short)
            int Right = 0;
            for (const auto& Op : Page.Ops())
                if (Op.kind == platform::MetafileOp::Line && Op.points[0].x == Op.points[1].x)
                    Right = std::max(Right, Op.points[0].x);
            for (const auto& Op : Page.Ops()) {
                const bool Long = Op.kind == platform::MetafileOp::Line && Op.points[0].y == Op.points[1].y &&
                                  std::abs(Op.points[1].x - Op.points[0].x) > 200 * Mm;
                if (!Long) continue;
                EXPECT_GE(std::max(Op.points[0].x, Op.points[1].x), Right - 3 * Mm)
                    << platform::PageMetafile::DumpOp(Op);
            }
            // the postal code's digits between a top and a bottom rule of the boxes' width
            const auto Code = Find_Text(Page, "1080023");
            ASSERT_EQ(Code.size(), 7u);
            const auto* Top = Next_Line(Page, Code[0]->points[0].x, Code[0]->points[0].y, 0, -1);
            const auto* Bottom = Next_Line(Page, Code[0]->points[0].x, Code[0]->points[0].y, 0, 1);
            ASSERT_TRUE(Top && Bottom);
            EXPECT_EQ(Top->pen.width, Bottom->pen.width) << platform::PageMetafile::DumpOp(*Top);
        }
        if (K == 3) {
            // the change of the second dependant in the dependant's row, on one line, not shrunk
            const auto Entry = Find_Text(Page, "15.4.1");
            const auto Words = Find_Text(Page, "大学入学");
            const auto Name = Find_Text(Page, "田中　修");
            ASSERT_FALSE(Entry.empty() || Words.empty() || Name.empty());
            for (const auto* T : Words) EXPECT_EQ(T->points[0].y, Entry[0]->points[0].y);
            EXPECT_GE(Entry[0]->font.size, 8);
            const auto* E = Entry[0];
            const auto* N = Name.back();
            const int Ey = E->points[0].y + E->layout->cellHeight / 2, Ny = N->points[0].y + N->layout->cellHeight / 2;
            EXPECT_EQ(Line_Y(Next_Line(Page, E->points[0].x, Ey, 0, -1)),
                      Line_Y(Next_Line(Page, N->points[0].x, Ny, 0, -1)));
            EXPECT_EQ(Line_Y(Next_Line(Page, E->points[0].x, Ey, 0, 1)),
                      Line_Y(Next_Line(Page, N->points[0].x, Ny, 0, 1)));
        }
        if (K == 4) {
            // the school name in a box of its own beside the three rows: the first rule under it is
            // the table's bold frame, no row line
            const auto School = Find_Text(Page, "夜間部在学");
            ASSERT_FALSE(School.empty());
            const auto* Under = Next_Line(Page, School[0]->points[0].x, Cell_Bottom(*School[0]), 0, 1);
            ASSERT_TRUE(Under);
            EXPECT_EQ(Under->pen.width, 10) << platform::PageMetafile::DumpOp(*Under);
        }
    });
    Reset_PrintRun();
    Program_Dir = Dir.string();
    Run("sample\\ss_Hoken.niv", nullptr, [&](int K, const TMetafileEx& Page) {
        if (K != 1) return;
        // the amount in the note in half-width digits, as every amount of the form
        const std::string Note = "見積額が1,000万円以下";
        EXPECT_NE(Chars_Of(Page).Text.find(Note), std::string::npos) << platform::Cp932ToUtf8(Note);
        // the headers of the social insurance table each clear of the lines round their cell
        for (const char* Caption : {"負担することに", "なっている人", "本年中に", "支払った金額"}) {
            SCOPED_TRACE(platform::Cp932ToUtf8(Caption));
            const auto T = Find_Text(Page, Caption);
            ASSERT_FALSE(T.empty());
            const int Y = T[0]->points[0].y + T[0]->layout->cellHeight / 2;
            const auto* Left = Next_Line(Page, T[0]->points[0].x, Y, -1, 0);
            const auto* Right = Next_Line(Page, Cell_Right(*T.back()), Y, 1, 0);
            ASSERT_TRUE(Left && Right);
            EXPECT_GE(T[0]->points[0].x - Left->points[0].x, 1 * Mm);
            EXPECT_GE(Right->points[0].x - Cell_Right(*T.back()), 1 * Mm);
        }
    });
    EXPECT_TRUE(Sink.Texts().empty()) << platform::Cp932ToUtf8(::testing::PrintToString(Sink.Texts()));
}

// The first page of each sample against the reference image that was looked at, the day's
// date masked. PAVISK_WRITE_REFERENCE=1 writes the images anew (look at them before keeping them).
TEST_F(SampleForms, FirstPagesLookLikeTheirReferenceImages) {
    struct Shot {
        const char* Button;
        const char* Reference;
        QRect Date;  // the date field, pixels at 100 dpi
    };
    const std::vector<Shot> Shots = {
        {"sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv", "sample_fuyou_page1.png", QRect(150, 680, 200, 40)},
        {"sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv", "sample_hoken_page1.png", QRect(580, 1090, 210, 30)},
        {"sample\\自家用車使用届.niv", "sample_car_page1.png", QRect(430, 135, 240, 30)},
    };
    for (const Shot& S : Shots) {
        SCOPED_TRACE(S.Reference);
        Reset_PrintRun();
        Program_Dir = Dir.string();
        QImage Page;
        ASSERT_FALSE(Run(S.Button, &Page).empty());
        QPainter(&Page).fillRect(S.Date, Qt::white);
        const QString Ref = QString(PAVISK_SOURCE_DIR) + "/tests/data/preview/" + S.Reference;
        if (std::getenv("PAVISK_WRITE_REFERENCE")) {
            ASSERT_TRUE(Page.save(Ref));
            continue;
        }
        const QImage Want = QImage(Ref).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Want.size(), Page.size());
        EXPECT_LT(UnmatchedDark(Page, Want), 200) << "the page differs from the reference";
    }
}

// The render tool writes the same files, byte for byte, whether its pages are played and
// encoded on one thread or on four: pictures, both paper orientations, colour and
// monochrome, the preview's pages and the printed ones.
TEST_F(SampleForms, TheRenderToolWritesTheSameFilesOnOneThreadAndOnFour) {
    const std::vector<std::vector<std::string>> Runs = {
        {"-COLOR", "sample/自家用車使用届.niv"},
        {"sample/ss_fuyou.niv,sample/ss_fuyou2.niv"},
        {"--print", "-COLOR", "sample/ss_Hoken.niv,sample/ss_Hoken2.niv"},
    };
    auto Files = [](const std::filesystem::path& Folder) {
        std::map<std::string, std::string> F;
        for (const auto& E : std::filesystem::directory_iterator(Folder)) {
            std::ifstream In(E.path(), std::ios::binary);
            std::stringstream S;
            S << In.rdbuf();
            F[E.path().filename().string()] = S.str();
        }
        return F;
    };
    int Run = 0;
    for (const std::vector<std::string>& Words : Runs) {
        QStringList Args;
        for (const std::string& W : Words) Args << QString::fromStdString(platform::Cp932ToUtf8(W));
        SCOPED_TRACE(Args.join(' ').toStdString());
        std::map<std::string, std::string> Written[2];
        for (int K = 0; K < 2; ++K) {
            const std::filesystem::path Out = Dir / ("out" + std::to_string(++Run));
            QProcess P;
            P.start(RENDER_JOB, QStringList{"--jobs", K == 0 ? "1" : "4", "--out", QString::fromStdString(Out.string()),
                                            "--program-dir", QString::fromStdString(Dir.string())} +
                                    Args);
            ASSERT_TRUE(P.waitForFinished(120000));
            ASSERT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
            Written[K] = Files(Out);
        }
        EXPECT_GE(Written[0].size(), 6u);
        ASSERT_EQ(Written[0].size(), Written[1].size());
        for (const auto& [Name, Bytes] : Written[0]) EXPECT_TRUE(Written[1][Name] == Bytes) << Name;
    }
}

namespace {

// A text without its white space: pdftotext breaks and spaces the text of a page as it sees fit,
// and the forms space their titles out.
QString Unspaced(QString Text) {
    return Text.remove(QRegularExpression("\\s", QRegularExpression::UseUnicodePropertiesOption));
}

// The text of a PDF in the order it was drawn (pdftotext -raw: no columns guessed, and no
// character dropped for lying on an equal one).
QString PdfText(const std::string& Pdf) {
    QProcess P;
    P.start("pdftotext", {"-raw", "-enc", "UTF-8", QString::fromStdString(Pdf), "-"});
    if (!P.waitForFinished(60000) || P.exitCode() != 0) return "(pdftotext failed)";
    // The face draws ～ and 〜 with one glyph, which the PDF names 〜.
    return Unspaced(QString::fromUtf8(P.readAllStandardOutput()).replace(QChar(0x301C), QChar(0xFF5E)));
}

}  // namespace

// Printed through the built-in PDF printer, the text of a sample's PDF is the text its pages
// draw, once: the faces have no bold, so bold is made by a second pass, and that pass must not
// be text as well, or no bold title or amount can be found or copied.
TEST_F(SampleForms, PrintedPdfsHoldEveryBoldTitleAndAmountOnce) {
    struct Job {
        const char* Button;
        std::vector<const char*> Bold;  // bold titles and amounts of the first page
    };
    const std::vector<Job> Jobs = {
        {"sample\\年次有給休暇届.niv", {"年次有給休暇届"}},
        {"sample\\旅費精算書.niv", {"出張申請書", "１．交通費", "２．日当・手当", "３．宿泊費"}},
        {"sample\\自家用車使用届.niv", {"自家用車使用届"}},
        {"sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv", {"平成１５年分給与所得者の扶養控除等申告書"}},
        {"sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv",
         {"平成１４年分給与所得者の保険料控除申告書兼給与所得者の配偶者特別控除申告書", "117,600", "100,000",
          "360,000"}},
    };
    platform::Printer& Pr = platform::Printer::Instance();
    Pr.SetPrinterIndex(-1);
    if (!Pr.IsBuiltInPdf()) GTEST_SKIP() << "a real printer is installed";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
    for (const Job& J : Jobs) {
        SCOPED_TRACE(platform::Cp932ToUtf8(J.Button));
        Reset_PrintRun();
        Program_Dir = Dir.string();
        TPaviskJob Job;
        Job.Options = Parse_CommandLine({J.Button, "-NOSTARTUP"});
        Job.Apply_Options();
        ASSERT_TRUE(Job.Start(Split_DataFiles(Job.Options.Words[0], Program_Dir)));
        std::string Error;
        QString Drawn, FirstPage;
        ASSERT_EQ(Job.Record_PrintPages(
                      1, PrintRun.Job_Pages,
                      [&](int P, const TMetafileEx& Page) {
                          const QString Text = Unspaced(platform::FromCp932(DrawnText(Page)));
                          if (P == 1) FirstPage = Text;
                          Drawn += Text;
                          return true;
                      },
                      Error),
                  TPrintResult::Done)
            << Error;
        Pr.SetOutputFileName(Path("printed.pdf"));
        ASSERT_EQ(Job.Print_Pages(1, PrintRun.Job_Pages, 1, {}, {}, Error), TPrintResult::Done) << Error;
        QString Printed;
        for (const std::string& Pdf : Job.Pdf_Written) Printed += PdfText(Pdf);
        for (const char* Bold : J.Bold) {
            const QString B = Unspaced(platform::FromCp932(Bold));
            EXPECT_EQ(FirstPage.count(B), 1) << B.toStdString();  // drawn once on the page
            EXPECT_EQ(Printed.count(B), Drawn.count(B)) << B.toStdString();
        }
        EXPECT_EQ(Printed.toStdString(), Drawn.toStdString());
    }
    Pr.SetOutputFileName({});
}
