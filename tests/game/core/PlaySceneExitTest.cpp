#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreWorld.h"
#include "engine/core/Time.h"
#include "game/core/AdServiceLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/SceneFlowLink.h"

namespace sv::core_test {
namespace {

// The rooms above, as the dispatcher sees them: each call recorded with its frame.
struct FakeAds : AdServiceLink {
    bool exists = true;
    int hides = 0;
    bool ServiceExists() const override { return exists; }
    void HideBanner() override { ++hides; }
};
struct FakeFlow : SceneFlowLink {
    std::vector<std::string> calls;
    HeadlessWorld* w = nullptr;
    std::string At() const { return " at " + std::to_string(w->engine().time().frameCount); }
    bool CoverScreen() override {
        calls.push_back("cover" + At());
        return true;
    }
    float FadingSpeed() const override { return 0.5f; }
    void LoadScene(int number) override { calls.push_back("load " + std::to_string(number) + At()); }
};

// Installs the fakes for one test and puts back what was installed before (the rooms above
// install their own links at start).
struct Links {
    FakeAds ads;
    FakeFlow flow;
    AdServiceLink* previousAds = AdServiceLink::current();
    SceneFlowLink* previousFlow = SceneFlowLink::current();
    Links() {
        AdServiceLink::Install(&ads);
        SceneFlowLink::Install(&flow);
    }
    ~Links() {
        AdServiceLink::Install(previousAds);
        SceneFlowLink::Install(previousFlow);
    }
};

TEST(PlaySceneExit, TheBannerIsHiddenWhenThePlaySceneStartsOnlyIfTheServiceExists) {
    for (bool exists : {true, false}) {
        Links links;
        links.ads.exists = exists;
        CoreWorld cw;
        cw.Load("pick");
        cw.w.Step(3);
        EXPECT_EQ(links.ads.hides, exists ? 1 : 0);
        // The loading scene brings back only a banner that this flag calls hidden.
        EXPECT_EQ(GameManager::isBannerHide, exists);
    }
    // No ad service installed at all: nothing to hide, nothing fails.
    CoreWorld cw;
    cw.Load("pick");
    cw.w.Step(3);
    EXPECT_FALSE(GameManager::isBannerHide);
}

TEST(PlaySceneExit, MoreGamesLocksAtOnceThenCoversAndLoadsTheFirstRescueScene) {
    Links links;
    CoreWorld cw;
    links.flow.w = &cw.w;
    cw.Load("pick");
    SceneObject& lockoutObject = cw.w.Create("Lockout");
    EnableDisableItems& lockout = lockoutObject.AddComponent<EnableDisableItems>();
    lockout.dragObject = {Handle<SceneObject>(&cw.Obj("High"))};
    cw.w.Step();
    MainScript::instance->SceneNumber = 2;
    // Pressed under a frozen overlay: the wait still ends.
    Time::SetTimeScale(0.f);
    const uint64_t pressedAt = cw.w.engine().time().frameCount;
    MainScript::instance->MoreGamesButtonPressed();
    EXPECT_FALSE(cw.Get<Interactable>("High").isAllowToDrag);
    EXPECT_TRUE(GameManager::showAds);  // online: the next loading shows an ad
    EXPECT_FALSE(GameManager::cameFromMainMenuScene);
    EXPECT_EQ(GameManager::mainSceneToReturnTo, 2);
    cw.w.Advance(0.75);
    EXPECT_TRUE(links.flow.calls.empty());
    cw.w.Advance(2.0);
    // 0.8 s (48 frames) to cover, then the fader's 0.5 s (30 frames) of real time.
    ASSERT_EQ(links.flow.calls.size(), 2u);
    EXPECT_EQ(links.flow.calls[0], "cover at " + std::to_string(pressedAt + 48));
    EXPECT_EQ(links.flow.calls[1], "load 6 at " + std::to_string(pressedAt + 48 + 30));
    EXPECT_FALSE(cw.Get<Interactable>("High").isAllowToDrag);  // locked until the scene goes
}

}  // namespace
}  // namespace sv::core_test
