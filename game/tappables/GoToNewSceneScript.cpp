#include "game/tappables/GoToNewSceneScript.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "game/core/CameraController.h"
#include "game/core/CharacterBarLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowLink.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(GoToNewSceneScript);

void GoToNewSceneScript::Reflect(TypeBuilder& t) {
    t.Field("sceneNumber", &GoToNewSceneScript::sceneNumber)
        .Field("sceneChangeSound", &GoToNewSceneScript::sceneChangeSound)
        .Field("buttonClickSound", &GoToNewSceneScript::buttonClickSound);
}

void GoToNewSceneScript::BeforeFirstFrame() {
    // Scenes arrive one by one; a door to one not made yet would lead to a locked scene
    // that the loading scene cannot leave, so it is not shown at all.
    const SceneManager* scenes = SceneManager::Of(object().engine());
    if (!scenes || scenes->SceneFileExists(sceneNumber)) return;
    Log::Write("GoToNewSceneScript: " + object().name() + " is hidden: scene " + std::to_string(sceneNumber) +
               " has no scene file");
    object().SetActive(false);
}

void GoToNewSceneScript::StartActivity() {
    // The collider goes off below, but two touches of one frame reach here before that
    // matters: one scene change at a time.
    if (leaving_) return;
    leaving_ = true;
    // The wait below is in game time; a scene frozen by an overlay must still be left.
    Time::SetTimeScale(1.f);
    CameraController::stop = true;
    TappableKit::RebindAndDisable(object().GetComponent<Animator>());
    TappableKit::SetColliderEnabled(&object(), false);
    // Only a door that carries the character bar closes it (the bar derives from the link).
    if (object().GetComponent<CharacterBarLink>())
        if (CharacterBarLink* bar = CharacterBarLink::current.get()) bar->ClosePanel();
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->DisableInteractiveItems();
    TappableKit::PlayEffect(buttonClickSound);
    if (SpriteRenderer* sprite = object().GetComponent<SpriteRenderer>()) {
        const float half = GameManager::gameSpeed - kFlashShorterBy;
        Handle<SpriteRenderer> flashed(sprite);
        SpriteTweens::Color(sprite, Color(0.8f, 0.8f, 0.8f, 0.5f), half).OnComplete([flashed, half] {
            SpriteTweens::Color(flashed.get(), Color(1.f, 1.f, 1.f, 1.f), half);
        });
    }
    if (GameManager* game = GameManager::instance.get()) game->ShowAdsOnScene();
    StartSequence(NextScene());
}

Sequence GoToNewSceneScript::NextScene() {
    co_await Wait(kWaitBeforeCover);
    TappableKit::PlayEffect(sceneChangeSound);
    SceneFlowLink* flow = SceneFlowLink::current();
    if (!flow) {
        Log::Write("GoToNewSceneScript: no scene flow to leave the scene through");
        co_return;
    }
    if (flow->CoverScreen()) co_await WaitReal(flow->FadingSpeed());
    flow->LoadScene(sceneNumber);
}

}  // namespace sv
