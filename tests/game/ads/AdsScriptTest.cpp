/*
 * Checks that AdsScript holds the main menu back until a parent consents, and that in each scene
 * it sets the banner's visibility and marks whether an interstitial may follow. Menu fills an
 * AdsWorld with a main menu; the tests then step frames or advance the clock and read buttons,
 * volumes, the store and the calls the scripted SDKs recorded. Much of the outcome lives in
 * statics (GameManager's flags, the time scale, MobAdsNetwork::instance), so the order of set-up
 * and first frame matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/AdsScript.h"
#include "game/core/GameManager.h"
#include "game/core/StoreKeys.h"

namespace sv::ads_test {
namespace {

// A main menu: three buttons (the third already hidden), the consent pop-up and the exit
// pop-up, four sounds, the ad services and its AdsScript.
struct Menu {
    // The world must outlive the menu. The pointers below own nothing and dangle once a scene
    // change has destroyed the objects, so read them only while the menu's scene stands.
    AdsWorld& a;
    SceneObject* play;
    SceneObject* settings;
    SceneObject* hidden;
    SceneObject* popUp;
    SceneObject* exit;
    AudioSource* music;
    AudioSource* service;
    AudioSource* radio;
    AudioSource* bell;
    AdsScript* script;

    explicit Menu(AdsWorld& world, bool banner = true) : a(world) {
        // The scene gets its name before the first batch ends, so hooks that run from then on
        // already see the main menu.
        a.w.engine().SetActiveSceneName(AdsScript::kMainMenuScene);
        a.AddService();
        a.AddKelvo();
        Engine& e = a.w.engine();
        // Hooks wait for EndBatch. Without the batch the script could start before its pop-ups and
        // buttons are assigned below.
        e.BeginBatch();
        play = &a.w.Create("Play Button");
        settings = &a.w.Create("Settings Button");
        hidden = &a.w.Create("Gift Button");
        // Inactive before the script ever runs, so the tests can tell restoring the buttons that
        // were shown from simply showing all of them.
        hidden->SetActive(false);
        popUp = &a.w.Create("Consent PopUp");
        popUp->SetActive(false);
        exit = &a.w.Create("Exit PopUp");
        music = &a.w.Create("BGMusic").AddComponent<AudioSource>();
        service = &a.w.Create("SoundManager").AddComponent<AudioSource>();
        radio = &a.w.Create("Radio").AddComponent<AudioSource>();
        bell = &a.w.Create("Bell").AddComponent<AudioSource>();
        script = &a.w.Create("Ads").AddComponent<AdsScript>();
        script->personalizeObjectPopUp = popUp;
        script->exitPopUp = exit;
        script->UIButtons = {play, settings, hidden};
        script->showBannerAd = banner;
        e.EndBatch();
    }
    std::vector<bool> ButtonsShown() const {
        return {play->activeSelf(), settings->activeSelf(), hidden->activeSelf()};
    }
};

TEST(AdsScriptConsent, FirstLaunchAsksAParentAndStartsAdsOnlyOnceAccepted) {
    AdsWorld a(/*consent=*/false);
    Menu m(a);
    a.w.Step();
    EXPECT_EQ(m.ButtonsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(m.popUp->activeSelf());
    EXPECT_EQ(m.radio->volume, 1.f);
    // The pop-up comes with a delay: it was still off after the first frame and must be up 1.05 s
    // later.
    a.w.Advance(1.05);
    EXPECT_TRUE(m.popUp->activeSelf());
    EXPECT_FALSE(m.exit->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(m.radio->volume, 0.f);
    EXPECT_EQ(m.bell->volume, 0.f);
    // The sounds on BGMusic and SoundManager are spared; the other two are muted while the pop-up
    // is up.
    EXPECT_EQ(m.music->volume, 1.f);
    EXPECT_EQ(m.service->volume, 1.f);
    // While the parent reads, nothing reaches either network.
    a.w.Advance(3.0);
    EXPECT_EQ(a.mobile.calls(), std::vector<std::string>{});
    EXPECT_EQ(a.kelvo.calls(), std::vector<std::string>{});
    EXPECT_FALSE(GameManager::mobAdsInitialized);

    // No frame runs between this press and the checks, so the buttons, the store, the time scale
    // and both initializations must all be done when the call returns.
    m.script->PrivacyPolicyPopUpButtonPressed();
    EXPECT_FALSE(m.popUp->activeSelf());
    EXPECT_TRUE(m.exit->activeSelf());
    EXPECT_EQ(m.ButtonsShown(), (std::vector<bool>{true, true, false})) << "exactly those that were shown";
    EXPECT_EQ(a.w.store().GetInt(StoreKeys::Consent), 1);
    EXPECT_EQ(a.w.store().GetInt(StoreKeys::ConsentSet), 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Muted sounds come back at 0.5, not at the 1 they had before; the two that were spared stay
    // at 1.
    EXPECT_EQ(m.radio->volume, 0.5f);
    EXPECT_EQ(m.bell->volume, 0.5f);
    EXPECT_EQ(m.music->volume, 1.f);
    EXPECT_EQ(a.mobile.Count("Initialize"), 1);
    EXPECT_EQ(a.kelvo.Count("Initialize"), 1);
    EXPECT_TRUE(GameManager::mobAdsInitialized);
}

TEST(AdsScriptConsent, ASecondLaunchShowsNoPopUpAndStartsAdsAtOnce) {
    AdsWorld a(/*consent=*/true);
    Menu m(a);
    a.w.Step();
    EXPECT_EQ(m.ButtonsShown(), (std::vector<bool>{true, true, false}));
    // Well past the 1.05 s by which a first launch shows its pop-up, so a late one would be
    // caught.
    a.w.Advance(2.0);
    EXPECT_FALSE(m.popUp->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(m.radio->volume, 1.f);
    EXPECT_EQ(a.mobile.Count("Initialize"), 1) << "the menu and the service both ask; one initialization";
    // The world stored only Consent, so this key was written during the launch itself.
    EXPECT_EQ(a.w.store().GetInt(StoreKeys::ConsentSet), 1);
    EXPECT_TRUE(GameManager::mobAdsInitialized);
}

TEST(AdsScriptConsent, OfflineMenuStartsNothingAndThePlacementWaits) {
    AdsWorld a(/*consent=*/true);
    // The network goes before the menu is built, so the start-up never sees it online.
    a.SetOnline(false);
    Menu m(a);
    // Set by hand before the first frame. The placement step can write either value, so only a
    // step that leaves the flag alone keeps it true.
    GameManager::showAds = true;
    a.w.Step();
    EXPECT_FALSE(GameManager::mobAdsInitialized);
    EXPECT_FALSE(a.w.store().HasKey(StoreKeys::ConsentSet));
    EXPECT_TRUE(GameManager::showAds) << "the placement step keeps the flag as it was";
}

TEST(AdsScriptConsent, LeavingWhileThePopUpIsUpLetsTimeRunAgain) {
    AdsWorld a(/*consent=*/false);
    Menu m(a);
    a.w.Step();
    a.w.Advance(1.1);
    ASSERT_EQ(Time::timeScale(), 0.f);
    // The new scene is empty, so no other AdsScript can be what sets time running again.
    a.ChangeScene("Lobby Scene", nullptr);
    a.w.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(AdsScriptPlacement, EachSceneShowsOrHidesTheBannerAndMarksTheNextInterstitial) {
    AdsWorld a;
    Menu m(a, /*banner=*/true);
    a.w.Step();
    // Until the SDK reports completion there is no banner view, so the main menu's own wish to
    // show one adds nothing to the counts at the end.
    a.mobile.CompleteInitialization();
    MobAdsNetwork& ads = *MobAdsNetwork::instance;
    struct Step {
        const char* scene;
        bool banner, interstitial, online;
        BannerStatus status;
        bool hiddenFlag, showAds;
    };
    // Each row starts from the state the row before it left. The interstitial mark needs both the
    // scene's wish and a network: Lobby has both and gives true, while Living Room and Control
    // Room ask for it offline and give false.
    const std::vector<Step> steps = {
        {"Lobby Scene", false, true, true, BannerStatus::Hide, true, true},
        {"Garage Scene", true, false, true, BannerStatus::Show, false, false},
        {"Living Room Scene", true, true, false, BannerStatus::Show, false, false},
        {"Control Room Scene", false, true, false, BannerStatus::Hide, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        a.SetOnline(s.online);
        a.ChangeScene(s.scene, [&] {
            AdsScript& script = a.w.Create("Ads").AddComponent<AdsScript>();
            // ChangeScene runs this inside a batch, so the script's hooks see both fields already
            // set.
            script.showBannerAd = s.banner;
            script.showMobAds = s.interstitial;
        });
        a.w.Step();
        EXPECT_EQ(ads.statusOfBanner, s.status);
        EXPECT_EQ(GameManager::isBannerHide, s.hiddenFlag);
        EXPECT_EQ(GameManager::showAds, s.showAds);
    }
    // Both hides reach the SDK, the second one offline. Of the two scenes that want the banner,
    // only one leads to a Show call.
    EXPECT_EQ(a.mobile.Count("Hide Banner#1"), 2);
    EXPECT_EQ(a.mobile.Count("Show Banner#1"), 1);
}

}  // namespace
}  // namespace sv::ads_test
