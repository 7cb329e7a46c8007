/*
 * Replays a seven-line input script against a headless scene with a camera and one canvas button,
 * and checks the frame in which each command takes effect. Each pass of the loop hands the
 * commands that are due to the engine, steps one frame, and then notes what the game sees: the
 * back request, the click count and a touch that has just begun. The two commands that cannot be
 * carried out must leave a log line and still let the script finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace sv {
namespace {

TEST(ScriptedInput, ReplaysKeysClicksCallsAndWorldTouchesAtTheirTimes) {
    HeadlessWorld w;
    SceneObject& cam = w.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    SceneObject& canvas = w.Create("Canvas");
    canvas.AddComponent<UiCanvas>();
    SceneObject& bell = w.Create("Ring Bell", &canvas);
    bell.AddComponent<UiRect>().sizeDelta = {200, 100};
    bell.transform().SetLocalPosition({-600, 300, 0});
    bell.AddComponent<UiImage>();
    UiButton& button = bell.AddComponent<UiButton>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    std::string error;
    auto script = InputScript::Parse(
        "0 key escape\n"
        "0.05 click \"Ring Bell\"\n"
        "0.1 call \"Ring Bell\" Click   # call by name reaches the button too\n"
        "0.15 down 1 0\n"
        "0.2 up 1 0\n"
        "0.3 click \"Ring Bell\"\n"
        "0.3 call Nobody Click\n",
        "test.txt", error);
    ASSERT_TRUE(script) << error;
    ScriptedInput input(std::move(*script));
    std::vector<int> backFrames, clicksAt, touchFrames;
    Vec2 touchedAt{};
    for (int frame = 0; frame < 30; ++frame) {
        // Frame 17 comes just before the click due at 0.3 s (frame 18 at 60 frames a second), so
        // that click finds the button switched off.
        if (frame == 17) button.interactable = false;
        // Commands go in before the step, so the frame about to run already sees them; applied
        // after it, each effect would be recorded one frame later.
        input.ApplyDue(w.engine().time().unscaledTime, w.engine());
        w.Step();
        if (Input::backRequested()) backFrames.push_back(frame);
        clicksAt.push_back(clicks);
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
            touchFrames.push_back(frame);
            touchedAt = Input::GetTouch(0).position;
        }
    }
    EXPECT_EQ(backFrames, std::vector<int>{0});  // a key counts for one frame
    EXPECT_EQ(clicksAt[2], 0);
    EXPECT_EQ(clicksAt[3], 1);  // 0.05 s is due before the fourth frame (t = 0.05)
    // 0.1 s is frame 6, where the call by name adds the second click.
    EXPECT_EQ(clicksAt[6], 2);
    EXPECT_EQ(clicks, 2);  // the last click found the button not interactable
    // The press is due at 0.15 s, which is frame 9 at 60 frames a second.
    EXPECT_EQ(touchFrames, std::vector<int>{9});
    // One world unit right of the centre: 108 px at 1920 x 1080 and an orthographic size of 5.
    EXPECT_NEAR(touchedAt.x, 960 + 108, 0.01);
    EXPECT_NEAR(touchedAt.y, 540, 0.01);
    EXPECT_TRUE(w.Logged("Input script line 6: no interactable button \"Ring Bell\" to click"));
    EXPECT_TRUE(w.Logged("Input script line 7: no active object \"Nobody\" to call Click on"));
    EXPECT_TRUE(input.finished());
}

}  // namespace
}  // namespace sv
