// The canvas, the page metafile (dump and playback), font resolution, vertical text and
// pictures.
#include "platform/Canvas.h"

#include "platform/Cp932.h"
#include "platform/FontResolve.h"
#include "platform/PageMetafile.h"
#include "platform/Picture.h"
#include "platform/VerticalText.h"
#include "platform/Workers.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "../common/ChildProcess.h"

using namespace platform;

namespace {

// Fonts and painting need a QGuiApplication; this test program has GoogleTest's own main.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QGuiApplication::instance()) return;
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }

private:
    QGuiApplication* app_ = nullptr;
};
::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::vector<std::string> DumpLines(const PageMetafile& page) {
    std::vector<std::string> lines;
    std::istringstream in(page.DumpCp932());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Count of pixels in the box that are not (near) white.
int Inked(const QImage& img, const QRect& box) {
    int n = 0;
    for (int y = std::max(0, box.top()); y <= std::min(img.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(img.width() - 1, box.right()); ++x)
            if (qGray(img.pixel(x, y)) < 200) ++n;
    return n;
}

}  // namespace

TEST(CanvasDump, EveryOperationAsOneLineInExactDots) {
    PageMetafile page(1000, 1000, 600, 600);
    Canvas c(page);
    c.pen = {10, psSolid, 0x000000};
    c.MoveTo(100, 200);
    c.LineTo(300, 200);
    c.pen = {1, psDot, 0x0000FF};
    c.Polyline({{0, 0}, {10, 0}, {10, 10}});
    c.pen = {1, psSolid, 0};
    c.brush = {0xFF0000, bsSolid};
    c.Polygon({{0, 0}, {10, 0}, {10, 10}});
    c.pen = {2, psInsideFrame, 0};
    c.brush.style = bsClear;
    c.Rectangle(10, 10, 200, 100);
    c.pen = {1, 99, 0x123456};
    c.brush = {0xFFFFFF, bsSolid};
    c.Ellipse(10, 10, 200, 100);
    c.pen = {2, psClear, 0};
    c.brush = {0x00FF00, bsSolid};
    c.Pie(0, 0, 100, 100, 100, 50, 50, 0);
    c.brush = {0x0000FF, bsClear};
    c.FillRect({10, 10, 200, 100});
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(9);
    c.font.style = fsBold | fsItalic;
    c.brush.style = bsClear;
    c.TextOut(100, 200, "あいう");
    c.font.style = 0;
    c.font.escapement = 2700;
    c.font.height = 120;
    c.font.width = 40;
    c.font.color = 0x0000FF;
    c.brush = {0xFFFFFF, bsSolid};
    c.TextOut(5, 6, "A\"B");
    const std::vector<std::string> expected = {
        "line 100,200 300,200 pen 10 solid 000000",
        "polyline 3: 0,0 10,0 10,10 pen 1 dot 0000FF",
        "polygon 3: 0,0 10,0 10,10 pen 1 solid 000000 brush FF0000",
        "rect 10,10 200,100 pen 2 insideframe 000000 brush clear",
        "ellipse 10,10 200,100 pen 1 solid 123456 brush FFFFFF",
        "pie 0,0 100,100 100,50 50,0 pen 2 none 000000 brush 00FF00",
        "fillrect 10,10 200,100 brush 0000FF",
        "text 100,200 font \"ＭＳ 明朝\" 9pt/600 bold,italic 000000 esc 0 h 0 w 0 bg clear \"あいう\"",
        "text 5,6 font \"ＭＳ 明朝\" 9pt/600 regular 0000FF esc 2700 h 120 w 40 bg FFFFFF \"A\"B\"",
    };
    EXPECT_EQ(DumpLines(page), expected);
    // The UTF-8 dump is the same text.
    EXPECT_EQ(page.Dump(), Cp932ToUtf8(page.DumpCp932()));
    EXPECT_EQ(c.PenPos(), (TPoint{300, 200}));
}

TEST(CanvasDump, DegenerateFiguresAndEmptyPicturesRecordNothing) {
    PageMetafile page(100, 100);
    Canvas c(page);
    c.Polyline({});
    c.Polyline({{1, 1}});
    c.Polygon({{1, 1}});
    c.StretchDraw({0, 0, 10, 10}, Picture());
    EXPECT_TRUE(page.Ops().empty());
    // Zero-sized and inverted boxes are recorded as given and play without trouble.
    c.Rectangle(50, 50, 50, 50);
    c.Ellipse(60, 60, 10, 10);
    c.Pie(0, 0, 0, 0, 0, 0, 0, 0);
    c.FillRect({80, 80, 20, 20});
    c.TextOut(0, 0, "");
    c.TextOut(0, 0, std::string("\x82", 1));  // a lead byte alone
    EXPECT_EQ(page.Ops().size(), 6u);
    QImage img = page.Render(50, 50);
    EXPECT_FALSE(img.isNull());
}

TEST(CanvasText, MeasuresTheIpaFacesWithTheMsCell) {
    struct Case {
        const char* face;
        double size;
        int ppi;
        const char* text;
        int width;  // dots; -1 = not checked
        int height;
    };
    const Case cases[] = {
        // 12 pt at 600 dpi: an em of 100 dots; full-width one em, half-width half an em.
        {"ＭＳ 明朝", 12, 600, "あいう", 300, 100},
        {"ＭＳ ゴシック", 12, 600, "ABC", 150, 100},
        {"MS明朝", 12, 600, "漢字", 200, 100},
        {"@ＭＳ 明朝", 12, 600, "あいう", 300, 100},
        {"ＭＳ 明朝", 12, 300, "あ", 50, 50},
        {"ＭＳ 明朝", 9, 300, "あ", 38, 38},  // 37.5 dots round to 38
        {"ＭＳ Ｐゴシック", 12, 600, "", 0, 100},
        // The comma and quote stand-ins chr(5), chr(6) are measured as stored: single-byte
        // characters, half an em each in a fixed MS face.
        {"ＭＳ 明朝", 12, 600, "\x05\x06", 100, 100},
        {"ＭＳ ゴシック", 12, 600, "ｱｲ", 100, 100},
    };
    for (const Case& cs : cases) {
        Font f;
        f.name = cs.face;
        f.SetSize(cs.size);
        f.pixelsPerInch = cs.ppi;
        if (cs.width >= 0) {
            EXPECT_EQ(MeasureTextWidth(f, cs.text), cs.width) << cs.face << " " << cs.text;
        }
        EXPECT_EQ(MeasureTextHeight(f), cs.height) << cs.face;
    }
    // A cell height asked for directly, and a logical average width that condenses.
    Font f;
    f.name = "ＭＳ 明朝";
    f.height = 80;
    EXPECT_EQ(MeasureTextHeight(f), 80);
    EXPECT_EQ(MeasureTextWidth(f, "あ"), 80);
    f.width = 20;  // half the natural 40
    EXPECT_EQ(MeasureTextWidth(f, "ああ"), 80);
    f.height = -50;  // an em height of 50
    f.width = 0;
    EXPECT_EQ(MeasureTextWidth(f, "ab"), 50);
    // A face that is not substituted keeps its own ascent and descent.
    Font g;
    g.name = "IPAGothic";
    g.SetSize(12);
    auto rg = ResolveFont(g);
    EXPECT_FALSE(rg->msFace);
    EXPECT_EQ(rg->em, 100);
    EXPECT_NEAR(rg->ascent + rg->descent, MeasureTextHeight(g), 1.0);
    // Characters that the face lacks come from the fallback face, never as nothing.
    Font h;
    h.name = "No Such Face";
    h.SetSize(12);
    EXPECT_GT(MeasureTextWidth(h, "あ"), 50);
}

// The height is answered without loading the font at its size: it must be the cell the
// resolved font has at every size, for the MS faces' cell and for a face's own ascent and descent,
// with the face itself derived from one load at another size.
TEST(CanvasText, HeightWithoutTheSizedFontIsTheResolvedCell) {
    struct Case {
        const char* name;
        double size;
        int height;
        FontStyles style;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", 10.5, 0, 0},      {"ＭＳ 明朝", 1, 0, fsBold}, {"ＭＳ Ｐゴシック", 99, 0, 0},
        {"IPAGothic", 7, 0, 0},         {"IPAGothic", 0, 333, 0},    {"IPAPMincho", 0, -77, fsItalic},
        {"ＭＳ ゴシック", 0, 40000, 0}, {"IPAGothic", 0, 40000, 0},  {"No Such Face", 13, 0, 0},
    };
    for (const Case& c : cases) {
        Font f;
        f.name = c.name;
        f.SetSize(c.size);
        if (c.height != 0) f.height = c.height;
        f.style = c.style;
        const int measured = MeasureTextHeight(f);
        EXPECT_EQ(measured, ResolveFont(f)->cellHeight) << c.name << " " << c.size << " " << c.height;
        ClearFontCache();  // the height first, then the font, from an empty cache
        EXPECT_EQ(MeasureTextHeight(f), measured) << c.name;
        EXPECT_EQ(ResolveFont(f)->cellHeight, measured) << c.name;
    }
}

TEST(CanvasText, VerticalFacesShapeWithTheVerticalForms) {
    Font f;
    f.name = "@ＭＳ 明朝";
    f.SetSize(12);
    auto rf = ResolveFont(f);
    ASSERT_TRUE(rf->vertical);
    // The bracket and the long vowel mark take their vertical forms; a kanji does not change.
    auto glyphOf = [&](const QString& s) {
        VerticalRun vr = ShapeVertical(rf->raw, s, rf->em);
        return vr.run.glyphIndexes().value(0);
    };
    for (const QString& s : {QStringLiteral("「"), QStringLiteral("ー"), QStringLiteral("。")})
        EXPECT_NE(glyphOf(s), rf->raw.glyphIndexesForString(s).value(0)) << s.toStdString();
    EXPECT_EQ(glyphOf(QStringLiteral("字")), rf->raw.glyphIndexesForString(QStringLiteral("字")).value(0));
    // Full-width characters advance one em down the column.
    VerticalRun run = ShapeVertical(rf->raw, QStringLiteral("あいう"), rf->em);
    ASSERT_EQ(run.run.positions().size(), 3);
    EXPECT_DOUBLE_EQ(run.advance, 300);
    EXPECT_GT(run.run.positions()[1].y(), run.run.positions()[0].y());
    EXPECT_NEAR(run.run.positions()[1].y() - run.run.positions()[0].y(), 100, 0.5);
}

TEST(CanvasPlayback, ScalesThePageIntoTheTargetRectangle) {
    PageMetafile page(600, 600, 600, 600);
    Canvas c(page);
    c.brush = {0x0000FF, bsSolid};
    c.FillRect({300, 300, 600, 600});  // the bottom-right quarter, red
    QImage img = page.Render(100, 100);
    EXPECT_EQ(img.pixel(75, 75), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(25, 25), qRgb(255, 255, 255));
    // Into a rectangle of a bigger picture, with a clip the page must not be cut by... the
    // player itself does not clip: only the rectangle matters.
    QImage big(300, 300, QImage::Format_RGB32);
    big.fill(Qt::white);
    QPainter p(&big);
    page.Play(p, QRectF(100, 100, 200, 200));
    p.end();
    EXPECT_EQ(big.pixel(250, 250), qRgb(255, 0, 0));
    EXPECT_EQ(big.pixel(150, 150), qRgb(255, 255, 255));
    EXPECT_EQ(big.pixel(50, 250), qRgb(255, 255, 255));
}

TEST(CanvasPlayback, PensAndTurnedAndVerticalTextLandWhereTheyShould) {
    PageMetafile page(1200, 1200, 600, 600);
    Canvas c(page);
    // A 10-dot line and a clear pen.
    c.pen = {10, psSolid, 0};
    c.MoveTo(0, 100);
    c.LineTo(1200, 100);
    c.pen.style = psClear;
    c.MoveTo(0, 300);
    c.LineTo(1200, 300);
    // Text turned by 2700 runs down from its reference point, the cell to its left.
    c.pen.style = psSolid;
    c.brush.style = bsClear;
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(24);  // em 200
    c.font.escapement = 2700;
    c.TextOut(1000, 400, "ああ");
    // A vertical face without escapement runs to the right, lying on its side.
    c.font.name = "@ＭＳ 明朝";
    c.font.escapement = 0;
    c.TextOut(100, 900, "ああ");
    // The vertical face turned down the page: upright glyphs in the column left of x.
    c.font.escapement = 2700;
    c.TextOut(600, 330, "ああ");
    QImage img = page.Render(1200, 1200);
    EXPECT_GT(Inked(img, QRect(400, 330, 200, 400)), 500);
    EXPECT_EQ(Inked(img, QRect(200, 330, 190, 400)), 0);
    EXPECT_EQ(Inked(img, QRect(610, 330, 150, 400)), 0);
    EXPECT_EQ(Inked(img, QRect(400, 740, 200, 150)), 0);
    EXPECT_GT(Inked(img, QRect(0, 96, 1200, 8)), 9000);
    EXPECT_EQ(Inked(img, QRect(0, 290, 1200, 20)), 0);
    EXPECT_GT(Inked(img, QRect(800, 400, 200, 400)), 500);  // left of x = 1000, below 400
    EXPECT_EQ(Inked(img, QRect(1001, 380, 199, 440)), 0);   // nothing right of it
    EXPECT_EQ(Inked(img, QRect(800, 200, 200, 190)), 0);    // nothing above it
    EXPECT_GT(Inked(img, QRect(100, 900, 400, 200)), 500);
    EXPECT_EQ(Inked(img, QRect(100, 750, 280, 145)), 0);
}

TEST(CanvasPlayback, OpaqueTextPaintsItsCell) {
    PageMetafile page(400, 200, 600, 600);
    Canvas c(page);
    c.font.name = "ＭＳ ゴシック";
    c.font.SetSize(12);
    c.brush = {0x000000, bsSolid};
    c.font.color = 0xFFFFFF;
    c.TextOut(0, 0, "ab");  // 100 x 100 dots of black, white letters
    QImage img = page.Render(400, 200);
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(98, 98), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(150, 50), qRgb(255, 255, 255));
}

