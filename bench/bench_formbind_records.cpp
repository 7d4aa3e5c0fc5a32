// Saving a record of the second job's size: a form of 152 bound labels saved into a table file
// of 10,000 records of 155 columns, sorted by the update time and written back, against the
// raw read and write of the same file (also side by side in one run from the unsorted file).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/RXFiles.h"
#include "fieldctrls/Xdb2Label.h"
#include "formbind/Xdb2Funcs.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"
#include "bench_side_by_side.h"
#include "bench_widgets.h"

namespace {

constexpr int Rows = 10000;
constexpr int Cols = 155;

std::string ColumnName(int C) {
    static const char* First[] = {"SEQID", "作成日", "更新日時"};
    return C < 3 ? First[C] : "項目" + std::to_string(C);
}

// Records like the business-trip report's: key, creation and update times, names, dates,
// amounts and many empty columns.
std::string MakeTable() {
    std::string Text;
    Text.reserve(12 << 20);
    for (int C = 0; C < Cols; ++C) Text += (C ? "\t" : "") + ColumnName(C);
    Text += "\r\n";
    unsigned Seed = 12345;
    auto Next = [&Seed] { return Seed = Seed * 1103515245u + 12345u; };
    char Buf[64];
    for (int R = 0; R < Rows; ++R) {
        const unsigned T = Next();
        std::snprintf(Buf, sizeof Buf, "2024/%02u/%02u-%02u:%02u:%02u", T % 12 + 1, T / 12 % 28 + 1, T / 7 % 24,
                      T / 11 % 60, R % 60);
        Text += Buf;
        std::snprintf(Buf, sizeof Buf, "\t2024/%02u/%02u %02u:%02u:%02u", T % 12 + 1, T / 12 % 28 + 1, T / 7 % 24,
                      T / 11 % 60, R % 60);
        Text += Buf;
        Text += Buf;
        for (int C = 3; C < Cols; ++C) {
            Text += '\t';
            const unsigned V = Next() >> 8;
            switch (C % 6) {
            case 0: Text += "山田 太郎"; break;
            case 1: Text += std::to_string(V % 100000); break;
            case 2: Text += (V % 3) ? "" : "東京都千代田区"; break;
            case 3: Text += std::to_string(V % 12 + 1); break;
            case 4: break;
            default: Text += (V % 2) ? "表示" : "ソフト"; break;
            }
        }
        Text += "\r\n";
    }
    return Text;
}

struct TBench {
    std::string Folder, Path, Copy, Bytes;
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    QWidget Window;
    TXdb2Form Form{&Window};
    TBench() {
        Folder = (std::filesystem::temp_directory_path() / ("bench_records_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(Folder);
        Path = Folder + "/job2.XDB";
        Copy = Folder + "/raw.XDB";
        Bytes = MakeTable();
        Restore();
        Reset_VelboState();
        VelboState.JobTables[2] = {Path, "出張申請", "2"};
        for (int C = 3; C < Cols; ++C) {
            auto* L = Form.Add(new Txdb2Label(&Window));
            L->FieldName = ColumnName(C);
            L->FDBSource = "出張申請";
            L->SetCaption(C % 2 ? "東京都千代田区" : std::to_string(C * 1000));
        }
    }
    ~TBench() {
        std::error_code Ec;
        std::filesystem::remove_all(Folder, Ec);
    }
    void Restore() const { WriteTextFile(Path, Bytes); }
    std::string Save(const std::string& Key) {
        Sink.Clear();
        return xdb2_SaveRecord(Form, 2, Path, 0, "出張申請", Key, "-更新日時");
    }
};

TBench& Bench() {
    static TBench B;
    return B;
}

void RawReadWrite(const TBench& B) {
    std::string Text;
    benchmark::DoNotOptimize(ReadTextFile(B.Path, Text));
    benchmark::DoNotOptimize(WriteTextFile(B.Copy, Text));
}

// Each side runs once untimed first, so that neither is charged for the first touch of memory.
void BM_RawReadWrite(benchmark::State& State) {
    TBench& B = Bench();
    RawReadWrite(B);
    for (auto _ : State) RawReadWrite(B);
    State.counters["file_MB"] = static_cast<double>(B.Bytes.size()) / 1e6;
}
BENCHMARK(BM_RawReadWrite)->Unit(benchmark::kMillisecond);

// The table layer's share of a save: open the same file, sort it by the update time and
// write it back.
bool TableOpenSortArchive(TBench& B) {
    xdb_Free(2);
    const bool opened = xdb_DBOpenUpdate(2, B.Path, &B.Window, 1, false, true, true, nullptr, true).empty();
    if (opened) {
        xdb_Sort(2, "-更新日時");
        xdb_DBArchive(2);
    }
    xdb_Free(2);
    return opened;
}

// After the first pass the file is in order, as a table is at every save but its first.
void BM_TableOpenSortArchive(benchmark::State& State) {
    TBench& B = Bench();
    for (auto _ : State)
        if (!TableOpenSortArchive(B)) State.SkipWithError("not opened");
}
BENCHMARK(BM_TableOpenSortArchive)->Unit(benchmark::kMillisecond);

// Like for like: the unsorted file put back before every pass of either side; the raw side
// reads the table file and replaces it as the archive does.
void BM_TableOpenSortArchiveVsRawReadWrite(benchmark::State& State) {
    TBench& B = Bench();
    bench::RunSideBySide(
        State, "raw", "table", [&B] { B.Restore(); },
        [&B] {
            std::string Text;
            return ReadTextFile(B.Path, Text) >= 0 && WriteTextFile(B.Path, Text) >= 0;
        },
        [&B] { return TableOpenSortArchive(B); });
    B.Restore();
}
BENCHMARK(BM_TableOpenSortArchiveVsRawReadWrite)->Unit(benchmark::kMillisecond);

// A new record each time, into the table of 10,000 records (put back untimed).
void BM_SaveNewRecord(benchmark::State& State) {
    TBench& B = Bench();
    B.Save("");
    for (auto _ : State) {
        State.PauseTiming();
        B.Restore();
        State.ResumeTiming();
        if (B.Save("").empty()) State.SkipWithError("not saved");
    }
    B.Restore();
}
BENCHMARK(BM_SaveNewRecord)->Unit(benchmark::kMillisecond);

// Saving over the record just saved: the table stays at 10,000 records.
void BM_SaveOverRecord(benchmark::State& State) {
    TBench& B = Bench();
    std::string Key = B.Save("");
    for (auto _ : State) {
        const std::string Next = B.Save(Key);
        if (Next == Key) State.SkipWithError("not saved");
        Key = Next;
    }
    B.Restore();
}
BENCHMARK(BM_SaveOverRecord)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
