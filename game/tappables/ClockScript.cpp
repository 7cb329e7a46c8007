/*
 * Turns two clock hands from angles it keeps itself and lets a tap switch between two speeds. The
 * angles are read from the hands once at start, then EveryFrame writes them out and moves them on.
 * StartActivity flips the mode that EveryFrame reads and holds the camera until StopActivity.
 */
#include "game/tappables/ClockScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(ClockScript);

void ClockScript::Reflect(TypeBuilder& t) {
    t.Field("hourHand", &ClockScript::hourHand)
        .Field("minuteHand", &ClockScript::minuteHand)
        .Field("minuteHandSpeed", &ClockScript::minuteHandSpeed)
        .Field("increaseSpeed", &ClockScript::increaseSpeed)
        .Field("clockSound", &ClockScript::clockSound)
        .Field("touchCount", &ClockScript::touchCount)
        .Field("z1", &ClockScript::z1)
        .Field("z2", &ClockScript::z2);
}

void ClockScript::BeforeFirstFrame() {
    touchCount = false;
    // Starting from the hands' own rotation keeps the time set in the scene; a missing hand leaves
    // its angle at its field value.
    if (SceneObject* m = minuteHand.get()) z1 = m->transform().rotation();
    if (SceneObject* h = hourHand.get()) z2 = h->transform().rotation();
}

void ClockScript::EveryFrame() {
    // The hands are set before the angles advance, so the first frame shows the starting pose.
    if (SceneObject* m = minuteHand.get()) m->transform().SetRotation(z1);
    if (SceneObject* h = hourHand.get()) h->transform().SetRotation(z2);
    // Clockwise is a falling z angle; the angles grow without wrapping.
    const float s = touchCount ? increaseSpeed : minuteHandSpeed;
    const float dt = Time::deltaTime();
    // At 6 degrees per second and a frame of 0.5 s, the minute hand falls by 3 degrees and the
    // hour hand by 0.25.
    z1 -= s * dt;
    z2 -= s / 12.f * dt;
}

void ClockScript::StartActivity() {
    TappableKit::PlayButtonClick();
    touchCount = !touchCount;
    if (AudioSource* tick = clockSound.get()) tick->pitch = touchCount ? 1.5f : 1.f;
    CameraController::stop = true;
}

void ClockScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
