/*
 * Checks the main ad service format by format: start-up and consent, banners, interstitials,
 * rewarded videos, app-open ads, native ads and the rating link. The tests act as the SDK: Started
 * completes the initialization, the Report calls on the fake ads stand for network events, and the
 * recorded calls show what the service asked for. The service is a single instance that survives
 * scene changes. Rewarded outcomes and native content arrive from a later frame, so these tests
 * step the world before they expect them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsWorld.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "game/core/AdServiceLink.h"
#include "sdk/LinkOutGate.h"

namespace sv::ads_test {
namespace {

// The units of every interstitial load asked for, in order ("Load Interstitial#3 A" -> "A").
std::vector<std::string> InterstitialLoads(const ScriptedMobileAds& fake) {
    std::vector<std::string> units;
    // The unit is whatever follows the last space, so this works only for unit names without
    // spaces.
    for (const std::string& c : fake.calls())
        if (c.starts_with("Load Interstitial#")) units.push_back(c.substr(c.rfind(' ') + 1));
    return units;
}

// A service that has started and whose initialization the SDK completed.
MobAdsNetwork& Started(AdsWorld& a, const std::function<void(MobAdsNetwork&)>& setUp = nullptr) {
    // setUp is applied before the service's hooks run, so identifiers and panels changed there
    // count from the start.
    MobAdsNetwork& ads = a.AddService(setUp);
    a.w.Step();
    EXPECT_TRUE(a.mobile.CompleteInitialization());
    return ads;
}

// Attempts fall at 0, 5, 10 and 15 s. The network returns at 12 s, between two attempts, and the
// clock is then brought to 14.9 s and to 15.1 s, either side of the one that succeeds. Coming
// online does not start the SDK by itself; the next attempt does.
TEST(MobAdsNetworkSetUp, OfflineStartRetriesEveryFiveSecondsAndLoadsTheFormatsOnceInitialized) {
    AdsWorld a;
    a.SetOnline(false);
    MobAdsNetwork& ads = a.AddService();
    a.w.Step();
    a.w.Advance(12.0);
    a.SetOnline(true);
    EXPECT_EQ(a.mobile.Count("Initialize"), 0);
    a.w.Advance(14.9 - 12.0);
    EXPECT_EQ(a.mobile.Count("Initialize"), 0) << "the retries at 5 and 10 s found no network";
    a.w.Advance(0.2);
    ASSERT_EQ(a.mobile.Count("Initialize"), 1) << "the third retry, at 15 s, starts the SDK";
    EXPECT_FALSE(ads.initialized);
    EXPECT_EQ(a.mobile.Count("Create"), 0) << "nothing loads before initialization completes";

    // Forgets the Initialize call, so the list below starts with the first ad and the count at the
    // end covers only later initializations.
    a.mobile.ClearCalls();
    a.mobile.CompleteInitialization();
    EXPECT_TRUE(ads.initialized);
    // One running number spans all formats in order of creation, and each ad is loaded right after
    // it is created. Changing the order of the formats changes the numbers that other tests name,
    // such as Banner#1.
    const std::vector<std::string> expected = {
        "Create Banner#1 sim-banner-top",
        "Load Banner#1 sim-banner-top",
        "Create Banner#2 sim-banner-custom",
        "Load Banner#2 sim-banner-custom",
        "Create Interstitial#3 A",
        "Load Interstitial#3 A",
        "Create Rewarded#4 sim-rewarded",
        "Load Rewarded#4 sim-rewarded",
        "Create RewardedInterstitial#5 sim-rewarded-interstitial",
        "Load RewardedInterstitial#5 sim-rewarded-interstitial",
        "Create AppOpen#6 sim-app-open",
        "Load AppOpen#6 sim-app-open",
        "Create Native#7 sim-native",
        "Load Native#7 sim-native",
    };
    EXPECT_EQ(a.mobile.calls(), expected);
    // More retries do not start a second initialization.
    a.w.Advance(11.0);
    // The 11 s cover two more retry periods.
    EXPECT_EQ(a.mobile.Count("Initialize"), 0);
}

TEST(MobAdsNetworkSetUp, OneInitializationWhateverAsksAndNoneBeforeConsent) {
    {
        AdsWorld a;
        MobAdsNetwork& ads = a.AddService();
        a.w.Step();
        // The main menu asks again while the SDK is still starting.
        ads.InitializeAds();
        ads.InitializeAds();
        EXPECT_EQ(a.mobile.Count("Initialize"), 1);
        // The requests made during the start were merged into one, and the request below comes
        // after completion. A repeated set-up would show as four banners instead of the two, top
        // and custom.
        a.mobile.CompleteInitialization();
        ads.InitializeAds();
        EXPECT_EQ(a.mobile.Count("Initialize"), 1);
        EXPECT_EQ(a.mobile.Count("Create Banner"), 2);
    }
    {
        AdsWorld a(/*consent=*/false);
        MobAdsNetwork& ads = a.AddService();
        a.w.Step();
        // Long enough for the 5 s retry, which must respect the missing consent just as the first
        // attempt did.
        a.w.Advance(6.0);
        ads.ShowBanner();
        ads.ShowRewardedVideo();
        ads.ShowInterstitial();
        // The list is empty for all three kinds of request, so each one stops before it touches
        // the SDK.
        EXPECT_EQ(a.mobile.calls(), std::vector<std::string>{}) << "no SDK call before a parent consents";
        EXPECT_TRUE(a.w.Logged("MobAdsNetwork: waiting for consent before starting ads"));
    }
}

