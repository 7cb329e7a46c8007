#include "engine/render/RenderWorkers.h"

#include <algorithm>

namespace sv {

RenderWorkers::RenderWorkers(int threads) {
    for (int i = 1; i < std::max(1, threads); ++i) helpers_.emplace_back([this] { Help(); });
}

RenderWorkers::~RenderWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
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
        busy_ = slots_ = helpers;
        ++generation_;
    }
    // Only as many helpers as the work wants are woken: waking all for a few small pieces
    // costs more than the pieces.
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
    Drain();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void RenderWorkers::Help() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || (generation_ != seen && slots_ > 0); });
            if (stop_) return;
            seen = generation_;
            --slots_;
        }
        Drain();
        std::lock_guard<std::mutex> lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace sv
