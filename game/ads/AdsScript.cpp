/*
 * Runs at each scene's start: in the main menu it starts the ad services if consent is stored, or
 * else may raise a delayed pop-up that asks for it, and then it applies the scene's banner and
 * interstitial flags. What must outlast a scene sits in GameManager's statics, and placement does
 * nothing until StartAdServices has set mobAdsInitialized there. The pop-up's accept control
 * undoes the hiding, muting and freezing, then makes the start that had to wait for consent.
 */
#include "game/ads/AdsScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdConsent.h"
#include "game/ads/KelvoAdsManager.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StoreKeys.h"
#include "sdk/LinkOutGate.h"

namespace sv {

SV_REGISTER_COMPONENT(AdsScript);

void AdsScript::Reflect(TypeBuilder& t) {
    t.Field("personalizeObjectPopUp", &AdsScript::personalizeObjectPopUp)
        .Field("UIButtons", &AdsScript::UIButtons)
        .Field("showBannerAd", &AdsScript::showBannerAd)
        .Field("showMobAds", &AdsScript::showMobAds)
        .Field("exitPopUp", &AdsScript::exitPopUp)
        .Field("privacyPolicyUrl", &AdsScript::privacyPolicyUrl);
    t.Method("PrivacyPolicyPopUpButtonPressed", &AdsScript::PrivacyPolicyPopUpButtonPressed)
        .Method("PrivacyPolicyButtonPressed", &AdsScript::PrivacyPolicyButtonPressed)
        .Method("OpenPrivacyPolicy", &AdsScript::OpenPrivacyPolicy);
}

bool AdsScript::Online() {
    return MobAdsNetwork::Reachable();
}

void AdsScript::BeforeFirstFrame() {
    if (object().engine().activeSceneName() == kMainMenuScene) {
        // Ads start only once a parent has accepted the privacy policy; until then the
        // pop-up below asks, and its accept control starts them.
        if (AdConsent::Given()) StartAdServices();
        // The buttons go off before the choice below, so they cannot be pressed during the second
        // that ConsentSequence waits. The other branch puts them back at once.
        HideButtons();
        const SettingsStore* store = SettingsStore::current();
        const int consent = store ? store->GetInt(StoreKeys::Consent) : 0;
        if (consent == 0 && GameManager::showPopUp)
            StartSequence(ConsentSequence());
        else
            RestoreButtons();
    }
    PlaceAds();
}

void AdsScript::AtDestruction() {
    // A scene that goes while the pop-up holds time still must not leave it stopped.
    if (froze_) Time::SetTimeScale(1.f);
}

// Offline or without the primary network this returns before mobAdsInitialized is set, so PlaceAds
// stays idle and a later main menu start can try again. The second network is optional and does
// not hold the flag back.
void AdsScript::StartAdServices() {
    if (!Online()) return;
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!ads) return;
    if (SettingsStore* store = SettingsStore::current()) store->SetInt(StoreKeys::ConsentSet, 1);
    ads->InitializeAds();
    if (KelvoAdsManager* kelvo = KelvoAdsManager::instance.get()) kelvo->InitializeAds();
    GameManager::mobAdsInitialized = true;
}

// isBannerHide carries the banner's state from scene to scene, so ShowBanner is called only on a
// change. A scene without a banner sets it to true, the next scene that wants one shows it and
// sets false, and a third that also wants one leaves the banner as it is.
void AdsScript::PlaceAds() {
    if (!GameManager::mobAdsInitialized) return;
    MobAdsNetwork* ads = MobAdsNetwork::instance.get();
    if (!showBannerAd) {
        if (ads) ads->HideBanner();
        GameManager::isBannerHide = true;
    } else if (GameManager::isBannerHide) {
        if (ads) ads->ShowBanner();
        GameManager::isBannerHide = false;
    }
    GameManager::showAds = Online() && showMobAds;
}

void AdsScript::HideButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i) {
        SceneObject* button = UIButtons[i].get();
        if (!button) continue;
        // The index is noted before the button is switched off, as afterwards nothing tells it
        // apart. With three buttons and the second inactive, the list gets 1 and RestoreButtons
        // turns on only 0 and 2.
        if (!button->activeSelf()) buttonsWhichAreFalse.push_back(static_cast<int>(i));
        button->SetActive(false);
    }
}

void AdsScript::RestoreButtons() {
    for (size_t i = 0; i < UIButtons.size(); ++i) {
        const bool wasOff = std::find(buttonsWhichAreFalse.begin(), buttonsWhichAreFalse.end(),
                                      static_cast<int>(i)) != buttonsWhichAreFalse.end();
        if (SceneObject* button = UIButtons[i].get(); button && !wasOff) button->SetActive(true);
    }
}

// The music and sound manager objects are matched by name and keep their volume. The other sources
// get the given value outright; their earlier volumes are not remembered.
void AdsScript::SetSceneVolumes(float volume) {
    audios.clear();
    for (AudioSource* source : object().engine().FindComponents<AudioSource>()) {
        const std::string& name = source->object().name();
        if (name == SceneNames::Object::kBgMusic || name == SceneNames::Object::kSoundManager) continue;
        source->volume = volume;
        audios.emplace_back(source);
    }
}

Sequence AdsScript::ConsentSequence() {
    co_await Wait(1.0);
    SetSceneVolumes(0.f);
    if (SceneObject* popUp = personalizeObjectPopUp.get()) popUp->SetActive(true);
    if (SceneObject* exit = exitPopUp.get()) exit->SetActive(false);
    // Set together with the time scale, so that AtDestruction knows this object stopped time and
    // must release it.
    froze_ = true;
    Time::SetTimeScale(0.f);
}

void AdsScript::PrivacyPolicyPopUpButtonPressed() {
    if (SceneObject* popUp = personalizeObjectPopUp.get()) popUp->SetActive(false);
    RestoreButtons();
    if (SceneObject* exit = exitPopUp.get()) exit->SetActive(true);
    if (SettingsStore* store = SettingsStore::current()) store->SetInt(StoreKeys::Consent, 1);
    froze_ = false;
    Time::SetTimeScale(1.f);
    SetSceneVolumes(0.5f);
    // Consent given: the ads may start now, and this scene's placement applies at once.
    if (object().engine().activeSceneName() == kMainMenuScene && !GameManager::mobAdsInitialized) {
        StartAdServices();
        PlaceAds();
    }
}

void AdsScript::PrivacyPolicyButtonPressed() {
    HideButtons();
    if (SceneObject* popUp = personalizeObjectPopUp.get()) popUp->SetActive(true);
    if (SceneObject* exit = exitPopUp.get()) exit->SetActive(false);
}

void AdsScript::OpenPrivacyPolicy() {
    // The lambda captures its own copy of the address, so it does not depend on this component
    // still existing when the gate runs it.
    const std::string url = privacyPolicyUrl;
    if (url.empty()) return;
    LinkOutGate::Request(url, [url] { Platform::current()->OpenURL(url); });
}

}  // namespace sv