TEST(MobAdsNetworkBanners, TheWantedVisibilityHoldsWhenTheBannerLoadsLate) {
    struct Case {
        const char* name;
        // Runs once the banner views exist but before their load is reported, which is when a wish
        // can only be remembered.
        std::function<void(MobAdsNetwork&, AdsWorld&)> beforeLoad;
        bool visibleAfterLoad;
    };
    const std::vector<Case> cases = {
        {"hidden before it loaded", [](MobAdsNetwork& ads, AdsWorld&) { ads.HideBanner(); }, false},
        {"shown, hidden, shown again",
         [](MobAdsNetwork& ads, AdsWorld&) {
             ads.HideBanner();
             ads.ShowBanner();
         },
         true},
        {"nothing asked", [](MobAdsNetwork&, AdsWorld&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        MobAdsNetwork& ads = Started(a);
        c.beforeLoad(ads, a);
        // Views are listed in order of creation, so the first is the top banner and not the custom
        // one.
        auto banner = a.mobile.Ads<BannerView>().front();
        banner->ReportLoaded();
        EXPECT_EQ(banner->wantedVisible(), c.visibleAfterLoad);
        EXPECT_TRUE(a.w.Logged("HandleAdLoaded event received"));
    }
}

TEST(MobAdsNetworkBanners, ShowBeforeInitializationWaitsAndTheNewBannerShowsWhenLoaded) {
    AdsWorld a;
    a.SetOnline(false);
    // With the custom banner off only one view is created, so the last banner below is the top
    // one.
    MobAdsNetwork& ads = a.AddService([](MobAdsNetwork& m) { m.customBannerUsed = false; });
    a.w.Step();
    ads.ShowBanner();
    ads.HideCustomBanner();  // a banner that was never created: nothing to do
    EXPECT_EQ(a.mobile.calls(), std::vector<std::string>{});
    a.SetOnline(true);
    // Passes the first retry, at 5 s, which now finds the network.
    a.w.Advance(5.1);
    a.mobile.CompleteInitialization();
    auto banner = a.mobile.Last<BannerView>();
    ASSERT_TRUE(banner);
    a.mobile.ClearCalls();
    // The load report alone makes the service show the banner; nobody calls ShowBanner again.
    banner->ReportLoaded();
    EXPECT_EQ(a.mobile.calls(), std::vector<std::string>{"Show Banner#1 sim-banner-top"});
    // A failed banner is logged and left alone: the next ShowBanner only shows that view.
    banner->ReportLoadFailed("no fill");
    EXPECT_TRUE(a.w.Logged("HandleFailedToReceiveAd event received with message: no fill"));
    a.mobile.ClearCalls();
    ads.ShowBanner();
    // The list holds a single Show: no new view and no new load after the failure.
    EXPECT_EQ(a.mobile.calls(), std::vector<std::string>{"Show Banner#1 sim-banner-top"});
}

TEST(MobAdsNetworkSetUp, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    AdsWorld a;
    MobAdsNetwork& first = Started(a);
    EXPECT_EQ(AdServiceLink::current() != nullptr, true);
    MobAdsNetwork* copy = nullptr;
    a.ChangeScene("Second", [&] {
        SceneObject& o = a.w.Create("Ads Service");
        copy = &o.AddComponent<MobAdsNetwork>();
    });
    // Gives the copy the frames it needs to notice the first service and go.
    a.w.Step(2);
    EXPECT_EQ(MobAdsNetwork::instance.get(), &first);
    EXPECT_EQ(a.w.engine().FindComponents<MobAdsNetwork>().size(), 1u);
    EXPECT_EQ(a.mobile.Count("Initialize"), 1) << "the copy starts nothing";
    // The world interaction reaches the surviving service through its link.
    ASSERT_TRUE(AdServiceLink::current());
    EXPECT_TRUE(AdServiceLink::current()->ServiceExists());
    AdServiceLink::current()->HideBanner();
    // The call went in through the link, so seeing it on the first service proves that the copy
    // did not take the link over.
    EXPECT_EQ(first.statusOfBanner, BannerStatus::Hide);
}

TEST(MobAdsNetworkInterstitials, TheUnitsRotateAfterFailuresAndGoBackToTheFirstAfterASuccess) {
    {
        SCOPED_TRACE("units A, B and C; A and then B fail");
        AdsWorld a;
        MobAdsNetwork& ads = Started(a);
        // Each failure moves the counter on by one, and the next ShowInterstitial, finding nothing
        // ready, loads the unit it points at. So 0 loads A, 1 loads B and 2 loads C.
        a.mobile.Last<InterstitialAd>()->ReportLoadFailed("no fill");
        EXPECT_EQ(ads.interstitialCounter, 1);
        ads.ShowInterstitial();
        a.mobile.Last<InterstitialAd>()->ReportLoadFailed("no fill");
        EXPECT_EQ(ads.interstitialCounter, 2);
        ads.ShowInterstitial();
        auto c = a.mobile.Last<InterstitialAd>();
        c->ReportLoaded();
        // A success sends the counter back to 0, which is why the reload after the close asks for
        // A and not for a fourth unit.
        EXPECT_EQ(ads.interstitialCounter, 0);
        ads.ShowInterstitial();
        EXPECT_EQ(a.mobile.Count("Show Interstitial"), 1);
        c->ReportOpening();
        c->ReportClosed();
        EXPECT_EQ(InterstitialLoads(a.mobile), (std::vector<std::string>{"A", "B", "C", "A"}));
        EXPECT_TRUE(a.w.Logged("HandleInterstitialClosed event received"));
    }
    {
        SCOPED_TRACE("two units; B fails: the counter passes the end and A is next");
        AdsWorld a;
        MobAdsNetwork& ads = Started(a, [](MobAdsNetwork& m) { m.InterstitialIds = {"A", "B"}; });
        a.mobile.Last<InterstitialAd>()->ReportLoadFailed("no fill");
        ads.ShowInterstitial();
        a.mobile.Last<InterstitialAd>()->ReportLoadFailed("no fill");
        // The counter now equals the number of units and points past the end. It is wrapped only
        // at the next request, which resets it to 0 and loads A.
        EXPECT_EQ(ads.interstitialCounter, 2);
        ads.ShowInterstitial();
        EXPECT_EQ(InterstitialLoads(a.mobile), (std::vector<std::string>{"A", "B", "A"}));
        EXPECT_EQ(ads.interstitialCounter, 0);
    }
}

TEST(MobAdsNetworkInterstitials, WithNothingReadyTheSecondNetworkIsAsked) {
    struct Case {
        const char* name;
        bool online;
        std::vector<std::string> units;
        int primaryLoadsAfterShow;  // interstitial loads asked for by ShowInterstitial
    };
    // An unready interstitial always falls through to the second network. The primary one is also
    // asked for a new load only when there is a network and a unit to load.
    const std::vector<Case> cases = {
        {"offline, nothing loaded", false, {"A", "B", "C"}, 0},
        {"online, the first unit still loading", true, {"A", "B", "C"}, 1},
        {"no interstitial units at all", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        a.AddKelvo();
        MobAdsNetwork& ads = Started(a, [&](MobAdsNetwork& m) { m.InterstitialIds = c.units; });
        a.w.Step();
        a.kelvo.CompleteInitialization();
        // The connection drops only after both networks have initialized, so the offline case
        // tests the request and not the start-up.
        a.SetOnline(c.online);
        // Start-up has already loaded a unit where there is one, so only the difference belongs to
        // ShowInterstitial.
        const int before = a.mobile.Count("Load Interstitial");
        a.kelvo.ClearCalls();
        ads.ShowInterstitial();
        EXPECT_EQ(a.mobile.Count("Load Interstitial") - before, c.primaryLoadsAfterShow);
        // The calls were cleared just before, so the second network receives one Show and nothing
        // else.
        EXPECT_EQ(a.kelvo.calls(), std::vector<std::string>{"Show Interstitial_Android"});
    }
}

TEST(MobAdsNetworkRewarded, APrimaryVideoRewardsOnceFromTheNextFrameAndReloadsOnClose) {
    AdsWorld a;
    a.AddKelvo();
    MobAdsNetwork& ads = Started(a);
    auto video = a.mobile.Last<RewardedAd>();
    video->ReportLoaded();
    int successes = 0, failures = 0;
    ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    // The # keeps rewarded interstitials, whose calls begin with the same word, out of the count.
    EXPECT_EQ(a.mobile.Count("Show Rewarded#"), 1);
    video->ReportOpening();
    // The network reports the reward twice, and it may do so off the main loop: the game
    // hears it once, from its next frame.
    video->ReportEarnedReward({});
    video->ReportEarnedReward({});
    // The reward has been reported but no frame has run, so the game must not have heard of it
    // yet.
    EXPECT_EQ(successes, 0);
    a.w.Step();
    EXPECT_EQ(successes, 1);
    video->ReportClosed();
    // The second close must not create another video or log again; the counts below would be 3 and
    // 2 if it did.
    video->ReportClosed();
    a.w.Step();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(a.mobile.Count("Create Rewarded#"), 2) << "one new video after the close";
    EXPECT_EQ(a.kelvo.Count("Show"), 0) << "only the primary video played";
    EXPECT_EQ(a.w.LogCount("RewardedAdClosed event received"), 1);
}

TEST(MobAdsNetworkRewarded, EachOutcomeReachesTheCallerOnceOrNotAtAll) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&, RewardedAd&)> play;
        int successes, failures;
    };
    // A video closed early or rewarded too late leaves the caller without an answer; only a failed
    // show counts as a failure. Once the ad has closed the request is over, so a reward that
    // arrives afterwards is dropped.
    const std::vector<Case> cases = {
        {"closed early", [](AdsWorld&, RewardedAd& v) { v.ReportOpening(), v.ReportClosed(); }, 0, 0},
        {"failed to show", [](AdsWorld&, RewardedAd& v) { v.ReportFailedToShow("internal"); }, 0, 1},
        {"rewarded after the scene that asked was replaced",
         [](AdsWorld& a, RewardedAd& v) {
             v.ReportOpening();
             // Destroys the Offer object, and the caller's handle with it goes empty. The service
             // itself is kept and still receives the reward, but finds no one to pass it to.
             a.ChangeScene("Next", nullptr);
             v.ReportEarnedReward({});
             v.ReportClosed();
         },
         0, 0},
        {"reward reported after the close (out of order)",
         [](AdsWorld&, RewardedAd& v) {
             v.ReportOpening();
             v.ReportClosed();
             v.ReportEarnedReward({});
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        MobAdsNetwork& ads = Started(a);
        SceneObject& offer = a.w.Create("Offer");
        // The handle ties both callbacks to the life of the component that asked, so they cannot
        // run into a destroyed scene.
        Handle<Component> caller(&offer.AddComponent<Component>());
        auto video = a.mobile.Last<RewardedAd>();
        video->ReportLoaded();
        int successes = 0, failures = 0;
        ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; }, caller);
        c.play(a, *video);
        a.w.Step(2);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
    }
}

