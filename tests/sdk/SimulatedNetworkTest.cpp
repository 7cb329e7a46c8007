/*
 * Runs the simulated ad SDKs in a headless world and moves its clock by hand to check load timing,
 * refusals, rewards and closing. An ad is created, given its callbacks, loaded, and shown once the
 * load delay has passed; a showing puts up a panel whose buttons are clicked by name. Answers come
 * only as the world advances, so the tests read their counters after moving the clock. The last
 * test parses settings alone, without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiEventSystem.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sdk/SimulatedKelvoAds.h"
#include "sdk/SimulatedMobileAds.h"

namespace sv {
namespace {

// Both simulated SDKs over one network, in a headless world (made after them, so that they
// outlive it).
struct Simulated {
    explicit Simulated(SimulatedAdSettings s = {}) : network(s), mobile(network), kelvo(network) {}
    // Gives false when there is no such button to click, which the tests use to show that an ad
    // cannot be closed yet.
    bool Click(const char* name) { return w.engine().module<UiEventSystem>()->ClickByName(name); }
    bool Shown(const char* name) { return w.engine().FindObject(name) != nullptr; }
    // Members are built in the order they are declared here, whatever the initialiser list says.
    // Both SDKs are made from the network, so it has to come before them.
    SimulatedAdNetwork network;
    SimulatedMobileAds mobile;
    SimulatedKelvoAds kelvo;
    HeadlessWorld w;
};

// At a rate of 0.5 the answers alternate, starting with a failure, so no chance is involved. Each
// round lasts 1.1 s around a delay of 1.0 s: nothing new at 0.9 s, one more answer at the end.
TEST(SimulatedNetwork, LoadsFillAsOftenAsTheFillRateSaysAfterTheLoadDelay) {
    SimulatedAdSettings s;
    s.fillRate = 0.5;
    s.loadDelay = 1.0;
    Simulated sim(s);
    std::vector<std::string> answers;
    for (int i = 0; i < 4; ++i) {
        auto ad = sim.mobile.CreateInterstitialAd("unit");
        ad->onAdLoaded.Add([&] { answers.push_back("loaded"); });
        ad->onAdFailedToLoad.Add([&](const std::string&) { answers.push_back("failed"); });
        ad->LoadAd(AdRequest{});
        sim.w.Advance(0.9);
        EXPECT_EQ(answers.size(), static_cast<size_t>(i)) << "no answer before the delay";
        sim.w.Advance(0.2);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "loaded", "failed", "loaded"}));
}

// LoadAppOpenAd hands nothing back, so until the callback runs the test holds no reference to the
// ad. It must still be alive and loaded when the callback moves it into got.
TEST(SimulatedNetwork, ALoadAnsweredThroughACallbackArrivesWithNobodyElseHoldingTheAd) {
    Simulated sim;
    std::shared_ptr<AppOpenAd> got;
    sim.mobile.LoadAppOpenAd("open", ScreenOrientation::Portrait, AdRequest{},
                             [&](std::shared_ptr<AppOpenAd> ad, const std::string&) { got = std::move(ad); });
    sim.w.Advance(1.1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->IsLoaded());
}

// Either flag is enough for a refusal: a request with childDirected off never loads, and an
// initialisation with nonPersonalized off never reports back, even after 3 s.
TEST(SimulatedNetwork, ARequestThatIsNotChildDirectedIsRefused) {
    Simulated sim;
    AdRequest adult;
    adult.audience.childDirected = false;
    auto ad = sim.mobile.CreateRewardedAd("unit");
    int answers = 0;
    ad->onAdLoaded.Add([&] { ++answers; });
    ad->LoadAd(adult);
    bool initialized = false;
    AdAudience personalised = AdAudience::ChildDirected();
    personalised.nonPersonalized = false;
    sim.mobile.Initialize(personalised, [&] { initialized = true; });
    sim.w.Advance(3.0);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(initialized);
}

// The video runs for 5 s: there is no reward at 4.9 s and one at 5.1 s. However it ends, it must
// report closing exactly once and take its panel away. A dropped video does that without a click
// on Close Ad.
TEST(SimulatedNetwork, TheRewardedVideoRewardsOnlyWhenItRanToTheEnd) {
    struct Case {
        const char* name;
        bool drop;
        double skipAt;  // seconds into the video the child closes it (< 0: never)
        int rewards, failures;
    };
    const Case cases[] = {
        {"watched to the end", false, -1.0, 1, 0},
        {"skipped after three seconds", false, 3.0, 0, 0},
        {"the network drops half-way", true, -1.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedAdSettings s;
        s.dropRewardedMidVideo = c.drop;
        Simulated sim(s);
        auto video = sim.mobile.CreateRewardedAd("unit");
        int rewards = 0, failures = 0, closes = 0;
        video->onUserEarnedReward.Add([&](const AdReward&) { ++rewards; });
        video->onAdFailedToShow.Add([&](const std::string&) { ++failures; });
        video->onAdClosed.Add([&] { ++closes; });
        video->LoadAd(AdRequest{});
        sim.w.Advance(1.1);
        video->Show();
        EXPECT_TRUE(sim.Shown("Simulated Ad"));
        if (c.skipAt > 0) {
            sim.w.Advance(c.skipAt);
            EXPECT_TRUE(sim.Click("Skip"));
        } else {
            sim.w.Advance(4.9);
            EXPECT_EQ(rewards, 0) << "nothing before the end";
            sim.w.Advance(0.2);
            if (!c.drop) {
                EXPECT_TRUE(sim.Click("Close Ad"));
            }
        }
        sim.w.Step(2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(sim.Shown("Simulated Ad"));
    }
}

TEST(SimulatedNetwork, TheInterstitialCanBeClosedOnlyAfterItsDelay) {
    Simulated sim;
    auto ad = sim.mobile.CreateInterstitialAd("unit");
    int closes = 0;
    ad->onAdClosed.Add([&] { ++closes; });
    ad->LoadAd(AdRequest{});
    sim.w.Advance(1.1);
    ad->Show();
    // The close button comes 3 s into the showing: a click at 2.9 s finds nothing, one at 3.1 s
    // works.
    sim.w.Advance(2.9);
    EXPECT_FALSE(sim.Click("Close Ad"));
    sim.w.Advance(0.2);
    EXPECT_TRUE(sim.Click("Close Ad"));
    sim.w.Step();
    EXPECT_EQ(closes, 1);
    // The second network's placements share the panel, and a show over it fails.
    std::vector<std::string> heard;
    KelvoShowListener listener;
    listener.failed = [&](std::string, KelvoShowError e, std::string) {
        heard.push_back(KelvoShowErrorName(e));
    };
    // kelvo was never initialised in this test, and the failure is heard at once, without a step
    // of the world.
    sim.kelvo.Show("Rewarded_Android", listener);
    EXPECT_EQ(heard, std::vector<std::string>{"NOT_INITIALIZED"});
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST(SimulatedAdSettings, ABrokenSettingIsNamedAndTheDefaultsStay) {
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {R"({"fillRate": 0.25, "loadDelay": 2})", {}},
        {R"({"fillRate": 1.5})", {"ads.json: fillRate: must be between 0.000000 and 1.000000"}},
        {R"({"loadDelay": "soon"})", {"ads.json: loadDelay: must be a number"}},
        {R"({"fillrate": 0.5})", {"ads.json: fillrate: unknown setting"}},
        {R"({"dropRewardedMidVideo": 1})", {"ads.json: dropRewardedMidVideo: must be true or false"}},
        {R"([1, 2])", {"ads.json: not a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimulatedAdSettings s;
        std::vector<std::string> problems;
        EXPECT_EQ(s.Parse(c.text, "ads.json", problems), c.problems.empty());
        EXPECT_EQ(problems, c.problems);
        // A refused value is neither stored nor clamped: 1.5 leaves the fill rate at its default
        // of 1.0. Setting names are case-sensitive, so "fillrate" is unknown.
        EXPECT_EQ(s.fillRate, c.problems.empty() ? 0.25 : 1.0);
    }
    // The project's own file reads without a problem.
    SimulatedAdSettings project;
    std::vector<std::string> problems;
    EXPECT_TRUE(project.LoadFile(std::string(SV_TEST_DIR) + "/../assets/settings/simulated_ads.json",
                                 "simulated_ads.json", problems));
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace sv
