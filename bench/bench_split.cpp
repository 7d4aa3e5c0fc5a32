// The line splitter on a table row of 155 comma-separated fields (numbers, dates, Japanese
// text, quoted fields holding commas and doubled quotes), as table files and print data hold.
#include <benchmark/benchmark.h>

#include <string>

#include "common/Y_Utility2.h"

namespace {

// Field i is picked by i % 5, so the fields cycle date, Japanese text, quoted text with a comma,
// text with doubled quotes, number; field 5, for example, is 6170 (5 × 1234).
std::string Row155() {
    std::string row;
    for (int i = 1; i <= 155; ++i) {
        if (i > 1) row += ',';
        switch (i % 5) {
        case 0: row += std::to_string(i * 1234); break;
        case 1: row += "2026/12/15"; break;
        case 2: row += "年次有給休暇届"; break;
        case 3: row += "\"東京都千代田区,一丁目\""; break;
        default: row += "\"say \"\"hello\"\"\""; break;
        }
    }
    return row;
}

void BM_SplitDelimitedLine155(benchmark::State& state) {
    const std::string row = Row155();
    for (auto _ : state) {
        const int n = SplitDelimitedLine(row, ",", 1);
        // The row is built with exactly 155 fields, so a splitter that broke at the quoted commas
        // would count more and fail the run.
        if (n != 155) state.SkipWithError("wrong field count");
        benchmark::DoNotOptimize(FieldSlot1[155].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(row.size()));
    state.counters["line_bytes"] = static_cast<double>(row.size());
}
BENCHMARK(BM_SplitDelimitedLine155);

void BM_SplitDelimitedLine155Tab(benchmark::State& state) {
    std::string row = Row155();
    // Every comma becomes a tab, those inside quotes too, so the same row is split on tabs; its
    // count goes unchecked.
    for (char& c : row)
        if (c == ',') c = '\t';
    for (auto _ : state) {
        const int n = SplitDelimitedLine(row, "\t", 1);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(row.size()));
}
BENCHMARK(BM_SplitDelimitedLine155Tab);

}  // namespace

BENCHMARK_MAIN();
