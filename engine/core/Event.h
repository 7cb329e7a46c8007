#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sv {

// An ordered multicast event. Handlers run in the order they were added. A handler may
// remove itself or others while the event is raised; handlers added during a raise run
// from the next raise on. Raising with no handler does nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler under `key` (usually the subscribing object) and returns its id.
    int Add(const void* key, Handler handler) {
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, key, std::move(handler), true}));
        return lastId_;
    }
    // Adds a handler with no key; remove it by the returned id.
    int Add(Handler handler) { return Add(nullptr, std::move(handler)); }
    // Removes every handler added under `key`.
    void Remove(const void* key) {
        for (auto& e : entries_)
            if (e->live && e->key == key && key != nullptr) e->live = false;
        Compact();
    }
    // Removes the handler with this id.
    void RemoveId(int id) {
        for (auto& e : entries_)
            if (e->live && e->id == id) e->live = false;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        Compact();
    }
    // Number of live handlers.
    int Count() const {
        int n = 0;
        for (auto& e : entries_) n += e->live ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    bool Has(const void* key) const {
        for (auto& e : entries_)
            if (e->live && e->key == key) return true;
        return false;
    }
    // Calls every live handler, in order.
    void Raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            // Hold the entry so that a handler may remove itself, or add handlers (which may
            // move the list), while it runs.
            std::shared_ptr<Entry> e = entries_[i];
            if (e->live) e->handler(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        int id;
        const void* key;
        Handler handler;
        bool live;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->live; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace sv
