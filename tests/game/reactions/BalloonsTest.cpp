// Balloons at rest: those resting at one spot are drawn apart, evenly about it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/reactions/BobReaction.h"

namespace sv {
namespace {

// Each balloon's drawn sideways drift, by name.
std::map<std::string, float> Drifts(HeadlessWorld& w) {
    std::map<std::string, float> drifts;
    for (const Presentation::Entry& e : w.engine().module<RenderModule>()->presentation().entries())
        if (e.kind == "bob" && e.target.get()) drifts[e.target.get()->name()] = e.effect.offset.x;
    return drifts;
}

// Three resting at one spot spread out; one taken elsewhere rests alone, undrifted, and the two
// left close up about their spot.
TEST(Balloons, RestingAtOneSpotTheyDriftApartEvenlyAndCloseUpWhenOneLeaves) {
    HeadlessWorld w;
    const auto sprite = std::make_shared<SpriteAsset>("sprites/balloon.svg", "balloon.svg", Vec2{100, 150},
                                                      100.f, Vec2{0.5f, 0.f}, SpriteBorders{}, "");
    std::vector<SceneObject*> balloons;
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = w.Create("balloon " + std::to_string(i));
        b.transform().SetPosition({2.f, 1.f, 0.f});
        b.AddComponent<SpriteRenderer>().sprite = sprite;
        b.AddComponent<BobReaction>().spread = 1.2f;
        balloons.push_back(&b);
    }
    w.Step(300);
    auto drifts = Drifts(w);
    ASSERT_EQ(drifts.size(), 3u);
    EXPECT_NEAR(drifts["balloon 0"], -1.2f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 1"], 0.f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 2"], 1.2f, 1e-5f);

    balloons[0]->transform().SetPosition({9.f, 1.f, 0.f});
    w.Step(300);
    drifts = Drifts(w);
    EXPECT_NEAR(drifts["balloon 0"], 0.f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 1"], -0.6f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 2"], 0.6f, 1e-5f);

    // Back at the spot: they spread in the order they came into the room, as before.
    balloons[0]->transform().SetPosition({2.f, 1.f, 0.f});
    w.Step(300);
    drifts = Drifts(w);
    EXPECT_NEAR(drifts["balloon 0"], -1.2f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 1"], 0.f, 1e-5f);
    EXPECT_NEAR(drifts["balloon 2"], 1.2f, 1e-5f);
}

}  // namespace
}  // namespace sv
