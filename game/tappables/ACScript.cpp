/*
 * Switches an air conditioner between on and off and keeps its flag, lamp, hum, particles and
 * stored key in step. Both a tap and the restore at start go through SwitchOn and SwitchOff, which
 * set all of these together. StartActivity also holds the camera, and StopActivity must follow to
 * release it.
 */
#include "game/tappables/ACScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CameraController.h"
#include "game/core/StoreKeys.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(ACScript);

void ACScript::Reflect(TypeBuilder& t) {
    t.Field("indicatorLight", &ACScript::indicatorLight)
        .Field("indicatorLightSprite", &ACScript::indicatorLightSprite)
        .Field("switchSound", &ACScript::switchSound)
        .Field("acPS", &ACScript::acPS)
        .Field("touchCount", &ACScript::touchCount);
}

void ACScript::BeforeFirstFrame() {
    const int gate = TappableKit::SceneGate(*this);
    // Any gate value other than 0 and 1 leaves both the flag and the key alone.
    if (gate == 0) {
        // A scene that does not restore its states resets the shared key too.
        SettingsStore::current()->SetInt(StoreKeys::isAcOn, 0);
        // Only the key and the flag are reset on this path; lamp, hum and particles stay as the
        // scene set them up.
        touchCount = false;
    } else if (gate == 1) {
        // A key that holds anything but 1 counts as off. Restoring to on is heard through the
        // switch sound, restoring to off is silent.
        if (SettingsStore::current()->GetInt(StoreKeys::isAcOn) == 1) {
            SwitchOn();
            TappableKit::PlayEffect(switchSound);
        } else {
            SwitchOff();
        }
    }
}

void ACScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::PlayEffect(switchSound);
    // The flag still holds the state before the tap here; the switch methods are what change it.
    if (touchCount)
        SwitchOff();
    else
        SwitchOn();
}

void ACScript::StopActivity() {
    CameraController::stop = false;
}

// The content check reports fewer than two indicator sprites; a lamp sprite that is missing
// anyway leaves the lamp as it is.
void ACScript::ShowIndicator(size_t index) {
    SceneObject* lamp = indicatorLight.get();
    if (!lamp || index >= indicatorLightSprite.size()) return;
    if (SpriteRenderer* r = lamp->GetComponent<SpriteRenderer>()) r->sprite = indicatorLightSprite[index];
}

void ACScript::SwitchOn() {
    touchCount = true;
    // Sprite 0 is the lit lamp and sprite 1 the dark one, so the index runs opposite to the 1 and
    // 0 written to the key.
    ShowIndicator(0);
    if (AudioSource* hum = object().GetComponent<AudioSource>()) hum->Play();
    if (ParticleSystem* ps = acPS.get()) ps->Play();
    SettingsStore::current()->SetInt(StoreKeys::isAcOn, 1);
}

void ACScript::SwitchOff() {
    touchCount = false;
    ShowIndicator(1);
    if (AudioSource* hum = object().GetComponent<AudioSource>()) hum->Stop();
    if (ParticleSystem* ps = acPS.get()) ps->Stop();
    SettingsStore::current()->SetInt(StoreKeys::isAcOn, 0);
}

}  // namespace sv
