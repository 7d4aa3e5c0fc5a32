// Screenshots of Pavisk as a person sees it, for a look at the real thing under an X server
// (xvfb-run): the preview of a job at the whole-page fit, at zoom 1.0 and 2.0 after clicks on
// the page, and the print dialog. Each shot is taken of the root window with ImageMagick's
// import. Usage (in the program folder): preview_shots <out folder> <data file> [options]
#include "preview/forms/MainFormU.h"
#include "preview/forms/PrintDialogs.h"

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/widgets/MessageBoxSink.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <cstdio>

namespace {

void Settle(int Ms) {
    QTest::qWait(Ms);
    QApplication::processEvents();
}

void Shot(const QString& Folder, const char* Name) {
    Settle(400);
    const QString File = Folder + "/" + Name;
    const int R = QProcess::execute("import", {"-window", "root", File});
    std::printf("%s %s\n", Name, R == 0 ? "taken" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: preview_shots <out folder> <data file> [options]\n");
        return 2;
    }
    platform::InstallMessageBoxSink();
    const QString Out = QString::fromLocal8Bit(argv[1]);
    std::vector<std::string> Args = platform::ArgumentsToCp932(argc, argv);
    Args.erase(Args.begin(), Args.begin() + 2);
    TMainForm Form(Args, platform::JoinPath(platform::CurrentFolder(), "Pavisk"));
    Form.PrintDialog_Hook = [&](TPrintDialogForm& D) {
        D.show();
        Shot(Out, "shot_printdialog.png");
        D.hide();
        return false;
    };
    Settle(1500);
    if (!Form.Job_Up) {
        std::fprintf(stderr, "the job did not start\n");
        return 1;
    }
    Shot(Out, "shot_fit.png");
    std::printf("fit zoom %.4f\n", Form.View.Zoom);
    // The tool bar with the 3-D angle panel (shown by a 3-D bar chart, or the diagnostic box).
    const bool AnglesShown = Form.Panel3->isVisible();
    Form.Panel3->show();
    Shot(Out, "shot_toolbar.png");
    Form.Panel3->setVisible(AnglesShown);
    // From zoom 0.5 a click on the title doubles to 1.0, a second click to 2.0.
    Form.View.Zoom = 0.5;
    Form.Draw_PageImage();
    Form.Btn_AllAriaView->setFocus();
    QTest::mouseClick(Form.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(200, 80));
    Shot(Out, "shot_zoom1.png");
    std::printf("zoom %.4f\n", Form.View.Zoom);
    QTest::mouseClick(Form.Image1, Qt::LeftButton, Qt::NoModifier,
                      Form.Image1->mapFromGlobal(Form.mapToGlobal(QPoint(Form.width() / 2, Form.height() / 2))));
    Shot(Out, "shot_zoom2.png");
    std::printf("zoom %.4f\n", Form.View.Zoom);
    // A third click: the zoom-limit notice, which closes itself.
    QTimer::singleShot(300, [&] { Shot(Out, "shot_zoomlimit.png"); });
    QTest::mouseClick(Form.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    Form.Btn_AllAriaViewClick();
    // The print-offset dialog, then the print dialog.
    QTimer::singleShot(300, [&] {
        Shot(Out, "shot_offset.png");
        if (QWidget* D = QApplication::activeModalWidget()) static_cast<QDialog*>(D)->reject();
    });
    Form.Btn_UtilityClick();
    Form.Print_Pages();
    Form.Close_Program();
    return 0;
}
