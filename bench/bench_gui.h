// The main of the benchmark programs that draw through Qt: a GUI application (offscreen
// unless QT_QPA_PLATFORM names another platform) around the benchmark run.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "formdraw/MTFile_Lib.h"
#include "formdraw/RecordingPage.h"
#include "platform/Messages.h"

// An A4 page at 600 dpi, as the built-in PDF printer has it.
inline constexpr int kDpi = 600;
inline constexpr int kPageW = 4961, kPageH = 7016;

// An A4 page recorded at 600 dpi as the drawing routines' target, messages recorded (never shown).
struct BenchPage {
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped{sink};
    TPrintPreview pp;
    TRecordingPage page{pp, kDpi, kPageW, kPageH};
};

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// One 600-dpi page picture, made once.
inline QImage& Target600() {
    static QImage img(kPageW, kPageH, QImage::Format_RGB32);
    return img;
}

inline void Hints(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// Each iteration paints onto the white 600-dpi picture through Paint(QPainter&).
template <class F>
void PaintEachIteration(benchmark::State& state, F Paint) {
    QImage& img = Target600();
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        Hints(p);
        Paint(p);
        p.end();
        benchmark::ClobberMemory();
    }
}
