/*
 * Runs queued tasks on a fixed set of threads that share one mutex, one condition variable and a
 * bounded queue. Run blocks while the queue is full, and Loop takes tasks in order and counts them
 * in running_. Wait and the destructor block until the queue is empty and no task is running.
 */
#include "platform/Workers.h"

#include "platform/FontResolve.h"

#include <algorithm>

namespace platform {

// There is at least one thread; with 4 threads, up to 8 tasks can wait in the queue.
Workers::Workers(int threads) : limit_(2 * static_cast<std::size_t>(std::max(1, threads))) {
    for (int k = 0; k < std::max(1, threads); ++k) threads_.emplace_back([this] { Loop(); });
}

Workers::~Workers() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Workers::Run(std::function<void()> task) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return tasks_.size() < limit_; });
        tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

void Workers::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
}

int Workers::Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void Workers::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // An empty queue at this point means stopping_ is set, so the worker ends.
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            ++running_;
        }
        changed_.notify_all();
        task();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        changed_.notify_all();
    }
    // Runs on the worker's own thread, once its loop has ended.
    ReleaseThreadFaces();
}

}  // namespace platform
