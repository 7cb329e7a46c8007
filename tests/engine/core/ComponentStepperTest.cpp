#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentStepper.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

std::vector<std::string> heard;

// Stepped by its own loop: the engine calls its hooks by name.
class Direct : public Component {
public:
    explicit Direct(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> onFrame;

protected:
    friend class sv::ComponentStepper;
    void EveryPhysicsStep() override { heard.push_back(tag + ":physics " + std::to_string(Time::deltaTime())); }
    void EveryFrame() override {
        heard.push_back(tag + ":frame " + std::to_string(Time::deltaTime()));
        if (auto f = std::exchange(onFrame, nullptr)) f();
    }
    void LateFrame() override { heard.push_back(tag + ":late"); }
};

// Stepped by a virtual call: the stepper cannot reach its hooks.
class Virtual : public Component {
public:
    explicit Virtual(std::string tag) : tag(std::move(tag)) {}
    std::string tag;

protected:
    void EveryFrame() override { heard.push_back(tag + ":frame " + std::to_string(Time::deltaTime())); }
};

// A base's hook reached through the base's friendship, and a derived type that overrides it
// where the stepper cannot reach: that one must still run its own hook.
class HiddenOverride : public Direct {
public:
    using Direct::Direct;

protected:
    void EveryFrame() override { heard.push_back(tag + ":own frame"); }
};

std::vector<std::string> Take() {
    return std::exchange(heard, {});
}
// The per-frame calls only.
std::vector<std::string> TakeFrames() {
    std::vector<std::string> v = Take();
    std::erase_if(v, [](const std::string& s) { return s.find("frame") == std::string::npos; });
    return v;
}

// Runs of one type are stepped by one loop each, yet the pass keeps creation order across
// types and loops; members added in a pass wait for the next; one disabled or destroyed
// earlier in the pass follows the same rules as before; removal keeps the order of the rest.
TEST(ComponentStepper, RunsOfATypeKeepCreationOrderAndThePassRules) {
    HeadlessWorld w(0.05f);
    heard.clear();
    SceneObject& o = w.Create("o");
    Direct& d1 = o.AddComponent<Direct>("d1");
    o.AddComponent<Virtual>("v1");
    Direct& d2 = o.AddComponent<Direct>("d2");
    o.AddComponent<Direct>("d3");
    Virtual& v2 = o.AddComponent<Virtual>("v2");
    o.AddComponent<HiddenOverride>("h");
    w.Step();
    const std::string frame = " " + std::to_string(0.05f), fixed = " " + std::to_string(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "d1:physics" + fixed, "d2:physics" + fixed, "d3:physics" + fixed,  //
                          "h:physics" + fixed, "d1:physics" + fixed, "d2:physics" + fixed,
                          "d3:physics" + fixed, "h:physics" + fixed,  // two fixed steps in 0.05 s
                          "d1:frame" + frame, "v1:frame" + frame, "d2:frame" + frame, "d3:frame" + frame,
                          "v2:frame" + frame, "h:own frame", "d1:late", "d2:late", "d3:late", "h:late"}));

    d2.onFrame = [&] {
        o.AddComponent<Direct>("d4");  // joins the run of d3's type at the end of the list
        v2.SetEnabled(false);
        w.engine().Destroy(&d1);  // already stepped this pass; gone at the end of the frame
    };
    w.Step();
    EXPECT_EQ(TakeFrames(), (std::vector<std::string>{"d1:frame" + frame, "v1:frame" + frame, "d2:frame" + frame,
                                                "d3:frame" + frame, "h:own frame"}));
    w.Step();
    EXPECT_EQ(TakeFrames(), (std::vector<std::string>{"v1:frame" + frame, "d2:frame" + frame, "d3:frame" + frame,
                                                "h:own frame", "d4:frame" + frame}));
}

// A component made by hand, of a type nobody registered, is stepped by a virtual call.
TEST(ComponentStepper, AComponentOfAnUnknownTypeIsSteppedThroughItsOverride) {
    HeadlessWorld w;
    heard.clear();
    SceneObject& o = w.Create("o");
    o.AddComponent(std::unique_ptr<Component>(std::make_unique<Virtual>("hand")));
    w.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"hand:frame " + std::to_string(1.f / 60.f)}));
}

// With no engine the clocks read zero and the scale one, and setting the scale does nothing.
TEST(ComponentStepper, TheClocksReadZeroWhenNoEngineRuns) {
    { HeadlessWorld w; w.Step(); }
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::frameCount(), 0u);
    Time::SetTimeScale(3.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace sv