TEST(MobAdsNetworkRewarded, ARequestWhileAnotherAdCoversTheGameHearsNothingIsAvailable) {
    AdsWorld a;
    a.AddKelvo();
    MobAdsNetwork& ads = Started(a);
    auto inter = a.mobile.Last<InterstitialAd>();
    inter->ReportLoaded();
    ads.ShowInterstitial();
    inter->ReportOpening();
    int successes = 0, failures = 0;
    // The open interstitial blocks this request at both networks, but the caller still gets a
    // failure so that it does not wait forever.
    ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    ads.ShowInterstitial();
    EXPECT_EQ(failures, 0) << "told from the next frame, as every outcome";
    a.w.Step();
    EXPECT_EQ(failures, 1);
    // Counts shows of every format, so neither the rewarded request nor the second interstitial
    // got through.
    EXPECT_EQ(a.mobile.Count("Show"), 1) << "only the interstitial that covers the game";
    EXPECT_EQ(a.kelvo.Count("Show"), 0);
    // Offline with no second network at all: the caller still hears that nothing came.
    AdsWorld b;
    // The new world's SDKs are now the current ones, so the first world is not stepped again from
    // here on.
    MobAdsNetwork& lone = Started(b);
    b.SetOnline(false);
    lone.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    b.w.Step();
    // The counter is shared by both worlds: one failure from the first and one from this.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);
}

