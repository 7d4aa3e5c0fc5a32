// The five charts on one A4 page at 600 dpi, 100 values each: the recording of the page (the
// chart parameter file read and checked, the sizes tried, the shapes recorded), its playback
// into a 600-dpi picture, and the same shapes painted straight with QPainter (fonts made once,
// no display list) for comparison.
#include "formdraw/MTFile_Lib.h"
#include "common/RXFiles.h"
#include "formdraw/MTFile_Lib_Chart.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/PageMetafile.h"
#include "bench_gui.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr int kValues = 100;

// Joins Count items with commas, each being Prefix and a number. With Modulo nonzero the numbers
// are 1 + (i * 37) % Modulo, so they stay within 1..Modulo; for Modulo 97 they run 1, 38, 75, 15.
// With Modulo 0 they count 1..Count, so ("L", 3, 0) gives "L1,L2,L3".
std::string List(const std::string& Prefix, int Count, int Modulo) {
    std::string S;
    for (int i = 0; i < Count; ++i)
        S += (i ? "," : "") + Prefix + std::to_string(Modulo ? 1 + (i * 37) % Modulo : i + 1);
    return S;
}

// The chart parameter file: one section per chart, 100 values in each.
std::string ChartFile() {
    // Every section gets the same 100 values, all between 1 and 97.
    const std::string Data = "データ=" + List("", kValues, 97) + "\r\n";
    const std::string Labels = List("L", kValues, 0) + "\r\n";
    const std::string Font = "ラベルフォント名=ＭＳ 明朝\r\nラベルフォントサイズ=6\r\n";
    std::string Colors;
    const char* Names[] = {"赤", "青", "緑", "黄", "灰"};
    // The five colour names repeat in turn, so value i takes name i % 5.
    for (int i = 0; i < kValues; ++i) Colors += std::string(i ? "," : "") + Names[i % 5];
    // The 3-D section pairs 10 X labels and 10 Y labels with ten divisions each way, 100 cells for
    // the 100 values.
    return "[Radar]\r\n" + Data + "ラベル=" + Labels + Font + "[BarV]\r\n" + Data + "Ｘラベル=" + Labels + Font +
           "棒グラフ色=青\r\n[BarH]\r\n" + Data + "Ｙラベル=" + Labels + "最大値=100\r\n" + Font + "[Bar3D]\r\n" +
           Data + "Ｘラベル=" + List("X", 10, 0) + "\r\nＹラベル=" + List("Y", 10, 0) +
           "\r\nＸ分割数=10\r\nＹ分割数=10\r\n最大値=100\r\n水平角度=30\r\n垂直角度=30\r\n" + Font + "[Pie]\r\n" +
           Data + "ラベル=" + Labels + "色=" + Colors + "\r\n" + Font;
}

// Owns a temporary folder holding the parameter file that ChartState.PlotFile points at; the
// destructor removes the file and the folder and clears the path.
struct ChartPage : BenchPage {
    std::string dir;
    ChartPage() {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
        char Tmpl[] = "/tmp/bench_chart_XXXXXX";
        dir = mkdtemp(Tmpl);
        ChartState.PlotFile = dir + "/chart.ini";
        WriteTextFile(ChartState.PlotFile, ChartFile());
        DrawState.Mono_Flag = 0;
    }
    ~ChartPage() {
        DeleteFileAt(ChartState.PlotFile);
        RemoveFolder(dir);
        ChartState.PlotFile.clear();
    }
    // The page of the five charts, or of chart Only (0-4: radar, bars, pie, 3-D) alone.
    const PageMetafile& Record(int Only = -1) {
        // A new page first, so that Pages.back() is the page recorded by this call.
        pp.NewPage();
        if (Only < 0 || Only == 0) Prt_Chart_Radar(10, 10, 90, 80, 5, "Radar");
        if (Only < 0 || Only == 1) Prt_Chart_BarV(110, 10, 90, 80, "BarV");
        if (Only < 0 || Only == 2) Prt_Chart_BarH(10, 100, 90, 90, "BarH");
        if (Only < 0 || Only == 3) Prt_Chart_Pie(110, 100, 90, 90, "Pie");
        if (Only < 0 || Only == 4) Prt_Chart_Ver3D(20, 200, 170, 90, "Bar3D");
        return *pp.Pages.back();
    }
};

// One page shared by every benchmark, built on first use; its files are removed when statics are
// destroyed at exit.
ChartPage& Page() {
    static ChartPage page;
    return page;
}