// Large text (glyphs the painter fills as outlines) is drawn in pieces; the picture must be the
// one its glyph runs give drawn whole: CJK and Latin, proportional letters close enough to share
// pixels, the doubled glyphs of a bold without a bold face, and an underlined run.
TEST(CanvasPlayback, LargeTextGivesThePixelsOfItsWholeRuns) {
    struct Case {
        const char* face;
        double points;
        FontStyles style;
        const char* text;
    };
    const Case cases[] = {
        {"ＭＳ 明朝", 9, 0, "年次有給休暇届 Total 12,345"},
        {"ＭＳ Ｐゴシック", 12, 0, "AVAWAY Wolf WWW ffiiij TyTy"},
        {"ＭＳ ゴシック", 11, fsBold, "氏名 山田太郎 ABC"},
        {"ＭＳ 明朝", 10, fsUnderline, "承認印 所属"},
    };
    PageMetafile page(3000, 1000, 600, 600);
    Canvas c(page);
    c.brush.style = bsClear;
    QImage want(3000, 1000, QImage::Format_RGB32);
    want.fill(Qt::white);
    QPainter p(&want);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QColor(Qt::black));
    int y = 50;
    for (const Case& k : cases) {
        c.font.name = k.face;
        c.font.SetSize(k.points);
        c.font.style = k.style;
        c.TextOut(40, y, k.text);
        const std::shared_ptr<const TextLayout> lay = LayoutText(c.font, FromCp932(k.text));
        ASSERT_GE(lay->font->em, 64) << k.text;
        p.setWorldTransform(QTransform::fromTranslate(40, y));
        for (const QGlyphRun& run : lay->runs) {
            p.drawGlyphRun(QPointF(0, 0), run);
            if (lay->font->fakeBold) p.drawGlyphRun(QPointF(std::max(1.0, lay->font->em / 30.0), 0), run);
        }
        y += 240;
    }
    p.end();
    EXPECT_TRUE(page.Render(3000, 1000) == want);
}

