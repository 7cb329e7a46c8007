#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/ComponentStepper.h"

namespace sv {

class Component;

// The components the engine steps in one pass (physics, frame or late), in creation order,
// and the same list cut into runs of one dynamic type, each stepped by its type's loop.
class SteppedList {
public:
    void Reserve(size_t n);
    // Appends a component; `step` is its type's loop for this pass.
    void Add(Component* c, StepRange step);
    // Drops the removed components (never while a pass runs).
    void DropRemoved();
    // Steps, in order, every started, enabled member present when the pass began. Members
    // added by a hook wait for the next pass.
    void Step() const;
    size_t size() const { return items_.size(); }

private:
    struct Run {
        size_t end;  // one past the run's last index
        StepRange step;
    };
    // Counts the member at end - 1, stepped by `step`, into the last run or starts a new one.
    void Extend(StepRange step, size_t end);

    std::vector<Component*> items_;
    std::vector<StepRange> steps_;  // each member's loop, to cut the runs again after removals
    std::vector<Run> runs_;
};

}  // namespace sv
