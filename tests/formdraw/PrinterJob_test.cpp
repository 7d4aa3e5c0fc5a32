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
    pp.GetPage(0)->Draw(p, QRectF(0, 0, 100, 100));
    EXPECT_TRUE(p.hasClipping());
    EXPECT_EQ(p.clipBoundingRect().toRect(), QRect(0, 0, 10, 10));
    p.end();
    EXPECT_EQ(img.pixel(90, 90), qRgb(0, 0, 0));
}

TEST(PrinterJob, TheBuiltInPdfPrinterWritesEveryPage) {
    Printer& printer = Printer::Instance();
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
    EXPECT_EQ(page->WidthDots(), 4299);  // B5 at 600 dpi
    EXPECT_EQ(page->HeightDots(), 6071);

    ASSERT_TRUE(printer.BeginDoc("job"));
    EXPECT_TRUE(printer.Printing());
    EXPECT_FALSE(printer.BeginDoc("again"));
    page->Draw(*printer.Painter(), QRectF(0, 0, page->WidthDots(), page->HeightDots()));
    ASSERT_TRUE(printer.NewPage());
    page->Draw(*printer.Painter(), QRectF(0, 0, page->WidthDots(), page->HeightDots()));
    ASSERT_TRUE(printer.EndDoc());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(printer.NewPage());
    printer.SetOutputFileName({});
    printer.SetPaperCode(DMPAPER_A4);

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    f.close();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return;
    QProcess proc;
    proc.start(pdftotext, {out, QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_EQ(text.count(QStringLiteral("PRINTTEST")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("印刷テスト"))) << text.toStdString();
}

TEST(PrinterJob, AnAbortedPdfDocumentLeavesNoFile) {
    Printer& printer = Printer::Instance();
    if (!printer.IsBuiltInPdf()) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("stopped.pdf"));
    printer.SetOutputFileName(out.toStdString());
    ASSERT_TRUE(printer.BeginDoc("stopped"));
    printer.Painter()->fillRect(QRectF(100, 100, 600, 600), Qt::black);
    ASSERT_TRUE(printer.NewPage());
    printer.Abort();
    printer.SetOutputFileName({});
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(QFile::exists(out));
}
