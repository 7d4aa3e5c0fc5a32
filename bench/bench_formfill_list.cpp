// Velbo's record list: showing the list window over a job 2 table of 10,000 records of 155
// columns (open, sort newest first, fit every column to its widest text, first paint) — goal
// under 300 ms.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/RXFiles.h"
#include "common/Y_Utility2.h"
#include "formbind/Xdb2Globals.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/DBFormU.h"
#include "platform/Messages.h"
#include "bench_widgets.h"

namespace {

// A table file of Records rows of job 2's columns: keys and times, then values of the kinds
// the form holds (names, places, dates, amounts), different from row to row.
std::string Job2Table(int Records) {
    const std::string Names = Velbo_JobFieldList(2);
    std::string T = ReplaceAll(Names, " ", ",") + "\r\n";
    const char* Words[] = {"東京都千代田区", "大阪支店", "新幹線", "打合せ", "山田太郎", "営業部第二課", "ホテル"};
    for (int R = 0; R < Records; ++R) {
        char Key[32];
        std::snprintf(Key, sizeof Key, "2024/%02d/%02d-%02d:%02d:%02d", R % 12 + 1, R % 28 + 1, R % 24, R % 60,
                      (R * 7) % 60);
        T += Key;
        T += ",2024/01/01 09:00:00,";
        std::snprintf(Key, sizeof Key, "2024/%02d/%02d %02d:%02d:%02d", (R * 5) % 12 + 1, (R * 3) % 28 + 1, R % 24,
                      (R * 11) % 60, R % 60);
        T += Key;
        for (int C = 3; C < 155; ++C) {
            T += ',';
            switch (C % 4) {
            case 0: T += std::to_string((R + 1) * (C + 3) % 1000000); break;
            case 1: T += Words[(R + C) % 7]; break;
            case 2: T += std::to_string(R % 12 + 1) + "/" + std::to_string(C % 28 + 1); break;
            default: break;  // empty cells, as most of a travel form is
            }
        }
        T += "\r\n";
    }
    return T;
}

void BM_ShowRecordList(benchmark::State& State) {
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scope(Sink);
    const std::filesystem::path Dir =
        std::filesystem::temp_directory_path() / ("bench_formfill_list_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    Reset_VelboState();
    VelboState.CurrentJobNo = 2;
    VelboState.CurrentXdbPath = (Dir / "出張報告書.XDB").string();
    WriteTextFile(VelboState.CurrentXdbPath, Job2Table(10000));
    for (auto _ : State) {
        TDBForm Form;
        Form.show();
        Form.repaint();
        benchmark::DoNotOptimize(Form.DataRows());
    }
    if (!Sink.entries.empty()) State.SkipWithError(Sink.Texts()[0].c_str());
    std::filesystem::remove_all(Dir);
}
BENCHMARK(BM_ShowRecordList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
