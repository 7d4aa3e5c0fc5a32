// A data value of 10 MB in one box on a 600-dpi page: what one value may cost. Reports the
// time, the operations recorded and the growth of the peak resident memory over the first
// run (each case in a program of its own: --benchmark_filter=<case>).
#include "formdraw/MTFile_Lib.h"
#include "formdraw/MTFile_Lib_Data.h"
#include "platform/Messages.h"
#include "platform/PageMetafile.h"
#include "bench_gui.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

namespace {

double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Wrap word, size word and the value: 10 MB of one line, of full-width characters.
void BM_TenMegabyteValue(benchmark::State& state) {
    const char* wraps[] = {"NOTWRAP", "WRAP", "NOTWRAP"};
    const char* sizes[] = {"*", "*", "FIX"};
    const int k = static_cast<int>(state.range(0));
    BenchPage page;
    std::string value;
    value.reserve(10 << 20);
    while (value.size() < (10u << 20)) value += "あ";
    const double before = PeakMb();
    double growth = -1;
    std::size_t ops = 0;
    for (auto _ : state) {
        page.pp.NewPage();
        Prt_Data_in_Rect(20, 30, 60, 8, value, "ＭＳ 明朝", 10, 0, wraps[k], sizes[k], "LEFT", "TOP", 0, 0, 0, 0, 0, 0,
                         "", "", 0, 0, 0, 0, "Solid", 1, 0xC0C0C0, "1", "", 0, 0, 0, "", "");
        ops = page.pp.Pages.back()->Ops().size();
        if (growth < 0) growth = PeakMb() - before;
    }
    state.counters["ops"] = static_cast<double>(ops);
    state.counters["peak_growth_MB"] = growth;
}
BENCHMARK(BM_TenMegabyteValue)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
