// Draw-time effects: what the draw list shows changes, the transforms and renderers do not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Backdrop.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/StateDump.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

std::shared_ptr<const SpriteAsset> Box() {
    return std::make_shared<SpriteAsset>("sprites/box.svg", "box.svg", Vec2{200, 100}, 100.f,
                                         Vec2{0.5f, 0.5f}, SpriteBorders{}, "");
}

RenderModule& Render(HeadlessWorld& w) {
    return *w.engine().module<RenderModule>();
}

// Where the entry drawn by `r` puts the quad's local point `p`.
Vec2 Drawn(HeadlessWorld& w, const SpriteRenderer& r, Vec2 p) {
    const DrawEntry* e = Render(w).drawList().Find(&r);
    EXPECT_NE(e, nullptr);
    return e ? e->transform.Apply(p) : Vec2{};
}

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// An effect's map is the pivot, scale and turn multiplied out, for small turns (taken from
// their series) and large ones alike.
TEST(Presentation, AnEffectsMapIsItsThreeMapsMultipliedForAnyTurn) {
    for (float degrees : {-179.f, -90.f, -14.3f, -5.f, -0.01f, 0.f, 0.3f, 7.f, 14.3f, 14.4f, 45.f, 180.f}) {
        DrawEffect e;
        e.pivot = {1.5f, -2.f};
        e.offset = {0.25f, 0.5f};
        e.scale = {1.2f, 0.8f};
        e.rotation = degrees;
        const Affine2 want = Affine2::FromTRS(e.pivot + e.offset, degrees, {1.f, 1.f}) *
                             Affine2::FromTRS({}, 0.f, e.scale) * Affine2::FromTRS(-e.pivot, 0.f, {1.f, 1.f});
        const Affine2 got = e.Map();
        for (Vec2 p : {Vec2{0.f, 0.f}, Vec2{3.f, -1.f}, Vec2{-2.f, 4.f}}) {
            // Within a few steps of float at these sizes: the series are as good as the calls.
            EXPECT_NEAR(got.Apply(p).x, want.Apply(p).x, 4e-6f) << degrees;
            EXPECT_NEAR(got.Apply(p).y, want.Apply(p).y, 4e-6f) << degrees;
        }
    }
}

TEST(Presentation, AnEffectMovesTheDrawingOfAnObjectAndItsChildrenOnly) {
    HeadlessWorld w;
    SceneObject& prop = w.Create("prop");
    prop.transform().SetPosition({2.f, 1.f, 0.f});
    SpriteRenderer& body = prop.AddComponent<SpriteRenderer>();
    body.sprite = Box();
    SceneObject& part = w.Create("part", &prop);
    part.transform().SetLocalPosition({1.f, 0.f, 0.f});
    SpriteRenderer& partSprite = part.AddComponent<SpriteRenderer>();
    partSprite.sprite = Box();
    SpriteRenderer& other = w.Create("other").AddComponent<SpriteRenderer>();
    other.sprite = Box();
    w.Step();
    const int owner = 0;

    struct Case {
        const char* what;
        DrawEffect effect;
        Vec2 bodyCentre, partCentre;  // where the centres are drawn
    } cases[] = {
        {"offset", {.offset = {0.f, 0.5f}}, {2.f, 1.5f}, {3.f, 1.5f}},
        {"scale about the pivot", {.pivot = {2.f, 0.5f}, .scale = {2.f, 0.5f}}, {2.f, 0.75f}, {4.f, 0.75f}},
        {"turn about the pivot", {.pivot = {2.f, 1.f}, .rotation = 90.f}, {2.f, 1.f}, {2.f, 2.f}},
    };
    for (const Case& c : cases) {
        Render(w).presentation().Set(prop, &owner, c.what, c.effect);
        w.Step();
        ExpectNear(Drawn(w, body, {0.f, 0.f}), c.bodyCentre, c.what);
        ExpectNear(Drawn(w, partSprite, {0.f, 0.f}), c.partCentre, c.what);
        ExpectNear(Drawn(w, other, {0.f, 0.f}), {0.f, 0.f}, c.what);
        // The game's side of the object is untouched.
        EXPECT_EQ(prop.transform().position(), Vec3(2.f, 1.f, 0.f)) << c.what;
        EXPECT_EQ(part.transform().localPosition(), Vec3(1.f, 0.f, 0.f)) << c.what;
        EXPECT_EQ(body.bounds().min, Vec2(1.f, 0.5f)) << c.what;
    }

    Render(w).presentation().Clear(&owner);
    w.Step();
    ExpectNear(Drawn(w, body, {0.f, 0.f}), {2.f, 1.f}, "cleared");
    ExpectNear(Drawn(w, partSprite, {0.f, 0.f}), {3.f, 1.f}, "cleared");
}

