#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sv {

std::string_view DelayedCalls::Intern(std::string_view method) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::unordered_set<std::string, Hash, std::equal_to<>> names;
    auto it = names.find(method);
    if (it == names.end()) it = names.emplace(method).first;
    return *it;  // nodes never move, so the view stays valid
}

void DelayedCalls::Schedule(Component& owner, std::string_view method, float seconds, const GameTime& now) {
    pending_.push_back(
        {Handle<Component>(owner), Intern(method), now.time + std::max(0.f, seconds), ++lastOrder_, false});
}

// Due times are compared with a microsecond of slack: delays come as floats while the clock
// sums frame times in double, and a call must not slip a frame for a rounding difference.
void DelayedCalls::Run(const GameTime& now) {
    due_.clear();
    for (Call& c : pending_)
        if (c.due <= now.time + 1e-6) due_.push_back(std::move(c));
    if (due_.empty()) return;
    // The moved-from calls keep their due time, so the same test removes them.
    std::erase_if(pending_, [&](const Call& c) { return c.due <= now.time + 1e-6; });
    std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].cancelled) continue;
        Component* c = due_[i].owner.get();
        if (!c || c->destroyPending()) continue;
        const MethodInfo* m = c->type() ? c->type()->FindMethod(due_[i].method) : nullptr;
        if (!m) {
            Log::Write("No method \"" + std::string(due_[i].method) + "\" on " + std::string(c->typeName()) +
                       " of object \"" + c->object().name() + "\"");
            continue;
        }
        m->invoke(*c, nullptr);
    }
    due_.clear();
}

void DelayedCalls::CancelAll(const Component& owner) {
    const HandleId id = owner.handleId();
    std::erase_if(pending_, [&](const Call& c) { return c.owner.id() == id; });
    for (Call& c : due_)
        if (c.owner.id() == id) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view method) const {
    const HandleId id = owner.handleId();
    for (const Call& c : pending_)
        if (c.owner.id() == id && c.method == method) return true;
    return false;
}

}  // namespace sv
