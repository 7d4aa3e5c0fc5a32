// Two sides of a comparison timed in the same benchmark run, one pass of each per iteration,
// taking turns at going first; the state both sides start from is put back untimed before
// every pass. Counters: each side's median pass in milliseconds and the ratio of the medians
// (second side over first).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct TSide {
    std::string Name;
    std::vector<double> Ms;  // one per pass
};

inline double MedianMs(std::vector<double> Ms) {
    if (Ms.empty()) return 0;
    std::sort(Ms.begin(), Ms.end());
    const size_t n = Ms.size();
    return n % 2 ? Ms[n / 2] : (Ms[n / 2 - 1] + Ms[n / 2]) / 2;
}

// Prepare() puts back the starting state; First() and Second() answer false when their pass
// failed (the run then stops with an error).
template <class TPrepare, class TFirst, class TSecond>
void RunSideBySide(benchmark::State& State, const std::string& FirstName, const std::string& SecondName,
                   TPrepare&& Prepare, TFirst&& First, TSecond&& Second) {
    TSide sides[2] = {{FirstName, {}}, {SecondName, {}}};
    auto pass = [&](int Side) {
        State.PauseTiming();
        Prepare();
        State.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Side == 0 ? First() : Second();
        const auto end = std::chrono::steady_clock::now();
        sides[Side].Ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        return ok;
    };
    // One untimed pass of each first, so that neither is charged for the first touch of memory.
    Prepare();
    if (!First() || !Second()) State.SkipWithError("a first pass failed");
    long turn = 0;
    for (auto _ : State) {
        const int lead = static_cast<int>(turn++ % 2);
        if (!pass(lead) || !pass(1 - lead)) {
            State.SkipWithError("a pass failed");
            break;
        }
    }
    const double first = MedianMs(sides[0].Ms);
    const double second = MedianMs(sides[1].Ms);
    State.counters[sides[0].Name + "_ms"] = first;
    State.counters[sides[1].Name + "_ms"] = second;
    State.counters["ratio"] = first > 0 ? second / first : 0;
}

}  // namespace bench
