#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/core/HandleTable.h"

namespace sv {

class Collider;

// Follows which pairs of colliders touch, from the simulation's reports, and hands the begin
// and end hooks to the objects' components later, outside the simulation. A pair of colliders
// touches while any of their pieces touch. Also decides, by physics layer, which pairs may
// touch at all.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    // Simulation callbacks: bookkeeping only, never game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Runs the buffered hooks in the order the contacts began and ended. For each pair the
    // components of the earlier-created collider's object hear first. A begin is skipped when
    // either collider no longer takes part; an end is told only where the begin was.
    void Dispatch();
    // `collider` is being destroyed: its pending ends are told to the other sides now (the
    // collider is still readable), its pending begins never.
    void ColliderDestroyed(const Collider& collider);
    // After a step: pairs whose pieces all stopped touching end, then the hooks buffered
    // since `mark` (a pendingCount() taken before the step) are put in the order of the pairs'
    // creation, as the simulation reports a step's contacts in an order of its own. A pair
    // whose pieces part and touch again in between (one piece ending as the next begins, or a
    // collider disabled and enabled again) neither ends nor begins.
    void Settle(size_t mark);
    size_t pendingCount() const { return pending_.size(); }
    // Pairs touching now.
    int touchingPairs() const;

private:
    struct Pair {
        Collider* a = nullptr;  // the earlier-created one
        Collider* b = nullptr;
        HandleId ida, idb;
        int pieces = 0;  // touching pieces
        uint32_t serial = 0;
        bool announced = false;  // its begin was told
        bool ended = false;
    };
    struct Pending {
        bool begin;
        bool dead;  // cancelled while waiting
        uint32_t serial;
        uint64_t orderA, orderB;  // the pair's creation orders
    };
    Pair* FindTouching(const Collider* a, const Collider* b);
    Pair* FindSerial(uint32_t serial);
    void RemoveSerial(uint32_t serial);
    static bool Resolves(const Collider* c, HandleId id);
    static void Tell(Collider& self, Collider& other, bool begin);

    std::vector<Pair> pairs_;
    std::vector<Pending> pending_;
    uint32_t lastSerial_ = 0;
};

}  // namespace sv