// TColor holds red in the low byte, then green, then blue: 0x0000FF is pure red.
QColor Colour(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPen PenOf(const platform::Pen& pen) {
    if (pen.style == psClear) return Qt::NoPen;
    QPen qp(Colour(pen.color));
    // Widths below 1 are raised to 1.
    qp.setWidth(std::max(1, pen.width));
    // Any style other than dash or dot draws solid.
    qp.setStyle(pen.style == psDash ? Qt::DashLine : pen.style == psDot ? Qt::DotLine : Qt::SolidLine);
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
    return qp;
}

QBrush BrushOf(const platform::Brush& b) { return b.style == bsClear ? QBrush(Qt::NoBrush) : QBrush(Colour(b.color)); }

QPolygon PolygonOf(const MetafileOp& op) {
    QPolygon poly;
    for (const TPoint& pt : op.points) poly << QPoint(pt.x, pt.y);
    return poly;
}

// Degrees counter-clockwise from three o'clock of the ray from the box's centre to p; y is negated
// because screen y grows downward, so a point straight above the centre gives 90.
double RayAngle(const QRect& r, const TPoint& p) {
    return std::atan2(r.center().y() - p.y, p.x - r.center().x()) * 180 / 3.14159265358979;
}

// The recorded shapes straight onto the painter: what the page costs to paint without the
// display list's replay (fonts made once per size, texts at the top of their cells).
void PaintDirect(QPainter& p, const PageMetafile& page) {
    // Fonts keyed by pixel size, each made the first time its size appears.
    std::map<int, QFont> fonts;
    for (const MetafileOp& op : page.Ops()) {
        // Points 0 and 1 are opposite corners of the shape's box.
        const auto Box = [&] {
            return QRect(QPoint(op.points[0].x, op.points[0].y), QPoint(op.points[1].x, op.points[1].y));
        };
        switch (op.kind) {
        case MetafileOp::Line:
            p.setPen(PenOf(op.pen));
            p.drawLine(op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y);
            break;
        case MetafileOp::Polyline:
            p.setPen(PenOf(op.pen));
            p.drawPolyline(PolygonOf(op));
            break;
        case MetafileOp::Polygon:
            p.setPen(PenOf(op.pen));
            p.setBrush(BrushOf(op.brush));
            p.drawPolygon(PolygonOf(op));
            break;
        case MetafileOp::Rect:
        case MetafileOp::Ellipse:
            p.setPen(PenOf(op.pen));
            p.setBrush(BrushOf(op.brush));
            if (op.kind == MetafileOp::Rect)
                p.drawRect(Box());
            else
                p.drawEllipse(Box());
            break;
        case MetafileOp::Pie: {
            p.setPen(PenOf(op.pen));
            p.setBrush(BrushOf(op.brush));
            const QRect r = Box();
            // Points 2 and 3 end the rays that start and end the slice.
            const double a1 = RayAngle(r, op.points[2]), a2 = RayAngle(r, op.points[3]);
            double span = a2 - a1;
            // A non-positive span wraps once: from 300 to 30 degrees gives -270, then 90. Equal
            // angles give a full circle.
            if (span <= 0) span += 360;
            // Qt takes angles in sixteenths of a degree; the fractions are truncated.
            p.drawPie(r, static_cast<int>(a1 * 16), static_cast<int>(span * 16));
            break;
        }
        case MetafileOp::FillRect: p.fillRect(Box(), Colour(op.brush.color)); break;
        case MetafileOp::Text: {
            // Point size to pixels at kDpi: at 600 dpi a 6-point label is 6 * 600 / 72 = 50 px.
            const int px = static_cast<int>(std::lround(op.font.size * kDpi / 72));
            auto it = fonts.find(px);
            if (it == fonts.end()) {
                QFont f(QStringLiteral("IPAMincho"));
                f.setPixelSize(px);
                it = fonts.emplace(px, f).first;
            }
            p.setFont(it->second);
            p.setPen(Colour(op.font.color));
            // drawText places the baseline, so it is lowered by 0.859 of the pixel size (43 px for
            // 50) to put the text at the top of its cell.
            p.drawText(QPointF(op.points[0].x, op.points[0].y + px * 0.859), FromCp932(op.text));
            break;
        }
        // Pictures are not painted.
        case MetafileOp::Picture: break;
        }
    }
}

void BM_RecordChartPage(benchmark::State& state) {
    ChartPage& page = Page();
    std::size_t ops = 0;
    // Only the last iteration's operation count is kept for the counter.
    for (auto _ : state) ops = page.Record().Ops().size();
    state.counters["ops"] = static_cast<double>(ops);
    // Messages the chart routines reported into the page's sink.
    state.counters["messages"] = static_cast<double>(page.sink.Texts().size());
}
BENCHMARK(BM_RecordChartPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One chart of the page alone (where the page's recording time goes).
void BM_RecordOneChart(benchmark::State& state) {
    ChartPage& page = Page();
    const char* Names[] = {"radar", "bar V", "bar H", "pie", "3-D"};
    std::size_t ops = 0;
    // range(0) chooses the chart, 0 to 4, as Record numbers them.
    for (auto _ : state) ops = page.Record(static_cast<int>(state.range(0))).Ops().size();
    state.counters["ops"] = static_cast<double>(ops);
    state.SetLabel(Names[state.range(0)]);
}
BENCHMARK(BM_RecordOneChart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_PlayChartPage600(benchmark::State& state) {
    // Recorded once, outside timing; only the painting is measured.
    const PageMetafile& page = Page().Record();
    // Played into a rectangle of the full page size.
    PaintEachIteration(state, [&](QPainter& p) { page.Play(p, QRectF(0, 0, kPageW, kPageH)); });
}
BENCHMARK(BM_PlayChartPage600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DirectChartPage600(benchmark::State& state) {
    const PageMetafile& page = Page().Record();
    PaintEachIteration(state, [&](QPainter& p) { PaintDirect(p, page); });
}
BENCHMARK(BM_DirectChartPage600)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
