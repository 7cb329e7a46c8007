#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameTime.h"
#include "engine/core/Handle.h"

namespace sv {

class Component;

// Calls of a component's method by name after a delay of game time. Calls that fall due in
// the same frame run in the order of their due time, then in the order they were asked for.
class DelayedCalls {
public:
    void Schedule(Component& owner, std::string_view method, float seconds, const GameTime& now);
    void Run(const GameTime& now);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view method) const;
    int Count() const { return static_cast<int>(pending_.size()); }

private:
    struct Call {
        Handle<Component> owner;
        std::string_view method;  // interned: a call scheduled every few seconds allocates nothing
        double due = 0.0;
        uint64_t order = 0;
        bool cancelled = false;
    };
    std::vector<Call> pending_;
    std::vector<Call> due_;  // reused every frame
    uint64_t lastOrder_ = 0;

    // The one stored copy of a method name, kept for the program's life (names are few: the
    // methods that content and code call later).
    static std::string_view Intern(std::string_view method);
};

}  // namespace sv
