/*
 * Takes a rewarded-video offer from the button press to the opened prop, and adds a reduced
 * minigame variant that keeps no offer state. A press starts the lockout and shows the question;
 * yes leads to the ad request, whose callbacks land in the success or failure method. No and
 * success end the lockout directly, while offline and failure leave it on until their notice is
 * closed. Between these steps buttonIndex carries the offer and requesting_ marks a request still
 * waiting for its outcome.
 */
#include "game/economy/RewardedVideoScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/economy/PopUpSteps.h"

namespace sv {

SV_REGISTER_COMPONENT(RewardedVideoScript);
SV_REGISTER_COMPONENT(RewardedVideoScriptForMinigame);

namespace {

// A missing platform counts as offline; with one, any reachability other than NotReachable counts
// as online.
bool Online() {
    const Platform* platform = Platform::current();
    return platform && platform->internetReachability() != NetworkReachability::NotReachable;
}

// Opens the prop of a video button: its box collider on, the button gone.
void OpenProp(SceneObject& button) {
    // The collider belongs to the button's parent, so a button without a parent, or whose parent
    // has no box collider, is still hidden but enables nothing.
    if (SceneObject* prop = button.transform().parent())
        if (BoxCollider* box = prop->GetComponent<BoxCollider>()) box->SetEnabled(true);
    button.SetActive(false);
}

}  // namespace

void RewardedVideoScript::Reflect(TypeBuilder& t) {
    t.Field("videoAdButton", &RewardedVideoScript::videoAdButton)
        .Field("videoAdPopUp", &RewardedVideoScript::videoAdPopUp)
        .Field("NoInternetPopUp", &RewardedVideoScript::NoInternetPopUp)
        .Field("RewardedVideoNotAvailablePopUp", &RewardedVideoScript::RewardedVideoNotAvailablePopUp)
        .Field("buttonIndex", &RewardedVideoScript::buttonIndex);
    t.Method("VideoAdButtonPressed", &RewardedVideoScript::VideoAdButtonPressed)
        .Method("YesPressed", &RewardedVideoScript::YesPressed)
        .Method("NoPressed", &RewardedVideoScript::NoPressed)
        .Method("ShowRewardedAd", &RewardedVideoScript::ShowRewardedAd)
        .Method("RewardSuccessfull", &RewardedVideoScript::RewardSuccessfull)
        .Method("RewardFailed", &RewardedVideoScript::RewardFailed)
        .Method("OkButtonPressedForRewardedVideoNotAvailable",
                &RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable)
        .Method("OKButtonPressedForNoInternet", &RewardedVideoScript::OKButtonPressedForNoInternet);
}

void RewardedVideoScript::BeforeFirstFrame() {
    // The click closures keep a handle instead of a bare pointer, so a click that outlives this
    // component finds null and does nothing.
    const Handle<RewardedVideoScript> self(this);
    for (size_t i = 0; i < videoAdButton.size(); ++i) {
        SceneObject* button = videoAdButton[i].get();
        if (!button) continue;
        // RewardSuccessfull writes this 1 under the same button name, so a prop won earlier opens
        // again at each start. Its button needs no click handler and gets none.
        if (SettingsStore::current()->GetInt(button->name()) == 1) {
            OpenProp(*button);
            continue;
        }
        // A button press carries no argument: each button's click names its own offer.
        if (UiButton* ui = button->GetComponent<UiButton>())
            ui->onClick.Add(this, [self, i] {
                if (RewardedVideoScript* offers = self.get())
                    offers->VideoAdButtonPressed(static_cast<int>(i));
            });
    }
}

// An offer has no flag of its own: it counts as open while at least one of its three pop-ups is
// active.
bool RewardedVideoScript::Asking() const {
    return PopUpSteps::IsActive(videoAdPopUp) || PopUpSteps::IsActive(NoInternetPopUp) ||
           PopUpSteps::IsActive(RewardedVideoNotAvailablePopUp);
}

void RewardedVideoScript::ShowButton(bool shown) {
    // buttonIndex is a public, reflected field, so it is checked against the list before use.
    if (buttonIndex >= 0 && buttonIndex < static_cast<int>(videoAdButton.size()))
        PopUpSteps::SetActive(videoAdButton[buttonIndex], shown);
}

void RewardedVideoScript::VideoAdButtonPressed(int index) {
    if (const GameManager* game = GameManager::instance.get(); game && game->gamePaused) return;
    // A frozen overlay (the unlock pop-up, the settings) is up: its lockout hides the
    // buttons, and a press that still arrives belongs to no offer.
    if (Time::timeScale() == 0.f) return;
    // A second offer under an open one would start a second lockout that ends nothing.
    if (Asking() || index < 0 || index >= static_cast<int>(videoAdButton.size())) return;
    PopUpSteps::Lockout(true);
    PopUpSteps::SetActive(videoAdPopUp, true);
    // Set only after every check has passed, so a refused press cannot redirect the offer already
    // in progress.
    buttonIndex = index;
}

void RewardedVideoScript::YesPressed() {
    // The question stays up while the video is being requested, so requesting_ is what stops a
    // second yes from asking for a second video.
    if (!PopUpSteps::IsActive(videoAdPopUp) || requesting_) return;
    ShowRewardedAd();
}

void RewardedVideoScript::NoPressed() {
    if (!PopUpSteps::IsActive(videoAdPopUp)) return;
    // With the flag down, RewardSuccessfull returns at once and stores nothing.
    requesting_ = false;
    PopUpSteps::SetActive(videoAdPopUp, false);
    PopUpSteps::Lockout(false);
    ShowButton(true);
}

void RewardedVideoScript::ShowRewardedAd() {
    if (!Online()) {
        // The notice takes the question's place while the lockout stays on; EndNotice ends it. No
        // request was made, so requesting_ stays false.
        PopUpSteps::SetActive(videoAdPopUp, false);
        PopUpSteps::SetActive(NoInternetPopUp, true);
        return;
    }
    Log::Write("Rewarded Video Shown");
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    // A missing ad service takes the failure path, so the player gets a notice to close instead of
    // a question that never answers.
    if (!ads) {
        RewardFailed();
        return;
    }
    // Raised before the call: if the service reported success from inside it, RewardSuccessfull
    // would otherwise drop the reward.
    requesting_ = true;
    const Handle<RewardedVideoScript> self(this);
    // With the caller named, an outcome that arrives after the scene changed is dropped.
    ads->ShowRewardedAd(
        [self] {
            if (RewardedVideoScript* offers = self.get()) offers->RewardSuccessfull();
        },
        [self] {
            if (RewardedVideoScript* offers = self.get()) offers->RewardFailed();
        },
        Handle<Component>(this));
}

void RewardedVideoScript::RewardSuccessfull() {
    // The first success lowers the flag, so a repeated callback cannot end the lockout or store
    // the reward twice.
    if (!requesting_) return;
    requesting_ = false;
    Log::Write("Rewarded Video Successfull");
    PopUpSteps::SetActive(videoAdPopUp, false);
    // With an index out of range or a button that has gone this is null: nothing is stored or
    // opened, but the lockout below still ends.
    SceneObject* button = buttonIndex >= 0 && buttonIndex < static_cast<int>(videoAdButton.size())
                              ? videoAdButton[buttonIndex].get()
                              : nullptr;
    if (button) SettingsStore::current()->SetInt(button->name(), 1);
    // The lockout first: ending it shows the video buttons it hid, and this one is open now.
    PopUpSteps::Lockout(false);
    if (button) OpenProp(*button);
}

void RewardedVideoScript::RewardFailed() {
    requesting_ = false;
    Log::Write("Rewarded Video Failed");
    PopUpSteps::SetActive(videoAdPopUp, false);
    PopUpSteps::SetActive(RewardedVideoNotAvailablePopUp, true);
}

// The active check makes a second OK press harmless: it cannot end a lockout that this notice no
// longer holds. buttonIndex still names the offer, so its button comes back and can be pressed
// again.
void RewardedVideoScript::EndNotice(const Handle<SceneObject>& notice) {
    if (!PopUpSteps::IsActive(notice)) return;
    PopUpSteps::SetActive(notice, false);
    PopUpSteps::Lockout(false);
    ShowButton(true);
}

void RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable() {
    EndNotice(RewardedVideoNotAvailablePopUp);
}

void RewardedVideoScript::OKButtonPressedForNoInternet() {
    EndNotice(NoInternetPopUp);
}

void RewardedVideoScriptForMinigame::Reflect(TypeBuilder& t) {
    t.Field("NoInternetPopUp", &RewardedVideoScriptForMinigame::NoInternetPopUp)
        .Field("RewardedVideoNotAvailablePopUp",
               &RewardedVideoScriptForMinigame::RewardedVideoNotAvailablePopUp);
    t.Method("VideoAdButtonPressed", &RewardedVideoScriptForMinigame::VideoAdButtonPressed)
        .Method("ShowRewardedAd", &RewardedVideoScriptForMinigame::ShowRewardedAd)
        .Method("RewardSuccessfull", &RewardedVideoScriptForMinigame::RewardSuccessfull)
        .Method("RewardFailed", &RewardedVideoScriptForMinigame::RewardFailed)
        .Method("OkButtonPressedForRewardedVideoNotAvailable",
                &RewardedVideoScriptForMinigame::OkButtonPressedForRewardedVideoNotAvailable)
        .Method("OKButtonPressedForNoInternet",
                &RewardedVideoScriptForMinigame::OKButtonPressedForNoInternet);
}

void RewardedVideoScriptForMinigame::VideoAdButtonPressed() {
    ShowRewardedAd();
}

void RewardedVideoScriptForMinigame::ShowRewardedAd() {
    if (Online())
        Log::Write("Rewarded Video Shown");
    else
        PopUpSteps::SetActive(NoInternetPopUp, true);
}

void RewardedVideoScriptForMinigame::RewardSuccessfull() {
    Log::Write("Rewarded Video Successfull");
}

// This variant starts no lockout, so showing the notice is the whole step and closing it only has
// to hide it.
void RewardedVideoScriptForMinigame::RewardFailed() {
    Log::Write("Rewarded Video Failed");
    PopUpSteps::SetActive(RewardedVideoNotAvailablePopUp, true);
}

void RewardedVideoScriptForMinigame::OkButtonPressedForRewardedVideoNotAvailable() {
    PopUpSteps::SetActive(RewardedVideoNotAvailablePopUp, false);
}

void RewardedVideoScriptForMinigame::OKButtonPressedForNoInternet() {
    PopUpSteps::SetActive(NoInternetPopUp, false);
}

}  // namespace sv