// ---------------------------------------------------------------- pictures

namespace {

QByteArray EncodedImage(int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(200, 20, 20));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

}  // namespace

TEST(PictureLoad, JpegAndBmpDecodeAndBrokenFilesSayWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return ToCp932(dir.filePath(QString::fromLatin1(name)));
    };
    const QByteArray jpeg = EncodedImage(40, 20, "JPG");
    const QByteArray bmp = EncodedImage(20, 40, "BMP");
    ASSERT_FALSE(bmp.isEmpty());
    struct Case {
        std::string path;
        PictureLoadResult result;
        int w, h;
    };
    std::vector<Case> cases = {
        {write("p.bmp", bmp), PictureLoadResult::Ok, 20, 40},
        {write("broken.bmp", QByteArray("BM\x10\x00\x00\x00garbage", 13)), PictureLoadResult::Broken, 0, 0},
        {write("text.jpg", QByteArray("this is no picture")), PictureLoadResult::UnknownFormat, 0, 0},
        {write("empty.jpg", QByteArray()), PictureLoadResult::UnknownFormat, 0, 0},
        {ToCp932(dir.filePath(QStringLiteral("missing.jpg"))), PictureLoadResult::NotFound, 0, 0},
        {write("header.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)), PictureLoadResult::Broken, 0, 0},
    };
    if (!jpeg.isEmpty()) {  // Qt can write JPEG here: a whole picture and a cut one
        cases.push_back({write("p.jpg", jpeg), PictureLoadResult::Ok, 40, 20});
        // Scan data cut short decodes what is there; the header cut short is broken.
        cases.push_back({write("cut.jpg", jpeg.left(jpeg.size() - 8)), PictureLoadResult::Ok, 40, 20});
        cases.push_back({write("half.jpg", jpeg.left(120)), PictureLoadResult::Broken, 0, 0});
    }
    for (const Case& c : cases) {
        Picture pic;
        EXPECT_EQ(pic.LoadFromFile(c.path), c.result) << c.path;
        EXPECT_EQ(pic.Width(), c.w) << c.path;
        EXPECT_EQ(pic.Height(), c.h) << c.path;
        EXPECT_EQ(pic.Empty(), c.result != PictureLoadResult::Ok) << c.path;
    }
}

// A picture path that names a FIFO, a device or a huge file answers at once without reading
// (the loads run in a child that an alarm ends, so that a hang fails instead of blocking).
TEST(PictureLoad, OnlyRegularFilesOfBoundedSizeAreRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    ASSERT_EQ(mkfifo((d + "/fifo.jpg").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (d + "/zero.bmp").c_str()), 0);
    {
        QFile big(dir.filePath(QStringLiteral("big.jpg")));  // sparse: a header and a hole
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray("\xFF\xD8\xFF\xE0", 4));
        ASSERT_TRUE(big.resize(kMaxPictureFileBytes + 1));
    }
    const struct {
        const char* name;
        PictureLoadResult result;
    } cases[] = {
        {"fifo.jpg", PictureLoadResult::NotFound},
        {"zero.bmp", PictureLoadResult::NotFound},
        {"big.jpg", PictureLoadResult::TooLarge},
    };
    for (const auto& c : cases) {
        const std::optional<int> r = RunInChild([&] {
            alarm(5);
            Picture pic;
            return static_cast<int>(pic.LoadFromFile(d + "/" + c.name));
        });
        ASSERT_TRUE(r.has_value()) << c.name << " did not answer";
        EXPECT_EQ(*r, static_cast<int>(c.result)) << c.name;
    }
}

