#include "engine/render/RenderWorkers.h"

#include <algorithm>

namespace sv {

RenderWorkers::RenderWorkers(int threads) {
    for (int i = 1; i < std::max(1, threads); ++i) seats_.push_back(std::make_unique<Seat>());
    for (const auto& seat : seats_) helpers_.emplace_back([this, s = seat.get()] { Help(*s); });
}

RenderWorkers::~RenderWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    for (const auto& seat : seats_) seat->wake.notify_one();
    for (std::thread& t : helpers_) t.join();
}

void RenderWorkers::Drain() {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        work_(context_, i);
}

void RenderWorkers::Run(int count, void (*work)(void*, int), void* context, int threads) {
    if (count <= 0) return;
    int helpers = static_cast<int>(helpers_.size());
    if (threads > 0) helpers = std::min(helpers, threads - 1);
    helpers = std::min(helpers, count - 1);
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) work(context, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = work;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        busy_ = helpers;
        for (int i = 0; i < helpers; ++i) seats_[static_cast<size_t>(i)]->called = true;
    }
    // Only as many helpers as the work wants are woken: waking all for a few small pieces
    // costs more than the pieces. Each is called on its own condition variable: several
    // notify_one on one shared by all can wake fewer than asked (glibc's condition variable
    // may let a signal go to no one), and the run would wait for a helper that sleeps on.
    for (int i = 0; i < helpers; ++i) seats_[static_cast<size_t>(i)]->wake.notify_one();
    Drain();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void RenderWorkers::Help(Seat& seat) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            seat.wake.wait(lock, [&] { return stop_ || seat.called; });
            if (stop_) return;
            seat.called = false;
        }
        Drain();
        std::lock_guard<std::mutex> lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace sv
