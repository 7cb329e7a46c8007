#pragma once
#include <compare>
#include <functional>
#include <span>

namespace sv {

class Collider;
class SceneObject;

// Where an object draws among the others, for deciding which collider is "topmost" under
// the pointer. Larger keys draw in front.
struct DrawOrderKey {
    int sortingLayer = 0;  // index of the sorting layer, back to front
    int order = 0;         // order inside the layer
    auto operator<=>(const DrawOrderKey&) const = default;
};

// The one definition of "topmost": the larger DrawOrderKey draws in front; among equal keys
// the object later in hierarchy order (depth first, a parent before its children) draws in
// front; on the same object, the earlier collider in the list wins. The key comes from a
// replaceable provider: by default every object has the same key, so hierarchy order alone
// decides. The sprite renderer installs a provider that reads sorting layers and orders.
class DrawOrder {
public:
    using KeyProvider = std::function<DrawOrderKey(const SceneObject&)>;

    // Installs the provider of keys; an empty one restores the default.
    static void SetKeyProvider(KeyProvider provider);
    // The key of an object from the installed provider.
    static DrawOrderKey KeyOf(const SceneObject& object);
    // True when `a` comes before `b` depth first in hierarchy order (roots in their order).
    static bool HierarchyBefore(const SceneObject& a, const SceneObject& b);
    // True when `a` draws in front of `b`.
    static bool InFront(const SceneObject& a, const SceneObject& b);
    // The collider drawn in front of all others in `colliders`, or null when it is empty.
    static Collider* Topmost(std::span<Collider* const> colliders);
};

}  // namespace sv
