#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/SceneFlowLink.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/LoadingSceneLink.h"
#include "game/flow/ScreenFader.h"
#include "game/tappables/GoToNewSceneScript.h"

namespace sv::flow_test {
namespace {

const Vec2 kDoorAt{3.f, 0.f};

// Steps frame by frame until the scene `name` shows; the frames stepped (at most `max`).
int StepUntilScene(FlowWorld& f, const std::string& name, int max = 300) {
    int n = 0;
    while (f.Scene() != name && n < max) f.w.Step(), ++n;
    return n;
}

TEST(SceneDoor, ATapLocksTheSceneFlashesAndLeavesThroughTheFaderAndTheLoadingScene) {
    FlowWorld f;
    f.Start("Lobby Scene");
    f.w.Step(2);
    ASSERT_EQ(SceneFlowLink::current(), &LoadingSceneLink::installed());
    SpriteRenderer& door = f.Get<SpriteRenderer>("Door");
    // Tapped under a frozen overlay: the door sets time going again.
    Time::SetTimeScale(0.f);
    f.w.PressFinger(0, kDoorAt);
    f.w.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(f.Get<Collider>("Door").enabled());
    EXPECT_TRUE(CameraController::stop);
    EXPECT_FALSE(f.Get<Interactable>("Toy").isAllowToDrag);  // locked from the tap on
    EXPECT_TRUE(GameManager::showAds);                       // online: the next loading shows an ad
    f.w.LiftFinger(0);
    // The flash: down to (0.8, 0.8, 0.8, 0.5) and back within 0.3 s.
    int frames = 1;
    float darkest = 1.f;
    for (; frames <= 19; ++frames) f.w.Step(), darkest = std::min(darkest, door.color.a);
    EXPECT_NEAR(darkest, 0.5f, 0.01f);
    EXPECT_EQ(door.color, Color(1.f, 1.f, 1.f, 1.f));
    // Covering starts 0.8 s after the tap (48 frames, one more with the float sums of time).
    while (ScreenFader::instance->FadingDirection != 1 && frames < 60) f.w.Step(), ++frames;
    EXPECT_NEAR(frames, 48, 1);
    // Then the fader's 0.8 real seconds.
    EXPECT_EQ(StepUntilScene(f, LoadingScene::kSceneName), 48);
    EXPECT_EQ(LoadingScene::SceneNumber, 9);
    StepUntilScene(f, "Park Rescue Scene");
    EXPECT_EQ(f.Scene(), "Park Rescue Scene");
}

// The flow as the door sees it, each call recorded.
struct RecordingFlow : SceneFlowLink {
    std::vector<std::string> calls;
    bool CoverScreen() override { return calls.push_back("cover"), true; }
    float FadingSpeed() const override { return 0.25f; }
    void LoadScene(int number) override { calls.push_back("load " + std::to_string(number)); }
};

TEST(SceneDoor, ADoorTappedTwiceOrStartedTwiceInOneFrameLeavesOnce) {
    FlowWorld f;
    RecordingFlow flow;
    SceneFlowLink::Install(&flow);
    f.Start("Lobby Scene");
    f.w.Step(2);
    GoToNewSceneScript& door = f.Get<GoToNewSceneScript>("Door");
    f.w.Tap(kDoorAt);
    f.w.Tap(kDoorAt);
    door.StartActivity();  // a second touch of the same frame reaches the door directly
    f.w.Advance(3.0);
    SceneFlowLink::Install(&LoadingSceneLink::installed());
    EXPECT_EQ(flow.calls, (std::vector<std::string>{"cover", "load 9"}));
}

TEST(SceneDoor, TheMoreGamesButtonGoesThroughTheFaderAndTheLoadingSceneToTheFirstRescueScene) {
    FlowWorld f;
    f.Start("Lobby Scene");
    f.w.Step(2);
    ASSERT_EQ(SceneFlowLink::current(), &LoadingSceneLink::installed());
    MainScript::instance->MoreGamesButtonPressed();
    EXPECT_FALSE(f.Get<Interactable>("Toy").isAllowToDrag);
    int frames = 0;
    while (ScreenFader::instance->FadingDirection != 1 && frames < 60) f.w.Step(), ++frames;
    EXPECT_NEAR(frames, 48, 1);                                       // 0.8 s
    EXPECT_NEAR(StepUntilScene(f, LoadingScene::kSceneName), 48, 1);  // the fader's 0.8 real seconds
    EXPECT_EQ(LoadingScene::SceneNumber, MainScript::kMoreGamesScene);
    StepUntilScene(f, "1 Rescue Fire Scene");
    EXPECT_EQ(f.Scene(), "1 Rescue Fire Scene");
    EXPECT_EQ(GameManager::mainSceneToReturnTo, 2);
}

TEST(SceneDoor, TwoDoorsTappedInOneFrameLeaveOnceForTheFirstDoorsScene) {
    FlowWorld f;
    f.Start("Garage Scene");
    f.w.Step(2);
    SceneObject& second = f.w.Create("Second Door");
    second.AddComponent<GoToNewSceneScript>().sceneNumber = 6;
    f.w.Step();
    f.Get<GoToNewSceneScript>("Door").StartActivity();  // to the Lobby
    second.GetComponent<GoToNewSceneScript>()->StartActivity();
    StepUntilScene(f, LoadingScene::kSceneName);
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
    EXPECT_TRUE(f.w.Logged("LoadingScene: scene 6 not asked for: a scene change is already under way"));
    StepUntilScene(f, "Lobby Scene");
    EXPECT_EQ(f.Scene(), "Lobby Scene");
}

}  // namespace
}  // namespace sv::flow_test
