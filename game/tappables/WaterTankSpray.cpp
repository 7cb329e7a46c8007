#include "game/tappables/WaterTankSpray.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/SoundManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

namespace {

UiImage* Gauge(const Handle<SceneObject>& bar) {
    SceneObject* o = bar.get();
    return o ? o->GetComponent<UiImage>() : nullptr;
}

}  // namespace

void WaterTankSpray::Reflect(TypeBuilder& t) {
    t.Field("selectedItem", &WaterTankSpray::selectedItem)
        .Field("Van", &WaterTankSpray::Van)
        .Field("BGd", &WaterTankSpray::BGd)
        .Field("barImage", &WaterTankSpray::barImage)
        .Field("GreenBtn", &WaterTankSpray::GreenBtn)
        .Field("RedLight", &WaterTankSpray::RedLight)
        .Field("WaterSound", &WaterTankSpray::WaterSound)
        .Field("WaterShowerPS", &WaterTankSpray::WaterShowerPS)
        .Field("bubbles", &WaterTankSpray::bubbles)
        .Field("Tab", &WaterTankSpray::Tab);
    t.Method("GreenButtonPressed", &WaterTankSpray::GreenButtonPressed);
}

float WaterTankSpray::level() const {
    const UiImage* gauge = Gauge(barImage);
    return gauge ? gauge->fillAmount() : 1.f;
}

Collider* WaterTankSpray::SprayCollider() const {
    const SceneObject* nozzle = selectedItem.get();
    if (!nozzle) return nullptr;
    const auto& children = nozzle->transform().children();
    return children.size() > 2 ? children[2]->GetComponent<Collider>() : nullptr;
}

void WaterTankSpray::EveryFrame() {
    TankStep();
    if (TappableKit::GamePaused()) {
        // The settings gear may pause the game between the finger's press and its release:
        // a release seen now still ends the spray, or the jet would go on under the panel
        // and after it.
        if (Input::pointerWentUp() && Tab) TouchEnd();
        return;
    }
    if (Input::pointerWentDown())
        TouchBegin();
    else if (Input::pointerWentUp())
        TouchEnd();
    else if (Input::pointerHeld())
        TouchHeld();
}

void WaterTankSpray::WhenDisabled() {
    if (Tab) StopSpray();
    Tab = false;
}

// Runs before the pause test. The drain is per second of game time, so a tank lasts as long
// at any frame rate and holds while the time scale is 0.
void WaterTankSpray::TankStep() {
    ParticleSystem* jet = WaterShowerPS.get();
    if (!Tab || !jet) return;
    UiImage* gauge = Gauge(barImage);
    if (!gauge || gauge->fillAmount() > 0.f) {
        // Asked only when it is not emitting: playing a playing system changes nothing but
        // would gather its children every frame.
        if (!jet->isEmitting()) jet->Play();
        // A refill while the finger stays down brings the sound back with the water.
        if (!loopStarted_) StartLoop();
        if (gauge) gauge->SetFillAmount(gauge->fillAmount() - kDrainPerSecond * Time::deltaTime());
    }
    if (!gauge || gauge->fillAmount() > 0.f) return;
    // Empty: the finger may stay down, so this repeats every frame; every step holds still
    // when repeated.
    if (SceneObject* lamp = RedLight.get())
        if (Animator* blink = lamp->GetComponent<Animator>()) blink->SetEnabled(true);
    StopSpray();
    if (Collider* spray = SprayCollider()) spray->SetEnabled(false);
    if (SceneObject* refill = GreenBtn.get())
        if (UiButton* button = refill->GetComponent<UiButton>()) button->interactable = true;
    SetFlamesTouchable(false);
}

void WaterTankSpray::TouchBegin() {
    // A press on the refill button, the gear or a pop-up is not a spray (as the touch
    // dispatcher ignores it too).
    if (TappableKit::TapLandsOnUi()) return;
    const SceneObject* backdrop = BGd.get();
    const SpriteRenderer* sprite = backdrop ? backdrop->GetComponent<SpriteRenderer>() : nullptr;
    const Camera* camera = Camera::main();
    if (!sprite || !camera) return;
    const Vec2 p = Input::pointerPosition();
    const Vec2 point = camera->ScreenToWorld(Vec3(p.x, p.y, TouchDepth())).xy();
    if (!sprite->bounds().Contains(point)) return;
    Tab = true;
    // On an empty tank the jet stays off, and so does its sound.
    if (level() > 0.f) StartLoop();
}

void WaterTankSpray::StartLoop() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->PlayLoop(WaterSound);
        loopStarted_ = true;
    }
}

void WaterTankSpray::TouchEnd() {
    // Only a spray this component started is ended: a lift anywhere else leaves the loop
    // channel to whoever plays on it.
    if (!Tab) return;
    StopSpray();
    Tab = false;
}

void WaterTankSpray::StopSpray() {
    if (ParticleSystem* jet = WaterShowerPS.get()) jet->Stop();
    if (loopStarted_) TappableKit::StopLoopOf(WaterSound);
    loopStarted_ = false;
}

void WaterTankSpray::GreenButtonPressed() {
    if (TappableKit::GamePaused()) return;
    if (UiImage* gauge = Gauge(barImage)) gauge->SetFillAmount(1.f);
    if (SceneObject* refill = GreenBtn.get())
        if (UiButton* button = refill->GetComponent<UiButton>()) button->interactable = false;
    if (SceneObject* lamp = RedLight.get()) TappableKit::RebindAndDisable(lamp->GetComponent<Animator>());
    if (Collider* spray = SprayCollider()) spray->SetEnabled(true);
    SetFlamesTouchable(true);
}

void WaterTankSpray::SetFlamesTouchable(bool touchable) {
    for (const Handle<SceneObject>& flame : bubbles) TappableKit::SetColliderEnabled(flame.get(), touchable);
}

}  // namespace sv
