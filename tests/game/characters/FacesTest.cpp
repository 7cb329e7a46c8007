#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CharactersWorld.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/EyeScript.h"
#include "game/characters/MouthExpressionScript.h"

namespace sv::characters_test {
namespace {

// The game times (s) at which the eyelid was seen to change, frame by frame, over `seconds`.
std::vector<double> LidChanges(CharactersWorld& cw, const std::string& eye, double seconds) {
    std::vector<double> out;
    bool shown = cw.Get<SpriteRenderer>(eye).enabled();
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        cw.w.Step();
        if (cw.Get<SpriteRenderer>(eye).enabled() != shown) {
            shown = !shown;
            out.push_back(Time::time());
        }
    }
    return out;
}

// The spans between consecutive changes, rounded to whole frames of 1/60 s.
std::vector<int> FramesBetween(const std::vector<double>& changes) {
    std::vector<int> out;
    for (size_t i = 1; i < changes.size(); ++i)
        out.push_back(static_cast<int>((changes[i] - changes[i - 1]) * 60.0 + 0.5));
    return out;
}

TEST(Faces, EyesBlinkOpenOneSecondClosedAQuarterWhateverTheSceneGives) {
    CharactersWorld cw;
    cw.Load("faces");
    cw.w.Step();  // the first frame opens the eye (hides the lid)
    EXPECT_FALSE(cw.Get<SpriteRenderer>("Eyelid").enabled());
    EXPECT_EQ(cw.Get<EyeScript>("Eyelid").minDelay, 1.f);
    EXPECT_EQ(cw.Get<EyeScript>("Eyelid").maxDelay, 1.f);
    // Closed 0.25 s (15 frames), open 1 s (60 frames), in turn.
    const std::vector<double> changes = LidChanges(cw, "Eyelid", 4.0);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes[0], 1.0, 1.5 / 60);  // the first close, a second after the start
    EXPECT_EQ(FramesBetween(changes), (std::vector<int>{15, 60, 15, 60, 15}));
    // An eye with neither flag keeps its lid as it is, but keeps the rhythm.
    EXPECT_TRUE(cw.Get<SpriteRenderer>("PlainEye").enabled());
    EXPECT_TRUE(cw.Get<EyeScript>("PlainEye").IsCallLaterPending("CloseEyeLid"));
}

TEST(Faces, TimeScaleZeroHoldsBothLoopsWhereTheyAre) {
    CharactersWorld cw;
    cw.Load("faces");
    cw.w.Step();
    cw.w.Advance(0.5);  // the eye opened at the start: half of its open time is left
    const auto* mouthSprite = cw.Get<SpriteRenderer>("Mouth").sprite.get();
    Time::SetTimeScale(0.f);
    cw.w.Advance(5.0);
    EXPECT_FALSE(cw.Get<SpriteRenderer>("Eyelid").enabled());
    EXPECT_EQ(cw.Get<SpriteRenderer>("Mouth").sprite.get(), mouthSprite);
    Time::SetTimeScale(1.f);
    // It closes once that half second has passed, not at once and not later.
    const double resumed = Time::time();
    const std::vector<double> changes = LidChanges(cw, "Eyelid", 1.0);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes[0] - resumed, 0.5, 1.5 / 60);
}

TEST(Faces, TheMouthShowsExpressionsOfItsListAndAnEmptyListChangesNothing) {
    CharactersWorld cw;
    cw.Load("faces");
    cw.w.Step();
    const auto* flat = cw.Get<SpriteRenderer>("SilentMouth").sprite.get();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        cw.w.Advance(0.5);
        seen.insert(cw.Get<SpriteRenderer>("Mouth").sprite->path());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"sprites/smile.svg", "sprites/open.svg", "sprites/flat.svg"}));
    EXPECT_EQ(cw.Get<SpriteRenderer>("SilentMouth").sprite.get(), flat);
    EXPECT_TRUE(cw.Get<MouthExpressionScript>("SilentMouth").IsCallLaterPending("ChangeExpression"));
}

}  // namespace
}  // namespace sv::characters_test
