#include "engine/core/TypeBuilder.h"

#include <deque>

namespace sv {

void TypeBuilder::Add(FieldInfo f) {
    // A derived type may re-declare a base field: the newest declaration wins.
    for (FieldInfo& existing : type_.fields_)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    type_.fields_.push_back(std::move(f));
}

void TypeBuilder::AddMethod(MethodInfo m) {
    // An override registered by a derived type replaces the base's entry.
    for (MethodInfo& existing : type_.methods_)
        if (existing.name == m.name) {
            existing = std::move(m);
            return;
        }
    type_.methods_.push_back(std::move(m));
}

const std::vector<std::string>* TypeBuilder::StoreNames(const std::vector<std::string>& names) {
    // Name tables live as long as the program; a deque keeps their addresses stable.
    static std::deque<std::vector<std::string>> store;
    store.push_back(names);
    return &store.back();
}

}  // namespace sv
