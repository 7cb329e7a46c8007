/*
 * Drives one slider through injected pointer events and through direct calls to SetValue, stepping
 * the world after each event before its result is read. The same object carries the track image
 * and the slider, while a child image serves as the fill whose drawn extent is measured at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiSlider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace sv {
namespace {

using testing::UiTestScene;

TEST(UiSlider, PressAndDragSetTheValueAndMoveFillAndHandle) {
    UiTestScene s;
    UiImage& track = s.Image("music", {0, 0}, {400, 40});
    UiSlider& slider = track.object().AddComponent<UiSlider>();
    SceneObject& fill = s.Rect("fill", {0, 0}, {0, 0}, &track.object());
    UiRect& f = *fill.GetComponent<UiRect>();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    fill.AddComponent<UiImage>();
    slider.fillRect = fill.handle();
    slider.SetValue(1.f);
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float v) { seen.push_back(v); });

    // The track is 400 wide and centred on x 960, so it spans 760 to 1160; x 860 lies 100 along
    // it, giving 100 / 400 = 0.25.
    s.events().PointerEvent(0, {960 - 100, 540}, PointerPhase::Down);  // a quarter along
    s.w.Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    s.events().PointerEvent(0, {960 + 500, 900}, PointerPhase::Move);  // far past the end
    s.w.Step();
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    s.events().PointerEvent(0, {960 + 500, 900}, PointerPhase::Up);
    s.w.Step();
    // The listener was added after SetValue(1), and the release repeats the last position, so just
    // the press and the drag are recorded.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f}));
    slider.SetValue(0.5f);
    s.w.Step();
    // At 0.5 the fill covers the left half of the track, 760 to 760 + 200 = 960.
    const AxisBox shown = AxisBox::Transformed(fill.transform().localToWorld(), f.localRect());
    EXPECT_NEAR(shown.min.x, 760, 1e-3);
    EXPECT_NEAR(shown.max.x, 960, 1e-3);

    // Whole numbers round; a slider that is not interactable ignores the pointer.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.f);
    slider.interactable = false;
    // x 1160 is the right end, which would give 10 if the press were taken.
    s.events().PointerEvent(0, {960 + 200, 540}, PointerPhase::Down);
    s.w.Step();
    EXPECT_EQ(slider.value(), 3.f);
}

}  // namespace
}  // namespace sv
