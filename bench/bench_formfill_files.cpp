// Velbo's files that a person writes, each made 100 MB of one line: the colour settings file
// (read at start and at every data-entry window), the profile (read at every job button) and
// a layout file (read at every data-entry window). Goal: each answered as a damaged file in
// under 1 s and under 100 MB (counter max_rss_MB: the process's peak).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formbind/Xdb2Globals.h"
#include "formfill/Layouts.h"
#include "formfill/MainU_Start.h"
#include "formfill/ProfileU_File.h"
#include "platform/IniFile.h"

namespace {

constexpr std::size_t kBody = 100u << 20;

// A folder of the three files, made once per run and removed at exit.
const std::string& Folder() {
    static const std::string Path = [] {
        char Template[] = "/tmp/bench-formfill-files-XXXXXX";
        if (!mkdtemp(Template)) std::abort();
        const std::string Dir = Template;
        auto Make = [&Dir](const char* Name, const std::string& Head, char Fill, const std::string& Tail) {
            std::ofstream F(Dir + "/" + Name, std::ios::binary);
            F << Head;
            const std::string Block(1u << 20, Fill);
            for (std::size_t Done = 0; Done < kBody; Done += Block.size()) F << Block;
            F << Tail;
        };
        Make("Velbo.ini", "[Color]\r\nKanji=", '1', "\r\n");
        Make("Profile.Dat", "A`", 'D', "`7`B`");
        Make("TabSheet1.txt", "PICTURE\tp.png\t0\t0\t10\t10\t40\r\nName\tKind\r\n#", 'x', "\r\nA\tasPanel\r\n");
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return Dir;
    }();
    return Path;
}

void SetPeak(benchmark::State& State) {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    State.counters["max_rss_MB"] = static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

void BM_ColourSettings100MB(benchmark::State& State) {
    const std::string Path = Folder() + "/Velbo.ini";
    for (auto _ : State) {
        Read_ColorSettings(Path);
        if (VelboState.KanjiColor != DefaultKanjiColor) State.SkipWithError("the file was read");
    }
    SetPeak(State);
}
BENCHMARK(BM_ColourSettings100MB)->Unit(benchmark::kMillisecond);

void BM_Profile100MB(benchmark::State& State) {
    VelboState.ExeDir = Folder();
    for (auto _ : State)
        if (Load_Profile() != TProfileLoad::Damaged) State.SkipWithError("the file was taken");
    SetPeak(State);
}
BENCHMARK(BM_Profile100MB)->Unit(benchmark::kMillisecond);

void BM_Layout100MB(benchmark::State& State) {
    const std::string Path = Folder() + "/TabSheet1.txt";
    for (auto _ : State) {
        TLayout Layout;
        std::string Error;
        if (ReadLayout(Path, Layout, Error)) State.SkipWithError("the file was taken");
    }
    SetPeak(State);
}
BENCHMARK(BM_Layout100MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
