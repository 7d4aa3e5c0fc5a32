// The field controls: one full repaint of a data-entry form of 170 numeric edits and field
// labels through the window's backing store (goal under 5 ms on the offscreen platform), and
// key presses into a numeric edit (goal under 20 us a key).
#include "fieldctrls/NumEdit.h"
#include "fieldctrls/Xdb2Label.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <string>
#include "bench_widgets.h"

namespace {

void BM_PaintForm170(benchmark::State& State) {
    QWidget Form;
    Form.resize(1000, 700);
    Form.setFont(QFont("IPAGothic", 9));  // the face the forms' Gothic resolves to
    for (int i = 0; i < 170; ++i) {
        const int X = (i % 10) * 100, Y = (i / 10) * 40;
        if (i % 2 == 0) {
            auto* E = new TSaNumEdit(&Form);
            E->move(X, Y);
            E->resize(95, E->height());
            E->SetText(std::to_string(i * 12345));
        } else {
            auto* L = new Txdb2Label(&Form);
            L->setGeometry(X, Y, 95, 30);
            L->WordWrap = true;
            L->SetCaption("東京都千代田区 " + std::to_string(i));
        }
    }
    Form.show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();  // until the window is exposed
    for (auto _ : State) {
        Form.repaint();
    }
}
BENCHMARK(BM_PaintForm170)->Unit(benchmark::kMillisecond);

// Nine digits then nine Backspaces, over and over: every key changes the value.
void BM_NumEditKeys(benchmark::State& State) {
    TSaNumEdit Edit;
    Edit.show();
    Edit.Core().Beep = [] {};
    const QString Digits = "1234567890";
    std::int64_t Keys = 0;
    for (auto _ : State) {
        for (int i = 0; i < 10000; ++i) {
            const int Step = i % 18;
            if (Step < 9) {
                QKeyEvent K(QEvent::KeyPress, Qt::Key_0 + Digits[Step].digitValue(), Qt::NoModifier,
                            Digits.mid(Step, 1));
                QApplication::sendEvent(&Edit, &K);
            } else {
                QKeyEvent K(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                QApplication::sendEvent(&Edit, &K);
            }
        }
        Keys += 10000;
    }
    State.SetItemsProcessed(Keys);
}
BENCHMARK(BM_NumEditKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