TEST(Presentation, TwoOwnersComposeAndTheObjectCastsAShadowBehindItsParts) {
    HeadlessWorld w;
    SceneObject& prop = w.Create("prop");
    SpriteRenderer& body = prop.AddComponent<SpriteRenderer>();
    body.sprite = Box();
    body.SetSortingLayerName("Default");
    body.sortingOrder = 4;
    SpriteRenderer& child = w.Create("child", &prop).AddComponent<SpriteRenderer>();
    child.sprite = Box();
    child.SetSortingLayerName("Default");
    child.sortingOrder = 4;
    const int lift = 0, wiggle = 0;
    Render(w).presentation().Set(prop, &lift, "lift",
                                 {.offset = {0.f, 1.f}, .shadow = 0.5f, .shadowOffset = {0.f, -1.f}});
    Render(w).presentation().Set(prop, &wiggle, "wiggle", {.offset = {3.f, 0.f}});
    w.Step();
    ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 1.f}, "composed");

    const DrawList& list = Render(w).drawList();
    const int bodyAt = list.IndexOf(&body), childAt = list.IndexOf(&child);
    int shadows = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].source) continue;
        ++shadows;
        EXPECT_LT(static_cast<int>(i), bodyAt);
        EXPECT_LT(static_cast<int>(i), childAt);
        EXPECT_LT(list[i].color.a, 0.5f);
        EXPECT_LT(list[i].color.r, 0.2f);
        // Under the presented drawing, by the shadow's offset.
        EXPECT_NEAR(list[i].transform.Apply({0.f, 0.f}).y, 0.f, 1e-4f);
    }
    EXPECT_GT(shadows, 0);

    // The dump lists both effects by object and kind.
    const nlohmann::json dump = StateDump::Build(w.engine());
    ASSERT_EQ(dump["presentation"].size(), 2u);
    EXPECT_EQ(dump["presentation"][0]["object"], prop.path());
    EXPECT_EQ(dump["presentation"][0]["kind"], "lift");
    EXPECT_EQ(dump["presentation"][1]["kind"], "wiggle");

    // A destroyed target takes its effects with it.
    w.engine().Destroy(&prop);
    w.Step(2);
    EXPECT_TRUE(Render(w).presentation().entries().empty());
    EXPECT_TRUE(StateDump::Build(w.engine())["presentation"].empty());
}

TEST(Presentation, NestedTargetsComposeAndFollowTheHierarchyAsItChanges) {
    HeadlessWorld w;
    SceneObject& outer = w.Create("outer");
    SceneObject& other = w.Create("other");
    other.transform().SetPosition({10.f, 0.f, 0.f});
    SceneObject& inner = w.Create("inner", &outer);
    SpriteRenderer& sprite = inner.AddComponent<SpriteRenderer>();
    sprite.sprite = Box();
    const int a = 0, b = 0;
    Presentation& p = Render(w).presentation();
    p.Set(outer, &a, "outer", {.offset = {0.f, 1.f}});
    p.Set(inner, &b, "inner", {.pivot = {0.f, 0.f}, .scale = {2.f, 2.f}});
    w.Step();
    // The inner effect first (scaled about its pivot), then the outer one moves it up.
    ExpectNear(Drawn(w, sprite, {0.5f, 0.f}), {1.f, 1.f}, "nested");

    // Each frame's values are used, without the hierarchy changing.
    p.Set(outer, &a, "outer", {.offset = {0.f, 3.f}});
    w.Step();
    ExpectNear(Drawn(w, sprite, {0.5f, 0.f}), {1.f, 3.f}, "updated");

    // Moved out from under the outer target: only its own effect is left (twice as far from
    // its pivot, the world's origin).
    inner.transform().SetParent(&other, false);
    w.Step();
    ExpectNear(Drawn(w, sprite, {0.5f, 0.f}), {21.f, 0.f}, "moved out");
    // Its own effect ended, and the outer one moved onto the new parent.
    p.Clear(&b);
    p.Set(other, &a, "outer", {.offset = {0.f, -1.f}});
    w.Step();
    ExpectNear(Drawn(w, sprite, {0.5f, 0.f}), {10.5f, -1.f}, "outer only, on the new parent");
}