TEST(PictureLoad, StretchDrawRecordsAndPlaysThePicture) {
    const QByteArray bmp = EncodedImage(20, 40, "BMP");
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("p.bmp")));
    f.open(QIODevice::WriteOnly);
    f.write(bmp);
    f.close();
    Picture pic;
    ASSERT_EQ(pic.LoadFromFile(ToCp932(dir.filePath(QStringLiteral("p.bmp")))), PictureLoadResult::Ok);
    PageMetafile page(100, 100, 600, 600);
    Canvas c(page);
    c.StretchDraw({10, 10, 60, 90}, pic);
    EXPECT_EQ(DumpLines(page), std::vector<std::string>{"picture 10,10 60,90 image 20x40"});
    QImage img = page.Render(100, 100);
    EXPECT_EQ(img.pixel(35, 50), qRgb(200, 20, 20));
    EXPECT_EQ(img.pixel(70, 50), qRgb(255, 255, 255));
}

TEST(CanvasText, InvalidShiftJisAndVeryLongTextsMeasureAndDraw) {
    PageMetafile page(2000, 2000, 600, 600);
    Canvas c(page);
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(12);
    // Broken pairs become one replacement character each, which has a width like any other.
    const std::string broken = std::string("\x82\x20\xFF\x81", 4);
    EXPECT_GT(c.TextWidth(broken), 0);
    c.TextOut(0, 0, broken);
    // 100,000 characters: measured as the sum of their advances and recorded once.
    std::string longText;
    for (int i = 0; i < 50000; ++i) longText += "あa";
    EXPECT_EQ(c.TextWidth(longText), 50000 * 150);
    c.TextOut(0, 100, longText);
    c.font.name = "@ＭＳ 明朝";
    c.TextOut(1900, 0, longText.substr(0, 20000));
    ASSERT_EQ(page.Ops().size(), 3u);
    EXPECT_EQ(page.Ops()[1].layout->advance, 50000 * 150);
    QImage img = page.Render(500, 500);
    EXPECT_GT(Inked(img, QRect(0, 25, 500, 25)), 100);
}