TEST(MobAdsNetworkAppOpen, AnAdShowsUntilItIsFourHoursOld) {
    struct Case {
        double age;  // seconds since it loaded
        bool shown;
    };
    // The limit itself is too old: 3 h 59 min is 14340 s and shows, while exactly 4 h, 14400 s,
    // does not.
    for (const Case c : {Case{3 * 3600 + 59 * 60, true}, Case{4 * 3600.0, false}, Case{0.0, true}}) {
        SCOPED_TRACE(c.age);
        AdsWorld a;
        MobAdsNetwork& ads = Started(a);
        auto ad = a.mobile.Last<AppOpenAd>();
        ad->ReportLoaded();
        // Moves the SDK's clock only. No frames run, so nothing else in the service ages or
        // retries.
        a.mobile.AdvanceClock(c.age);
        ads.ShowAppOpenAd();
        EXPECT_EQ(a.mobile.Count("Show AppOpen#"), c.shown ? 1 : 0);
    }
    AdsWorld a;
    MobAdsNetwork& ads = Started(a);
    auto ad = a.mobile.Last<AppOpenAd>();
    ad->ReportLoaded();
    ads.ShowAppOpenAd();
    ad->ReportPresented();
    // The flag follows the SDK's report that the ad is on screen, and it is what blocks the second
    // request below.
    EXPECT_TRUE(ads.isShowingAd);
    ads.ShowAppOpenAd();
    EXPECT_EQ(a.mobile.Count("Show AppOpen#"), 1) << "not again while it shows";
    ad->ReportDismissed();
    EXPECT_FALSE(ads.isShowingAd);
    // One load from the start-up and one from the dismissal.
    EXPECT_EQ(a.mobile.Count("Load AppOpen#"), 2);
    EXPECT_TRUE(a.w.Logged("Displayed app open ad"));
    EXPECT_TRUE(a.w.Logged("Closed app open ad"));
}

