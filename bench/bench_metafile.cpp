// The page metafile against direct painting: one A4 page of 1,000 lines, 300 text boxes and
// 100 table cells, recorded at 600 dpi and played into a 600-dpi picture, beside the same
// drawing done straight with QPainter; and the replay of that page at preview scale.
#include "formdraw/MTFile_Lib.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Cp932.h"
#include "platform/FontSubstitution.h"
#include "platform/PageMetafile.h"
#include "bench_gui.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

struct LineItem {
    int x1, y1, x2, y2, width;
    TColor color;
};
struct BoxItem {
    int x, y, w, h;
    std::string text;  // CP932
};

struct PageData {
    std::vector<LineItem> lines;
    std::vector<BoxItem> boxes;
    std::vector<BoxItem> cells;
};

const PageData& Data() {
    static const PageData data = [] {
        PageData d;
        unsigned seed = 12345;
        auto rnd = [&](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        };
        for (int i = 0; i < 1000; ++i) {
            const int x = 200 + rnd(4400), y = 200 + rnd(6600);
            const bool horizontal = i % 2 == 0;
            d.lines.push_back({x, y, horizontal ? x + 200 + rnd(1500) : x, horizontal ? y : y + 200 + rnd(1500),
                               1 + i % 10, i % 7 == 0 ? 0x0000FFu : 0u});
        }
        const char* words[] = {"年次有給休暇届", "所属", "氏名 山田太郎", "2026年12月15日", "承認印", "Total 12,345"};
        for (int i = 0; i < 300; ++i)
            d.boxes.push_back({200 + (i % 10) * 450, 300 + (i / 10) * 210, 430, 190,
                               std::string(words[i % 6]) + " " + words[(i + 1) % 6]});
        for (int i = 0; i < 100; ++i)
            d.cells.push_back({300 + (i % 10) * 420, 6700 - (i / 10) * 120 - 1200, 420, 120, std::to_string(i * 137)});
        return d;
    }();
    return data;
}

// The parts of the page, drawn alone or together: the lines (the free lines, the boxes and
// the cells' frames) and the texts.
enum PagePart { kLines = 1, kTexts = 2, kWholePage = kLines | kTexts };

void RecordPage(Canvas& c, int parts = kWholePage) {
    const PageData& d = Data();
    const bool lines = (parts & kLines) != 0, texts = (parts & kTexts) != 0;
    c.brush.style = bsClear;
    if (lines)
        for (const LineItem& l : d.lines) {
            c.pen = {l.width, psSolid, l.color};
            c.MoveTo(l.x1, l.y1);
            c.LineTo(l.x2, l.y2);
        }
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(9);
    c.pen = {2, psSolid, 0};
    for (const BoxItem& b : d.boxes) {
        if (lines) c.Rectangle(b.x, b.y, b.x + b.w, b.y + b.h);
        if (texts) c.TextOut(b.x + 10, b.y + 10, b.text);
    }
    c.font.name = "ＭＳ ゴシック";
    c.font.SetSize(8);
    for (const BoxItem& b : d.cells) {
        if (lines) {
            c.MoveTo(b.x, b.y);
            c.LineTo(b.x + b.w, b.y);
            c.LineTo(b.x + b.w, b.y + b.h);
            c.LineTo(b.x, b.y + b.h);
            c.LineTo(b.x, b.y);
        }
        if (texts) c.TextOut(b.x + b.w - 10 - c.TextWidth(b.text), b.y + 20, b.text);
    }
}

// The same page straight onto a painter in 600-dpi dots, as a careful painter puts it on the
// picture: a solid line is a band of the pen's width whose ends reach half the width beyond its
// end points (as a round pen's ends do), on whole pixels; a box's right and bottom edges are
// excluded; a text's glyphs stand on the baseline of the MS faces' cell, 0.859 em below its top.
QRect Band(int x1, int y1, int x2, int y2, int width) {
    const double h = width / 2.0;
    const int l = static_cast<int>(std::lround(std::min(x1, x2) - h));
    const int t = static_cast<int>(std::lround(std::min(y1, y2) - h));
    const int r = static_cast<int>(std::lround(std::max(x1, x2) + h));
    const int b = static_cast<int>(std::lround(std::max(y1, y2) + h));
    return QRect(l, t, std::max(1, r - l), std::max(1, b - t));
}

