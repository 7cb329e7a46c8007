/*
 * Checks what the render module puts in its draw list after a frame: the order of entries, the
 * values each carries, sprite bounds, sorting layers and the GUI pass. A test builds a
 * HeadlessWorld, adds components through small helpers, steps the world, then reads the list back.
 * Changes to renderers reach the list only through a step, so a check on drawing follows Step or
 * Advance, while bounds and layer lookups answer at once. Sorting layers are reached through
 * static calls rather than through the world, so a test that replaces them puts the built-in ones
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// With 100 pixels to the unit, the default 200 x 100 picture measures 2 x 1 units, so a centred
// pivot gives a local rect from (-1, -0.5) to (1, 0.5). The expected corners and bounds below rest
// on these numbers.
std::shared_ptr<const SpriteAsset> Box(Vec2 pixels = {200, 100}, Vec2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<SpriteAsset>("sprites/box.svg", "box.svg", pixels, 100.f, pivot,
                                         SpriteBorders{10, 10, 10, 10}, "");
}

const DrawList& Drawn(HeadlessWorld& w) {
    return w.engine().module<RenderModule>()->drawList();
}

// Names of the objects whose components drew, back to front.
std::vector<std::string> DrawOrder(HeadlessWorld& w) {
    std::vector<std::string> names;
    // GUI entries have no source component, so they get a fixed name instead of a dereference of
    // null.
    for (const DrawEntry& e : Drawn(w)) names.push_back(e.source ? e.source->object().name() : "gui");
    return names;
}

// The world owns the object and its renderer; the returned reference is only for further setup.
// The layer is set by name, so a misspelt one would fall back to "Default" and quietly change the
// order a test expects.
SpriteRenderer& Sprite(HeadlessWorld& w, const char* name, const char* layer, int order,
                       SceneObject* parent = nullptr) {
    SpriteRenderer& r = w.Create(name, parent).AddComponent<SpriteRenderer>();
    r.sprite = Box();
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

TEST(DrawList, SortsByLayerThenOrderThenHierarchy) {
    HeadlessWorld w;
    // The lowest order among the visible high layers, yet it must still draw last: the layer is
    // compared before the order.
    Sprite(w, "ui", "UI_Layer", -5);
    Sprite(w, "dragged", "Drag_Layer", 0);
    Sprite(w, "atPointHigh", "Default", 3);
    Sprite(w, "atPointLow", "Default", -2);
    // Parent, child and sibling tie on layer and order, leaving only the hierarchy to separate
    // them: a parent comes before its child, and the child before the parent's next sibling.
    SpriteRenderer& parent = Sprite(w, "parent", "Default_Layer", 7);
    Sprite(w, "child", "Default_Layer", 7, &parent.object());
    Sprite(w, "sibling", "Default_Layer", 7);
    Sprite(w, "backdrop", "Default_Layer", -100);
    // Both this and the disabled renderer would sort to the very end, so either one leaking into
    // the list would show up after "ui".
    Sprite(w, "hidden", "UI_Layer", 99).object().SetActive(false);
    Sprite(w, "off", "UI_Layer", 99).SetEnabled(false);
    w.Step();
    EXPECT_EQ(DrawOrder(w), (std::vector<std::string>{"backdrop", "parent", "child", "sibling", "atPointLow",
                                                      "atPointHigh", "dragged", "ui"}));

    // Hierarchy ties follow the hierarchy as it is now, and order changes apply next frame.
    w.engine().FindObject("sibling")->transform().SetSiblingIndex(0);
    w.engine().FindObject("atPointHigh")->GetComponent<SpriteRenderer>()->sortingOrder = -3;
    // With order 0 it lands between "backdrop" at -100 and the three objects at 7 in its new
    // layer.
    w.engine().FindObject("dragged")->GetComponent<SpriteRenderer>()->SetSortingLayerName("Default_Layer");
    w.Step();
    EXPECT_EQ(DrawOrder(w), (std::vector<std::string>{"backdrop", "dragged", "sibling", "parent", "child",
                                                      "atPointHigh", "atPointLow", "ui"}));
    w.Step();  // a still frame keeps the same order
    EXPECT_EQ(DrawOrder(w)[2], "sibling");
}

TEST(DrawList, EntriesCarryTransformTintAndSpriteAndFollowColourTweens) {
    HeadlessWorld w;
    SpriteRenderer& r = Sprite(w, "cup", "Default", 0);
    r.object().transform().SetLocalPosition({2, 1, 0});
    r.object().transform().SetLocalRotation(90);
    r.color = {1, 0.5f, 0.25f, 0.8f};
    w.Step();
    // Entries are found by the address of the component that drew them. The pointer belongs to the
    // list as it stands after this frame, so it is looked up again once time has advanced.
    const DrawEntry* e = Drawn(w).Find(&r);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, DrawKind::Sprite);
    EXPECT_EQ(e->space, DrawSpace::World);
    EXPECT_EQ(e->sprite, r.sprite.get());
    EXPECT_EQ(e->color, (Color{1, 0.5f, 0.25f, 0.8f}));
    // The quarter turn takes (1, 0.5) to (-0.5, 1), and adding the position (2, 1) gives (1.5, 2).
    const Vec2 corner = e->transform.Apply(e->rect.max);  // local (1, 0.5) turned a quarter
    EXPECT_NEAR(corner.x, 1.5f, 1e-5);
    EXPECT_NEAR(corner.y, 2.f, 1e-5);

    SpriteTweens::Fade(&r, 0.f, 0.5f);
    w.Advance(0.25);
    e = Drawn(w).Find(&r);
    // Halfway through the fade only the range is checked, so the test does not depend on the
    // easing curve.
    EXPECT_GT(e->color.a, 0.f);
    EXPECT_LT(e->color.a, 0.8f);
    EXPECT_EQ(e->color.g, 0.5f);  // a fade leaves the tint
    w.Advance(0.25);
    EXPECT_EQ(Drawn(w).Find(&r)->color, (Color{1, 0.5f, 0.25f, 0.f}));
    // This tween sets alpha as well as tint: it starts from the faded-out 0 and must end at 0.8.
    SpriteTweens::Color(&r, {0.5f, 0.5f, 0.5f, 0.8f}, 0.2f);
    w.Advance(0.2);
    EXPECT_EQ(Drawn(w).Find(&r)->color, (Color{0.5f, 0.5f, 0.5f, 0.8f}));
    w.engine().Destroy(&r);  // a tween on a renderer that goes is dropped silently
    SpriteTweens::Fade(&r, 1.f, 0.2f);
    w.Advance(0.3);
    EXPECT_EQ(Drawn(w).Find(&r), nullptr);
}

// Each case sets up one renderer and compares its bounds with a box worked out by hand. In the
// third, a 4 x 3 size with its pivot at the bottom centre spans (-2, 0) to (2, 3), and scaling by
// (2, 0.5) gives (-4, 0) to (4, 1.5). In the flip case the pivot sits a quarter along a width of
// 4, so x runs from -1 to 3 and mirrors to -3 to 1. The simple case has a size of 9 x 9 that must
// be ignored.
TEST(SpriteRenderer, BoundsFromSpriteOrSlicedSizePivotFlipAndTransform) {
    struct Case {
        const char* what;
        SpriteDrawMode mode;
        Vec2 size;
        Vec2 pivot;
        bool flipX;
        Vec3 position;
        Vec3 scale;
        AxisBox expected;
    };
    const Case cases[] = {
        {"simple, centred",
         SpriteDrawMode::Simple,
         {9, 9},
         {0.5f, 0.5f},
         false,
         {0, 0, 0},
         {1, 1, 1},
         {{-1, -0.5f}, {1, 0.5f}}},
        {"sliced uses size",
         SpriteDrawMode::Sliced,
         {4, 3},
         {0.5f, 0.5f},
         false,
         {1, 1, 0},
         {1, 1, 1},
         {{-1, -0.5f}, {3, 2.5f}}},
        {"sliced, bottom pivot, scaled",
         SpriteDrawMode::Sliced,
         {4, 3},
         {0.5f, 0},
         false,
         {0, 0, 0},
         {2, 0.5f, 1},
         {{-4, 0}, {4, 1.5f}}},
        {"flip mirrors across the pivot",
         SpriteDrawMode::Sliced,
         {4, 2},
         {0.25f, 0.5f},
         true,
         {0, 0, 0},
         {1, 1, 1},
         {{-3, -1}, {1, 1}}},
    };
    HeadlessWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer& r = w.Create(c.what).AddComponent<SpriteRenderer>();
        r.sprite = Box({200, 100}, c.pivot);
        r.drawMode = c.mode;
        r.size = c.size;
        r.flipX = c.flipX;
        r.object().transform().SetLocalPosition(c.position);
        r.object().transform().SetLocalScale(c.scale);
        // Read before any step, so bounds must come from the current fields and transform, not
        // from the last drawn frame.
        const AxisBox b = r.bounds();
        EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-5);
        EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-5);
        EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-5);
        EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-5);
        w.Step();
        const DrawEntry* e = Drawn(w).Find(&r);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->sliced, c.mode == SpriteDrawMode::Sliced);
        EXPECT_EQ(AxisBox::Transformed(e->transform, e->rect), b);  // the list draws what bounds say
    }
}

TEST(SortingLayers, UnknownLayerAtRunTimeFallsBackToDefaultAndLogsOnce) {
    HeadlessWorld w;
    SpriteRenderer& a = Sprite(w, "a", "Drag_Layer", 0);
    SpriteRenderer& b = Sprite(w, "b", "Drag_Layer", 0);
    a.SetSortingLayerName("Drag_Layr");
    b.SetSortingLayerName("Drag_Layr");
    // A repeat on the same renderer: three failed calls over two renderers must still give a
    // single log line.
    a.SetSortingLayerName("Drag_Layr");
    EXPECT_EQ(a.sortingLayerName(), "Default");
    EXPECT_EQ(a.sortingLayerIndex(), SortingLayers::IndexOf("Default"));
    EXPECT_EQ(b.sortingLayerName(), "Default");
    EXPECT_EQ(w.LogCount("Unknown sorting layer \"Drag_Layr\": using \"Default\""), 1);
    // The total is checked too, so a differently worded second message would also fail.
    EXPECT_EQ(w.LogLines().size(), 1u);

    // Scene data must name a known layer: the field refuses the value and keeps its own.
    const FieldInfo* field = TypeRegistry::Find("SpriteRenderer")->FindField("sortingLayerName");
    ASSERT_NE(field, nullptr);
    // Unlike SetSortingLayerName, which accepts the bad name and falls back, the reflected setter
    // reports failure to its caller.
    EXPECT_FALSE(field->set(b, Value("Drag_Layr")));
    EXPECT_TRUE(field->set(b, Value("Character_Layer")));
    EXPECT_EQ(b.sortingLayerName(), "Character_Layer");
    EXPECT_TRUE(SortingLayers::IsKnown("UI_Layer"));
    // Layer names are matched with case.
    EXPECT_FALSE(SortingLayers::IsKnown("ui_layer"));
}

TEST(SortingLayers, ProjectLayersReplaceTheBuiltInOnes) {
    HeadlessWorld w;
    SpriteRenderer& front = Sprite(w, "front", "UI_Layer", 0);
    SpriteRenderer& back = Sprite(w, "back", "Default_Layer", 0);
    // Set after both renderers chose their layers, so the next frame must sort by the new table.
    // "Default" takes 0, "UI_Layer" 1 and "Default_Layer" 2, which puts "front" behind "back".
    SortingLayers::SetNames({"UI_Layer", "Default_Layer"});  // "Default" is added at the back
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
    w.Step();
    EXPECT_EQ(DrawOrder(w), (std::vector<std::string>{"front", "back"}));
    // The checks above are EXPECTs, which carry on after a failure, so the built-in layers are
    // restored either way.
    SortingLayers::Reset();
    w.Step();
    EXPECT_EQ(DrawOrder(w), (std::vector<std::string>{"back", "front"}));
    EXPECT_EQ(front.sortingLayerIndex(), 4);
    EXPECT_EQ(back.sortingLayerIndex(), 0);
}

// Covers the whole screen with one texture. Only the alpha of the current GUI colour is replaced,
// so its tint carries through to the entry.
class Cover : public GuiDrawer {
public:
    std::shared_ptr<const TextureAsset> texture;
    float alpha = 1.f;
    int depth = 0;
    void DrawGui() override {
        Gui::SetColor(Gui::color().WithAlpha(alpha));
        Gui::SetDepth(depth);
        const Vec2 s = Gui::screenSize();
        Gui::DrawTexture({{0, 0}, s}, texture);
    }
};

TEST(GuiPass, DrawsOnTopOfEverythingWithLowerDepthInFront) {
    HeadlessWorld w;
    // A very high order in the front layer, to show that no sprite order lifts a sprite above the
    // GUI.
    Sprite(w, "ui", "UI_Layer", 32000);
    auto tex = std::make_shared<TextureAsset>("textures/black.png", "black.png", Vec2{4, 4});
    Cover& fader = w.Create("fader").AddComponent<Cover>();
    fader.texture = tex;
    fader.alpha = 0.25f;
    fader.depth = -1000;
    Cover& back = w.Create("behind").AddComponent<Cover>();
    // Its texture stays null, and the call still adds an entry, which is why three are expected.
    back.depth = 5;
    w.Step();
    const DrawList& list = Drawn(w);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, DrawKind::Sprite);
    // GUI entries run from high depth to low: 5 is drawn first and -1000 last, on top.
    EXPECT_EQ(list[1].guiDepth, 5);
    const DrawEntry& top = list[2];
    EXPECT_EQ(top.kind, DrawKind::GuiTexture);
    EXPECT_EQ(top.space, DrawSpace::Screen);
    EXPECT_EQ(top.texture, tex.get());
    EXPECT_EQ(top.color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(top.rect, (AxisBox{{0, 0}, {1920, 1080}}));

    fader.SetEnabled(false);  // a disabled drawer draws nothing
    w.Step();
    // The sprite and the other drawer remain.
    EXPECT_EQ(Drawn(w).size(), 2u);
}

}  // namespace
}  // namespace sv
