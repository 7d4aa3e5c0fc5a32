// The main of the benchmark programs that draw through Qt: a GUI application (offscreen
// unless QT_QPA_PLATFORM names another platform) around the benchmark run.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "formdraw/MTFile_Lib.h"
#include "platform/Messages.h"

// An A4 page recorded at 600 dpi as the drawing routines' target, messages recorded (never shown).
struct BenchPage {
    static constexpr int kDpi = 600;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scoped{sink};
    TPrintPreview pp;
    BenchPage() {
        pp.SetReferenceDevice(kDpi, kDpi, 4961, 7016);
        Preview_Obj = &pp;
        Printer_DPI.X = Printer_DPI.Y = kDpi;
        LineWidth_Div = 60000 / kDpi;
        pp.BeginDoc();
    }
    ~BenchPage() {
        pp.EndDoc();
        Preview_Obj = nullptr;
    }
};

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
