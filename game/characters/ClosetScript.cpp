#include "game/characters/ClosetScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(ClosetScript);

namespace {
void SetShown(const Handle<SceneObject>& h, bool shown) {
    if (SceneObject* o = h.get()) o->SetActive(shown);
}
}  // namespace

void ClosetScript::Reflect(TypeBuilder& t) {
    t.Field("openDoor", &ClosetScript::openDoor)
        .Field("closeDoor", &ClosetScript::closeDoor)
        .Field("dressUpObject", &ClosetScript::dressUpObject)
        .Field("openClosetSound", &ClosetScript::openClosetSound)
        .Field("closeClosetSound", &ClosetScript::closeClosetSound)
        .Field("isOpen", &ClosetScript::isOpen);
    t.Method("ClosetState", &ClosetScript::ClosetState);
}

// The change is immediate, so a tap in the middle of anything finds the doors in one state
// or the other, never between.
void ClosetScript::ClosetState() {
    isOpen = !isOpen;
    SetShown(openDoor, isOpen);
    SetShown(closeDoor, !isOpen);
    SetShown(dressUpObject, isOpen);
    if (SoundManager* sound = SoundManager::instance.get())
        sound->PlayEffect(isOpen ? openClosetSound : closeClosetSound);
}

}  // namespace sv
