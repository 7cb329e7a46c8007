#include "game/economy/CoinGetScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/economy/CoinCollectionSystem.h"

namespace sv {

SV_REGISTER_COMPONENT(CoinGetScript);

void CoinGetScript::Reflect(TypeBuilder& t) {
    t.Field("coinObject", &CoinGetScript::coinObject).Field("coinAmount", &CoinGetScript::coinAmount);
}

namespace {

// Where a flight to `display` ends in the world: a display on a screen-space canvas has its
// position in screen pixels, which the main camera turns into the world point under it.
Vec3 TargetOf(const SceneObject* display, Vec3 start) {
    if (!display) return start;
    const Vec3 p = display->transform().position();
    const UiCanvas* canvas = display->GetComponentInParent<UiCanvas>();
    const Camera* camera = Camera::main();
    if (!canvas || canvas->renderMode != CanvasMode::ScreenSpace || !camera) return p;
    const Vec2 world = camera->ScreenToWorld(Vec2{p.x, p.y});
    return {world.x, world.y, start.z};
}

}  // namespace

void CoinGetScript::PointerPressed() {
    // A small child's double tap would count the coin twice.
    if (flying_) return;
    flying_ = true;
    if (Collider* c = object().GetComponent<Collider>()) c->SetEnabled(false);
    CameraController::stop = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(sound->buttonClick);
    for (SpriteRenderer* r : object().GetComponentsInChildren<SpriteRenderer>(true))
        r->SetSortingLayerName(SceneNames::SortingLayer::kUiLayer);

    CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
    const bool applied = wallet && wallet->ApplyChange(coinAmount, true);
    if (!wallet) Log::Write("CoinGetScript: no wallet in the scene for " + object().name());

    const Vec3 start = object().transform().position();
    const Vec3 target = TargetOf(coinObject.get(), start);
    const Handle<CoinGetScript> self(this);
    const int amount = coinAmount;
    TweenSystem::Scale(&object(), 0.f, GameManager::gameSpeed);
    TweenSystem::Move(&object(), target, GameManager::gameSpeed).OnComplete([self, start, amount, applied] {
        CoinGetScript* pickup = self.get();
        if (!pickup) return;
        pickup->object().transform().SetPosition(start);
        if (applied)
            if (CoinCollectionSystem* w = CoinCollectionSystem::instance.get())
                w->ShowAppliedChange(amount, true, true);
        // The release of a finger still down would reach a gone pickup: the pan hold ends
        // with the coin.
        CameraController::stop = false;
        pickup->object().SetActive(false);
    });
}

void CoinGetScript::PointerReleased() {
    CameraController::stop = false;
}

}  // namespace sv
