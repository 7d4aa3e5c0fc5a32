// Velbo's main window and its about box, driven as a user drives them.
#include "formfill/forms/MainU.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

#include "UrlRecorder.h"
#include "VelboFixture.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/InfoU.h"
#include "platform/Files.h"
#include "platform/widgets/Application.h"

class MainWindow : public VelboMainWindow {
protected:
    // Showing the window and then waiting 20 ms lets the event loop reach its first idle moment.
    // Only then are the job buttons shown and enabled and any start-up error reported, so every
    // test that clicks or reads messages starts through here.
    void Start() {
        Form1->show();
        QTest::qWait(20);
    }
};

TEST_F(MainWindow, LooksAsTheProgramsMainWindow) {
    EXPECT_EQ(Form1->windowTitle(), Q("ベルボ　　〔 Ver 1.20 〕"));
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(482, 280));
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());  // not resizable
    EXPECT_TRUE(Form1->StatusBar1->font().bold());
    EXPECT_EQ(Form1->StatusBar1->y(), 0);
    ASSERT_EQ(Form1->menuBar()->actions().size(), 1);
    EXPECT_EQ(Form1->menuBar()->actions()[0]->text(), Q("情報"));
    EXPECT_EQ(Form1->VersionInfo->text(), Q("バージョン"));
    // Each button carries its caption and a hint in its tooltip. The status bar later shows that
    // same hint while the mouse is over the button.
    const std::tuple<QPushButton*, const char*, const char*> Buttons[] = {
        {Form1->Btn_Job1, "年次有給休暇届　　　　", "年次有給休暇届の入力フォームとプレビュー＆印刷を行います。"},
        {Form1->Btn_Job2, "出張申請・旅費精算書", "出張関連届の入力フォームとプレビュー＆印刷を行います。"},
        {Form1->Btn_Profile, "プロフィール情報の登録", "会社名や所属組織名、社員番号、名前を事前登録します。"},
        {Form1->Btn_Prt1, "年末調整用　用紙　Ａ",
         "年末調整資料：平成１５年分の扶養控除申告書のサンプルをプレビューします。"},
        {Form1->Btn_Prt2, "年末調整用　用紙　Ｂ",
         "年末調整資料：平成１４年分の保険料控除 兼 配偶者特別控除申告書のサンプルをプレビューします。"},
        {Form1->Btn_Prt3, "自家用車使用届", "顔写真付き自家用車使用届９枚分のサンプルをプレビューします。"},
        {Form1->Btn_Exit, "終了", "プログラムが終了します。"},
    };
    for (const auto& [B, Caption, Hint] : Buttons) {
        EXPECT_EQ(B->text(), Q(Caption));
        EXPECT_EQ(B->toolTip(), Q(Hint));
    }
    EXPECT_EQ(Form1->Label1->text(), Q("データ入力とプレビュー＆印刷"));
    EXPECT_EQ(Form1->Label2->text(), Q("印刷サンプル集"));
}

TEST_F(MainWindow, TheButtonsBecomeUsableAtTheFirstIdleMoment) {
    // A leftover profile value is seeded here so the test can see the idle step reset it to an
    // empty text.
    VelboState.ProfileCompany = "left over";
    EXPECT_TRUE(Form1->Btn_Job1->isHidden());
    EXPECT_TRUE(Form1->Btn_Job2->isHidden());
    EXPECT_FALSE(Form1->Btn_Job1->isEnabled());
    EXPECT_FALSE(Form1->Btn_Profile->isEnabled());
    Form1->show();
    // Showing the window alone does not run the idle step. The buttons stay hidden until qWait
    // lets the event loop go idle.
    EXPECT_FALSE(Form1->Btn_Job1->isVisible());  // not before the idle moment
    QTest::qWait(20);
    EXPECT_TRUE(Form1->Btn_Job1->isVisible() && Form1->Btn_Job1->isEnabled());
    EXPECT_TRUE(Form1->Btn_Job2->isVisible() && Form1->Btn_Job2->isEnabled());
    EXPECT_TRUE(Form1->Btn_Profile->isEnabled());
    EXPECT_EQ(VelboState.ProfileCompany, "");
    EXPECT_TRUE(Sink.entries.empty());
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(MainWindow, AColumnListErrorEndsTheProgram) {
    // An extra column name in list 1 makes Check_FieldLists set FieldDefinitionError. The error is
    // only acted on at the idle step: the sink gets exactly one message and the window ends up
    // hidden.
    VelboState.FieldList[1] += " 備考";
    Check_FieldLists();
    ASSERT_TRUE(VelboState.FieldDefinitionError);
    Start();
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{"Field Definision Error ==> Exit"});
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(MainWindow, TheStatusBarShowsTheHintOfTheControlUnderTheMouse) {
    ASSERT_NE(platform::Application::Instance(), nullptr);
    Start();
    // Enter and Leave are sent straight to the button, so the result does not depend on where the
    // real pointer is. Leave must clear the bar to an empty text.
    QEvent Enter(QEvent::Enter);
    QApplication::sendEvent(Form1->Btn_Job2, &Enter);
    EXPECT_EQ(Form1->StatusBar1->text(), Q("出張関連届の入力フォームとプレビュー＆印刷を行います。"));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Form1->Btn_Job2, &Leave);
    EXPECT_EQ(Form1->StatusBar1->text(), "");
    // A hint longer than the bar shows how it begins and that it goes on.
    QApplication::sendEvent(Form1->Btn_Prt2, &Enter);
    // The Prt2 hint is wider than the bar. The shown text ends in U+2026, and everything before
    // that character is a prefix of the tooltip. The whole shown text, measured with the bar's
    // font, fits in the bar's width.
    const QString Shown = Form1->StatusBar1->text();
    EXPECT_TRUE(Shown.endsWith(QChar(0x2026))) << Shown.toStdString();
    EXPECT_TRUE(Form1->Btn_Prt2->toolTip().startsWith(Shown.chopped(1)));
    EXPECT_LE(QFontMetrics(Form1->StatusBar1->font()).horizontalAdvance(Shown), Form1->StatusBar1->width());
    QApplication::sendEvent(Form1->Btn_Prt2, &Leave);
    // After the about box the main window takes the hints again.
    OnModal([](QWidget* W) { W->close(); });
    Form1->VersionInfoClick();
    QApplication::sendEvent(Form1->Btn_Exit, &Enter);
    EXPECT_EQ(Form1->StatusBar1->text(), Q("プログラムが終了します。"));
}

