// The text routines of the drawing library on a 600-dpi page: 300 text boxes with automatic
// sizes (no wrap, wrap, even spacing), and one box of 100,000 characters.
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Text.h"
#include "platform/Messages.h"
#include "bench_gui.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Three kinds of box take turns by i % 3: a short title, a long sentence that wraps, and a name
// spread evenly.
void BM_TextBoxes300(benchmark::State& state) {
    BenchPage page;
    const char* wraps[] = {"NOTWRAP", "WRAP", "NOTWRAP"};
    const char* sizes[] = {"*", "*", "KINTO"};
    const std::string texts[] = {"年次有給休暇届", "提出期限は十二月十五日です。遅れないように提出してください。",
                                 "氏名"};
    for (auto _ : state) {
        page.pp.NewPage();
        for (int i = 0; i < 300; ++i) {
            const int k = i % 3;
            // Four columns 48 mm apart and rows 3.5 mm apart, so the 300 boxes fill 75 rows, the
            // last at y = 10 + 74 * 3.5 = 269.
            Prt_Text_in_Rect(10 + (i % 4) * 48, 10 + (i / 4) * 3.5, 45, 3.2, texts[k], "ＭＳ 明朝", 10, 0, wraps[k],
                             sizes[k], "CENTER", "MIDDLE", 0, 0, 0, 0, 0, 0, "", "", 0.5, 0.5, 0.2, 0.2, "Solid", 1,
                             0xC0C0C0);
        }
    }
}
BENCHMARK(BM_TextBoxes300)->Unit(benchmark::kMillisecond);

// One box of 50,000 full-width characters, drawn without wrap for argument 0 and wrapped for
// argument 1.
void BM_HugeBox(benchmark::State& state) {
    BenchPage page;
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "あ";
    const char* wrap = state.range(0) ? "WRAP" : "NOTWRAP";
    for (auto _ : state) {
        // Each pass begins a new page, so every pass records the box onto a page of its own.
        page.pp.NewPage();
        Prt_Text_in_Rect(10, 10, 150, 200, text, "ＭＳ 明朝", 12, 0, wrap, "*", "LEFT", "TOP", 0, 0, 0, 0, 0, 0, "", "",
                         0, 0, 0, 0, "Solid", 1, 0xC0C0C0);
    }
}
BENCHMARK(BM_HugeBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
