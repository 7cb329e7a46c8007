#include "game/tappables/SoundsAndPS.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(SoundsAndPS);

void SoundsAndPS::Reflect(TypeBuilder& t) {
    WaterTankSpray::Reflect(t);
    t.Field("FireSound", &SoundsAndPS::FireSound)
        .Field("VanSound", &SoundsAndPS::VanSound)
        .Field("SmokePS", &SoundsAndPS::SmokePS);
}

void SoundsAndPS::BeforeFirstFrame() {
    Tab = false;
    if (SceneObject* van = Van.get())
        if (Animator* drive = van->GetComponent<Animator>()) drive->SetEnabled(true);
}

// Only water fades a flame: the finger must have started the spray (a finger held after a
// press on a button or outside the backdrop pours nothing). The fade is per second of game
// time, so it takes as long at any frame rate.
void SoundsAndPS::TouchHeld() {
    if (!Tab || !selectedItem) return;
    const Collider* spray = SprayCollider();
    if (!spray) return;
    const Aabb2 wet = spray->bounds();
    const float fade = kFadePerSecond * Time::deltaTime();
    for (size_t i = 0; i < bubbles.size(); ++i) {
        SceneObject* flame = bubbles[i].get();
        if (!flame) continue;
        const Collider* body = flame->GetComponent<Collider>();
        SpriteRenderer* look = flame->GetComponent<SpriteRenderer>();
        if (!body || !look || !body->bounds().Intersects(wet)) continue;
        look->color.a -= fade;
        if (look->color.a > 0.f) continue;
        flame->SetActive(false);
        bubbles.erase(bubbles.begin() + static_cast<std::ptrdiff_t>(i));
        // The flames after a vanished one wait for the next frame.
        if (bubbles.empty()) FireOut();
        return;
    }
}

void SoundsAndPS::FireOut() {
    SceneObject* van = Van.get();
    Animator* drive = van ? van->GetComponent<Animator>() : nullptr;
    if (drive) drive->Play("VanGo");
    if (ParticleSystem* smoke = SmokePS.get()) smoke->Stop();
    if (AudioSource* fire = FireSound.get()) fire->Stop();
    // The jet that put the last flame out stops too: with this object inactive, the
    // finger's release is never seen.
    StopSpray();
    Tab = false;
    object().SetActive(false);
    if (!drive) return;
    drive->Play("ParkVanStart");
    if (AudioSource* truck = VanSound.get()) truck->Stop();
    const auto& parts = van->transform().children();
    if (parts.size() > 2)
        if (AudioSource* engineSound = parts[2]->GetComponent<AudioSource>()) engineSound->volume = 0.f;
    if (SceneObject* line = object().engine().FindObject(SceneNames::Object::kHoseLine))
        line->SetActive(false);
}

}  // namespace sv