// The sample buttons run Pavisk of the program folder on their data files with the options,
// as one argument each, and wait with the main window disabled.
TEST_F(MainWindow, SampleButtonsRunPaviskAndWait) {
    // The file under that name is an executable shell script. It writes each argument on its own
    // line into args.txt next to itself, then sleeps 0.3 s. That keeps it running past the 150 ms
    // timer below.
    WriteTextFile(Path("Pavisk"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\nsleep 0.3\n");
    chmod(Path("Pavisk").c_str(), 0755);
    Start();
    const std::pair<QPushButton*, const char*> Cases[] = {
        {Form1->Btn_Prt1, "sample\\ss_fuyou.niv,sample\\ss_fuyou2.niv\n"},
        {Form1->Btn_Prt2, "sample\\ss_Hoken.niv,sample\\ss_Hoken2.niv\n"},
        {Form1->Btn_Prt3, "sample\\自家用車使用届.niv\n"},
    };
    for (const auto& [Button, List] : Cases) {
        SCOPED_TRACE(List);
        // Removing args.txt each round keeps the previous button's file from satisfying this
        // round's check.
        std::filesystem::remove(Path("args.txt"));
        bool EnabledWhileRunning = true;
        // The timer fires at 150 ms, while the script is still sleeping. It therefore records the
        // window's state during the run, and mouseClick returns only after the run ends, with the
        // window enabled again.
        QTimer::singleShot(150, [&] { EnabledWhileRunning = Form1->isEnabled(); });
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_FALSE(EnabledWhileRunning);
        EXPECT_TRUE(Form1->isEnabled());
        // The data files are joined by commas into one argument, followed by three options, one
        // per line. The expected CP932 text is converted to UTF-8 because that is how the
        // arguments arrive.
        EXPECT_EQ(Read("args.txt"),
                  platform::Cp932ToUtf8(std::string(List) + "-LONGHINT\n-COLOR\n-NOSTARTUP\n"));  // argv is UTF-8
    }
    EXPECT_TRUE(Sink.entries.empty());
}

// This test's folder has no executable under that name. Starting it fails, the sink holds one
// message naming the path, and the window is left enabled.
TEST_F(MainWindow, PaviskMissingIsSaidAndTheWindowStaysUsable) {
    Start();
    QTest::mouseClick(Form1->Btn_Prt1, Qt::LeftButton);
    EXPECT_EQ(Sink.Texts(), std::vector<std::string>{Path("Pavisk") + " を起動できませんでした。"});
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(MainWindow, ExitClosesAndTheEndCleansUpOnlyOwnWorkFiles) {
    // The leftover has a leading dot and a numbered ".vp-tmp-" suffix. Only it is removed when the
    // window is destroyed; the three other files, despite similar names, must survive.
    const std::string Leftover = ".年次有給休暇届.XDB.vp-tmp-999999999";
    for (const char* Name : {"Tmp_mine.txt", "a.XDBx", "年次有給休暇届.XDB"}) WriteTextFile(Path(Name), "x");
    WriteTextFile(Path(Leftover), "x");
    Start();
    QTest::mouseClick(Form1->Btn_Exit, Qt::LeftButton);
    EXPECT_FALSE(Form1->isVisible());
    // The cleanup runs when the window object is destroyed, so the file checks must follow the
    // reset, not the Exit click.
    Form1.reset();
    EXPECT_FALSE(platform::FileExists(Path(Leftover)));
    for (const char* Name : {"Tmp_mine.txt", "a.XDBx", "年次有給休暇届.XDB"})
        EXPECT_TRUE(platform::FileExists(Path(Name))) << Name;
}

// The program ends when its main window closes, and only then: while a data-entry window runs
// the main window is hidden, and a picker closing then must not end it.
TEST_F(MainWindow, TheProgramEndsWhenTheMainWindowClosesAndNotBefore) {
    int Ends = 0;
    // OnClosed counts ends of the program. Hiding the main window and then closing another
    // top-level dialog must leave the count at zero, and Exit must raise it to exactly one.
    Form1->OnClosed = [&] { ++Ends; };
    Start();
    Form1->hide();
    {
        QDialog Picker;  // a window of its own, as the calendar was
        Picker.show();
        QTest::qWait(1);
        Picker.close();
    }
    EXPECT_EQ(Ends, 0);
    Form1->show();
    QTest::mouseClick(Form1->Btn_Exit, Qt::LeftButton);
    EXPECT_EQ(Ends, 1);
}

// ---------------------------------------------------------------- about box

TEST_F(MainWindow, TheAboutBoxShowsTheProductAndTheMaker) {
    Start();
    bool Checked = false;
    // The handler checks the box's title, its fixed size and the absence of a close button. It
    // checks every label's text and that every label lies wholly inside the box, then closes the
    // box with OK.
    OnModal([&](QWidget* W) {
        auto* F = dynamic_cast<TFormInfo*>(W);
        ASSERT_TRUE(F);
        EXPECT_EQ(F->windowTitle(), Q("バージョン情報"));
        EXPECT_EQ(F->size(), QSize(384, 230));
        EXPECT_FALSE(F->windowFlags() & Qt::WindowCloseButtonHint);
        const std::pair<QLabel*, const char*> Labels[] = {
            {F->Label1, "ベルボ Ver.1.00"},
            {F->Label4, "この度は、「ベルボ」をご利用頂き誠にありがとうございます。"},
            {F->Label5, "「ベルボ」に関する、御質問・御意見は弊社までお問い合わせ"},
            {F->Label6, "下さい。また、製品に関するカスタマイズや他の申告書への"},
            {F->Label7, "対応等、お気軽に弊社までご連絡下さい。"},
            {F->Label3, "問い合わせ先"},
            {F->Label2, "ベルボ開発チーム"},
            {F->LabelHTML, "https://example.com/velbo/"},
            {F->LabelSupport, "E-Mail:support@example.com"},
        };
        for (const auto& [L, Text] : Labels) {
            EXPECT_EQ(L->text(), Q(Text));
            EXPECT_TRUE(F->rect().contains(L->geometry())) << Text;  // nothing cut at the edges
        }
        EXPECT_EQ(F->LabelHTML->cursor().shape(), Qt::PointingHandCursor);
        Checked = true;
        QTest::mouseClick(F->ButtonOK, Qt::LeftButton);
    });
    Form1->VersionInfoClick();
    EXPECT_TRUE(Checked);
    // Esc closes it as OK does.
    OnModal([](QWidget* W) { QTest::keyClick(W, Qt::Key_Escape); });
    Form1->VersionInfoClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindow, TheAboutBoxLinksOpenTheWebPageAndTheMailAndClose) {
    // The recorder takes https and mailto URLs, so clicking a link records the URL instead of
    // opening another program. The handlers are unset before the ASSERT, which could otherwise
    // return early and leave them installed.
    UrlRecorder Recorder;
    QDesktopServices::setUrlHandler("https", &Recorder, "Open");
    QDesktopServices::setUrlHandler("mailto", &Recorder, "Open");
    Start();
    // Link 0 is the web label and link 1 the mail label. Each click must also close the box, as
    // the null modal check shows.
    for (int Link = 0; Link < 2; ++Link) {
        OnModal([Link](QWidget* W) {
            auto* F = dynamic_cast<TFormInfo*>(W);
            QTest::mouseClick(Link == 0 ? F->LabelHTML : F->LabelSupport, Qt::LeftButton);
        });
        Form1->VersionInfoClick();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(Recorder.Urls.size(), 2);
    EXPECT_EQ(Recorder.Urls[0], QUrl("https://example.com/velbo/"));
    EXPECT_EQ(Recorder.Urls[1].scheme(), "mailto");
    // The path is trimmed because the mail link has a space after "mailto:", as the last check
    // shows.
    EXPECT_EQ(Recorder.Urls[1].path().trimmed(), "support@example.com");
    EXPECT_EQ(Velbo_SupportMailLink(), "mailto: support@example.com?subject=「ベルボ」 サポート担当者宛%0D%0A");
}
