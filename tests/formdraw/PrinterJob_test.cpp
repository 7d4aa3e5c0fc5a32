// Recorded pages drawn onto a target: a picture with a clip region, and a print job on the
// built-in PDF printer.
#include "formdraw/MetafileEx.h"
#include "formdraw/PrintPreview.h"
#include "platform/Printer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

// A full-page black fill is drawn into a 100 by 100 image while the painter clips to the top-left
// 10 by 10 pixels; the test then checks that the clip is still set and unchanged after Draw.
TEST(MetafileEx, DrawIsNotCutByTheTargetsClipAndPutsItBack) {
    TPrintPreview pp;
    pp.SetReferenceDevice(600, 600, 600, 600);
    pp.BeginDoc();
    Canvas* c = pp.GetCanvas();
    c->brush = {0x000000, bsSolid};
    c->FillRect({0, 0, 600, 600});
    pp.EndDoc();
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setClipRect(0, 0, 10, 10);
    // The 600 by 600 dot recording is scaled into the 100 by 100 target rectangle, so the fill
    // covers every pixel of the image.
    pp.GetPage(0)->Draw(p, QRectF(0, 0, 100, 100));
    EXPECT_TRUE(p.hasClipping());
    EXPECT_EQ(p.clipBoundingRect().toRect(), QRect(0, 0, 10, 10));
    p.end();
    // Pixel (90, 90) lies outside the 10 by 10 clip, so black there shows that Draw painted past
    // the caller's clip and put the clip back only afterwards.
    EXPECT_EQ(img.pixel(90, 90), qRgb(0, 0, 0));
}

TEST(PrinterJob, TheBuiltInPdfPrinterWritesEveryPage) {
    Printer& printer = Printer::Instance();
    // The job goes to a file only when the built-in PDF printer is in use; with a real printer
    // installed the test would send paper, so it skips.
    if (!printer.IsBuiltInPdf()) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("job.pdf"));
    printer.SetOutputFileName(out.toStdString());
    printer.SetPaperCode(DMPAPER_B5);

    TPrintPreview pp;  // reference device: the printer itself
    pp.BeginDoc();
    Canvas* c = pp.GetCanvas();
    EXPECT_EQ(pp.GetPageCount(), 1);
    c->font.name = "ＭＳ 明朝";
    c->font.SetSize(12);
    c->brush.style = bsClear;
    c->TextOut(600, 600, "印刷テスト PRINTTEST");
    pp.EndDoc();
    TMetafileEx* page = pp.GetPage(0);
    // B5 paper is 182 by 257 mm: 182 / 25.4 × 600 = 4299.2, which gives 4299, and 257 / 25.4 × 600
    // = 6070.9, which gives 6071.
    EXPECT_EQ(page->WidthDots(), 4299);  // B5 at 600 dpi
    EXPECT_EQ(page->HeightDots(), 6071);

    ASSERT_TRUE(printer.BeginDoc("job"));
    EXPECT_TRUE(printer.Printing());
    // A second BeginDoc while a job is open must fail and leave the first job running.
    EXPECT_FALSE(printer.BeginDoc("again"));
    page->Draw(*printer.Painter(), QRectF(0, 0, page->WidthDots(), page->HeightDots()));
    ASSERT_TRUE(printer.NewPage());
    // The same recorded page is drawn on both sheets of the job, so the extracted text should hold
    // PRINTTEST twice.
    page->Draw(*printer.Painter(), QRectF(0, 0, page->WidthDots(), page->HeightDots()));
    ASSERT_TRUE(printer.EndDoc());
    EXPECT_FALSE(printer.Printing());
    // NewPage has no open job after EndDoc and must fail.
    EXPECT_FALSE(printer.NewPage());
    // Printer is one shared instance, so the output file and paper size are put back for the tests
    // that follow.
    printer.SetOutputFileName({});
    printer.SetPaperCode(DMPAPER_A4);

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext only the PDF header is checked, and the test still passes.
    if (pdftotext.isEmpty()) return;
    QProcess proc;
    proc.start(pdftotext, {out, QStringLiteral("-")});
    // A hung extractor fails the test after 20 seconds.
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_EQ(text.count(QStringLiteral("PRINTTEST")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("印刷テスト"))) << text.toStdString();
}

