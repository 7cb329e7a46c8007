#include "game/tappables/CordLightScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(CordLightScript);

void CordLightScript::Reflect(TypeBuilder& t) {
    t.Field("Lamp", &CordLightScript::Lamp)
        .Field("tappingSound", &CordLightScript::tappingSound)
        .Field("fanState", &CordLightScript::fanState);
}

void CordLightScript::BeforeFirstFrame() {
    fanState = false;
    TappableKit::Remember(object(), 0);
    // A pull that starts while the cord is still moving would start from mid-way and leave
    // it lower each time; every pull goes from and back to this rest place instead.
    rest_ = transform().localPosition();
}

void CordLightScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::PlayEffect(tappingSound);
    const bool wasOn = fanState;
    fanState = !fanState;
    const Vec3 down(rest_.x, rest_.y - 0.03f, 0.f);
    const Vec3 up(rest_.x, rest_.y, 0.f);
    Handle<CordLightScript> self(this);
    TweenSystem::LocalMove(&object(), down, GameManager::gameSpeed).OnComplete([self, up, wasOn] {
        CordLightScript* c = self.get();
        if (!c) return;
        TweenSystem::LocalMove(&c->object(), up, GameManager::gameSpeed);
        TappableKit::SetShown(c->Lamp.get(), !wasOn);
        TappableKit::Remember(c->object(), wasOn ? 0 : 1);
    });
}

void CordLightScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
