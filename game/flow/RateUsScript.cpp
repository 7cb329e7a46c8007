/*
 * Decides at a counted scene start whether to ask for a rating, and runs the prompt until it is
 * answered. Showing it raises the pause flags and the lockout, fades the backdrop in, and only
 * then opens the window and stops time. Both answers start time again first and finish in Hide,
 * which takes back what showing did.
 */
#include "game/flow/RateUsScript.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/StoreLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/StoreKeys.h"
#include "sdk/LinkOutGate.h"

namespace sv {

SV_REGISTER_COMPONENT(RateUsScript);
SV_REGISTER_PROGRAM_STATE(RateUsScript);

void RateUsScript::Reflect(TypeBuilder& t) {
    t.Field("blackTexture", &RateUsScript::blackTexture)
        .Field("rateUsPopUp", &RateUsScript::rateUsPopUp)
        .Field("isCounterBased", &RateUsScript::isCounterBased)
        .Field("rateUsLink", &RateUsScript::rateUsLink)
        .Field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration);
    t.Method("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp)
        .Method("rateUsButton", &RateUsScript::rateUsButton)
        .Method("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton);
}

void RateUsScript::ResetStatics() {
    instance.reset();
    iterationCounter = 2;
}

ProgramState::Fields RateUsScript::ReadStatics() {
    return {{"instance", Value(Handle<Component>(instance))}, {"iterationCounter", iterationCounter}};
}

void RateUsScript::AtCreation() {
    instance = this;
}

namespace {
void SetPaused(bool paused) {
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = paused;
}
}  // namespace

void RateUsScript::BeforeFirstFrame() {
    if (!isCounterBased) return;
    // From 2, two counted starts lower the counter to 1 and 0, and the third shows the prompt. The
    // counter stays at 0 when the prompt is refused for lack of a connection, so the next counted
    // start tries again.
    if (iterationCounter == 0)
        ShowRateUsPopUp();
    else
        --iterationCounter;
}

void RateUsScript::ShowRateUsPopUp() {
    const SettingsStore* store = SettingsStore::current();
    // Without a settings store the app counts as not yet rated.
    if (store && store->GetInt(StoreKeys::IsWeRated) != 0) return;
    if (Platform::current()->internetReachability() == NetworkReachability::NotReachable) return;
    UiImage* dim = blackTexture.get();
    // Touches are blocked from the start of the fade, before the window is there to cover
    // anything.
    if (dim) dim->blocksPointer = true;
    GameManager::rateUsActive = true;
    SetPaused(true);
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->DisableInteractiveItems();
    // Holds a copy of the window's handle and checks it when it runs, since the window may be gone
    // after the 0.5 s fade. Time stops here and not earlier, so the freeze comes after the fade.
    auto show = [popUp = rateUsPopUp] {
        if (SceneObject* p = popUp.get()) p->SetActive(true);
        Time::SetTimeScale(0.f);
    };
    if (!dim) {
        show();
        return;
    }
    UiTweens::Color(dim, Color(1.f, 1.f, 1.f, kDimAlpha), kDimSeconds).OnComplete(show);
}

void RateUsScript::rateUsButton() {
    Time::SetTimeScale(1.f);
    // Stored before the gate is asked, so the prompt stays away even if the player turns back
    // there.
    if (SettingsStore* store = SettingsStore::current()) store->SetInt(StoreKeys::IsWeRated, 1);
    const std::string url =
        StoreLink::RatingUrl(ProjectSettings::current().storePagePrefix(), Platform::current()->packageId());
    if (url.empty())
        Log::Write("RateUsScript: no store page (no package identifier)");
    else
        LinkOutGate::Request(url, [url] { Platform::current()->OpenURL(url); });
    Hide();
}

void RateUsScript::WillRateUsLaterButton() {
    Time::SetTimeScale(1.f);
    // With 4, the next four counted starts pass quietly and the fifth shows the prompt.
    iterationCounter = afterHowMuchIteration;
    // Hiding ends the lockout; a second end would switch on what was off before the prompt
    // (coin-locked props among them).
    Hide();
}

void RateUsScript::Hide() {
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->EnableInteractiveItems();
    if (UiImage* dim = blackTexture.get()) {
        dim->blocksPointer = false;
        UiTweens::Color(dim, Color(1.f, 1.f, 1.f, 0.f), kDimSeconds);
    }
    if (SceneObject* p = rateUsPopUp.get()) p->SetActive(false);
    GameManager::rateUsActive = false;
    SetPaused(false);
}

}  // namespace sv
