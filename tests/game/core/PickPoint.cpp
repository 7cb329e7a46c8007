/*
 * Tries 25 points inside the item's box, column by column, and replays the topmost pick at those a
 * finger could reach. The first point where the item itself wins is returned, so a partly covered
 * item can still be touched.
 */
#include "PickPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/SortOrderScript.h"

namespace sv::game_test {

std::optional<Vec2> PickPoint(Camera& camera, SceneObject& item, int screenWidth, int screenHeight) {
    const Collider* own = item.GetComponent<Collider>();
    if (!own || !item.activeInHierarchy()) return std::nullopt;
    const Aabb2 b = own->bounds();
    for (int i = 1; i < 6; ++i)
        for (int j = 1; j < 6; ++j) {
            // Dividing by 6 keeps the points off the border: a box from 0 to 6 is tried at 1, 2,
            // 3, 4 and 5.
            const Vec2 world{b.min.x + (b.max.x - b.min.x) * i / 6.f,
                             b.min.y + (b.max.y - b.min.y) * j / 6.f};
            const Vec2 screen = camera.WorldToScreen(world);
            if (screen.x < 1 || screen.y < 1 || screen.x > screenWidth - 1 || screen.y > screenHeight - 1 ||
                !own->OverlapPoint(world) || UiEventSystem::current()->IsOverUi(screen))
                continue;
            SceneObject* chosen = nullptr;
            int best = -100;
            // On equal orders the first collider found stays chosen, because a later one must be
            // strictly higher.
            for (Collider* c : Physics::OverlapCircle(world, 0.1f))
                if (const auto* marker = c->object().GetComponent<SortOrderScript>())
                    if (const int order = marker->GetHighestSortingOrder(); order > best) {
                        best = order;
                        chosen = &c->object();
                    }
            if (chosen == &item) return screen;
        }
    return std::nullopt;
}

}  // namespace sv::game_test
