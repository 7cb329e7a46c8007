#include "game/flow/LoadingScene.h"

#include <cmath>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/GameManager.h"
#include "game/flow/ScreenFader.h"

namespace sv {

SV_REGISTER_COMPONENT(LoadingScene).OnePerScene();
SV_REGISTER_PROGRAM_STATE(LoadingScene);

void LoadingScene::Reflect(TypeBuilder& t) {
    t.Field("LoadingBar", &LoadingScene::LoadingBar)
        .Field("LoadingTime", &LoadingScene::LoadingTime)
        .Field("barFilled", &LoadingScene::barFilled)
        .Field("percentageText", &LoadingScene::percentageText)
        .Field("loadingTextObject", &LoadingScene::loadingTextObject)
        .Field("adsTextObject", &LoadingScene::adsTextObject);
}

void LoadingScene::ResetStatics() {
    SceneNumber = 0;
}

ProgramState::Fields LoadingScene::ReadStatics() {
    return {{"SceneNumber", SceneNumber}};
}

namespace {
SceneManager* Scenes() {
    Engine* engine = Engine::current();
    return engine ? SceneManager::Of(*engine) : nullptr;
}
}  // namespace

void LoadingScene::LoadScene(int sceneNumber) {
    // Two ways out taken in one frame (two doors, a door and the more-games button): the
    // first one leaves, and the second must not change where it leads.
    if (Engine* engine = Engine::current(); engine && engine->sceneChangePending()) {
        Log::Write("LoadingScene: scene " + std::to_string(sceneNumber) +
                   " not asked for: a scene change is already under way");
        return;
    }
    SceneNumber = sceneNumber;
    SceneManager* scenes = Scenes();
    if (!scenes) {
        Log::Write("LoadingScene: no scene manager; scene " + std::to_string(sceneNumber) + " is not loaded");
        return;
    }
    if (scenes->LoadScene(kSceneName)) return;
    // Without the loading scene the caller would stay locked in its own scene for good; the
    // wanted scene is still better than that.
    Log::Write("LoadingScene: the loading scene cannot be loaded; going to scene " +
               std::to_string(sceneNumber) + " directly");
    scenes->LoadScene(sceneNumber);
}

void LoadingScene::BeforeFirstFrame() {
    UiImage* bar = LoadingBar.get();
    if (bar) bar->SetFillAmount(0.f);
    barFilled = false;
    LoadingTime = kLoadingTime;
    // The bar fills in game time: a scene entered under a time scale of 0 (an ad that stopped
    // time during the caller's fade) would never fill.
    Time::SetTimeScale(1.f);
    if (GameManager::mobAdsInitialized && GameManager::isBannerHide) {
        if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowBanner();
        GameManager::isBannerHide = false;
    }
    if (SceneObject* loading = loadingTextObject.get()) loading->SetActive(!GameManager::showAds);
    if (SceneObject* adComing = adsTextObject.get()) adComing->SetActive(GameManager::showAds);
}

void LoadingScene::AskForInterstitial() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
        ads->ShowInterstitial();
        return;
    }
    // A fault of the scene set-up: the flag is consumed all the same, and the bar goes on.
    Log::Write("LoadingScene: an interstitial is due but there is no ad service");
}

void LoadingScene::EveryFrame() {
    UiImage* bar = LoadingBar.get();
    if (!bar) return;
    const float f = bar->fillAmount();
    if (f < 1.f) {
        bar->SetFillAmount(std::min(1.f, f + LoadingTime * Time::deltaTime()));
        if (bar->fillAmount() * 100.f >= 50.f) {
            Time::SetTimeScale(1.f);
            if (GameManager::showAds) {
                GameManager::showAds = false;
                AskForInterstitial();
            }
            if (GameManager::showAdsOnHome) {
                GameManager::showAdsOnHome = false;
                AskForInterstitial();
            }
        }
    } else if (!barFilled) {
        barFilled = true;
        if (ScreenFader* fader = ScreenFader::instance.get()) fader->FadingDirection = 1;
        LoadTheDesiredScene();
    }
    if (UiText* text = percentageText.get())
        text->text = std::to_string(static_cast<int>(std::lround(bar->fillAmount() * 100.f))) + "%";
}

void LoadingScene::LoadTheDesiredScene() {
    Log::Write(".....................Loading The Desired Scene.....................");
    SceneManager* scenes = Scenes();
    if (!scenes) return;
    // A number outside the table loads nothing: the loading scene stays.
    if (!scenes->LoadScene(SceneNumber))
        Log::Write("LoadingScene: scene number " + std::to_string(SceneNumber) +
                   " cannot be loaded; staying in the loading scene");
}

}  // namespace sv
