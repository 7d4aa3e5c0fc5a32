// The table file of the second job's size (20,000 records of 155 columns): open, sort by
// the update-time key and commit, against reading and writing the same bytes raw, both in one
// run from the unsorted file; the same passes on their own; and the peak heap of the open
// table against the file size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "common/RXFiles.h"
#include "textdb/XDBTable.h"
#include "bench_side_by_side.h"

// ---------------------------------------------------------------- heap accounting

namespace {
std::atomic<long long> LiveBytes{0};
std::atomic<long long> PeakBytes{0};

void Count(long long delta) {
    const long long now = LiveBytes.fetch_add(delta) + delta;
    long long peak = PeakBytes.load();
    while (now > peak && !PeakBytes.compare_exchange_weak(peak, now)) {}
}
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    Count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

// ---------------------------------------------------------------- the table file

namespace {

constexpr int Rows = 20000;
constexpr int Cols = 155;

// Records like the business-trip report's: key, creation and update times, names, dates,
// amounts and many empty columns.
std::string MakeTable() {
    std::string text;
    text.reserve(16 << 20);
    for (int c = 0; c < Cols; ++c) text += (c ? "\t" : "") + ("列名" + std::to_string(c));
    text += "\r\n";
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    char buf[64];
    for (int r = 0; r < Rows; ++r) {
        const unsigned t = next();
        std::snprintf(buf, sizeof buf, "%08u", static_cast<unsigned>(r));
        text += buf;
        std::snprintf(buf, sizeof buf, "\t2024/%02u/%02u %02u:%02u:%02u", t % 12 + 1, t / 12 % 28 + 1, t / 7 % 24,
                      t / 11 % 60, t / 13 % 60);
        text += buf;
        std::snprintf(buf, sizeof buf, "\t2025/%02u/%02u %02u:%02u:%02u", t / 3 % 12 + 1, t / 5 % 28 + 1, t / 17 % 24,
                      t / 19 % 60, t / 23 % 60);
        text += buf;
        for (int c = 3; c < Cols; ++c) {
            text += '\t';
            const unsigned v = next() >> 8;
            switch (c % 6) {
            case 0: text += "山田 太郎"; break;
            case 1: text += std::to_string(v % 100000); break;
            case 2: text += (v % 3) ? "" : "東京都千代田区"; break;
            case 3: text += std::to_string(v % 12 + 1); break;
            case 4: break;
            default: text += (v % 2) ? "表示" : "ソフト"; break;
            }
        }
        text += "\r\n";
    }
    return text;
}

struct TableFile {
    std::string folder;
    std::string path;
    std::string copy;
    std::string bytes;
    TableFile() {
        folder = (std::filesystem::temp_directory_path() / ("bench_table_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        path = folder + "/table.XDB";
        copy = folder + "/raw.XDB";
        bytes = MakeTable();
        WriteTextFile(path, bytes);
    }
    ~TableFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

TableFile& File() {
    static TableFile file;
    return file;
}

void RawReadWrite(const TableFile& f) {
    std::string text;
    benchmark::DoNotOptimize(ReadTextFile(f.path, text));
    benchmark::DoNotOptimize(WriteTextFile(f.copy, text));
}

// Both sides run once untimed first, so that neither is charged for the process's first
// touch of its memory.
void BM_RawReadWrite(benchmark::State& state) {
    TableFile& f = File();
    RawReadWrite(f);
    for (auto _ : state) RawReadWrite(f);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()) * 2);
}
BENCHMARK(BM_RawReadWrite)->Unit(benchmark::kMillisecond);

bool OpenSortCommit(const TableFile& f) {
    TXDBTable table("B");
    table.FilePath = f.path;
    table.FileMode = amUpdate;
    if (table.Open() < 0) return false;
    table.SetLabelLines(1);
    table.ClearSortKeys();
    table.AddSortKeyDesc(2);  // the update time, newest first
    table.Sort();
    return table.Commit() >= 0;
}

// After the first pass the file is in order, as a table is at every save but its first.
void BM_OpenSortCommit(benchmark::State& state) {
    TableFile& f = File();
    OpenSortCommit(f);
    for (auto _ : state)
        if (!OpenSortCommit(f)) state.SkipWithError("open or commit failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.bytes.size()) * 2);
}
BENCHMARK(BM_OpenSortCommit)->Unit(benchmark::kMillisecond);

// Like for like: the unsorted file put back before every pass of either side; the raw side
// reads the table file and replaces it as a commit does (scratch file, disk sync, rename).
void BM_OpenSortCommitVsRawReadWrite(benchmark::State& state) {
    TableFile& f = File();
    bench::RunSideBySide(
        state, "raw", "table", [&f] { WriteTextFile(f.path, f.bytes); },
        [&f] {
            std::string text;
            return ReadTextFile(f.path, text) >= 0 && WriteTextFile(f.path, text) >= 0;
        },
        [&f] { return OpenSortCommit(f); });
    WriteTextFile(f.path, f.bytes);
}
BENCHMARK(BM_OpenSortCommitVsRawReadWrite)->Unit(benchmark::kMillisecond);

// The heap at its highest while the table opens and while it is open, against the file size.
void BM_OpenPeakMemory(benchmark::State& state) {
    TableFile& f = File();
    for (auto _ : state) {
        const long long before = LiveBytes.load();
        PeakBytes.store(before);
        TXDBTable table("B");
        table.FilePath = f.path;
        table.FileMode = amUpdate;
        table.Open();
        table.SetLabelLines(1);
        const long long peak = PeakBytes.load() - before;
        const long long held = LiveBytes.load() - before;
        state.counters["file_MB"] = static_cast<double>(f.bytes.size()) / 1e6;
        state.counters["peak_x_file"] = static_cast<double>(peak) / static_cast<double>(f.bytes.size());
        state.counters["held_x_file"] = static_cast<double>(held) / static_cast<double>(f.bytes.size());
        state.counters["rows"] = table.RowCount();
        state.counters["cols"] = table.ColCount();
    }
}
BENCHMARK(BM_OpenPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
