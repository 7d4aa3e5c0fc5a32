// Reading a 50 MB text file whole: ReadTextFile against a plain read(2) loop of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/RXFiles.h"

namespace {

constexpr size_t kFileSize = 50u << 20;

// A table-like file of Shift-JIS rows, made once per run.
const std::string& BenchFile() {
    static const std::string path = [] {
        char tmpl[] = "/tmp/bench-textfile-XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd < 0) std::abort();
        const std::string row =
            "2026/12/15,\x94\x4E\x8E\x9F\x97\x4C\x8B\x8B\x8B\x78\x89\xC9\x93\xCD,12345,"
            "\x93\x8C\x8B\x9E\x93\x73,abc\r\n";
        std::string block;
        while (block.size() < (1u << 20)) block += row;
        size_t written = 0;
        while (written < kFileSize) {
            const size_t n = std::min(block.size(), kFileSize - written);
            if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
            written += n;
        }
        close(fd);
        std::atexit([] { unlink(BenchFile().c_str()); });
        return std::string(tmpl);
    }();
    return path;
}

// One timed read of the file with ReadTextFile into Text.
void ReadWithReadTextFile(benchmark::State& state, const std::string& path, std::string& text) {
    int r = ReadTextFile(path, text);
    if (r != static_cast<int>(kFileSize)) state.SkipWithError("short read");
    benchmark::DoNotOptimize(text.data());
}

// One timed read of the file with a plain read(2) loop into Buf (kFileSize bytes).
void ReadWithPlainLoop(benchmark::State& state, const std::string& path, std::vector<char>& buf) {
    int fd = open(path.c_str(), O_RDONLY);
    size_t done = 0;
    ssize_t n;
    while (done < kFileSize && (n = read(fd, buf.data() + done, kFileSize - done)) > 0) done += static_cast<size_t>(n);
    close(fd);
    if (done != kFileSize) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buf.data());
}

void SetFileBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}

void BM_ReadTextFile(benchmark::State& state) {
    const std::string& path = BenchFile();
    // The text gets its memory before the timed loop, as the read loop's buffer does: first
    // touches of new memory cost more here than the read itself.
    std::string text(kFileSize, '\0');
    for (auto _ : state) ReadWithReadTextFile(state, path, text);
    SetFileBytes(state);
}

// A fresh text each time, as most callers pass one: the allocation is part of the cost.
void BM_ReadTextFile_FreshText(benchmark::State& state) {
    const std::string& path = BenchFile();
    for (auto _ : state) {
        std::string text;
        ReadWithReadTextFile(state, path, text);
    }
    SetFileBytes(state);
}

void BM_PlainReadLoop(benchmark::State& state) {
    const std::string& path = BenchFile();
    std::vector<char> buf(kFileSize);
    for (auto _ : state) ReadWithPlainLoop(state, path, buf);
    SetFileBytes(state);
}

// The same loop into a fresh buffer each time: the cost of new memory, for comparison with
// BM_ReadTextFile_FreshText.
void BM_PlainReadLoop_FreshBuffer(benchmark::State& state) {
    const std::string& path = BenchFile();
    for (auto _ : state) {
        std::vector<char> buf(kFileSize);
        ReadWithPlainLoop(state, path, buf);
    }
    SetFileBytes(state);
}

}  // namespace

BENCHMARK(BM_PlainReadLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadLoop_FreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextFile_FreshText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
