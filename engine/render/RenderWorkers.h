#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sv {

// Threads that help the renderer draw a frame: Run hands out numbered pieces of work to the
// calling thread and the helpers and returns when all are done. The game's own code never runs
// on them.
class RenderWorkers {
public:
    // `threads` in all, the caller included (1: no helper threads).
    explicit RenderWorkers(int threads);
    ~RenderWorkers();
    RenderWorkers(const RenderWorkers&) = delete;
    RenderWorkers& operator=(const RenderWorkers&) = delete;

    // Calls work(context, i) once for each i in [0, count), on any of at most `threads` of
    // the threads (0: all of them); the caller is one. Helpers not needed sleep on.
    void Run(int count, void (*work)(void* context, int item), void* context, int threads = 0);
    int threads() const { return static_cast<int>(helpers_.size()) + 1; }

private:
    // Where one helper sleeps: its own condition variable, so that a wake-up is meant for it
    // and no other.
    struct Seat {
        std::condition_variable wake;
        bool called = false;
    };
    void Help(Seat& seat);
    void Drain();

    std::vector<std::unique_ptr<Seat>> seats_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool stop_ = false;
    int busy_ = 0;  // helpers called for the current run and not yet through
    void (*work_)(void*, int) = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace sv
