#include <gtest/gtest.h>

#include "engine/render/RenderModule.h"
#include "engine/ui/UiButton.h"
#include "tests/engine/ui/UiTestScene.h"

namespace sv {
namespace {

// Fingers injected as the frontend does reach the UI: a tap on a button clicks it, the UI
// answers "over UI" for that finger, and the UI follows the screen size of the input room.
TEST(UiInputBridge, FingersReachTheUiAndTheScreenSizeIsShared) {
    testing::UiTestScene s;
    UiButton& button = s.Image("b", {0, 0}, {200, 100}).object().AddComponent<UiButton>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    s.w.Step();

    s.w.PressFingerOnScreen(0, {960, 540});
    s.w.Step();
    EXPECT_TRUE(s.events().IsPointerOverUi(0));
    s.w.LiftFinger(0);
    s.w.Step();
    EXPECT_EQ(clicks, 1);

    s.w.PressFingerOnScreen(0, {100, 100});  // beside the button
    s.w.Step();
    EXPECT_FALSE(s.events().IsPointerOverUi(0));
    s.w.LiftFinger(0);
    s.w.Step();
    EXPECT_EQ(clicks, 1);

    s.w.SetScreenSize(1280, 720);
    s.w.Step();
    EXPECT_EQ(RenderModule::current()->screenSize(), (Vec2{1280, 720}));
    // The canvas scales with the screen: the button is still at the centre.
    s.w.PressFingerOnScreen(0, {640, 360});
    s.w.Step();
    s.w.LiftFinger(0);
    s.w.Step();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace sv
