/*
 * Checks images, text and anchored rectangles by what reaches the draw list after a world step.
 * Tests change a control, step the world, then look the control up with Find, whose null result
 * means that nothing is drawn for it. Rectangles in draw entries are local to the control;
 * combined with the entry's transform they give screen pixels, with the origin at the bottom left.
 * Entries are looked up again after each step and not kept from one frame to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestScene.h"

namespace sv {
namespace {

using testing::UiTestScene;

// The amount is clamped when read, whichever way it was written. For straight fills the rectangle
// and the texture coordinates must be cut by the same fraction, or the picture would be squeezed
// instead of cut off.
TEST(UiImage, FillAmountIsClampedAndCutsTheDrawnImage) {
    UiTestScene s;
    UiImage& bar = s.Image("bar", {0, 0}, {400, 40});
    bar.type = ImageType::Filled;
    bar.SetFillAmount(1.5f);
    EXPECT_EQ(bar.fillAmount(), 1.f);
    bar.SetFillAmount(-0.2f);
    EXPECT_EQ(bar.fillAmount(), 0.f);
    // Scene data writes the field itself: reading clamps it too.
    ASSERT_TRUE(TypeRegistry::Find("UiImage")->FindField("fillAmount")->set(bar, Value(2.f)));
    EXPECT_EQ(bar.fillAmount(), 1.f);

    struct Case {
        FillMethod method;
        int origin;
        float amount;
        AxisBox rect, uv;
    };
    // The bar is 400 x 40 around its centre, so x runs from -200 to 200. A quarter is 100 wide:
    // -200 to -100 from origin 0, 100 to 200 from origin 1, with u cut to 0..0.25 and 0.75..1. The
    // vertical half keeps the full width and y from -20 to 0.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {{-200, -20}, {-100, 20}}, {{0, 0}, {0.25f, 1}}},
        {FillMethod::Horizontal, 1, 0.25f, {{100, -20}, {200, 20}}, {{0.75f, 0}, {1, 1}}},
        {FillMethod::Vertical, 0, 0.5f, {{-200, -20}, {200, 0}}, {{0, 0}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.amount);
        s.w.Step();
        const DrawEntry* e = s.drawn().Find(&bar);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->rect, c.rect);
        EXPECT_EQ(e->uv, c.uv);
        EXPECT_FALSE(e->radialFill);
    }
    // The amount is still 0.5 from the last case. A radial fill is handed on as flag, amount and
    // origin.
    bar.fillMethod = FillMethod::Radial360;
    bar.fillOrigin = 2;
    s.w.Step();
    EXPECT_TRUE(s.drawn().Find(&bar)->radialFill);
    EXPECT_EQ(s.drawn().Find(&bar)->fillAmount, 0.5f);
    EXPECT_EQ(s.drawn().Find(&bar)->fillOrigin, 2);
    // An image filled to nothing gets no draw entry at all, unlike one faded to alpha 0, which is
    // still found at the end of this test.
    bar.SetFillAmount(0.f);
    s.w.Step();
    EXPECT_EQ(s.drawn().Find(&bar), nullptr);

    UiTweens::Fill(&bar, 3.f, 0.5f);  // the target clamps too
    s.w.Advance(0.5);
    EXPECT_EQ(bar.fillAmount(), 1.f);
    UiTweens::Fade(&bar, 0.f, 0.25f);
    s.w.Advance(0.25);
    EXPECT_EQ(s.drawn().Find(&bar)->color.a, 0.f);
}

TEST(UiImage, NativeSizeTakesTheSpritesPixels) {
    UiTestScene s;
    UiImage& icon = s.Image("icon", {0, 0}, {10, 10});
    icon.sprite = std::make_shared<SpriteAsset>("sprites/coin.svg", "coin.svg", Vec2{128, 64}, 200.f,
                                                Vec2{0.5f, 0.5f}, SpriteBorders{}, "");
    // The expected 64 x 32 is half the sprite's 128 x 64, so the native size is not a plain copy
    // of its pixel counts.
    icon.SetNativeSize();
    EXPECT_EQ(icon.object().GetComponent<UiRect>()->size(), (Vec2{64, 32}));
}

TEST(UiCanvas, DrawsInScreenPixelsAmongTheWorldByLayerAndOrder) {
    UiTestScene s("Default", 5);
    UiImage& panel = s.Image("panel", {100, 50}, {200, 100});
    UiText& label = s.Rect("label", {0, 0}, {200, 40}, &panel.object()).AddComponent<UiText>();
    label.text = "+ 10";
    label.color = {0.13f, 0.69f, 0.07f, 0.5f};
    s.w.Step();
    const DrawEntry* p = s.drawn().Find(&panel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->space, DrawSpace::Screen);
    EXPECT_EQ(p->sortingLayer, SortingLayers::IndexOf("Default"));
    EXPECT_EQ(p->sortingOrder, 5);
    // The panel's centre is (100, 50) from the screen's centre (960, 540), so at (1060, 590). Half
    // its size, (100, 50), to each side gives the two corners.
    EXPECT_EQ(AxisBox::Transformed(p->transform, p->rect), (AxisBox{{960, 540}, {1160, 640}}));
    const DrawEntry* t = s.drawn().Find(&label);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(s.drawn().text(*t), "+ 10");
    EXPECT_EQ(t->color, label.color);
    EXPECT_GT(s.drawn().IndexOf(&label), s.drawn().IndexOf(&panel));  // children on top

    // Half the screen: everything halves; the world position of a control is its pixel.
    s.w.SetScreenSize(960, 540);
    s.w.Step();
    EXPECT_EQ(AxisBox::Transformed(s.drawn().Find(&panel)->transform, s.drawn().Find(&panel)->rect),
              (AxisBox{{480, 270}, {580, 320}}));
    // The centre moves from (1060, 590) to (530, 295), exactly half, like the screen.
    EXPECT_EQ(panel.object().transform().position().xy(), (Vec2{530, 295}));
}

TEST(UiRect, AnchorsKeepCornersInPlaceOnAnotherScreenShape) {
    UiTestScene s;
    // Authored for 1920 x 1080: a gear in the top-right corner, a bar stretched along the bottom.
    SceneObject& gear = s.Rect("gear", {960 - 60, 540 - 60}, {120, 120});
    UiRect& g = *gear.GetComponent<UiRect>();
    // Both anchors on one point tie the gear to the top-right corner without stretching it. Its
    // centre at (900, 480) plus half its size, 60, touches that corner at (960, 540).
    g.anchorMin = g.anchorMax = {1, 1};
    SceneObject& bar = s.w.Create("bar", &s.canvas->object());
    UiRect& b = bar.AddComponent<UiRect>();
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 0};
    b.pivot = {0.5f, 0};
    // The anchors span the parent's width, so x is a difference from it: 1920 - 40 = 1880. In
    // height the anchors coincide, and 100 is the height itself.
    b.sizeDelta = {-40, 100};
    // The pivot is on the bar's lower edge, so this puts that edge 10 above the canvas bottom at
    // -540.
    bar.transform().SetLocalPosition({0, -540 + 10, 0});
    s.w.Step();
    EXPECT_EQ(b.size(), (Vec2{1880, 100}));

    s.w.SetScreenSize(1440, 1080);  // 4:3
    s.w.Step();
    const float k = s.canvas->scaleFactor();
    EXPECT_LT(k, 1.f);
    const Vec2 corner = gear.transform().TransformPoint(g.localRect().max);
    EXPECT_NEAR(corner.x, 1440, 0.05);
    EXPECT_NEAR(corner.y, 1080, 0.05);
    // The margins of 20 at the sides and 10 below are canvas units, so on screen they shrink by
    // the scale factor k while the bar still spans the new width.
    const AxisBox onScreen = AxisBox::Transformed(bar.transform().localToWorld(), b.localRect());
    EXPECT_NEAR(onScreen.min.x, 20 * k, 0.05);
    EXPECT_NEAR(onScreen.max.x, 1440 - 20 * k, 0.05);
    EXPECT_NEAR(onScreen.min.y, 10 * k, 0.05);
}

}  // namespace
}  // namespace sv
