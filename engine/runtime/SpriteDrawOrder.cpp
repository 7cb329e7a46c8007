/*
 * Gives the draw-order code a key for an object by searching its enabled sprite renderers, and
 * those of its active descendants, for the greatest one.
 */
#include "engine/runtime/SpriteDrawOrder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/DrawOrder.h"
#include "engine/render/SpriteRenderer.h"

namespace sv {

namespace {
// `best` counts only once `found` is true, so the first renderer replaces it even with a key below
// the default.
bool Frontmost(const SceneObject& o, DrawOrderKey& best, bool found) {
    for (const auto& c : o.components())
        if (const auto* r = ComponentCast<const SpriteRenderer>(c.get()); r && r->enabled()) {
            const DrawOrderKey k{r->sortingLayerIndex(), r->sortingOrder};
            if (!found || k > best) best = k;
            found = true;
        }
    for (const SceneObject* child : o.transform().children())
        if (child->activeInHierarchy()) found = Frontmost(*child, best, found);
    return found;
}
}  // namespace

void InstallSpriteDrawOrder() {
    DrawOrder::SetKeyProvider([](const SceneObject& o) {
        DrawOrderKey key{};
        Frontmost(o, key, false);
        return key;
    });
}

}  // namespace sv
