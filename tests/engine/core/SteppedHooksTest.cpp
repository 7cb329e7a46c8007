/*
 * Checks which stepping passes a component type takes part in, first as a mask worked out from the
 * type and then by running a frame. The probe components add a word to one shared list when a hook
 * is called, so the list shows both which hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// The list is created on first use and lives until the program ends, so a test has to clear it
// before it steps.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Quiet : public Component {};
class Ticker : public Component {
protected:
    void EveryFrame() override { Heard().push_back("tick"); }
};
class InheritsTicker : public Ticker {};  // the hook comes from its base
class LateAndPhysics : public Component {
protected:
    void EveryPhysicsStep() override { Heard().push_back("physics"); }
    void LateFrame() override { Heard().push_back("late"); }
};
class Sealed final : public Component {};  // cannot be probed: counts as having all

TEST(SteppedHooks, ATypeIsSteppedOnlyInThePassesWhoseHooksItOrOneOfItsBasesOverrides) {
    EXPECT_EQ(SteppedHooksOf<Quiet>(), 0);
    EXPECT_EQ(SteppedHooksOf<Ticker>(), kFrameHook);
    EXPECT_EQ(SteppedHooksOf<InheritsTicker>(), kFrameHook);
    EXPECT_EQ(SteppedHooksOf<LateAndPhysics>(), kPhysicsHook | kLateHook);
    EXPECT_EQ(SteppedHooksOf<Sealed>(), kAllSteppedHooks);
}

TEST(SteppedHooks, EachComponentIsSteppedInThePassesOfItsHooks) {
    // Frames of 0.02 s match the physics step, so one frame holds exactly one "physics" entry.
    HeadlessWorld w(0.02f);
    Heard().clear();
    SceneObject& o = w.Create("o");
    o.AddComponent<InheritsTicker>();
    o.AddComponent<LateAndPhysics>();
    o.AddComponent<Quiet>();
    w.Step();
    // The passes set the order, not the order of adding: the ticker was added first, yet physics
    // is heard before it. Quiet adds nothing.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"physics", "tick", "late"}));
}

}  // namespace
}  // namespace sv