TEST(CanvasPlayback, FiguresFarOffThePagePlayWithoutHarm) {
    PageMetafile page(1000, 1000, 600, 600);
    Canvas c(page);
    const int big = 2147483000;
    c.pen = {10, psSolid, 0};
    c.MoveTo(-big, 500);
    c.LineTo(big, 500);  // crosses the page
    c.MoveTo(-big, -big);
    c.LineTo(big, big);
    c.pen.width = 1;
    c.pen.style = psDot;
    c.Polyline({{-big, 0}, {big, 1000}, {0, big}});
    c.brush = {0xFF, bsSolid};
    c.Rectangle(-big, -big, big, big);
    c.Ellipse(-big, 10, big, 20);
    c.Pie(-big, -big, big, big, big, 0, 0, big);
    c.FillRect({big - 10, big - 10, big, big});
    c.TextOut(big, big, "あ");
    c.TextOut(-big, 100, "あ");
    QImage img = page.Render(200, 200);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(40, 160), qRgb(255, 0, 0));  // inside the huge filled box and pie
}

TEST(CanvasText, AbsurdSizesGiveAFontThatStillDraws) {
    PageMetafile page(4961, 7016, 600, 600);
    Canvas c(page);
    c.font.name = "ＭＳ 明朝";
    for (double size : {1e7, -1e7, 1e300, std::nan(""), 0.0, 1e-9}) {
        c.font.SetSize(size);
        const int h = c.TextHeight("@");
        EXPECT_GE(h, 1) << size;
        EXPECT_LE(h, 30000) << size;  // no em beyond 30,000 dots (1.27 m at 600 dpi)
        EXPECT_GE(c.TextWidth("あ"), 1) << size;
        c.TextOut(0, 0, "あA");
    }
    c.font.SetSize(9);
    c.font.height = -2147483647 - 1;
    c.font.width = 2147483647;
    EXPECT_LE(c.TextHeight("@"), 30000);
    c.TextOut(0, 0, "あ");
    EXPECT_FALSE(page.Render(794, 1123).isNull());
}

