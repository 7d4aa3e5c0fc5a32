/*
 * Sends each beep to the sink kept in a function-local state, or to QApplication::beep when no
 * sink is set.
 */
#include "platform/widgets/Beep.h"

#include <QApplication>

namespace platform {

namespace {

struct BeepState {
    BeepSink* sink = nullptr;  // nullptr: the platform's bell
};

BeepState& State() {
    static BeepState state;
    return state;
}

}  // namespace

BeepSink* SetBeepSink(BeepSink* sink) {
    // The previous sink is handed back.
    BeepSink* previous = State().sink;
    State().sink = sink;
    return previous;
}

void Beep() {
    if (BeepSink* sink = State().sink)
        sink->Beep();
    else
        QApplication::beep();
}

}  // namespace platform
