/*
 * Checks the camera's conversion between screen pixels and world units, and the choice of the main
 * camera. The first test keeps one camera and changes the screen size under it, comparing known
 * points and then converting back and forth. The second adds, disables and deactivates cameras and
 * asks for the main one after each change.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

TEST(CameraConversion, ScreenAndWorldPointsRoundTripAtSeveralScreenSizes) {
    HeadlessWorld w;
    SceneObject& o = w.Create("camera");
    o.SetTag("MainCamera");
    auto& cam = o.AddComponent<Camera>();
    EXPECT_EQ(cam.position().z, Camera::kDefaultZ);
    cam.SetOrthographicSize(4);
    cam.SetPosition({3, -1});
    EXPECT_EQ(cam.position().z, -10.f);  // moving keeps z

    struct Size {
        int w, h;
    };
    // Landscape, portrait and an uneven size, so that an aspect ratio taken the wrong way round
    // would fail.
    for (Size s : {Size{1920, 1080}, Size{800, 600}, Size{1080, 1920}, Size{333, 777}}) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        w.SetScreenSize(s.w, s.h);
        EXPECT_EQ(Screen::width(), s.w);
        // The orthographic size is half the visible height, and the width follows from the aspect:
        // 4 * 1920 / 1080 is about 7.11.
        const float halfW = 4.f * static_cast<float>(s.w) / static_cast<float>(s.h);
        EXPECT_FLOAT_EQ(cam.halfWidth(), halfW);
        // The centre, the top-right and the bottom-left corners of the screen.
        const Vec2 centre = cam.ScreenToWorld(Vec2{s.w * 0.5f, s.h * 0.5f});
        EXPECT_NEAR(centre.x, 3.f, 1e-5f);
        EXPECT_NEAR(centre.y, -1.f, 1e-5f);
        const Vec2 topRight = cam.ScreenToWorld(Vec2{static_cast<float>(s.w), static_cast<float>(s.h)});
        EXPECT_NEAR(topRight.x, 3.f + halfW, 1e-4f);
        // The camera is at y = -1 with 4 units above and below it, so the top edge is at 3 and the
        // bottom edge at -5.
        EXPECT_NEAR(topRight.y, 3.f, 1e-4f);
        const Vec2 bottomLeft = cam.ScreenToWorld(Vec2{0, 0});
        EXPECT_NEAR(bottomLeft.x, 3.f - halfW, 1e-4f);
        EXPECT_NEAR(bottomLeft.y, -5.f, 1e-4f);
        for (Vec2 p : {Vec2{0, 0}, Vec2{17.5f, 400}, Vec2{static_cast<float>(s.w), 3}}) {
            const Vec2 back = cam.WorldToScreen(cam.ScreenToWorld(p));
            // Looser than the world checks because this compares pixels: at a height of 1080 one
            // unit is 135 pixels, which magnifies rounding errors.
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
    }
    // Depth: a screen point at depth 10 lies in the plane z = 0.
    EXPECT_NEAR(cam.ScreenToWorld(Vec3{0, 0, 10}).z, 0.f, 1e-6f);
    EXPECT_NEAR(cam.WorldToScreen(Vec3{3, -1, 0}).z, 10.f, 1e-6f);
}

TEST(CameraConversion, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    HeadlessWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& other = w.Create("minimap");
    other.AddComponent<Camera>();
    // A camera without the tag does not count, even when it is the only one.
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& first = w.Create("first");
    first.SetTag("MainCamera");
    auto& a = first.AddComponent<Camera>();
    SceneObject& second = w.Create("second");
    second.SetTag("MainCamera");
    auto& b = second.AddComponent<Camera>();
    // Both tagged cameras qualify here, and the one added first is chosen.
    EXPECT_EQ(Camera::main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &b);
    // Deactivating the object rules its camera out just as disabling the component does.
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sv
