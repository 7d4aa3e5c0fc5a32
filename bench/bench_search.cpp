// Exact search: PosFrom in compare mode 0 against std::string_view::find on the same text.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "common/RXFuncs.h"

namespace {

// 1 MB of Shift-JIS rows; the pattern stands only at the very end.
struct Corpus {
    std::string text;
    Corpus() {
        const std::string row =
            "2026/12/15,\x94\x4E\x8E\x9F\x97\x4C\x8B\x8B\x8B\x78\x89\xC9\x93\xCD,12345,"
            "\x93\x8C\x8B\x9E\x93\x73,abc\r\n";
        while (text.size() < (1u << 20)) text += row;
    }
};
const Corpus& TheCorpus() {
    static const Corpus c;
    return c;
}

const std::string kPatterns[] = {
    "ZZ_END_MARK",                   // ASCII, first byte rare
    "\x93\x8C\x8B\x9E\x93\x73,abd",  // Japanese, first bytes frequent, never whole
};

// PosFrom over the corpus in compare Mode; CheckPosition: the pattern must be found at the end.
void PosFromInMode(benchmark::State& state, unsigned char Mode, bool CheckPosition) {
    const std::string& pat = kPatterns[state.range(0)];
    const std::string text = TheCorpus().text + pat;
    const unsigned char old = SetCompareMode(Mode);
    for (auto _ : state) {
        int pos = PosFrom(pat, text, 1);
        if (CheckPosition && pos != static_cast<int>(text.size() - pat.size() + 1))
            state.SkipWithError("wrong position");
        benchmark::DoNotOptimize(pos);
    }
    SetCompareMode(old);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_PosFromMode0(benchmark::State& state) { PosFromInMode(state, 0, true); }

void BM_StringViewFind(benchmark::State& state) {
    const std::string& pat = kPatterns[state.range(0)];
    const std::string text = TheCorpus().text + pat;
    const std::string_view view(text);
    for (auto _ : state) {
        size_t pos = view.find(pat);
        if (pos != text.size() - pat.size()) state.SkipWithError("wrong position");
        benchmark::DoNotOptimize(pos);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The folding path for comparison (mode 2, letters regardless of case).
void BM_PosFromMode2(benchmark::State& state) { PosFromInMode(state, 2, false); }

}  // namespace

BENCHMARK(BM_StringViewFind)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosFromMode0)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PosFromMode2)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
