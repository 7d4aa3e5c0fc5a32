// The page metafile against direct painting: one A4 page of 1,000 lines, 300 text boxes and
// 100 table cells, recorded at 600 dpi and played into a 600-dpi picture, beside the same
// drawing done straight with QPainter; and the replay of that page at preview scale.
#include "formdraw/MTFile_Lib.h"
#include "platform/Canvas.h"
#include "platform/Cp932.h"
#include "platform/PageMetafile.h"
#include "bench_gui.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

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

// The same page straight onto a painter in 600-dpi dots.
void PaintDirect(QPainter& p) {
    const PageData& d = Data();
    p.setBrush(Qt::NoBrush);
    auto pen = [&](int w, TColor c) {
        QPen qp(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        qp.setWidth(w);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
        p.setPen(qp);
    };
    for (const LineItem& l : d.lines) {
        pen(l.width, l.color);
        p.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    QFont mincho(QStringLiteral("IPAMincho"));
    mincho.setPixelSize(75);
    p.setFont(mincho);
    pen(2, 0);
    for (const BoxItem& b : d.boxes) {
        p.drawRect(b.x, b.y, b.w - 1, b.h - 1);
        p.drawText(QPointF(b.x + 10, b.y + 10 + 64), FromCp932(b.text));
    }
    QFont gothic(QStringLiteral("IPAGothic"));
    gothic.setPixelSize(67);
    p.setFont(gothic);
    const QFontMetrics fm(gothic);
    for (const BoxItem& b : d.cells) {
        p.drawRect(b.x, b.y, b.w, b.h);
        const QString t = FromCp932(b.text);
        p.drawText(QPointF(b.x + b.w - 10 - fm.horizontalAdvance(t), b.y + 20 + 57), t);
    }
}

void BM_DirectPaint600(benchmark::State& state) {
    PaintEachIteration(state, [](QPainter& p) { PaintDirect(p); });
}
BENCHMARK(BM_DirectPaint600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Recording the page and playing it into the 600-dpi picture, as printing does.
void BM_RecordAndPlay600(benchmark::State& state) {
    PaintEachIteration(state, [](QPainter& p) {
        PageMetafile page(kPageW, kPageH, kDpi, kDpi);
        Canvas c(page);
        RecordPage(c);
        page.Play(p, QRectF(0, 0, kPageW, kPageH));
    });
}
BENCHMARK(BM_RecordAndPlay600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    pp.SetReferenceDevice(kDpi, kDpi, kPageW, kPageH);
    pp.BeginDoc();
    Preview_Obj = &pp;
    Printer_DPI.X = Printer_DPI.Y = kDpi;
    const std::string text = "年次有給休暇届の提出期限は12月15日です";
    double sum = 0;
    for (auto _ : state) sum += Calc_Width(text, "ＭＳ 明朝", 10.5, "");
    benchmark::DoNotOptimize(sum);
    pp.EndDoc();
    Preview_Obj = nullptr;
}
BENCHMARK(BM_CalcWidth);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
