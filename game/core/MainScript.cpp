#include "game/core/MainScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/AdServiceLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowLink.h"

namespace sv {

SV_REGISTER_COMPONENT(MainScript).OnePerScene();
SV_REGISTER_PROGRAM_STATE(MainScript);

void MainScript::Reflect(TypeBuilder& t) {
    t.Field("bgTransform", &MainScript::bgTransform).Field("SceneNumber", &MainScript::SceneNumber);
    t.Method("MoreGamesButtonPressed", &MainScript::MoreGamesButtonPressed);
}

ProgramState::Fields MainScript::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))},
                                {"maxHeightFromCenter", maxHeightFromCenter},
                                {"OnMouseDown subscribers", OnMouseDown.Count()},
                                {"OnMouseMoved subscribers", OnMouseMoved.Count()},
                                {"OnMouseEnded subscribers", OnMouseEnded.Count()}};
}

void MainScript::ResetStatics() {
    instance.reset();
    maxHeightFromCenter = 0.f;
    OnMouseDown.Clear();
    OnMouseMoved.Clear();
    OnMouseEnded.Clear();
}

void MainScript::AtCreation() {
    instance = this;
}

void MainScript::WhenEnabled() {
    SceneObject* bg = bgTransform.get();
    const SpriteRenderer* sprite = bg ? bg->GetComponent<SpriteRenderer>() : nullptr;
    if (sprite) maxHeightFromCenter = sprite->bounds().extents().y;
}

void MainScript::BeforeFirstFrame() {
    AdServiceLink* ads = AdServiceLink::current();
    if (!ads || !ads->ServiceExists()) return;
    ads->HideBanner();
    // The loading scene shows the banner again only when this flag says it was hidden;
    // without it the banner would stay gone for the rest of the run.
    GameManager::isBannerHide = true;
}

// ---------------------------------------------------------------- more-games button

void MainScript::MoreGamesButtonPressed() {
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->DisableInteractiveItems();
    if (GameManager* game = GameManager::instance.get()) game->ShowAdsOnScene();
    GameManager::cameFromMainMenuScene = false;
    GameManager::mainSceneToReturnTo = SceneNumber;
    // A game-time wait under a time scale of 0 (a frozen overlay, an ad that failed after
    // starting) would never end and leave the scene locked for good.
    Time::SetTimeScale(1.f);
    StartSequence(GoToSelectionScene());
}

Sequence MainScript::GoToSelectionScene() {
    co_await Wait(0.8);
    SceneFlowLink* flow = SceneFlowLink::current();
    if (!flow) {
        Log::Write("MainScript: no scene flow to leave the scene through");
        co_return;
    }
    if (flow->CoverScreen()) co_await WaitReal(flow->FadingSpeed());
    flow->LoadScene(kMoreGamesScene);
}

void MainScript::EveryFrame() {
    if (Input::touchCount() == 0) return;
    // Only the first finger drives the world; others are ignored.
    const Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Moved:
            OnMouseMoved.Raise();
            return;
        case TouchPhase::Ended:
            OnMouseEnded.Raise();
            return;
        case TouchPhase::Began: {
            if (UiEventSystem* ui = UiEventSystem::current())
                if (ui->IsPointerOverUi(touch.fingerId) || ui->selected()) return;
            OnMouseDown.Raise(Vec3(touch.position.x, touch.position.y, 0.f));
            return;
        }
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            return;
    }
}

}  // namespace sv
