/*
 * Works out which Surface an item rests on, trying three sources in turn and taking the first
 * answer. The item's ancestors come first, then ground colliders around its position, then ground
 * colliders on a ray straight down. Each candidate object is searched upward through its parents
 * by the same helper.
 */
#include "game/reactions/Surface.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(Surface);

// The order must follow Kind, because a name's index is its value: "metal" sits at 2, as
// Kind::Metal does.
const std::vector<std::string>& Surface::KindNames() {
    static const std::vector<std::string> names = {"wood", "soft", "metal", "floor"};
    return names;
}

void Surface::Reflect(TypeBuilder& t) {
    t.EnumField("kind", &Surface::kind, KindNames());
}

namespace {

// A disabled Surface is passed over and the climb goes on, so a parent's can still answer. A null
// start gives null.
const Surface* OnOrAbove(const SceneObject* o) {
    for (; o; o = o->transform().parent())
        if (const Surface* s = o->GetComponent<Surface>(); s && s->enabled()) return s;
    return nullptr;
}

}  // namespace

const Surface* Surface::Under(const SceneObject& item) {
    if (const Surface* s = OnOrAbove(item.transform().parent())) return s;
    // Asked once at each landing, not every frame: the queries may look around.
    const Vec2 p = item.transform().position().xy();
    for (Collider* c : Physics::OverlapCircle(p, 0.1f))
        if (c->object().CompareTag(SceneNames::Tag::kGround))
            if (const Surface* s = OnOrAbove(&c->object())) return s;
    for (const RayHit& h : Physics::Raycast(p, {0.f, -1.f}))
        if (h.collider->object().CompareTag(SceneNames::Tag::kGround))
            if (const Surface* s = OnOrAbove(&h.collider->object())) return s;
    return nullptr;
}

}  // namespace sv