// A curve's effect: moved up by its progress, turned about its target's position by the
// second parameter's degrees, grown by the third's share and casting a shadow as dark as the
// fourth, all in proportion to it.
struct Rise {
    template <class F>
    static void Of(F t, F anchorX, F anchorY, const F* params, CurveEffect<F>& e) {
        e.pivotX = anchorX;
        e.pivotY = anchorY;
        e.offsetY = params[0] * t;
        e.rotation = params[1] * t;
        e.scaleX = e.scaleY = 1.f + params[2] * t;
        e.shadow = params[3] * t;
        e.shadowX = 0.1f * t;
        e.shadowY = -params[0] * t;
    }
};
// The same shape worked out only one curve at a time.
constexpr EffectCurve::Shape kRiseOneByOne{&ShapeOf<Rise>::One};

// A curve is worked out every frame from the game time at its target's position of that
// frame, restarts when played again, and ends by itself; four at once or one at a time alike.
TEST(Presentation, ACurveFollowsTheClockAndItsTargetAndEndsByItself) {
    for (const EffectCurve::Shape* shape : {&ShapeOf<Rise>::kShape, &kRiseOneByOne}) {
        SCOPED_TRACE(shape->four ? "four at once" : "one at a time");
        HeadlessWorld w(0.25f);  // a frame is a quarter of the curve
        SceneObject& prop = w.Create("prop");
        SpriteRenderer& body = prop.AddComponent<SpriteRenderer>();
        body.sprite = Box();
        Presentation& p = Render(w).presentation();
        const int owner = 0;
        const EffectCurve rise{.shape = shape, .params = {4.f}, .seconds = 1.f};
        p.Play(prop, &owner, "rise", rise, Time::time());
        ASSERT_EQ(p.entries().size(), 1u);
        EXPECT_EQ(p.entries()[0].effect.offset, Vec2(0.f, 0.f));  // at its start, before a frame
        w.Step();
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {0.f, 1.f}, "a quarter");
        prop.transform().SetPosition({3.f, 0.f, 0.f});
        w.Step();
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 2.f}, "half, where the target went");
        EXPECT_EQ(StateDump::Build(w.engine())["presentation"][0]["offset"][1], 2.f);
        p.Play(prop, &owner, "rise", rise, Time::time());  // again: from the start, still one
        w.Step();
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 1.f}, "restarted");
        EXPECT_EQ(p.entries().size(), 1u);
        w.Step(2);
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 3.f}, "three quarters");
        w.Step();
        EXPECT_TRUE(p.entries().empty());
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 0.f}, "over");

        // Set by the same owner, a fixed effect replaces the curve; one of no length shows
        // nothing; a curve played over a fixed effect replaces it.
        p.Play(prop, &owner, "rise", rise, Time::time());
        p.Set(prop, &owner, "still", {.offset = {0.f, -1.f}});
        w.Step(8);
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, -1.f}, "fixed");
        p.Play(prop, &owner, "rise", rise, Time::time());
        w.Step();
        ExpectNear(Drawn(w, body, {0.f, 0.f}), {3.f, 1.f}, "a curve again");
        p.Play(prop, &owner, "rise", {.shape = shape, .params = {4.f}, .seconds = 0.f}, Time::time());
        w.Step();
        EXPECT_TRUE(p.entries().empty());
    }
}

