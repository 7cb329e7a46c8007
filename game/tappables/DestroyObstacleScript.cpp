/*
 * Destroys an obstacle-tagged object when a contact between it and this component's object begins;
 * objects with other tags are left alone.
 */
#include "game/tappables/DestroyObstacleScript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(DestroyObstacleScript).NeedsOnObject<Collider>("a 2D collider");

void DestroyObstacleScript::ContactBegin(const ContactInfo& contact) {
    // Without another collider there is no object to test.
    if (!contact.other) return;
    SceneObject& hit = contact.other->object();
    if (hit.CompareTag(SceneNames::Tag::kObstacle)) object().engine().Destroy(&hit);
}

}  // namespace sv
