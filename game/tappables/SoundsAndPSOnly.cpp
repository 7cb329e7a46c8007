#include "game/tappables/SoundsAndPSOnly.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/SoundManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(SoundsAndPSOnly).NeedsOnObject<Collider>("a 2D collider (the spot that sprays)");

void SoundsAndPSOnly::Reflect(TypeBuilder& t) {
    t.Field("selectedItem", &SoundsAndPSOnly::selectedItem)
        .Field("WaterSound", &SoundsAndPSOnly::WaterSound)
        .Field("WaterShowerPS", &SoundsAndPSOnly::WaterShowerPS)
        .Field("spraying", &SoundsAndPSOnly::spraying_);
}

void SoundsAndPSOnly::EveryFrame() {
    if (TappableKit::GamePaused()) {
        // A release under a panel that opened mid-spray still ends it.
        if (Input::pointerWentUp() && spraying_) StopSpray();
        return;
    }
    if (Input::pointerWentDown())
        TouchBegin();
    else if (Input::pointerWentUp() && spraying_)
        StopSpray();
}

void SoundsAndPSOnly::WhenDisabled() {
    if (spraying_) StopSpray();
}

void SoundsAndPSOnly::TouchBegin() {
    if (TappableKit::TapLandsOnUi()) return;
    const Collider* spot = object().GetComponent<Collider>();
    const Camera* camera = Camera::main();
    if (!spot || !camera) return;
    const Vec2 p = Input::pointerPosition();
    if (!spot->bounds().Contains(camera->ScreenToWorld(Vec3(p.x, p.y, 0.f)).xy())) return;
    spraying_ = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(WaterSound);
    if (ParticleSystem* jet = WaterShowerPS.get()) jet->Play();
}

// Whether or not the nozzle is set: a spot that started spraying always stops, and one that
// did not leaves the loop channel alone.
void SoundsAndPSOnly::StopSpray() {
    spraying_ = false;
    if (ParticleSystem* jet = WaterShowerPS.get()) jet->Stop();
    TappableKit::StopLoopOf(WaterSound);
}

}  // namespace sv
