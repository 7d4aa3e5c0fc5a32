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

#include <QImage>
#include <QPainter>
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

void RecordPage(Canvas& c) {
    const PageData& d = Data();
    c.brush.style = bsClear;
    for (const LineItem& l : d.lines) {
        c.pen = {l.width, psSolid, l.color};
        c.MoveTo(l.x1, l.y1);
        c.LineTo(l.x2, l.y2);
    }
    c.font.name = "ＭＳ 明朝";
    c.font.SetSize(9);
    c.pen = {2, psSolid, 0};
    for (const BoxItem& b : d.boxes) {
        c.Rectangle(b.x, b.y, b.x + b.w, b.y + b.h);
        c.TextOut(b.x + 10, b.y + 10, b.text);
    }
    c.font.name = "ＭＳ ゴシック";
    c.font.SetSize(8);
    for (const BoxItem& b : d.cells) {
        c.MoveTo(b.x, b.y);
        c.LineTo(b.x + b.w, b.y);
        c.LineTo(b.x + b.w, b.y + b.h);
        c.LineTo(b.x, b.y + b.h);
        c.LineTo(b.x, b.y);
        c.TextOut(b.x + b.w - 10 - c.TextWidth(b.text), b.y + 20, b.text);
    }
}

// The same page straight onto a painter in 600-dpi dots, as the page puts it on the picture:
// a solid line is a band of the pen's width whose ends reach half the width beyond its end
// points (as a round pen's ends do), on whole pixels; a box's right and bottom edges are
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

// Fully hinted: advances in whole dots, as the page lays its texts out.
QFont FaceAtEm(const QString& family, int em) {
    QFont f(family);
    f.setPixelSize(em);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void PaintDirect(QPainter& p) {
    const PageData& d = Data();
    for (const LineItem& l : d.lines) p.fillRect(Band(l.x1, l.y1, l.x2, l.y2, l.width), ToQColor(l.color));
    const QColor black = ToQColor(0);
    p.setPen(black);
    const int minchoEm = 75, gothicEm = 67;  // 9 and 8 points at 600 dpi, whole dots
    p.setFont(FaceAtEm(QStringLiteral("IPAMincho"), minchoEm));
    for (const BoxItem& b : d.boxes) {
        Outline(p, b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, 2, black);
        p.drawText(QPointF(b.x + 10, b.y + 10 + minchoEm * kMsFaceAscentEm), FromCp932(b.text));
    }
    const QFont gothic = FaceAtEm(QStringLiteral("IPAGothic"), gothicEm);
    p.setFont(gothic);
    const QFontMetrics fm(gothic);
    for (const BoxItem& b : d.cells) {
        Outline(p, b.x, b.y, b.x + b.w, b.y + b.h, 2, black);
        const QString t = FromCp932(b.text);
        p.drawText(QPointF(b.x + b.w - 10 - fm.horizontalAdvance(t), b.y + 20 + gothicEm * kMsFaceAscentEm), t);
    }
}

void BM_DirectPaint600(benchmark::State& state) {
    PaintEachIteration(state, [](QPainter& p) { PaintDirect(p); });
}
BENCHMARK(BM_DirectPaint600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Recording the page and playing it into the 600-dpi picture, as printing does.
void RecordAndPlay(QPainter& p) {
    PageMetafile page(kPageW, kPageH, kDpi, kDpi);
    Canvas c(page);
    RecordPage(c);
    page.Play(p, QRectF(0, 0, kPageW, kPageH));
}

void BM_RecordAndPlay600(benchmark::State& state) { PaintEachIteration(state, RecordAndPlay); }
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

// Direct drawing and record + play side by side: each iteration paints the page both ways onto
// the same picture, the order alternating, so that both passes of a pair meet the same load.
// Reported: the medians of both, the median of the pairs' ratios (play / direct), and the pixels
// in which the two pictures differ (a few dozen: edge pixels where two glyphs meet, blended once
// where the painter fills them together and twice where it fills them one after the other).
void BM_PlayVsDirect600(benchmark::State& state) {
    QImage& img = Target600();
    std::vector<double> direct, play, ratio;
    long differing = -1;
    for (auto _ : state) {
        const bool directFirst = direct.size() % 2 == 0;
        double d = 0, r = 0;
        if (directFirst) d = TimedPass(img, PaintDirect);
        if (differing < 0) {
            const QImage directPicture = img.copy();
            r = TimedPass(img, RecordAndPlay);
            differing = DifferingPixels(directPicture, img);
        } else {
            r = TimedPass(img, RecordAndPlay);
        }
        if (!directFirst) d = TimedPass(img, PaintDirect);
        direct.push_back(d);
        play.push_back(r);
        ratio.push_back(r / d);
    }
    state.counters["direct_ms"] = Median(direct);
    state.counters["play_ms"] = Median(play);
    state.counters["ratio"] = Median(ratio);
    state.counters["differing_px"] = static_cast<double>(differing);
}
BENCHMARK(BM_PlayVsDirect600)->Unit(benchmark::kMillisecond)->Iterations(9);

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
