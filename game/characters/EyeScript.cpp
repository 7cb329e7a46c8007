#include "game/characters/EyeScript.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace sv {

SV_REGISTER_COMPONENT(EyeScript);

namespace {
constexpr float kClosedSeconds = 0.25f;
}

void EyeScript::Reflect(TypeBuilder& t) {
    t.Field("minDelay", &EyeScript::minDelay)
        .Field("maxDelay", &EyeScript::maxDelay)
        .Field("IsSpriteRendererBased", &EyeScript::IsSpriteRendererBased)
        .Field("IsImageBased", &EyeScript::IsImageBased);
    t.Method("OpenEyeLid", &EyeScript::OpenEyeLid).Method("CloseEyeLid", &EyeScript::CloseEyeLid);
}

void EyeScript::BeforeFirstFrame() {
    // Every face blinks at the same steady rhythm, whatever the scene gives.
    minDelay = 1.f;
    maxDelay = 1.f;
    OpenEyeLid();
}

void EyeScript::ShowEyeLid(bool shown) {
    if (IsSpriteRendererBased) {
        if (auto* sprite = object().GetComponent<SpriteRenderer>()) sprite->SetEnabled(shown);
    } else if (IsImageBased) {
        if (auto* image = object().GetComponent<UiImage>()) image->SetEnabled(shown);
    }
}

void EyeScript::OpenEyeLid() {
    ShowEyeLid(false);
    // Delayed calls follow game time, so a time scale of 0 holds the blink where it is.
    CallLater("CloseEyeLid", Random::Range(minDelay, maxDelay));
}

void EyeScript::CloseEyeLid() {
    ShowEyeLid(true);
    CallLater("OpenEyeLid", kClosedSeconds);
}

}  // namespace sv
