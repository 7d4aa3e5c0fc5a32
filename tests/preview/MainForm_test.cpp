// The main window on Qt's offscreen platform: the job start's error paths, the page buttons,
// the whole-page fit with Esc, the monochrome box, clicks on the page and direct printing.
// No printer here: the built-in PDF printer serves.
#include "preview/forms/MainFormU.h"

#include "formdraw/MTFile_Lib.h"
#include "platform/Printer.h"
#include "preview/MainFormU_Association.h"
#include "preview/MainFormU_PageList.h"
#include "platform/Files.h"
#include "platform/widgets/MessageBoxSink.h"
#include "preview/forms/PrintDialogs.h"
#include "preview/forms/SmallForms.h"
#include "preview_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include "fieldctrls/GradBox.h"
#include "fieldctrls/RightEdit.h"
#include <memory>

namespace {

class MainFormTest : public PaviskFolder {
protected:
    // Creates the window on the arguments and runs its start step.
    std::unique_ptr<TMainForm> Start(const std::vector<std::string>& Args,
                                     std::function<bool(TPrintDialogForm&)> Dialog = {}) {
        platform::Printer::Instance().SetPrinterIndex(-1);
        auto F = std::make_unique<TMainForm>(Args, Path("Pavisk"));
        F->Wait_Hook = [this](int Ms) { Waited += Ms; };
        F->Quit_Hook = [] {};  // the tests' event loops go on
        F->PrintDialog_Hook = std::move(Dialog);
        QApplication::processEvents();  // the one-shot start step
        return F;
    }
    // Three pages: A4 portrait twice (one file), then A3 landscape; the line is red.
    void ThreePageJob() {
        WriteForm("a.fmd", "V", "A4");
        WriteForm("b.fmd", "H", "A3");
        WriteTextFile(Path("red.fmd"),
                      "red.fmd,1,V,,,,,,A4,SRT,0,0,\r\nPrt_Line,10,10,100,0,10,0,255,1,0,0,,Solid,1,0,0,0,0,0\r\n");
        WriteData("one.niv", "a.fmd", 2);
        WriteData("two.niv", "b.fmd", 1);
        WriteData("red.niv", "red.fmd", 1);
    }
    int Waited = 0;
};

std::string Buttons(TMainForm& F) {
    std::string S;
    for (QToolButton* B : {F.Btn_2Top, F.Btn_2Back, F.Btn_2Next, F.Btn_2End}) S += B->isEnabled() ? '1' : '0';
    return S;
}

}  // namespace

TEST_F(MainFormTest, BadCommandLinesShowTheirMessageAndClose) {
    WriteForm("a.fmd", "V", "A4");
    WriteData("short.niv", "a.fmd", 0);
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
        int Wait;  // the splash stays a moment in front of the parameter messages
    };
    const Case Cases[] = {
        {{}, Msg_NoParameter(), 2000},
        {{"-NOSTARTUP"}, Msg_NoParameter(), 0},
        {{"a.niv", "b.niv", "-nostartup"}, Msg_BadParameter("a.niv b.niv -nostartup "), 0},
        {{"-NOSTARTUP", "missing.niv"}, Msg_Missing(Path("missing.niv")), 0},
        {{"-NOSTARTUP", "short.niv"}, Msg_ZeroPages(Path("short.niv")), 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message);
        Sink.Clear();
        Waited = 0;
        auto F = Start(C.Args);
        ASSERT_FALSE(Sink.Texts().empty());
        EXPECT_EQ(Sink.Texts().back(), C.Message);
        EXPECT_TRUE(F->Closing());
        EXPECT_FALSE(F->isVisible());
        EXPECT_EQ(Waited, C.Wait);
    }
}

TEST_F(MainFormTest, BrokenAngleFileStillStartsTheJob) {
    ThreePageJob();
    WriteTextFile(Path("Tmp_3D_Angle.Dat"), "forty-five,twenty\r\n");
    auto F = Start({"one.niv", "-NOSTARTUP"});
    EXPECT_FALSE(F->Closing());
    EXPECT_TRUE(F->Job_Up);
    EXPECT_EQ(DrawState.View3D_HAngle, -9999);
}