void Outline(QPainter& p, int x1, int y1, int x2, int y2, int width, const QColor& c) {
    p.fillRect(Band(x1, y1, x2, y1, width), c);
    p.fillRect(Band(x2, y1, x2, y2, width), c);
    p.fillRect(Band(x2, y2, x1, y2, width), c);
    p.fillRect(Band(x1, y2, x1, y1, width), c);
}

// A face at an em height in whole dots, unhinted as the page's faces are, loaded once per
// page as a careful painter keeps its fonts.
QRawFont FaceAtEm(const QString& family, int em) {
    QFont f(family);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(em);
    return QRawFont::fromFont(f);
}

// A text set in the face at whole-dot advances, as the page lays its texts out.
struct DirectText {
    QList<quint32> glyphs;
    QList<QPointF> positions;  // on the baseline, from the text's start
    int advance = 0;
};

DirectText SetText(const QRawFont& face, const QString& text) {
    DirectText t;
    t.glyphs = face.glyphIndexesForString(text);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(t.glyphs);
    for (qsizetype i = 0; i < t.glyphs.size(); ++i) {
        t.positions.push_back(QPointF(t.advance, 0));
        t.advance += i < advances.size() ? static_cast<int>(std::lround(advances[i].x())) : 0;
    }
    return t;
}

// Glyphs of 64 pixels and more the raster painter fills as outlines, and one fill of several
// glyphs costs it far more than a fill of each: each glyph is drawn on its own, as the page's
// player draws such glyphs.
void DrawText(QPainter& p, const QRawFont& face, const DirectText& t, const QPointF& baseline) {
    QGlyphRun glyph;
    glyph.setRawFont(face);
    for (qsizetype i = 0; i < t.glyphs.size(); ++i) {
        glyph.setRawData(t.glyphs.constData() + i, t.positions.constData() + i, 1);
        p.drawGlyphRun(baseline, glyph);
    }
}

void PaintDirect(QPainter& p, int parts = kWholePage) {
    const PageData& d = Data();
    const bool lines = (parts & kLines) != 0, texts = (parts & kTexts) != 0;
    if (lines)
        for (const LineItem& l : d.lines) p.fillRect(Band(l.x1, l.y1, l.x2, l.y2, l.width), ToQColor(l.color));
    const QColor black = ToQColor(0);
    p.setPen(black);
    const int minchoEm = 75, gothicEm = 67;  // 9 and 8 points at 600 dpi, whole dots
    const QRawFont mincho = FaceAtEm(QStringLiteral("IPAMincho"), minchoEm);
    for (const BoxItem& b : d.boxes) {
        if (lines) Outline(p, b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, 2, black);
        if (texts)
            DrawText(p, mincho, SetText(mincho, FromCp932(b.text)),
                     QPointF(b.x + 10, b.y + 10 + minchoEm * kMsFaceAscentEm));
    }
    const QRawFont gothic = FaceAtEm(QStringLiteral("IPAGothic"), gothicEm);
    for (const BoxItem& b : d.cells) {
        if (lines) Outline(p, b.x, b.y, b.x + b.w, b.y + b.h, 2, black);
        if (!texts) continue;
        const DirectText t = SetText(gothic, FromCp932(b.text));
        DrawText(p, gothic, t, QPointF(b.x + b.w - 10 - t.advance, b.y + 20 + gothicEm * kMsFaceAscentEm));
    }
}

