// The message button: a press on its collider calls a method by name on another object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/flow/MyButton.h"

namespace sv {
namespace {

// Records the calls it receives ("Ping", or "Take N").
class MessageProbe : public Component {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    static void Reflect(TypeBuilder& t) {
        t.Method("Ping", &MessageProbe::Ping).Method("Take", &MessageProbe::Take);
    }
};
SV_REGISTER_COMPONENT(MessageProbe);

TEST(MyButton, APressCallsTheMethodOnEveryComponentOfTheTargetThatHasIt) {
    struct Case {
        const char* method;
        int parameter;
        std::vector<std::string> expected;  // on each of the target's two probes
        const char* logged;                 // the runtime's line, or null
    };
    const Case cases[] = {
        {"Ping", -1, {"Ping"}, nullptr},
        {"Take", 0, {"Take 0"}, nullptr},  // only -1 means "without an argument"
        {"Take", 7, {"Take 7"}, nullptr},
        {"", -1, {}, nullptr},
        {"Ring", -1, {}, "No method \"Ring\" on object \"Target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        HeadlessWorld w;
        SceneObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        SceneObject& target = w.Create("Target");
        MessageProbe& a = target.AddComponent<MessageProbe>();
        MessageProbe& b = target.AddComponent<MessageProbe>();
        SceneObject& button = w.Create("Button");
        button.AddComponent<BoxCollider>();
        MyButton& my = button.AddComponent<MyButton>();
        my.targetObject = &target;
        my.methodName = c.method;
        my.parameterInt = c.parameter;
        w.Step();

        w.Tap({0.2f, 0.1f});
        EXPECT_EQ(a.calls, c.expected);
        EXPECT_EQ(b.calls, c.expected);
        if (c.logged) {
            EXPECT_TRUE(w.Logged(c.logged));
        }
        w.Tap({3.f, 0.f});  // beside the button
        EXPECT_EQ(a.calls, c.expected);
        // Switched off (as the control room does after the dispatch), it calls nothing more.
        my.SetEnabled(false);
        w.Tap({0.2f, 0.1f});
        EXPECT_EQ(a.calls, c.expected);
    }
}

}  // namespace
}  // namespace sv
