#include "engine/core/SteppedList.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"

namespace sv {

void SteppedList::Reserve(size_t n) {
    items_.reserve(n);
    steps_.reserve(n);
}

void SteppedList::Add(Component* c, StepRange step) {
    assert(step && "only components whose type has the hook join its list");
    items_.push_back(c);
    steps_.push_back(step);
    Extend(step, items_.size());
}

void SteppedList::Extend(StepRange step, size_t end) {
    // Scenes make their objects one prefab at a time, so neighbours are often of one type,
    // and a run of many (a crowd, a shelf of the same prop) is stepped by one tight loop.
    if (!runs_.empty() && runs_.back().step == step)
        runs_.back().end = end;
    else
        runs_.push_back({end, step});
}

void SteppedList::DropRemoved() {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->removed_) continue;
        items_[kept] = items_[i];
        steps_[kept] = steps_[i];
        ++kept;
    }
    items_.resize(kept);
    steps_.resize(kept);
    runs_.clear();
    for (size_t i = 0; i < kept; ++i) Extend(steps_[i], i + 1);
}

void SteppedList::Step() const {
    // Indices, not iterators: a hook may append members and runs (reallocating both), and
    // the pass ends where the list ended when it began.
    const size_t count = items_.size();
    size_t begin = 0;
    for (size_t r = 0; begin < count; ++r) {
        const Run run = runs_[r];
        const size_t end = std::min(run.end, count);
        run.step(items_, begin, end);
        begin = end;
    }
}

}  // namespace sv