void BM_DirectPaint600(benchmark::State& state) {
    PaintEachIteration(state, [](QPainter& p) { PaintDirect(p); });
}
BENCHMARK(BM_DirectPaint600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Recording the page and playing it into the 600-dpi picture, as printing does.
void RecordAndPlay(QPainter& p, int parts = kWholePage) {
    PageMetafile page(kPageW, kPageH, kDpi, kDpi);
    Canvas c(page);
    RecordPage(c, parts);
    page.Play(p, QRectF(0, 0, kPageW, kPageH));
}

void BM_RecordAndPlay600(benchmark::State& state) {
    PaintEachIteration(state, [](QPainter& p) { RecordAndPlay(p); });
}
BENCHMARK(BM_RecordAndPlay600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The thread's processor time in milliseconds: a pass is not charged for the time other
// programs of a busy machine hold the processor.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// One pass onto the white picture; the painting timed, the clearing not.
template <class F>
double TimedPass(QImage& img, F Paint) {
    img.fill(Qt::white);
    const double start = ThreadMs();
    QPainter p(&img);
    Hints(p);
    Paint(p);
    p.end();
    return ThreadMs() - start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Pixels that differ between two pictures of the same size.
long DifferingPixels(const QImage& a, const QImage& b) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += pa[x] != pb[x];
    }
    return n;
}

// Direct drawing and record + play side by side: each iteration paints the page's parts
// range(0) (the whole page, its lines, its texts) both ways onto the same picture, the order
// alternating, so that both passes of a pair meet the same load. Reported: the medians of both,
// the median of the pairs' ratios (record + play / direct), and the pixels in which the two
// pictures differ (a few dozen: edge pixels where two glyphs meet, blended once where the
// player fills them together and twice where the direct painter fills them one by one).
void BM_PlayVsDirect600(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const auto direct = [parts](QPainter& p) { PaintDirect(p, parts); };
    const auto recordAndPlay = [parts](QPainter& p) { RecordAndPlay(p, parts); };
    QImage& img = Target600();
    std::vector<double> directMs, playMs, ratio;
    long differing = -1;
    for (auto _ : state) {
        const bool directFirst = directMs.size() % 2 == 0;
        double d = 0, r = 0;
        if (directFirst) d = TimedPass(img, direct);
        if (differing < 0) {
            const QImage directPicture = img.copy();
            r = TimedPass(img, recordAndPlay);
            differing = DifferingPixels(directPicture, img);
        } else {
            r = TimedPass(img, recordAndPlay);
        }
        if (!directFirst) d = TimedPass(img, direct);
        directMs.push_back(d);
        playMs.push_back(r);
        ratio.push_back(r / d);
    }
    state.counters["direct_ms"] = Median(directMs);
    state.counters["play_ms"] = Median(playMs);
    state.counters["ratio"] = Median(ratio);
    state.counters["differing_px"] = static_cast<double>(differing);
    state.SetLabel(parts == kWholePage ? "whole page" : parts == kLines ? "lines" : "texts");
}
BENCHMARK(BM_PlayVsDirect600)->Arg(kWholePage)->Arg(kLines)->Arg(kTexts)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_RecordOnly(benchmark::State& state) {
    for (auto _ : state) {
        PageMetafile page(kPageW, kPageH, kDpi, kDpi);
        Canvas c(page);
        RecordPage(c);
        benchmark::DoNotOptimize(page.Ops().data());
    }
}
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMillisecond);

// Replay of the recorded page into the preview picture: A4 on a 96-dpi screen at a zoom of
// range(0) percent.
void BM_PreviewReplay(benchmark::State& state) {
    static std::unique_ptr<PageMetafile> page;
    if (!page) {
        page = std::make_unique<PageMetafile>(kPageW, kPageH, kDpi, kDpi);
        Canvas c(*page);
        RecordPage(c);
    }
    const double zoom = state.range(0) / 100.0;
    QImage img(static_cast<int>(210 / 25.4 * 96 * zoom), static_cast<int>(297 / 25.4 * 96 * zoom),
               QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        Hints(p);
        page->Play(p, QRectF(0, 0, img.width(), img.height()));
        p.end();
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(img.width()) + "x" + std::to_string(img.height()));
}
BENCHMARK(BM_PreviewReplay)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Measuring as the text routines do it, through the page canvas: a line of 20 characters.
void BM_CalcWidth(benchmark::State& state) {
    TPrintPreview pp;
    TRecordingPage page(pp, kDpi, kPageW, kPageH);
    const std::string text = "年次有給休暇届の提出期限は12月15日です";
    double sum = 0;
    for (auto _ : state) sum += Calc_Width(text, "ＭＳ 明朝", 10.5, "");
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CalcWidth);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
