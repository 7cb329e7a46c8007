// Reactions in the real Lobby: they change what is drawn and heard, never the game's state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ReactionsWorld.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/runtime/StateDump.h"
#include "game/core/CameraController.h"
#include "game/reactions/BobReaction.h"
#include "game/reactions/BreatheReaction.h"
#include "game/reactions/WiggleReaction.h"
#include "tests/game/lobby/LobbyWorld.h"

namespace sv {
namespace {

using lobby_test::LoadScript;
using lobby_test::LobbyWorld;
using reactions_test::AddEveryReaction;
using reactions_test::RemoveEveryReaction;
using reactions_test::WithoutReactions;

// The project's settings with the edge glide as asked, current while it lives.
class GlideSetting {
public:
    explicit GlideSetting(bool on) : settings_(ProjectSettings::current()) {
        settings_.SetEdgeGlide(on);
        ProjectSettings::SetCurrent(&settings_);
    }
    ~GlideSetting() { ProjectSettings::SetCurrent(nullptr); }

private:
    ProjectSettings settings_;
};

const Presentation& Effects() {
    return RenderModule::current()->presentation();
}

bool HasEffect(const SceneObject& o, const std::string& kind) {
    for (const Presentation::Entry& e : Effects().entries())
        if (e.target.get() == &o && e.kind == kind) return true;
    return false;
}

// The play-through's dumps every half second, with or without every reaction.
std::vector<nlohmann::json> PlayThrough(bool reactions, std::vector<std::string>* kindsSeen = nullptr) {
    LobbyWorld lw;
    if (reactions)
        AddEveryReaction(lw.w.engine());
    else
        RemoveEveryReaction(lw.w.engine());
    ScriptedInput script(LoadScript("playthrough.txt"));
    std::vector<nlohmann::json> dumps;
    for (int half = 1; half <= 26; ++half) {
        // Frame by frame, to see the reactions that ran between two dumps.
        while (lw.time() < half * 0.5 - 1e-9) {
            lw.Step(&script);
            if (kindsSeen)
                for (const Presentation::Entry& e : Effects().entries())
                    if (std::find(kindsSeen->begin(), kindsSeen->end(), e.kind) == kindsSeen->end())
                        kindsSeen->push_back(e.kind);
        }
        dumps.push_back(WithoutReactions(StateDump::Build(lw.w.engine())));
    }
    return dumps;
}

TEST(ReactionsInTheLobby, ThePlayThroughEndsInTheSameStateWithEveryReactionOn) {
    GlideSetting off(false);
    const std::vector<nlohmann::json> plain = PlayThrough(false);
    std::vector<std::string> kinds;
    const std::vector<nlohmann::json> reacting = PlayThrough(true, &kinds);
    ASSERT_EQ(plain.size(), reacting.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const nlohmann::json diff = nlohmann::json::diff(plain[i], reacting[i]);
        EXPECT_TRUE(diff.empty()) << "at " << (i + 1) * 0.5 << " s: " << diff.dump().substr(0, 2000);
    }
    // The run did react: the carried props lifted, landed, the bin gulped, the ball popped
    // back and the balloons bobbed.
    for (const char* kind : {"lift", "land", "gulp", "pop in", "bob", "smile"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
}

TEST(ReactionsInTheLobby, TwentyTapsASecondRestartTheWiggleAndLeaveTheDrawingOnTheTransform) {
    GlideSetting off(false);
    LobbyWorld lw;
    AddEveryReaction(lw.w.engine());
    SceneObject& radio = lw.Obj("Radio");
    const float maxTurn = radio.GetComponent<WiggleReaction>()->degrees;
    const SpriteRenderer& sprite = lw.Get<SpriteRenderer>("Radio");
    const Vec2 at = radio.transform().position().xy() + Vec2{0.f, 0.5f};
    float largest = 0.f;
    for (int tap = 0; tap < 20; ++tap) {
        lw.w.PressFinger(0, at);
        lw.Step();
        lw.w.LiftFinger(0);
        lw.Step();
        lw.Step();
        for (const Presentation::Entry& e : Effects().entries())
            if (e.target.get() == &radio) largest = std::max(largest, std::abs(e.effect.rotation));
    }
    EXPECT_TRUE(HasEffect(radio, "wiggle"));
    EXPECT_GT(largest, 0.f);
    EXPECT_LE(largest, maxTurn);  // restarts, never one wiggle on top of another
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_FALSE(HasEffect(radio, "wiggle"));
    // Drawn exactly where its renderer says.
    const DrawEntry* e = RenderModule::current()->drawList().Find(&sprite);
    ASSERT_NE(e, nullptr);
    const AxisBox drawn{e->transform.Apply(e->rect.min), e->transform.Apply(e->rect.max)};
    EXPECT_NEAR(drawn.min.x, sprite.bounds().min.x, 1e-4f);
    EXPECT_NEAR(drawn.max.y, sprite.bounds().max.y, 1e-4f);
}

TEST(ReactionsInTheLobby, OnlyTheReactionsThatMoveAreStepped) {
    GlideSetting off(false);
    LobbyWorld lw;
    AddEveryReaction(lw.w.engine());
    lw.RunUntil(lw.time() + 1.0);
    // At rest only the balloons bob and the cast breathes; the rest wait for a touch.
    size_t always = 0;
    for (SceneObject* o : lw.w.engine().AllObjects())
        if (o->activeInHierarchy())
            always += o->GetComponents<BobReaction>().size() + o->GetComponents<BreatheReaction>().size();
    const Presentation& effects = Effects();
    EXPECT_EQ(effects.awakeCount(), always);
    // A tap's wiggle is a curve the presentation plays by itself: nothing is stepped for it,
    // and it ends on its own.
    SceneObject& radio = lw.Obj("Radio");
    lw.w.PressFinger(0, radio.transform().position().xy() + Vec2{0.f, 0.5f});
    lw.Step();
    lw.w.LiftFinger(0);
    lw.Step();
    EXPECT_TRUE(HasEffect(radio, "wiggle"));
    EXPECT_EQ(effects.awakeCount(), always);
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_FALSE(HasEffect(radio, "wiggle"));
    EXPECT_EQ(effects.awakeCount(), always);

    // A prop picked up wakes its lift and its landing watch; once it has landed, they sleep.
    SceneObject& ball = lw.Obj("Beach Ball");
    lw.camera().SetPosition({ball.transform().position().x, 0.f});
    lw.Step();
    lw.w.PressFinger(0, ball.transform().position().xy() + Vec2{0.f, 0.5f});
    lw.Step();
    lw.w.MoveFinger(0, ball.transform().position().xy() + Vec2{1.5f, 0.5f});
    lw.Step();
    EXPECT_TRUE(HasEffect(ball, "lift"));
    EXPECT_GE(effects.awakeCount(), always + 2);
    lw.w.LiftFinger(0);
    lw.RunUntil(lw.time() + 3.0);
    EXPECT_FALSE(HasEffect(ball, "lift"));
    EXPECT_EQ(effects.awakeCount(), always);
}

// At rest the balloons' bob and the cast's breath are shown anew 20 times a second, so that a
// window left alone redraws nothing on every other frame; a touch's wiggle changes every frame.
TEST(ReactionsInTheLobby, AmbientMotionIsShownTwentyTimesASecondATouchsAnswerEveryFrame) {
    GlideSetting off(false);
    LobbyWorld lw;
    AddEveryReaction(lw.w.engine());
    // The cast waits in the bar, out of sight at rest: one who breathes stands in the room.
    const SceneObject* character = &lw.w.Create("Breather");
    const_cast<SceneObject*>(character)->AddComponent<BreatheReaction>();
    lw.RunUntil(lw.time() + 2.0);
    const SceneObject* balloon = nullptr;
    for (SceneObject* o : lw.w.engine().AllObjects())
        if (!balloon && o->activeInHierarchy() && o->GetComponent<BobReaction>()) balloon = o;
    ASSERT_TRUE(balloon != nullptr);
    auto effect = [](const SceneObject* o, const std::string& kind) {
        for (const Presentation::Entry& e : Effects().entries())
            if (e.target.get() == o && e.kind == kind) return e.effect;
        ADD_FAILURE() << "no " << kind;
        return DrawEffect{};
    };
    auto same = [](const DrawEffect& a, const DrawEffect& b) {
        return a.offset == b.offset && a.scale == b.scale && a.rotation == b.rotation && a.pivot == b.pivot;
    };
    // How many of `frames` frames change the effect `kind` on `o`.
    auto changes = [&](const SceneObject* o, const char* kind, int frames) {
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            const DrawEffect before = effect(o, kind);
            lw.Step();
            changed += !same(before, effect(o, kind));
        }
        return changed;
    };
    EXPECT_NEAR(changes(balloon, "bob", 12), 4, 1);
    EXPECT_NEAR(changes(character, "breathe", 12), 4, 1);

    SceneObject& radio = lw.Obj("Radio");
    lw.w.PressFinger(0, radio.transform().position().xy() + Vec2{0.f, 0.5f});
    lw.Step();
    lw.w.LiftFinger(0);
    lw.Step();
    EXPECT_EQ(changes(&radio, "wiggle", 12), 12);
    // The touch also turns the breather's head (or body) to look: shown every frame.
    EXPECT_EQ(changes(character, "breathe", 12), 12);
}

// ---------------------------------------------------------------- the edge glide

TEST(ReactionsInTheLobby, WigglesStartedInOneFrameSoundTheirClipOnceAndAgainInTheNext) {
    LobbyWorld lw;
    AddEveryReaction(lw.w.engine());
    lw.Step();
    // The wiggles whose first sound is one and the same clip (each plays its first sound the
    // first time it wiggles).
    std::vector<WiggleReaction*> alike;
    std::shared_ptr<const AudioClip> clip;
    for (WiggleReaction* w : lw.w.engine().FindComponents<WiggleReaction>()) {
        if (w->sounds.empty() || !w->isActiveAndEnabled()) continue;
        if (!clip) clip = w->sounds[0];
        if (w->sounds[0] == clip) alike.push_back(w);
    }
    ASSERT_GE(alike.size(), 4u);
    WiggleReaction* later = alike.back();
    alike.pop_back();
    const auto voicesOfClip = [&] {
        size_t n = 0;
        for (const AudioVoice& v : AudioSystem::current()->voices()) n += v.clip == clip;
        return n;
    };
    const size_t before = voicesOfClip();
    for (WiggleReaction* w : alike) w->Wiggle();
    lw.Step();
    EXPECT_EQ(voicesOfClip(), before + 1) << "one voice for " << alike.size() << " wiggles";
    for (WiggleReaction* w : alike) EXPECT_TRUE(HasEffect(w->object(), "wiggle")) << w->object().name();
    // A frame later the clip starts again over the first, still sounding.
    later->Wiggle();
    lw.Step();
    EXPECT_EQ(voicesOfClip(), before + 2);
}

TEST(EdgeGlide, StartsAfterAMomentAtTheEdgeAndStopsAtTheBackgroundsEdgeOrWhenTheFingerMovesIn) {
    GlideSetting on(true);
    LobbyWorld lw;
    AddEveryReaction(lw.w.engine());
    Camera& camera = lw.camera();
    lw.Step();
    const float start = camera.position().x;
    const float limit = CameraController::instance->maximum_CameraX;
    SceneObject& ball = lw.Obj("Beach Ball");
    lw.w.PressFinger(0, ball.transform().position().xy() + Vec2{0.f, 0.5f});
    lw.Step();
    const Vec2 edge{LobbyWorld::kWidth - 40.f, 200.f};
    lw.w.MoveFingerOnScreen(0, edge);
    const double at = lw.time();
    lw.RunUntil(at + 0.25);
    EXPECT_FLOAT_EQ(camera.position().x, start);  // not yet
    lw.RunUntil(at + 0.5);
    const float moved = camera.position().x;
    EXPECT_GT(moved, start);
    EXPECT_LT(moved - start, 1.5f);  // a calm glide, not a jump
    // The carried ball stays under the finger.
    EXPECT_NEAR(lw.w.ScreenPointOf(ball.transform().position().xy()).x, edge.x, 60.f);

    // The finger moves in: the glide stops where it is.
    lw.w.MoveFingerOnScreen(0, {640.f, 200.f});
    lw.Step();
    lw.Step();
    const float stopped = camera.position().x;
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_FLOAT_EQ(camera.position().x, stopped);

    // Back at the edge for long enough: it glides on and stops at the background's edge.
    lw.w.MoveFingerOnScreen(0, edge);
    lw.RunUntil(lw.time() + 20.0);
    EXPECT_FLOAT_EQ(camera.position().x, limit);
    lw.w.LiftFinger(0);
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_FLOAT_EQ(camera.position().x, limit);
}

TEST(EdgeGlide, NeverWhileATappableIsHeldOrWhenSwitchedOffAndASwipePansAsBefore) {
    struct Case {
        const char* what;
        bool glideOn;
        const char* press;  // the object pressed
    } cases[] = {
        {"a tappable held at the edge", true, "Radio"},
        {"switched off", false, "Beach Ball"},
    };
    for (const Case& c : cases) {
        GlideSetting setting(c.glideOn);
        LobbyWorld lw;
        AddEveryReaction(lw.w.engine());
        Camera& camera = lw.camera();
        lw.Step();
        const float start = camera.position().x;
        lw.w.PressFinger(0, lw.Obj(c.press).transform().position().xy() + Vec2{0.f, 0.5f});
        lw.Step();
        lw.w.MoveFingerOnScreen(0, {LobbyWorld::kWidth - 40.f, 200.f});
        lw.RunUntil(lw.time() + 2.0);
        EXPECT_FLOAT_EQ(camera.position().x, start) << c.what;
        lw.w.LiftFinger(0);
        lw.RunUntil(lw.time() + 0.5);
    }

    // A swipe over the empty floor still pans one to one and stops when the finger lifts,
    // whether or not it ends at the edge.
    std::vector<float> ends;
    for (bool glide : {false, true}) {
        GlideSetting setting(glide);
        LobbyWorld lw;
        if (glide) AddEveryReaction(lw.w.engine());
        lw.Step();
        lw.w.PressFingerOnScreen(0, {700.f, 30.f});
        lw.Step();
        lw.w.MoveFingerOnScreen(0, {1000.f, 30.f});
        lw.Step();
        lw.w.MoveFingerOnScreen(0, {1270.f, 30.f});
        lw.RunUntil(lw.time() + 1.0);
        lw.w.LiftFinger(0);
        lw.RunUntil(lw.time() + 1.0);
        ends.push_back(lw.camera().position().x);
    }
    EXPECT_FLOAT_EQ(ends[0], ends[1]);
}

}  // namespace
}  // namespace sv
