// The beep of a refused key or character: every control sounds it through one sink, so that the
// programs ring the platform's bell while tests count the beeps.
#pragma once

namespace platform {

class BeepSink {
public:
    virtual ~BeepSink() = default;
    virtual void Beep() = 0;
};

// Counts the beeps.
class RecordingBeepSink : public BeepSink {
public:
    void Beep() override { ++count; }
    int count = 0;
};

// Installs a sink for the process and answers the one in force before; nullptr puts the
// platform's bell back. The caller keeps the sink alive while it is installed.
BeepSink* SetBeepSink(BeepSink* sink);

// Installs a sink for the life of the object (tests), then puts the previous one back.
class ScopedBeepSink {
public:
    explicit ScopedBeepSink(BeepSink& sink) : previous_(SetBeepSink(&sink)) {}
    ~ScopedBeepSink() { SetBeepSink(previous_); }
    ScopedBeepSink(const ScopedBeepSink&) = delete;
    ScopedBeepSink& operator=(const ScopedBeepSink&) = delete;

private:
    BeepSink* previous_;
};

// One beep through the sink in force.
void Beep();

}  // namespace platform
