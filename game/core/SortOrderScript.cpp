/*
 * Finds the highest or lowest sorting order among the sprite renderers in an object's subtree with
 * one linear scan; the member function runs the same scan on the object that carries the
 * component.
 */
#include "game/core/SortOrderScript.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace sv {

SV_REGISTER_COMPONENT(SortOrderScript);

int SortOrderScript::HighestSortingOrderOf(const SceneObject& object) {
    const auto sprites = object.GetComponentsInChildren<SpriteRenderer>(true);
    if (sprites.empty()) return 0;
    // Seeding from the first sprite rather than from 0 keeps an all-negative set right: orders -5
    // and -2 give -2, where a seed of 0 would give 0.
    int best = sprites.front()->sortingOrder;
    for (const SpriteRenderer* r : sprites) best = std::max(best, r->sortingOrder);
    return best;
}

int SortOrderScript::LowestSortingOrderOf(const SceneObject& object) {
    const auto sprites = object.GetComponentsInChildren<SpriteRenderer>(true);
    if (sprites.empty()) return 0;
    int best = sprites.front()->sortingOrder;
    for (const SpriteRenderer* r : sprites) best = std::min(best, r->sortingOrder);
    return best;
}

int SortOrderScript::GetHighestSortingOrder() const {
    return HighestSortingOrderOf(object());
}

}  // namespace sv