TEST(MobAdsNetworkNative, TheAdFillsThePanelOnTheNextFrameWhateverIsHidden) {
    for (bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "with a panel, its canvas hidden" : "without a panel");
        AdsWorld a;
        SceneObject& canvasObject = a.w.Create("Native Canvas");
        UiCanvas& canvas = canvasObject.AddComponent<UiCanvas>();
        SceneObject& panel = a.w.Create("Native Panel", &canvasObject);
        UiText& headline = a.w.Create("Headline", &panel).AddComponent<UiText>();
        UiText& cta = a.w.Create("Action", &panel).AddComponent<UiText>();
        UiRawImage& icon = a.w.Create("Icon", &panel).AddComponent<UiRawImage>();
        // All references are set before the service starts, because its start-up already hides the
        // panel. In the second round the panel is left out, so the service has none to hide or
        // show.
        MobAdsNetwork& ads = Started(a, [&](MobAdsNetwork& m) {
            m.nativeAdCanvas = &canvas;
            if (withPanel) m.adNativePanel = &panel;
            m.adHeadline = &headline;
            m.adCallToAction = &cta;
            m.adIcon = &icon;
        });
        ads.HideNativeAd();
        // Without a reference the panel keeps the active state it was created with.
        EXPECT_EQ(panel.activeSelf(), !withPanel) << "the start-up hides the panel";
        auto native = std::make_shared<NativeAd>(NativeAd::Content{
            nullptr, nullptr, "Visit the Garage", "Play", "Sirenville", "sirenville://garage"});
        a.mobile.Last<NativeAdLoader>()->ReportLoaded(native);
        // The SDK may report from outside the main loop, so the texts must stay untouched until
        // the next frame.
        EXPECT_EQ(headline.text, "") << "the callback only stores the ad";
        EXPECT_TRUE(ads.nativeAdLoaded);
        a.w.Step();
        EXPECT_EQ(headline.text, "Visit the Garage");
        EXPECT_EQ(cta.text, "Play");
        // Cleared once the content is in place, so later frames do not fill the panel again.
        EXPECT_FALSE(ads.nativeAdLoaded);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_FALSE(canvas.enabled()) << "the canvas stays hidden until ShowNativeAd";
        // Registered in the Part's order; the parts with no object are skipped.
        ASSERT_EQ(native->registered().size(), 3u);
        EXPECT_EQ(native->registered()[0].first, NativeAdAsset::Icon);
        EXPECT_EQ(native->registered()[1].first, NativeAdAsset::Headline);
        EXPECT_EQ(native->registered()[2].first, NativeAdAsset::CallToAction);
        // Filling the panel and showing the canvas are separate steps: an ad can be made ready
        // while hidden and appear only on request.
        ads.ShowNativeAd();
        EXPECT_TRUE(canvas.enabled());
    }
}