TEST_F(MainFormTest, PageButtonsFollowThePageAndRefitOnAnotherPaper) {
    ThreePageJob();
    auto F = Start({"one.niv,two.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up) << ::testing::PrintToString(Sink.Texts());
    EXPECT_TRUE(F->isVisible());
    EXPECT_EQ(F->Label2->text().toStdString(), "1/3");
    EXPECT_EQ(Buttons(*F), "0011");
    const double FitA4 = F->View.Zoom;
    EXPECT_GT(F->View.ImageW, 0);
    F->Btn_2Next->click();
    EXPECT_EQ(F->Label2->text().toStdString(), "2/3");
    EXPECT_EQ(Buttons(*F), "1111");
    EXPECT_DOUBLE_EQ(F->View.Zoom, FitA4);  // the same paper keeps the zoom
    F->Btn_2End->click();
    EXPECT_EQ(F->Label2->text().toStdString(), "3/3");
    EXPECT_EQ(Buttons(*F), "1100");
    EXPECT_LT(F->View.Zoom, FitA4);  // A3 landscape refits
    EXPECT_EQ(PrintRun.PageField_No, 3);
    F->Btn_2Next->click();  // disabled: nothing moves
    EXPECT_EQ(PrintRun.Job_Page, 3);
    F->Btn_2Top->click();
    EXPECT_EQ(F->Label2->text().toStdString(), "1/3");
    EXPECT_EQ(Buttons(*F), "0011");
}

TEST_F(MainFormTest, OnePageJobHasNoPageButtons) {
    ThreePageJob();
    auto F = Start({"two.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    EXPECT_EQ(Buttons(*F), "0000");
}

TEST_F(MainFormTest, ClickZoomsAndEscFitsTheWholePage) {
    ThreePageJob();
    auto F = Start({"one.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    const double Fit = F->View.Zoom;
    EXPECT_EQ(F->Image1->pos(), QPoint(0, F->Toolbar_Height()));
    EXPECT_LE(F->Image1->height(), F->height() - F->Toolbar_Height());
    std::int64_t Now = 0;
    F->View.Clock = [&] { return Now; };
    QTest::mouseClick(F->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_DOUBLE_EQ(F->View.Zoom, std::min(2.0, Fit * 2));
    EXPECT_GT(F->Image1->width(), 0);
    QTest::keyClick(F.get(), Qt::Key_Escape);
    EXPECT_NEAR(F->View.Zoom, Fit, Fit * 0.01);  // the picture's whole pixels
    EXPECT_EQ(F->Image1->pos(), QPoint(0, F->Toolbar_Height()));
    // a drag up and to the left after a long press zooms in, never to a negative zoom
    QTest::mousePress(F->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    Now += 1500;
    QTest::mouseMove(F->Image1, QPoint(100, 120));
    QTest::mouseRelease(F->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
    EXPECT_GT(F->View.Zoom, Fit);
    EXPECT_LE(F->View.Zoom, 2.0);
}

TEST_F(MainFormTest, MonochromeBoxRendersBlackOrColour) {
    ThreePageJob();
    auto F = Start({"red.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    EXPECT_TRUE(F->Ck_MonoTone->isChecked());  // without -COLOR
    EXPECT_EQ(DrawState.Mono_Flag, 1);
    auto Dump = [&] { return F->Job.PrintPreview1.GetPage(0)->DumpCp932(); };
    EXPECT_EQ(Dump().find("0000FF"), std::string::npos);
    F->Ck_MonoTone->click();
    EXPECT_EQ(DrawState.Mono_Flag, 0);
    EXPECT_NE(Dump().find("0000FF"), std::string::npos);
    auto C = Start({"red.niv", "-NOSTARTUP", "-COLOR"});
    EXPECT_FALSE(C->Ck_MonoTone->isChecked());
}

namespace {

// Notes the progress window of direct printing as each message comes up.
struct ProgressAtMessages : platform::RecordingMessageSink {
    std::vector<std::string> Seen;
    std::string Now() const {
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* P = dynamic_cast<TProgressingForm*>(W))
                return (P->isVisible() ? "shown " : "hidden ") + P->Label1->text().toStdString();
        return "none";
    }
    void Show(platform::MessageKind Kind, std::string_view Caption, std::string_view Text) override {
        RecordingMessageSink::Show(Kind, Caption, Text);
        Seen.push_back(Now());
    }
};

}  // namespace

TEST_F(MainFormTest, DirectPrintingPrintsAndCloses) {
    ThreePageJob();
    const std::string Out = Path("out.pdf");
    platform::Printer::Instance().SetOutputFileName(Out);
    ProgressAtMessages Notes;
    platform::ScopedMessageSink Scope(Notes);
    bool Asked = false;
    auto F = Start({"one.niv,two.niv", "-NOSTARTUP", "-NOPREVIEW"}, [&](TPrintDialogForm& D) {
        Asked = true;
        EXPECT_TRUE(D.AllPages->isChecked());
        EXPECT_EQ(Notes.Now(), "shown ");  // before printing
        D.OutputFile->setText(QString::fromStdString(Out));
        return true;
    });
    EXPECT_TRUE(Asked);
    EXPECT_TRUE(F->Closing());
    EXPECT_FALSE(F->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Out));
    EXPECT_GT(std::filesystem::file_size(Out), 500u);
    // The closing notice comes after the window is gone, which last showed the last page.
    ASSERT_EQ(Notes.Texts(), std::vector<std::string>{Msg_PdfWritten({Out, Path("out-2.pdf")})});
    EXPECT_EQ(Notes.Seen, std::vector<std::string>{"hidden 3 / 3"});
}

TEST_F(MainFormTest, DirectPrintingClosesWhenTheDialogIsCancelled) {
    ThreePageJob();
    const std::string Out = Path("never.pdf");
    platform::Printer::Instance().SetOutputFileName(Out);
    auto F = Start({"one.niv", "-NOSTARTUP", "-NOPREVIEW", "-PAGE_CURPAGE"}, [](TPrintDialogForm& D) {
        EXPECT_TRUE(D.Selection->isChecked());
        return false;
    });
    EXPECT_TRUE(F->Closing());
    EXPECT_FALSE(std::filesystem::exists(Out));
}

TEST_F(MainFormTest, AnUnwritableOutputFileSaysSoAndDirectPrintingEnds) {
    ThreePageJob();
    const std::string Out = "/nonexistent-folder/x.pdf";
    auto F = Start({"one.niv", "-NOSTARTUP", "-NOPREVIEW"}, [&](TPrintDialogForm& D) {
        D.OutputFile->setText(QString::fromStdString(Out));
        return true;
    });
    EXPECT_TRUE(F->Closing());
    ASSERT_FALSE(Sink.Texts().empty());
    EXPECT_EQ(Sink.Texts().back(), Msg_PdfNotWritable(Out));
    EXPECT_FALSE(F->Job.Printing());
}

TEST_F(MainFormTest, PdfGoesToTheDocumentsFolderNamedAfterTheDataFile) {
    ThreePageJob();
    const std::string Home = Path("home");
    std::filesystem::create_directories(Home + "/Documents");
    const char* OldHome = std::getenv("HOME");
    const std::string Saved = OldHome ? OldHome : "";
    setenv("HOME", Home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    platform::Printer::Instance().SetOutputFileName({});
    QString Offered;
    auto F = Start({"one.niv,two.niv", "-NOSTARTUP", "-NOPREVIEW"}, [&](TPrintDialogForm& D) {
        Offered = D.OutputFile->text();
        return true;
    });
    if (OldHome) setenv("HOME", Saved.c_str(), 1);
    const std::string First = Home + "/Documents/one.pdf", Second = Home + "/Documents/one-2.pdf";
    EXPECT_EQ(Offered.toStdString(), First);
    EXPECT_TRUE(std::filesystem::exists(First));   // A4 portrait pages 1-2
    EXPECT_TRUE(std::filesystem::exists(Second));  // A3 landscape page 3
    ASSERT_FALSE(Sink.Texts().empty());
    EXPECT_EQ(Sink.Texts().back(), Msg_PdfWritten({First, Second}));
    platform::Printer::Instance().SetOutputFileName({});
}

TEST_F(MainFormTest, AnExistingPdfIsReplacedOnlyAfterYes) {
    ThreePageJob();
    const std::string Out = Path("job.pdf");
    WriteTextFile(Path("job-2.pdf"), "old");
    auto F = Start({"one.niv,two.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    int Dialogs = 0;
    F->PrintDialog_Hook = [&](TPrintDialogForm& D) {
        D.OutputFile->setText(QString::fromStdString(Out));
        return ++Dialogs == 1;  // "No" brings the dialog back; then cancelled
    };
    Sink.Clear();
    Sink.answer = false;
    F->Print_Pages();
    EXPECT_EQ(Dialogs, 2);
    ASSERT_EQ(Sink.entries.size(), 1u);
    EXPECT_EQ(Sink.entries[0].text, Msg_PdfExists({Path("job-2.pdf")}));
    EXPECT_FALSE(std::filesystem::exists(Out));
    EXPECT_EQ(std::filesystem::file_size(Path("job-2.pdf")), 3u);
    Sink.Clear();
    Sink.answer = true;
    Dialogs = 0;
    F->Print_Pages();
    EXPECT_EQ(Dialogs, 1);
    EXPECT_TRUE(std::filesystem::exists(Out));
    EXPECT_GT(std::filesystem::file_size(Path("job-2.pdf")), 500u);
    EXPECT_EQ(Sink.Texts().back(), Msg_PdfWritten({Out, Path("job-2.pdf")}));
}

TEST_F(MainFormTest, ThePagePictureHasTheScreensPixelDensity) {
    ThreePageJob();
    auto F = Start({"red.niv", "-NOSTARTUP", "-COLOR"});
    ASSERT_TRUE(F->Job_Up);
    int PW1 = 0, PH1 = 0, PW2 = 0, PH2 = 0;
    const QImage One = F->Job.Make_PaperImage(0.5, 96, PW1, PH1);
    const QImage Two = F->Job.Make_PaperImage(0.5, 96, PW2, PH2, 2.0);
    EXPECT_DOUBLE_EQ(Two.devicePixelRatio(), 2.0);
    EXPECT_NEAR(Two.width(), 2 * One.width(), 1);
    EXPECT_NEAR(Two.height(), 2 * One.height(), 1);
    EXPECT_EQ(Two.deviceIndependentSize().toSize(), One.size());
    EXPECT_EQ(PW2, PW1);  // zoom and pan count screen pixels
    EXPECT_EQ(PH2, PH1);
    // The paper's outline lies where it lies at 1x, drawn on the finer grid.
    EXPECT_EQ(Two.pixelColor(2 * 60, 2 * 10).rgb(), One.pixelColor(60, 10).rgb());
}

// The job start fits page 1 twice (once as the page is shown, once more at the end) before
// the window shows anything; what the window holds then is the picture at the zoom of both
// fits, at its own size, and the sizes the zoom rules count with.
TEST_F(MainFormTest, TheJobStartShowsPageOnesPictureAtTheFittedZoom) {
    ThreePageJob();
    for (const char* Data : {"red.niv", "two.niv"}) {
        SCOPED_TRACE(Data);
        auto F = Start({Data, "-NOSTARTUP", "-COLOR"});
        ASSERT_TRUE(F->Job_Up);
        const int Top = F->Toolbar_Height(), AvailW = F->width(), AvailH = F->height() - Top;
        double Zoom = 0.25;
        int PW = 0, PH = 0;
        for (int Fit = 0; Fit < 2; ++Fit) {
            const QSize S = F->Job.Make_PaperImage(Zoom, 96, PW, PH).size();
            Zoom *= std::min(static_cast<double>(AvailW) / S.width(), static_cast<double>(AvailH) / S.height()) * 0.985;
        }
        EXPECT_DOUBLE_EQ(F->View.Zoom, Zoom);
        const QImage Want = F->Job.Make_PaperImage(Zoom, 96, PW, PH);
        const QImage Shown = F->Image1->pixmap().toImage().convertToFormat(Want.format());
        EXPECT_EQ(Shown, Want);
        EXPECT_EQ(F->Image1->size(), Want.size());
        EXPECT_EQ(F->View.ImageW, Want.width());
        EXPECT_EQ(F->View.ImageH, Want.height());
        EXPECT_EQ(F->View.PaperW, PW);
        EXPECT_EQ(F->View.PaperH, PH);
        EXPECT_EQ(F->Image1->pos(), QPoint(0, Top));
    }
}

TEST_F(MainFormTest, PrintOffsetMovesThePageInThePreview) {
    ThreePageJob();
    auto F = Start({"red.niv", "-NOSTARTUP", "-COLOR"});
    ASSERT_TRUE(F->Job_Up);
    auto FirstRedRow = [](const QImage& I) {
        for (int Y = 0; Y < I.height(); ++Y)
            for (int X = 0; X < I.width(); ++X)
                if (I.pixelColor(X, Y).red() > 200 && I.pixelColor(X, Y).green() < 80) return Y;
        return -1;
    };
    int PW = 0, PH = 0;
    const QImage Before = F->Job.Make_PaperImage(1.0, 96, PW, PH);
    F->Job.User_OffsetY = 10;  // 10 mm down: 37.8 pixels at 96 dpi
    const QImage After = F->Job.Make_PaperImage(1.0, 96, PW, PH);
    ASSERT_GE(FirstRedRow(Before), 0);
    EXPECT_NEAR(FirstRedRow(After) - FirstRedRow(Before), 38, 1);
}

TEST_F(MainFormTest, DiagnosticsHelpFieldNumbersAndDebugPanel) {
    ThreePageJob();
    WriteTextFile(Path("Debug.Dat"), "");
    auto F = Start({"one.niv", "-NOSTARTUP", "-NOPRINT"});
    ASSERT_TRUE(F->Job_Up);
    EXPECT_FALSE(F->Panel2->isHidden());
    // the check box's whole caption shows inside its panel
    EXPECT_GE(F->ck_FrameDraw->width(), F->ck_FrameDraw->sizeHint().width());
    EXPECT_TRUE(F->Panel2->contentsRect().contains(F->ck_FrameDraw->geometry()));
    EXPECT_TRUE(F->Btn_Prt->isHidden());
    Sink.Clear();
    F->Btn_ExitMouseUp(true);
    ASSERT_EQ(Sink.Texts().size(), 1u);
    EXPECT_EQ(Sink.Texts()[0], "Version =2.03\r\n\r\nDataFile = " + Path("one.niv") +
                                   "\r\nFormFile = a.fmd\r\nParam=ONE.NIV -NOSTARTUP -NOPRINT ");
    EXPECT_FALSE(F->Closing());
    F->Label5Click();
    EXPECT_NE(Sink.Texts().back().find("本バージョンはプレビューのみで、印刷はできません。"), std::string::npos);
    F->Btn_PrtSetUpMouseDown(true);  // with a modifier: the field numbers
    EXPECT_NE(F->Job.PrintPreview1.GetPage(0)->DumpCp932().find("clear \"@\""), std::string::npos);
    F->Btn_PrtSetUpMouseDown(true);
    EXPECT_EQ(F->Job.PrintPreview1.GetPage(0)->DumpCp932().find("clear \"@\""), std::string::npos);
    EXPECT_NE(F->Job.PrintPreview1.GetPage(0)->DumpCp932().find("clear \"R\""), std::string::npos);
}

// The 画面操作 help in the program's own message box: as wide as its longest line at the
// screen's font, so that its lines break where the text breaks them and nowhere else.
TEST_F(MainFormTest, TheScreenHelpBoxIsAsWideAsItsLines) {
    ThreePageJob();
    auto F = Start({"one.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    platform::MessageBoxSink Boxes;
    platform::ScopedMessageSink Scope(Boxes);
    bool Seen = false;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        for (QWidget* W : QApplication::topLevelWidgets()) {
            auto* Box = qobject_cast<QMessageBox*>(W);
            if (!Box || !Box->isVisible()) continue;
            Poll.stop();
            Seen = true;
            const QLabel* Label = Box->findChild<QLabel*>("qt_msgbox_label");
            EXPECT_NE(Label, nullptr);
            if (Label) {
                const QFontMetrics Metrics(Label->font());
                for (QString Line : Box->text().split('\n')) {
                    Line.remove('\r');
                    EXPECT_LE(Metrics.horizontalAdvance(Line), Label->contentsRect().width()) << Line.toStdString();
                }
            }
            EXPECT_TRUE(Box->screen()->availableGeometry().contains(Box->frameGeometry()));
            Box->button(QMessageBox::Ok)->click();
            return;
        }
    });
    Poll.start(10);
    F->Label5Click();
    EXPECT_TRUE(Seen);
}

TEST_F(MainFormTest, AssociationOfferedAndWrittenIntoTheUsersFolders) {
    ThreePageJob();
    const std::string Home = Path("home");
    std::filesystem::create_directories(Home);
    const char* OldHome = std::getenv("HOME");
    const std::string Saved = OldHome ? OldHome : "";
    setenv("HOME", Home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    Sink.answer = false;  // No: the job starts
    auto No = Start({"one.niv", "-NOSTARTUP", "-EXE_ASSOCIATE"});
    EXPECT_TRUE(No->Job_Up);
    ASSERT_FALSE(Sink.entries.empty());
    EXPECT_TRUE(Sink.entries[0].question);
    EXPECT_EQ(Sink.entries[0].text.rfind("Pavisk は niv niw に関連づけられていません。", 0), 0u);
    No.reset();
    Sink.Clear();
    Sink.answer = true;  // Yes: associated, and the program ends without a page
    auto Yes = Start({"one.niv", "-NOSTARTUP", "-EXE_ASSOCIATE"});
    EXPECT_FALSE(Yes->Job_Up);
    EXPECT_TRUE(Yes->Closing());
    EXPECT_EQ(Sink.Texts().back(), "関連付けがされました。");
    EXPECT_TRUE(std::filesystem::exists(Home + "/.local/share/applications/" +
                                        Association_DesktopFile(platform::ProgramFileName())));
    if (OldHome) setenv("HOME", Saved.c_str(), 1);
}

TEST_F(MainFormTest, WhilePrintingOnlyTheStopButtonIsUsable) {
    ThreePageJob();
    platform::Printer::Instance().SetOutputFileName(Path("stop.pdf"));
    auto F = Start({"one.niv,two.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    bool Checked = false;
    F->PrintDialog_Hook = [&](TPrintDialogForm&) {
        // Runs inside the print loop, when it lets the event loop run before page 1.
        QTimer::singleShot(0, F.get(), [&] {
            Checked = true;
            EXPECT_TRUE(F->Job.Printing());
            EXPECT_FALSE(F->Btn_Prt->isEnabled());
            EXPECT_FALSE(F->Btn_Exit->isEnabled());
            EXPECT_FALSE(F->Ck_MonoTone->isEnabled());
            EXPECT_FALSE(F->Btn_2Next->isVisible());
            EXPECT_TRUE(F->Btn_Stop->isVisible());
            EXPECT_TRUE(F->Btn_Stop->isEnabled());
            EXPECT_FALSE(F->close());  // the lists stay until the loop has ended
            const int Page = PrintRun.Job_Page;
            F->Print_Pages();  // no printing inside printing
            EXPECT_EQ(PrintRun.Job_Page, Page);
            F->Btn_Stop->click();
        });
        return true;
    };
    F->Print_Pages();
    EXPECT_TRUE(Checked);
    EXPECT_FALSE(std::filesystem::exists(Path("stop.pdf")));  // nothing of a stopped document
    EXPECT_TRUE(F->Job.Pdf_Written.empty());
    EXPECT_FALSE(F->Job.Printing());
    EXPECT_TRUE(F->Btn_Prt->isEnabled());
    EXPECT_FALSE(F->Closing());
    EXPECT_EQ(F->Label2->text().toStdString(), "1/3");  // the page shown before
    EXPECT_EQ(Buttons(*F), "0011");
}

TEST_F(MainFormTest, AnglePanelShowsWithA3DChartAndStepsByTen) {
    WriteTextFile(Path("chart.fmd"), "chart.fmd,1,V,,,,,,A4,SRT,0,0,\r\nPrt_Chart_Bar3D,10,10,80,60,Bar3D\r\n");
    WriteData("chart.niv", "chart.fmd", 1);
    WriteForm("a.fmd", "V", "A4");
    WriteData("plain.niv", "a.fmd", 1);
    WriteTextFile(Path("Tmp_3D_Angle.Dat"), "80,20\r\n");
    auto F = Start({"chart.niv,plain.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    EXPECT_FALSE(F->Panel3->isHidden());
    EXPECT_EQ(DrawState.View3D_HAngle, 80);
    EXPECT_EQ(F->Hz_Angle->text().toStdString(), "80");
    EXPECT_EQ(F->Vert_Angle->text().toStdString(), "20");
    F->UpDown1Up->click();
    F->UpDown1Up->click();  // no wrap past 90
    F->UpDown2Down->click();
    EXPECT_EQ(F->Hz_Angle->text().toStdString(), "90");
    EXPECT_EQ(F->Vert_Angle->text().toStdString(), "10");
    EXPECT_EQ(DrawState.View3D_HAngle, 90);
    EXPECT_EQ(DrawState.View3D_VAngle, 10);
    // the chart draws with the panel's angles
    EXPECT_EQ(DrawState.Chart3D_HAngle, 90);
    EXPECT_EQ(DrawState.Chart3D_VAngle, 10);
    F->Btn_2Next->click();  // a page without the chart
    EXPECT_TRUE(F->Panel3->isHidden());
}

TEST_F(MainFormTest, TurningTheAnglesRedrawsThe3DChartAtThePanelsAngles) {
    WriteTextFile(Path("chart.fmd"), "chart.fmd,1,V,,,,,,A4,SRT,0,0,\r\nPrt_Chart_Bar3D,40,20,130,90,立体\r\n");
    WriteTextFile(Path("chart.niv"), "chart.fmd,chart.ini\r\nHeader\r\nFooter\r\nFather\r\nMother\r\nR1\r\n");
    const auto Chart = [&](int H, int V) {
        WriteTextFile(Path("chart.ini"),
                      "[立体]\r\nデータ=1,2,3,4,5,6\r\nＸラベル=一月,二月,三月\r\nＹラベル=東京,大阪\r\n"
                      "Ｘ分割数=3\r\nＹ分割数=2\r\n最大値=6\r\n水平角度=" +
                          std::to_string(H) + "\r\n垂直角度=" + std::to_string(V) +
                          "\r\nラベルフォント名=ＭＳ 明朝\r\n");
    };
    Chart(30, 30);
    auto F = Start({"chart.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up) << ::testing::PrintToString(Sink.Texts());
    const auto Dump = [&] { return F->Job.PrintPreview1.GetPage(0)->Dump(); };
    const std::string AtFile = Dump();
    ASSERT_NE(AtFile.find("polygon 4:"), std::string::npos);  // the bars are drawn
    F->UpDown1Up->click();
    F->UpDown2Down->click();
    const std::string Turned = Dump();
    EXPECT_NE(Turned, AtFile);
    // A fresh render of a file that asks for the panel's angles draws the same page.
    Chart(40, 20);
    Set_ViewAngles(-9999, -9999);
    F->Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    EXPECT_EQ(Dump(), Turned);
    // The panel's pair overrides the file's; without it the file's angles are drawn again.
    Set_ViewAngles(40, 20);
    Chart(30, 30);
    F->Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    EXPECT_EQ(Dump(), Turned);
    Set_ViewAngles(-9999, -9999);
    F->Job.Record_Page(PrintRun.Job_Page, TPagePurpose::Screen, TPageLoad::Loaded);
    EXPECT_EQ(Dump(), AtFile);
}

namespace {

// What of the tool bar is cut off or covered at the window's present width, one line each.
std::vector<std::string> ToolBarFaults(TMainForm& F) {
    std::vector<std::string> Faults;
    const auto Name = [](const QWidget* W) { return W->objectName().toStdString(); };
    // The angle labels are as wide as their text needs and end before their number boxes.
    for (auto [Label, Edit] : {std::pair{F.Panel3->findChild<QLabel*>("Label1"), F.Hz_Angle},
                               std::pair{F.Panel3->findChild<QLabel*>("Label3"), F.Vert_Angle}}) {
        if (Label->width() < Label->fontMetrics().horizontalAdvance(Label->text()))
            Faults.push_back(Name(Label) + " narrower than its text");
        if (Label->geometry().right() >= Edit->geometry().left()) Faults.push_back(Name(Label) + " under its box");
    }
    // Every control of the bar keeps the width it needs, lies inside the bar (as wide as the
    // window) and on no other control, nor under the two window buttons.
    std::vector<QWidget*> Shown;
    for (QWidget* W : F.Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (W != F.GradBox1 && W->isVisible()) Shown.push_back(W);
    for (size_t I = 0; I < Shown.size(); ++I) {
        QWidget* W = Shown[I];
        const QRect R(W->mapTo(&F, QPoint(0, 0)), W->size());
        if (W->width() < W->minimumSizeHint().width()) Faults.push_back(Name(W) + " squeezed");
        if (!F.Panel1->rect().contains(W->geometry())) Faults.push_back(Name(W) + " outside the bar");
        for (QWidget* B : {F.Btn_WinMinimize, F.Btn_WinClose})
            if (R.intersects(B->geometry())) Faults.push_back(Name(W) + " under " + Name(B));
        for (size_t J = 0; J < I; ++J)
            if (Shown[J]->geometry().intersects(W->geometry())) Faults.push_back(Name(W) + " on " + Name(Shown[J]));
    }
    if (F.Image1->y() < F.Toolbar_Height()) Faults.push_back("the page under the bar");
    return Faults;
}

}  // namespace

// The tool bar at any width the window may have, whatever the screen's scale: on a narrow
// window no control is squeezed over its neighbour, and the angle labels are never covered
// by their number boxes.
TEST_F(MainFormTest, ToolBarKeepsEveryControlWholeAtAnyWidth) {
    WriteTextFile(Path("chart.fmd"), "chart.fmd,1,V,,,,,,A4,SRT,0,0,\r\nPrt_Chart_Bar3D,10,10,80,60,Bar3D\r\n");
    WriteData("chart.niv", "chart.fmd", 1);
    auto F = Start({"chart.niv", "-NOSTARTUP"});
    ASSERT_TRUE(F->Job_Up);
    ASSERT_TRUE(F->Panel3->isVisible());
    EXPECT_EQ(ToolBarFaults(*F), std::vector<std::string>{}) << "at the screen's width " << F->width();
    for (const int Width : {1400, 820, 700, 400}) {
        F->resize(Width, 600);  // the bar may take a row more or less; the page stays under it
        QApplication::processEvents();
        EXPECT_EQ(ToolBarFaults(*F), std::vector<std::string>{}) << "at width " << Width;
    }
}