// ---------------------------------------------------------------- whole page against its picture

namespace {

// Every kind of operation on one page: pens and their styles, shapes, fills, text in the MS
// faces with styles, condensed, turned and vertical text, a picture.
void DrawSamplePage(Canvas& c) {
    const int styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame};
    for (int i = 0; i < 7; ++i) {
        c.pen = {1, styles[i], i == 2 ? 0x0000FFu : 0u};
        c.MoveTo(20, 20 + i * 20);
        c.LineTo(580, 20 + i * 20);
    }
    c.pen = {12, psDash, 0x008000};  // wider than one dot: solid
    c.MoveTo(20, 170);
    c.LineTo(580, 170);
    c.pen = {6, psSolid, 0};
    c.brush = {0xFFFF00, bsSolid};
    c.Rectangle(620, 20, 820, 160);
    c.pen = {8, psInsideFrame, 0x800080};
    c.brush.style = bsClear;
    c.Rectangle(840, 20, 1040, 160);
    c.pen = {3, psSolid, 0xFF0000};
    c.brush = {0x00FFFF, bsSolid};
    c.Ellipse(1060, 20, 1180, 160);
    c.pen = {2, psSolid, 0};
    c.brush = {0x0000FF, bsSolid};
    c.Pie(620, 200, 820, 400, 820, 300, 720, 200);
    c.brush = {0x808080, bsSolid};
    c.Polygon({{860, 400}, {960, 200}, {1060, 400}});
    c.pen = {1, psSolid, 0};
    c.Polyline({{1080, 400}, {1120, 200}, {1160, 400}, {1180, 300}});
    c.brush = {0xC0C0C0, bsSolid};
    c.FillRect({20, 700, 580, 780});
    c.brush.style = bsClear;
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(9);
    c.TextOut(20, 200, "明朝 9pt あいう ABC abc 123");
    c.font.name = "ＭＳ ゴシック";
    c.font.style = fsBold;
    c.TextOut(20, 280, "ゴシック 太字 Bold");
    c.font.style = fsItalic | fsUnderline | fsStrikeOut;
    c.TextOut(20, 360, "斜体 下線 取消");
    c.font.style = 0;
    c.font.name = "ＭＳ Ｐ明朝";
    c.font.height = 80;
    c.font.width = 20;
    c.TextOut(20, 440, "長体の文字 condensed");
    c.font.SetSize(9);
    c.font.name = "ＭＳ Ｐゴシック";
    c.font.color = 0x0000FF;
    c.brush = {0xFFFFFF, bsSolid};
    c.TextOut(20, 720, "不透明な背景の文字");
    c.brush.style = bsClear;
    c.font.color = 0;
    c.font.escapement = 450;
    c.TextOut(300, 680, "45度");
    c.font.name = "@ＭＳ 明朝";
    c.font.escapement = 2700;
    c.TextOut(1180, 420, "縦書き「注意」ー。");
    c.font.name = "ＭＳ 明朝";
    c.TextOut(1040, 420, "回転 270");
    QImage img(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(x * 12, y * 25, 128));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    img.save(path, "BMP");
    Picture pic;
    pic.LoadFromFile(ToCp932(path));
    c.StretchDraw({620, 440, 820, 540}, pic);
}

}  // namespace