// Curves of one shape worked out four at a time draw as each worked out by itself would, for
// any count (the last four filled up), small turns and large, and curves that end while the
// others run on; each entry shows its own effect.
TEST(Presentation, CurvesWorkedOutFourAtATimeDrawAsOneAtATime) {
    // Seven frames of six curves: where two corners of each drawing (shadows too) are drawn,
    // how dark each is, and each curve's effect.
    struct Seen {
        std::vector<Vec2> drawn;
        std::vector<float> alphas;
        std::vector<DrawEffect> effects;
    };
    auto run = [](const EffectCurve::Shape& shape) {
        HeadlessWorld w(1.f / 8.f);
        int owners[6] = {};
        for (int i = 0; i < 6; ++i) {
            SceneObject& prop = w.Create("prop" + std::to_string(i));
            prop.transform().SetPosition({1.5f * i, 0.5f * i, 0.f});
            SpriteRenderer& body = prop.AddComponent<SpriteRenderer>();
            body.sprite = Box();
            // Turns of half a degree to 60 at the end; every second one casts a shadow; the
            // fourth ends at half the others' time.
            const float degrees[] = {3.f, 60.f, -8.f, 14.f, -40.f, 0.5f};
            Render(w).presentation().Play(
                prop, &owners[i], "rise",
                {.shape = &shape,
                 .params = {0.5f * i + 0.5f, degrees[i], 0.1f * i, i % 2 ? 0.5f : 0.f},
                 .seconds = i == 3 ? 0.5f : 1.f},
                Time::time());
        }
        Seen seen;
        for (int frame = 0; frame < 7; ++frame) {
            w.Step();
            for (const DrawEntry& e : Render(w).drawList())
                for (Vec2 p : {Vec2{-1.f, -0.5f}, Vec2{1.f, 0.5f}})
                    seen.drawn.push_back(e.transform.Apply(p));
            for (const DrawEntry& e : Render(w).drawList()) seen.alphas.push_back(e.color.a);
            const auto& entries = Render(w).presentation().entries();
            EXPECT_EQ(entries.size(), frame < 3 ? 6u : 5u) << "frame " << frame;
            for (const Presentation::Entry& e : entries) {
                EXPECT_GT(e.effect.offset.y, 0.f);  // worked out for the frame drawn, not the start
                seen.effects.push_back(e.effect);
            }
        }
        return seen;
    };
    const Seen four = run(ShapeOf<Rise>::kShape), one = run(kRiseOneByOne);
    ASSERT_EQ(four.drawn.size(), one.drawn.size());
    for (size_t i = 0; i < four.drawn.size(); ++i) EXPECT_EQ(four.drawn[i], one.drawn[i]) << "point " << i;
    EXPECT_EQ(four.alphas, one.alphas);
    // The shadows are there: two for each curve that casts one (three, then two once the
    // fourth is over) besides the six drawings.
    EXPECT_EQ(four.alphas.size(), 3u * (6u + 3u * 2u) + 4u * (6u + 2u * 2u));
    ASSERT_EQ(four.effects.size(), one.effects.size());
    for (size_t i = 0; i < four.effects.size(); ++i) {
        EXPECT_EQ(four.effects[i].offset, one.effects[i].offset);
        EXPECT_EQ(four.effects[i].scale, one.effects[i].scale);
        EXPECT_EQ(four.effects[i].rotation, one.effects[i].rotation);
    }
}

// Counts its steps; can wake a second presenter or put itself to sleep from inside a step.
class CountingPresenter : public Presenter {
public:
    explicit CountingPresenter(Presentation& p) : presentation(p) {}
    ~CountingPresenter() override = default;
    void Present() override {
        ++steps;
        if (wakes) presentation.Wake(*wakes);
        if (sleepAfter > 0 && steps >= sleepAfter) presentation.Sleep(*this);
    }
    Presentation& presentation;
    int steps = 0;
    int sleepAfter = 0;
    CountingPresenter* wakes = nullptr;
};

TEST(Presentation, PresentersAreSteppedOnceAFrameOnlyWhileAwake) {
    HeadlessWorld w;
    Presentation& p = Render(w).presentation();
    CountingPresenter first(p), second(p), third(p);
    first.sleepAfter = 3;
    first.wakes = &second;  // woken in a step: stepped in that frame too
    p.Wake(first);
    p.Wake(first);  // once only
    w.Step(5);
    EXPECT_EQ(first.steps, 3);
    EXPECT_EQ(second.steps, 5);
    EXPECT_EQ(p.awakeCount(), 1u);
    p.Sleep(second);
    p.Sleep(second);
    w.Step(2);
    EXPECT_EQ(second.steps, 5);
    EXPECT_EQ(p.awakeCount(), 0u);
    {
        // One that goes away while awake is no longer stepped.
        CountingPresenter gone(p);
        p.Wake(gone);
        p.Wake(third);
        w.Step();
        EXPECT_EQ(gone.steps, 1);
    }
    w.Step();
    EXPECT_EQ(third.steps, 2);
    EXPECT_EQ(p.awakeCount(), 1u);
}

TEST(Presentation, TheBackdropColourReachesTheDrawList) {
    HeadlessWorld w;
    w.Step();
    EXPECT_EQ(Render(w).drawList().backdrop(), Color::Black());
    Backdrop& backdrop = w.Create("camera").AddComponent<Backdrop>();
    backdrop.color = Color{0.9f, 0.8f, 0.6f, 1.f};
    w.Step();
    EXPECT_EQ(Render(w).drawList().backdrop(), backdrop.color);
    backdrop.SetEnabled(false);
    w.Step();
    EXPECT_EQ(Render(w).drawList().backdrop(), Color::Black());
}

}  // namespace
}  // namespace sv
