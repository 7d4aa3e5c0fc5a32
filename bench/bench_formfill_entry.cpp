// Velbo's data-entry window: opening job 2's window (its two sheets with their pictures, all
// the labels, check boxes, in-place editors and generated edits, and the first idle step), and
// the totals that every mouse move over a form picture recomputes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "formbind/Xdb2Globals.h"
#include "formfill/MainU_Start.h"
#include "formfill/forms/SubForm1Window.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "bench_widgets.h"

namespace {

// A program folder holding the real layouts and pictures, and the state of a run at job 2 (the
// jobs' tables and column lists as the main window sets them).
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
        VelboState.ExeDir = platform::ToCp932(Dir.path());
        Set_JobTables(VelboState.ExeDir);
        Set_FieldLists();
        VelboState.CurrentJobNo = 2;
        VelboState.CurrentXdbPath = VelboState.JobTables[2].Path;
        VelboState.CurrentTableName = VelboState.JobTables[2].Name;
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
    W.zPageControl->setCurrentIndex(2);
    QApplication::processEvents();
    int X = 100;
    for (auto _ : State) {
        X = X == 100 ? 101 : 100;  // a move over the settlement's picture: drag state and totals
        QMouseEvent Move(QEvent::MouseMove, QPointF(X, 200), QPointF(X, 200), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(W.Images[3], &Move);
    }
}
BENCHMARK(BM_TotalsOnOneMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