TEST(CanvasPlayback, SamplePageMatchesItsReferencePicture) {
    PageMetafile page(1200, 800, 600, 600);
    Canvas c(page);
    DrawSamplePage(c);
    const QImage img = page.Render(1200, 800);
    const QString ref = QString::fromUtf8(VP_TEST_DATA "/platform/canvas_sample_page.png");
    if (!qgetenv("VP_WRITE_REFERENCE").isEmpty()) img.save(ref);  // to renew it, then look at it
    QImage want(ref);
    ASSERT_FALSE(want.isNull()) << ref.toStdString();
    want = want.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(want.size(), img.size());
    int differing = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb a = img.pixel(x, y), b = want.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    EXPECT_LT(differing, img.width() * img.height() / 200) << "pixels that differ: " << differing;
}

// A written page reads back with exactly the pixels drawn and its resolution: a page of few
// colours as a palette image, one of more than 256 colours (the cut is exact) in true colour,
// whatever its shape; rows that darken and lighten from one to the next, and a single pixel.
TEST(CanvasPlayback, SavedPngHoldsExactlyThePixelsOfThePage) {
    PageMetafile page(1200, 800, 600, 600);
    Canvas c(page);
    DrawSamplePage(c);
    QImage few(40, 30, QImage::Format_RGB32);
    few.fill(Qt::white);
    for (int k = 0; k < 255; ++k) few.setPixel(k % 40, k / 40, qRgb(k, 255 - k, 7));  // 256 with the white
    QImage many = few.copy();
    many.setPixel(39, 29, qRgb(1, 2, 3));
    QImage stripes(3, 300, QImage::Format_RGB32);  // each row far above or below the one before
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, y % 2 ? qRgb(255 - y % 256, x * 100, y / 2) : qRgb(y % 256, 255, 255 - x));
    stripes.setDotsPerMeterX(5906);  // 150 dpi
    stripes.setDotsPerMeterY(11811);
    QImage noise(800, 500, QImage::Format_RGB32);  // its compressed data in more than one chunk
    std::uint32_t seed = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(qRgb(12, 34, 56));
    struct Case {
        const char* name;
        QImage image;
        bool palette;
    };
    const Case cases[] = {{"sample page", page.Render(1200, 800), false},
                          {"256 colours", few, true},
                          {"257 colours", many, false},
                          {"stripes", stripes, false},
                          {"noise", noise, false},
                          {"one pixel", dot, true}};
    QTemporaryDir dir;
    for (const Case& k : cases) {
        const QString path = dir.filePath(QString::fromUtf8(k.name) + QStringLiteral(".png"));
        ASSERT_TRUE(SavePagePng(k.image, path)) << k.name;
        const QImage back(path);
        EXPECT_EQ(back.format() == QImage::Format_Indexed8, k.palette) << k.name;
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), k.image) << k.name;
        EXPECT_EQ(back.dotsPerMeterX(), k.image.dotsPerMeterX()) << k.name;
        EXPECT_EQ(back.dotsPerMeterY(), k.image.dotsPerMeterY()) << k.name;
    }
    // The monochrome sample page is palette material: grey levels of the antialiased edges only.
    const QImage mono =
        page.Render(1200, 800).convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    const QString path = dir.filePath(QStringLiteral("mono.png"));
    ASSERT_TRUE(SavePagePng(mono, path));
    EXPECT_EQ(QImage(path).format(), QImage::Format_Indexed8);
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), mono);
}