TEST(MobAdsNetworkNative, AFailedLoadAsksAgainOnlyAfterFiveSeconds) {
    AdsWorld a;
    Started(a);
    a.mobile.Last<NativeAdLoader>()->ReportLoadFailed("no fill");
    // A second report while a retry is already waiting must not plan another one.
    a.mobile.Last<NativeAdLoader>()->ReportLoadFailed("no fill");
    EXPECT_EQ(a.mobile.Count("Load Native#"), 1);
    // Two steps put the clock at 4.9 s and then at 5.1 s, either side of the retry.
    a.w.Advance(4.9);
    EXPECT_EQ(a.mobile.Count("Load Native#"), 1);
    a.w.Advance(0.2);
    EXPECT_EQ(a.mobile.Count("Load Native#"), 2) << "one retry, however many failures were reported";
    EXPECT_TRUE(a.w.Logged("Native ad failed to load: no fill"));
}

TEST(MobAdsNetworkRateUs, TheRatingLinkUsesThePlatformsIdentifierAndPassesTheGate) {
    struct Case {
        std::string packageId;
        std::string url;  // "" : no link
    };
    // The second identifier shows the escaping: the space becomes %20, & becomes %26 and = becomes
    // %3D, so the whole text stays one id value and cannot add a parameter. With an empty
    // identifier the gate is not even asked.
    const std::vector<Case> cases = {
        {"com.sirenville.firestation", "market://details?id=com.sirenville.firestation"},
        {"com.x y&id=other", "market://details?id=com.x%20y%26id%3Dother"},
        {"", ""},
    };
    // The gate is shared by the whole process, so it is kept here and put back at the end for the
    // tests that follow.
    const LinkOutGate::Gate saved = LinkOutGate::installedGate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageId);
        AdsWorld a;
        // A different name on purpose: the link must use the platform's identifier and ignore this
        // field.
        MobAdsNetwork& ads = Started(a, [](MobAdsNetwork& m) { m.PackageName = "typed.by.hand"; });
        a.w.platform().SetPackageId(c.packageId);
        std::vector<std::string> asked;
        std::function<void()> pass;
        LinkOutGate::Install([&](const std::string& url, std::function<void()> proceed) {
            asked.push_back(url);
            // Keeps the continuation instead of running it, so the test decides when the gate is
            // passed and can see that no link opens before that.
            pass = std::move(proceed);
        });
        ads.RateUs();
        EXPECT_EQ(a.w.platform().Count("OpenURL"), 0) << "nothing opens before the gate is passed";
        if (c.url.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked, std::vector<std::string>{c.url});
            pass();
            EXPECT_EQ(a.w.platform().ArgumentsOf("OpenURL"), std::vector<std::string>{c.url});
        }
    }
    // The gate installed in the loop refers to locals of its round, which are gone by now, so it
    // must not stay installed.
    LinkOutGate::Install(saved);
}

}  // namespace
}  // namespace sv::ads_test
