// A few threads of our own that run tasks while the caller goes on: recorded pages played
// and encoded beside the recording, which stays on the application thread (the run state
// is the program's). Tasks start in the order given and run on any worker; Run waits while
// twice as many tasks as there are workers wait, so that a long job holds a few pages at a
// time. A worker drops its copies of the faces (ReleaseThreadFaces) before it ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Workers {
public:
    explicit Workers(int threads);
    ~Workers();  // waits for every task given
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Run(std::function<void()> task);
    // Blocks until every task given so far has run.
    void Wait();

    // The cores of the machine (at least 1).
    static int Cores();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    int running_ = 0;
    bool stopping_ = false;
    std::size_t limit_;
    std::vector<std::thread> threads_;
};

}  // namespace platform