// A page played on a worker thread (through the thread's own copies of the faces) gives the
// very pixels the application thread gives: each face and its fallback, vertical, bold and
// italic (faked and real), at sizes that are drawn as glyphs and as outlines; several workers
// at once, then again once they have dropped their faces.
TEST(PagePlayback, WorkerThreadsDrawThePixelsOfTheApplicationThread) {
    PageMetafile page(2400, 3000, 600, 600);
    Canvas c(page);
    struct Line {
        const char* face;
        double size;
        FontStyles style;
        const char* text;
    };
    const Line lines[] = {
        {"ＭＳ 明朝", 10.5, 0, "明朝の文字 ABC 123"},
        {"ＭＳ Ｐゴシック", 9, fsBold, "太字のゴシック"},
        {"@ＭＳ 明朝", 12, 0, "縦書き（ー）"},
        {"No Such Face", 14, fsItalic, "あいう abc"},
        {"IPAGothic", 40, fsBold | fsItalic, "大きな字"},
        {"ＭＳ ゴシック", 200, fsUnderline, "巨"},
    };
    c.Rectangle(50, 40, 2300, 2900);
    int y = 50;
    for (const Line& l : lines) {
        c.font.name = l.face;
        c.font.SetSize(l.size);
        c.font.style = l.style;
        c.TextOut(100, y, l.text);
        y += c.TextHeight("あ") + 40;
    }
    // The workers first, so that they are the first to draw each glyph at each size.
    std::vector<QImage> got[2];
    for (std::vector<QImage>& round : got) {
        round.resize(8);
        Workers workers(4);
        for (std::size_t k = 0; k < round.size(); ++k)
            workers.Run([&page, &round, k] { round[k] = page.Render(600 + 50 * (k % 2), 750 + 60 * (k % 2)); });
    }
    const QImage want[2] = {page.Render(600, 750), page.Render(650, 810)};
    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 0; k < got[round].size(); ++k)
            EXPECT_TRUE(got[round][k] == want[k % 2]) << "round " << round << " page " << k;
    }
}
