/*
 * Decides which of several colliders is drawn in front. Topmost compares their objects with
 * InFront, which asks the shared provider for keys and falls back to HierarchyBefore when they are
 * equal.
 */
#include "engine/physics/DrawOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace sv {

namespace {
DrawOrder::KeyProvider& Provider() {
    static DrawOrder::KeyProvider provider;
    return provider;
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.transform().parent(); p; p = p->transform().parent()) ++d;
    return d;
}
}  // namespace

void DrawOrder::SetKeyProvider(KeyProvider provider) {
    Provider() = std::move(provider);
}

DrawOrderKey DrawOrder::KeyOf(const SceneObject& object) {
    const KeyProvider& p = Provider();
    // Calling an empty std::function would throw, so the default key is returned instead.
    return p ? p(object) : DrawOrderKey{};
}

bool DrawOrder::HierarchyBefore(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int dx = Depth(a), dy = Depth(b);
    // Bring both to the same depth; an ancestor comes before its descendants.
    while (dx > dy) x = x->transform().parent(), --dx;
    while (dy > dx) y = y->transform().parent(), --dy;
    // Meeting here means one is the other's ancestor, and the shallower comes first.
    if (x == y) return Depth(a) < Depth(b);
    // Both are equally deep, so the climb stops at the latest at two roots, whose parents are both
    // null.
    while (x->transform().parent() != y->transform().parent()) {
        x = x->transform().parent();
        y = y->transform().parent();
    }
    return x->transform().siblingIndex() < y->transform().siblingIndex();
}

bool DrawOrder::InFront(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const DrawOrderKey ka = KeyOf(a), kb = KeyOf(b);
    if (ka != kb) return ka > kb;
    // The arguments are swapped because the later object draws in front.
    return HierarchyBefore(b, a);
}

Collider* DrawOrder::Topmost(std::span<Collider* const> colliders) {
    Collider* best = nullptr;
    for (Collider* c : colliders)
        if (!best || InFront(c->object(), best->object())) best = c;
    return best;
}

}  // namespace sv
