/*
 * Turns Box2D's reports about fixtures into begin and end hooks for pairs of colliders.
 * BeginContact and EndContact count touching pieces in pairs_, and a new pair also queues a begin
 * in pending_. Settle, called after a step, queues the ends and sorts the new entries; Dispatch
 * then runs the hooks and empties the queue. Queue entries name their pair by serial, as pointers
 * into pairs_ go stale when it grows or shrinks. ColliderDestroyed must run while the collider can
 * still be read, because it passes it to hooks.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsLayers.h"

namespace sv {

namespace {
Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// The pair in a fixed order, so that hooks run in the same order on every run.
bool Order(Collider*& a, Collider*& b) {
    if (!a || !b || a == b) return false;
    if (b->creationOrder() < a->creationOrder()) std::swap(a, b);
    return true;
}
}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (!a || !b) return false;
    return PhysicsLayers::LayersCollide(a->object().layer(), b->object().layer());
}

ContactTracker::Pair* ContactTracker::FindTouching(const Collider* a, const Collider* b) {
    // Ended pairs are passed over, so two colliders that touch again while their old end is still
    // queued get a fresh pair and serial.
    for (Pair& p : pairs_)
        if (!p.ended && p.a == a && p.b == b) return &p;
    return nullptr;
}

ContactTracker::Pair* ContactTracker::FindSerial(uint32_t serial) {
    for (Pair& p : pairs_)
        if (p.serial == serial) return &p;
    return nullptr;
}

void ContactTracker::RemoveSerial(uint32_t serial) {
    std::erase_if(pairs_, [serial](const Pair& p) { return p.serial == serial; });
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!Order(a, b)) return;
    if (Pair* p = FindTouching(a, b)) {
        // Further pieces only raise the count: a box sliding from one triangle to the next goes 1,
        // 2, 1 with no new begin.
        ++p->pieces;
        return;
    }
    Pair p;
    p.a = a;
    p.b = b;
    p.ida = a->handleId();
    p.idb = b->handleId();
    p.pieces = 1;
    p.serial = ++lastSerial_;
    pairs_.push_back(p);
    pending_.push_back({true, false, p.serial, a->creationOrder(), b->creationOrder()});
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!Order(a, b)) return;
    // No end is queued here, since another piece may begin in the same step; Settle looks at the
    // count afterwards.
    if (Pair* p = FindTouching(a, b)) p->pieces = std::max(0, p->pieces - 1);
}

bool ContactTracker::Resolves(const Collider* c, HandleId id) {
    // Compares pointers without reading through c, so it works for a collider that may already be
    // gone.
    return Handle<Component>::FromId(id).get() == c;
}

void ContactTracker::Tell(Collider& self, Collider& other, bool begin) {
    const ContactInfo info{&self, &other, self.isTrigger() || other.isTrigger()};
    SceneObject& o = self.object();
    // Only the components there now hear it; an index loop, since a hook may add components.
    const size_t count = o.components().size();
    for (size_t i = 0; i < count && i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        // Asked anew for each component, as an earlier hook may have disabled it or doomed the
        // object.
        if (!c->isActiveAndEnabled() || o.destroyPending()) continue;
        if (begin)
            c->ContactBegin(info);
        else
            c->ContactEnd(info);
    }
}

void ContactTracker::Dispatch() {
    // Hooks may end more contacts (by disabling colliders); those are appended and told in
    // this same pass. Pairs are looked up again after every hook, as hooks may change the list.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because hooks can append to pending_ and move its storage.
        const Pending ev = pending_[i];
        if (ev.dead) continue;
        Pair* p = FindSerial(ev.serial);
        if (!p) continue;
        if (ev.begin) {
            // A skipped begin leaves announced false, which later keeps the end silent too.
            if (!Resolves(p->a, p->ida) || !Resolves(p->b, p->idb) || !p->a->isLive() || !p->b->isLive())
                continue;
            p->announced = true;
            Collider* a = p->a;
            Collider* b = p->b;
            Tell(*a, *b, true);
            if (b->isLive() && Resolves(a, p->ida)) Tell(*b, *a, true);
        } else {
            const bool told = p->announced;
            Collider* a = p->a;
            Collider* b = p->b;
            const bool aThere = Resolves(a, p->ida), bThere = Resolves(b, p->idb);
            RemoveSerial(ev.serial);
            if (!told || !aThere || !bThere) continue;
            Tell(*a, *b, false);
            if (Resolves(b, p->idb) && Resolves(a, p->ida)) Tell(*b, *a, false);
        }
    }
    pending_.clear();
}

void ContactTracker::ColliderDestroyed(const Collider& collider) {
    struct Telling {
        Collider* survivor;
        Collider* gone;
    };
    std::vector<Telling> tell;
    auto involves = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    auto survivorOf = [&](const Pair& p) {
        Collider* other = p.a == &collider ? p.b : p.a;
        const HandleId otherId = p.a == &collider ? p.idb : p.ida;
        if (p.announced && Resolves(other, otherId))
            tell.push_back({other, const_cast<Collider*>(&collider)});
    };
    for (Pending& ev : pending_) {
        if (ev.dead) continue;
        Pair* p = FindSerial(ev.serial);
        if (!p || !involves(*p)) continue;
        ev.dead = true;
        if (ev.begin)
            p->announced = false;  // it never went out, so its end must not either
        else
            survivorOf(*p);
    }
    // Pairs not yet ended end now.
    for (const Pair& p : pairs_)
        if (involves(p) && !p.ended) survivorOf(p);
    // Erased before the hooks run, so that they find no pair that still names the dying collider.
    std::erase_if(pairs_, involves);
    for (const Telling& t : tell) Tell(*t.survivor, *t.gone, false);
}

void ContactTracker::Settle(size_t mark) {
    for (Pair& p : pairs_) {
        if (p.ended || p.pieces > 0) continue;
        p.ended = true;
        // Reads both colliders, which relies on ColliderDestroyed having removed the pairs of
        // destroyed ones.
        pending_.push_back({false, false, p.serial, p.a->creationOrder(), p.b->creationOrder()});
    }
    if (mark >= pending_.size()) return;
    // Entries before mark keep their place. Pair (2, 9) goes ahead of (3, 7), and the stable sort
    // keeps a pair's begin ahead of its end when both fall in one step.
    std::stable_sort(pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end(),
                     [](const Pending& x, const Pending& y) {
                         return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
                     });
}

// A pair whose pieces have all parted still counts until Settle marks it ended.
int ContactTracker::touchingPairs() const {
    return static_cast<int>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.ended; }));
}

}  // namespace sv
