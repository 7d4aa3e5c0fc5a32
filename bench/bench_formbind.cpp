// The binding routines over a data-entry form of 170 bound controls on a table of 155 columns:
// gathering the form into one record line (goal under 1 ms) and one group sum, which the
// data-entry window runs on every mouse move (goal under 0.2 ms).
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "fieldctrls/Xdb2Edits.h"
#include "formbind/Xdb2Funcs.h"
#include "formbind/Xdb2Globals.h"
#include "platform/Messages.h"
#include "textdb/xdb_Lib.h"
#include "bench_widgets.h"

namespace {

constexpr int Columns = 155;
constexpr int Controls = 170;
constexpr int Slot = 2;
const char* const TableName = "出張報告";

std::string ColumnName(int i) {
    if (i == 0) return "SEQID";
    if (i == 1) return "作成日";
    if (i == 2) return "更新日時";
    return "項目" + std::to_string(i);
}

// The form as the data-entry window has it: field labels on the columns from 3 on (a few columns
// carrying two), every tenth one a comma field of group 1 + i % 7 / sub-group 1, and five check
// boxes; its TAB table open in the slot.
struct TBenchForm {
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    std::string Path = "/tmp/bench_formbind.XDB";
    QWidget Window;
    TXdb2Form Form{&Window};

    TBenchForm() {
        Reset_VelboState();
        std::string Header;
        for (int i = 0; i < Columns; ++i) Header += (i ? "\t" : "") + ColumnName(i);
        std::ofstream(Path, std::ios::binary) << Header << "\r\n";
        xdb_Free(Slot);
        xdb_DBOpenUpdate(Slot, Path, &Window, 1, false, true, true, nullptr, true);
        VelboState.JobTables[Slot].Name = TableName;
        VelboState.TableDelimiter = '\t';
        for (int i = 0; i < Controls - 5; ++i) {
            auto* L = Form.Add(new Txdb2Label(&Window));
            L->FDBSource = TableName;
            L->FieldName = ColumnName(3 + i % (Columns - 3));
            if (i % 10 == 0) {
                L->FieldType = tyComma;
                L->GroupNo = 1 + i % 7;
                L->GroupSubNo = 1;
                L->NumPlus = i % 20 != 0;
                L->SetCaption(xdb2_CommaFormat(std::to_string(1000 + i * 137)));
            } else {
                L->SetCaption("東京都千代田区 " + std::to_string(i));
            }
        }
        for (int i = 0; i < 5; ++i) {
            auto* C = Form.Add(new Txdb2CheckBox(&Window));
            C->FDBSource = TableName;
            C->FieldName = ColumnName(Columns - 1 - i);
            C->Aso_TrueValue = "有";
            C->setChecked(i % 2 == 0);
        }
    }
    ~TBenchForm() { xdb_Free(Slot); }
};

void BM_GatherFields170(benchmark::State& State) {
    TBenchForm F;
    bool Fits = true;
    for (auto _ : State) benchmark::DoNotOptimize(xdb2_GatherFields(F.Form, TableName, Slot, Columns, &Fits));
    if (!Fits) State.SkipWithError("the record does not fit");
}
BENCHMARK(BM_GatherFields170)->Unit(benchmark::kMicrosecond);

void BM_GroupSum170(benchmark::State& State) {
    TBenchForm F;
    for (auto _ : State) benchmark::DoNotOptimize(xdb2_GroupSum(F.Form, 1, 1, 0));
}
BENCHMARK(BM_GroupSum170)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
