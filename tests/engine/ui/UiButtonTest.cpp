#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "tests/engine/ui/UiTestScene.h"

namespace sv {
namespace {

using testing::UiTestScene;

class TestPanelScript : public Component {
public:
    int pressed = 0;
    void Pressed() { ++pressed; }
    static void Reflect(TypeBuilder& t) { t.Method("Pressed", &TestPanelScript::Pressed); }
};
SV_REGISTER_COMPONENT(TestPanelScript);

struct ButtonScene : UiTestScene {
    UiButton* a;
    UiButton* b;
    int aClicks = 0, bClicks = 0;
    ButtonScene() {
        // b overlaps the right half of a and comes later in the hierarchy, so it is on top.
        a = &Image("a", {0, 0}, {200, 100}).object().AddComponent<UiButton>();
        b = &Image("b", {100, 0}, {200, 100}).object().AddComponent<UiButton>();
        a->onClick.Add([this] { ++aClicks; });
        b->onClick.Add([this] { ++bClicks; });
        w.Step();
    }
};

constexpr Vec2 kOnlyA{960 - 80, 540};
constexpr Vec2 kOverlap{960 + 50, 540};
constexpr Vec2 kBeside{960 - 300, 540};

TEST(UiButton, ClickReachesOnlyTheTopmostButtonAndOnlyWhenInteractable) {
    ButtonScene s;
    s.Tap(kOverlap);
    EXPECT_EQ(s.bClicks, 1);
    EXPECT_EQ(s.aClicks, 0);
    s.Tap(kOnlyA);
    EXPECT_EQ(s.aClicks, 1);

    // A button that is not interactable takes the tap and does nothing with it.
    s.b->interactable = false;
    s.Tap(kOverlap);
    EXPECT_EQ(s.bClicks, 1);
    EXPECT_EQ(s.aClicks, 1);
    // A graphic that lets the pointer through does not shield the button below.
    s.b->graphic()->blocksPointer = false;
    s.Tap(kOverlap);
    EXPECT_EQ(s.aClicks, 2);

    // A press that leaves the button before coming up is no click.
    s.events().PointerEvent(0, kOnlyA, PointerPhase::Down);
    s.w.Step();
    s.events().PointerEvent(0, kBeside, PointerPhase::Move);
    s.events().PointerEvent(0, kBeside, PointerPhase::Up);
    s.w.Step();
    EXPECT_EQ(s.aClicks, 2);

    // A canvas drawn behind loses even when it comes later in the hierarchy.
    UiCanvas& under = s.Canvas("Under", "Default", 0);
    UiButton& c = s.Image("c", {0, 0}, {200, 100}, &under.object()).object().AddComponent<UiButton>();
    int cClicks = 0;
    c.onClick.Add([&] { ++cClicks; });
    s.Tap(kOnlyA);
    EXPECT_EQ(s.aClicks, 3);
    EXPECT_EQ(cClicks, 0);
}

TEST(UiButton, SceneDataCallsByNameAndTintFollowsState) {
    ButtonScene s;
    auto& panel = s.w.Create("panel").AddComponent<TestPanelScript>();
    s.a->clickTargets = {panel.object().handle()};
    s.a->clickMethods = {"Pressed"};
    EXPECT_TRUE(s.events().ClickByName("a"));
    EXPECT_EQ(panel.pressed, 1);
    EXPECT_EQ(s.aClicks, 1);

    const UiGraphic* look = s.a->graphic();
    s.events().PointerEvent(0, kOnlyA, PointerPhase::Down);
    s.w.Step();
    EXPECT_TRUE(s.a->isPressed());
    EXPECT_EQ(s.drawn().Find(look)->color, s.a->pressedColor);
    s.events().PointerEvent(0, kOnlyA, PointerPhase::Up);
    s.w.Step();
    EXPECT_EQ(panel.pressed, 2);
    EXPECT_EQ(s.drawn().Find(look)->color, Color::White());
    s.a->interactable = false;
    s.w.Step();
    EXPECT_EQ(s.drawn().Find(look)->color, s.a->disabledColor);
    EXPECT_FALSE(s.events().ClickByName("a"));
    EXPECT_EQ(panel.pressed, 2);
}

TEST(UiEventSystem, PointerOverUiAndSelection) {
    ButtonScene s;
    UiEventSystem& ev = s.events();
    EXPECT_FALSE(ev.IsPointerOverUi(0));  // never seen
    ev.PointerEvent(0, kOnlyA, PointerPhase::Down);
    EXPECT_TRUE(ev.IsPointerOverUi(0));  // the position counts at once
    s.w.Step();
    EXPECT_EQ(ev.selected(), s.a);
    ev.PointerEvent(0, kOnlyA, PointerPhase::Up);
    s.w.Step();
    EXPECT_EQ(ev.selected(), s.a);  // stays selected until a press lands elsewhere

    ev.PointerEvent(0, kBeside, PointerPhase::Down);
    EXPECT_FALSE(ev.IsPointerOverUi(0));
    s.w.Step();
    EXPECT_EQ(ev.selected(), nullptr);
    EXPECT_FALSE(ev.IsPointerOverUi(1));                            // another finger
    ev.PointerEvent(1, {960 + 199, 540 + 49}, PointerPhase::Down);  // just inside b's corner
    EXPECT_TRUE(ev.IsPointerOverUi(1));
    EXPECT_FALSE(ev.IsOverUi({960 + 201, 540}));

    s.canvas->object().SetActive(false);
    EXPECT_FALSE(ev.IsPointerOverUi(1));
}

TEST(UiButton, WorldCanvasOnAnItemDrawsInTheWorldAndTakesTapsThroughTheCamera) {
    UiTestScene s;
    SceneObject& item = s.w.Create("locker");
    item.transform().SetLocalPosition({5, 0, 0});
    item.transform().SetLocalScale({0.01f, 0.01f, 1});
    UiCanvas& world = item.AddComponent<UiCanvas>();
    world.renderMode = CanvasMode::WorldSpace;
    world.SetSortingLayerName("Default_Layer");
    UiImage& lockImage = s.Image("lock", {0, 0}, {100, 100}, &item);
    UiButton& lock = lockImage.object().AddComponent<UiButton>();
    int clicks = 0;
    lock.onClick.Add([&] { ++clicks; });
    // A nested canvas only re-sorts its subtree; it still draws in the world.
    SceneObject& badge = s.Rect("badge", {0, 60}, {40, 40}, &item);
    badge.AddComponent<UiCanvas>().sortingOrder = 9;
    UiImage& badgeImage = badge.AddComponent<UiImage>();
    s.w.Step();
    const DrawEntry* e = s.drawn().Find(&lockImage);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->space, DrawSpace::World);
    EXPECT_EQ(AxisBox::Transformed(e->transform, e->rect).center(), (Vec2{5, 0}));
    const DrawEntry* b = s.drawn().Find(&badgeImage);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->space, DrawSpace::World);
    EXPECT_EQ(b->sortingLayer, SortingLayers::IndexOf("Default"));  // the nested canvas's own layer
    EXPECT_EQ(b->sortingOrder, 9);

    s.Tap({500, 0});  // no camera yet: world canvases take no pointer
    EXPECT_EQ(clicks, 0);
    s.events().SetScreenToWorld([](Vec2 p) { return p / 100.f; });
    s.Tap({500, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.events().IsOverUi({540, 40}));
    EXPECT_FALSE(s.events().IsOverUi({560, 0}));
}

}  // namespace
}  // namespace sv
