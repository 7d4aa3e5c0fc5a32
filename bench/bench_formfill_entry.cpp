// Velbo's data-entry window: opening job 2's window (its two sheets with their pictures, all
// the labels, check boxes, in-place editors and generated edits, and the first idle step), and
// the totals that every mouse move over a form picture recomputes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "formbind/Xdb2Globals.h"
#include "formfill/forms/SubForm1Window.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"

namespace {

// A program folder holding the real layouts and pictures, and the state of a run at job 2.
struct TProgram {
    QTemporaryDir Dir;
    platform::RecordingMessageSink Sink;
    platform::ScopedMessageSink Scoped{Sink};
    TProgram() {
        Reset_VelboState();
        const QString Forms = QStringLiteral(VP_SOURCE_DIR "/forms/layout");
        QDir(Dir.path()).mkdir("layout");
        for (const QString& Name : QDir(Forms).entryList(QDir::Files))
            QFile::copy(Forms + "/" + Name, Dir.path() + "/layout/" + Name);
        ExeDir = platform::ToCp932(Dir.path());
        const char* Files[] = {"", "/a.XDB", "/b.XDB", "/c.XDB"};
        const char* Tables[] = {"", "休暇届", "出張報告", "私有車両"};
        for (std::size_t Job = 1; Job <= 3; ++Job) {
            JobTables[Job] = {ExeDir + Files[Job], Tables[Job], std::to_string(Job)};
            FieldList[Job] = "SEQID";
        }
        FieldList[2] = std::string(
            "SEQID 作成日 更新日時 申請年 申請月 申請日 申請番号 所属組織名 社員番号 氏名 開始年 開始月 開始日 開始時 "
            "開始分 直行 終了年 終了月 終了日 終了時 終了分 直帰 期間 出張先 連絡先部課 連絡先相手 連絡先電話 連絡先内線 "
            "出張目的 前受金有無 前受金額 報告書有無 期限年 期限月 期限日");
        CurrentJobNo = 2;
        CurrentXdbPath = JobTables[2].Path;
        CurrentTableName = JobTables[2].Name;
    }
};

void BM_OpenJob2Window(benchmark::State& State) {
    TProgram P;
    for (auto _ : State) {
        TSubForm1 W;
        W.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(W.NumEdits.size());
    }
}
BENCHMARK(BM_OpenJob2Window)->Unit(benchmark::kMillisecond);

void BM_TotalsOnOneMouseMove(benchmark::State& State) {
    TProgram P;
    TSubForm1 W;
    W.show();
    QApplication::processEvents();
    for (auto _ : State) W.CalcTotals();
}
BENCHMARK(BM_TotalsOnOneMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