// The faces have no bold: bold is drawn twice, the second time a little to the right. In a
// PDF the second pass is outlines, so the document's text holds a bold text once, and the page
// still shows it heavier than the regular one.
TEST(PrinterJob, AMadeUpBoldIsTextOnceInThePdfAndStillLooksBold) {
    Printer& printer = Printer::Instance();
    if (!printer.IsBuiltInPdf()) GTEST_SKIP() << "a real printer is installed";
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "no poppler tools";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("bold.pdf"));
    printer.SetOutputFileName(out.toStdString());

    TPrintPreview pp;
    pp.BeginDoc();
    Canvas* c = pp.GetCanvas();
    c->font.name = "ＭＳ 明朝";
    c->font.SetSize(20);
    c->brush.style = bsClear;
    c->TextOut(600, 600, "年次有給 117,600");  // regular
    c->font.style = fsBold;
    c->TextOut(600, 1200, "年次有給 117,600");
    pp.EndDoc();
    TMetafileEx* page = pp.GetPage(0);
    ASSERT_TRUE(printer.BeginDoc("bold"));
    page->Draw(*printer.Painter(), QRectF(0, 0, page->WidthDots(), page->HeightDots()));
    ASSERT_TRUE(printer.EndDoc());
    printer.SetOutputFileName({});

    QProcess text;
    // -raw keeps the text in content-stream order, so an extra text pass for the bold would show
    // up as an extra count.
    text.start(pdftotext, {QStringLiteral("-raw"), out, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Two counts mean one per line: the second bold pass added no text.
    EXPECT_EQ(words.count(QStringLiteral("年次有給")), 2) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("117,600")), 2) << words.toStdString();

    // Dark pixels of each line at 100 dpi: the lines' cells begin 1 and 2 inches down.
    QProcess picture;
    // -singlefile writes bold.png with no page-number suffix, which is the name read back below.
    picture.start(pdftoppm,
                  {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), out, dir.filePath(QStringLiteral("bold"))});
    ASSERT_TRUE(picture.waitForFinished(20000));
    const QImage shown(dir.filePath(QStringLiteral("bold.png")));
    ASSERT_FALSE(shown.isNull());
    auto ink = [&](int top) {
        int n = 0;
        for (int y = top; y < top + 40; ++y)
            for (int x = 0; x < shown.width(); ++x) n += qGray(shown.pixel(x, y)) < 128;
        return n;
    };
    const int regular = ink(100), bold = ink(200);
    // More than 100 dark pixels shows that the regular line was really rendered.
    EXPECT_GT(regular, 100);
    // Bold must carry more than a quarter more ink than regular; for example, 400 regular pixels
    // means bold needs more than 500.
    EXPECT_GT(bold, regular * 5 / 4) << regular << " " << bold;
}

TEST(PrinterJob, AnAbortedPdfDocumentLeavesNoFile) {
    Printer& printer = Printer::Instance();
    if (!printer.IsBuiltInPdf()) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("stopped.pdf"));
    printer.SetOutputFileName(out.toStdString());
    ASSERT_TRUE(printer.BeginDoc("stopped"));
    // Something is drawn so that the aborted document is not empty.
    printer.Painter()->fillRect(QRectF(100, 100, 600, 600), Qt::black);
    ASSERT_TRUE(printer.NewPage());
    printer.Abort();
    printer.SetOutputFileName({});
    EXPECT_FALSE(printer.Printing());
    // After Abort, a job with two started pages leaves no output file behind.
    EXPECT_FALSE(QFile::exists(out));
}
