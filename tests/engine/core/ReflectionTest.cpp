/*
 * Exercises access to components by name, and the copying, events and handles that go with it. The
 * test components describe their fields and methods in a static Reflect and are registered, after
 * which the registry can create them, set their fields with type checks and call their methods
 * from loosely typed values. The copy test checks that field values carry over and that references
 * are redirected within the copied tree. The last two tests cover changing an event's handlers
 * during a raise and handles that outlive their target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

class TestLamp : public Component {
public:
    bool on = false;
    int presses = 0;
    float brightness = 0.5f;
    std::string label = "lamp";
    Color tint = Color::White();
    Handle<SceneObject> bulb;
    Handle<SceneObject> outside;
    std::vector<Handle<SceneObject>> points;
    Handle<TestLamp> partner;
    std::vector<int> lastArgs;

    void Toggle() { on = !on; }
    void Press(int n) { presses += n; }
    void Dim(float f) { brightness = f; }
    void Label(const std::string& s) { label = s; }
    // Returns a value, unlike the other methods, to show that such a method can be registered and
    // called by name as well.
    bool Switch(bool b) { return on = b; }

    static void Reflect(TypeBuilder& t) {
        t.Field("on", &TestLamp::on)
            .Field("presses", &TestLamp::presses)
            .Field("brightness", &TestLamp::brightness)
            .Field("label", &TestLamp::label)
            .Field("tint", &TestLamp::tint)
            .Field("bulb", &TestLamp::bulb)
            .Field("outside", &TestLamp::outside)
            .Field("points", &TestLamp::points)
            .Field("partner", &TestLamp::partner);
        t.Method("Toggle", &TestLamp::Toggle)
            .Method("Press", &TestLamp::Press)
            .Method("Dim", &TestLamp::Dim)
            .Method("Label", &TestLamp::Label)
            .Method("Switch", &TestLamp::Switch);
    }
};
SV_REGISTER_COMPONENT(TestLamp);

// A second type with one method of the same name, to see calls reach both.
class TestBell : public Component {
public:
    int rings = 0;
    void Toggle() { ++rings; }
    static void Reflect(TypeBuilder& t) {
        t.Field("rings", &TestBell::rings).Method("Toggle", &TestBell::Toggle);
    }
};
SV_REGISTER_COMPONENT(TestBell);

// A derived type inherits its base's fields and methods.
class TestNightLamp : public TestLamp {
public:
    float dusk = 18.f;
    static void Reflect(TypeBuilder& t) {
        // Base members are not picked up by themselves: without this call the derived type would
        // describe only dusk, and looking up "brightness" or "Toggle" on it would find nothing.
        TestLamp::Reflect(t);
        t.Field("dusk", &TestNightLamp::dusk);
    }
};
SV_REGISTER_COMPONENT(TestNightLamp);

TEST(Reflection, FieldsByNameWithTypeChecks) {
    const ComponentType* type = TypeRegistry::Find("TestNightLamp");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("brightness"), nullptr);
    ASSERT_NE(type->FindField("dusk"), nullptr);
    EXPECT_EQ(type->FindField("points")->kind, FieldKind::List);
    EXPECT_EQ(type->FindField("points")->element.kind, FieldKind::Object);
    EXPECT_EQ(type->FindField("partner")->element.componentTypeName(), "TestLamp");
    EXPECT_NE(type->FindMethod("Toggle"), nullptr);

    HeadlessWorld w;
    SceneObject& o = w.Create("o");
    Component& c = o.AddComponent(type->Create());
    // The cast is valid because the component was created from the type registered as
    // TestNightLamp.
    auto& lamp = static_cast<TestNightLamp&>(c);
    EXPECT_EQ(c.typeName(), "TestNightLamp");
    EXPECT_TRUE(type->FindField("brightness")->set(c, Value(3)));  // int widens to float
    EXPECT_FLOAT_EQ(lamp.brightness, 3.f);
    // A value that cannot be converted is refused with false and the field keeps its old value.
    EXPECT_FALSE(type->FindField("presses")->set(c, Value(std::string("x"))));
    EXPECT_EQ(lamp.presses, 0);
    SceneObject& bellObject = w.Create("bell");
    Handle<Component> bell(bellObject.AddComponent<TestBell>());
    // The handle is typed as plain Component, so the check has to look at the actual target. The
    // night lamp below passes because it derives from the field's type, TestLamp.
    EXPECT_FALSE(type->FindField("partner")->set(c, Value(bell)));  // a bell is not a lamp
    EXPECT_TRUE(type->FindField("partner")->set(c, Value(Handle<Component>(lamp))));
    EXPECT_EQ(lamp.partner.get(), &lamp);
}

TEST(Reflection, CallByNameReachesEveryComponentWithTheMethod) {
    HeadlessWorld w;
    SceneObject& o = w.Create("Desk");
    TestLamp& lamp = o.AddComponent<TestLamp>();
    TestBell& bell = o.AddComponent<TestBell>();

    // The result is the number of components called, here the lamp and the bell.
    EXPECT_EQ(o.CallByName("Toggle"), 2);
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(bell.rings, 1);

    o.CallByName("Press", Value(3));
    // The fraction is cut off, not rounded: 3 + 2 gives the 5 expected below, where rounding would
    // give 6.
    o.CallByName("Press", Value(2.9f));  // converted to int
    EXPECT_EQ(lamp.presses, 5);
    o.CallByName("Press");  // no argument: the zero value
    EXPECT_EQ(lamp.presses, 5);
    o.CallByName("Dim", Value(1));
    EXPECT_FLOAT_EQ(lamp.brightness, 1.f);
    o.CallByName("Label", Value("desk lamp"));
    EXPECT_EQ(lamp.label, "desk lamp");
    o.CallByName("Switch", Value(false));
    EXPECT_FALSE(lamp.on);

    // Cleared so that the failed call's message is the only line in the log.
    Log::Clear();
    EXPECT_EQ(o.CallByName("Explode"), 0);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], "No method \"Explode\" on object \"Desk\"");
}

TEST(Reflection, CopyRemapsReferencesInsideTheTree) {
    HeadlessWorld w;
    SceneObject& elsewhere = w.Create("elsewhere");
    SceneObject& shelf = w.Create("Shelf");
    shelf.SetTag("Shelf");
    shelf.transform().SetLocalPosition({2, 3, 0});
    SceneObject& p1 = w.Create("P1", &shelf);
    SceneObject& p2 = w.Create("P2", &shelf);
    p2.SetActive(false);
    TestLamp& lamp = shelf.AddComponent<TestLamp>();
    lamp.presses = 7;
    lamp.tint = {1, 0, 0, 0.5f};
    // The references cover the different cases: a child, an object outside the tree, a list of
    // children, and the lamp itself.
    lamp.bulb = Handle<SceneObject>(p1);
    lamp.outside = Handle<SceneObject>(elsewhere);
    lamp.points = {Handle<SceneObject>(p1), Handle<SceneObject>(p2)};
    lamp.partner = Handle<TestLamp>(lamp);
    TestBell& bell = p1.AddComponent<TestBell>();
    bell.rings = 4;
    bell.SetEnabled(false);

    SceneObject& copy = ObjectCopier::Copy(shelf);
    ASSERT_NE(&copy, &shelf);
    EXPECT_EQ(copy.name(), "Shelf");
    EXPECT_EQ(copy.tag(), "Shelf");
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{2, 3, 0}));
    ASSERT_EQ(copy.transform().childCount(), 2);
    SceneObject* c1 = copy.transform().child(0);
    SceneObject* c2 = copy.transform().child(1);
    EXPECT_FALSE(c2->activeSelf());
    auto* copied = copy.GetComponent<TestLamp>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->presses, 7);
    EXPECT_EQ(copied->tint, (Color{1, 0, 0, 0.5f}));
    // A reference to an object inside the tree now leads to its counterpart in the copy, not to
    // the original P1.
    EXPECT_EQ(copied->bulb.get(), c1);
    EXPECT_EQ(copied->outside.get(), &elsewhere);  // outside the tree: kept
    ASSERT_EQ(copied->points.size(), 2u);
    EXPECT_EQ(copied->points[1].get(), c2);
    // The self-reference follows too, so the copied lamp is its own partner.
    EXPECT_EQ(copied->partner.get(), copied);
    auto* copiedBell = c1->GetComponent<TestBell>();
    ASSERT_NE(copiedBell, nullptr);
    EXPECT_EQ(copiedBell->rings, 4);
    EXPECT_FALSE(copiedBell->enabled());
}

TEST(Event, HandlersMayUnsubscribeWhileRaised) {
    Event<int> e;
    std::vector<std::string> seen;
    int keyA = 0, keyB = 0, keyC = 0;
    e.Raise(1);  // no handler: nothing happens
    // The key's address identifies the subscriber, and Remove finds the handlers by it.
    e.Add(&keyA, [&](int v) {
        seen.push_back("a" + std::to_string(v));
        e.Remove(&keyA);  // removes itself
        e.Remove(&keyB);  // and the next one, before it runs
    });
    e.Add(&keyB, [&](int v) { seen.push_back("b" + std::to_string(v)); });
    e.Add(&keyC, [&](int v) {
        seen.push_back("c" + std::to_string(v));
        e.Add(&keyA, [&](int x) { seen.push_back("late" + std::to_string(x)); });  // runs from the next raise
    });
    e.Raise(1);
    // Removal takes effect during the raise, so b never runs, while the handler that c adds is
    // held until the next raise.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1"}));
    seen.clear();
    e.Raise(2);
    // The late handler comes after c because it was added behind it.
    EXPECT_EQ(seen, (std::vector<std::string>{"c2", "late2"}));
    // Adding under a key already in use does not replace the earlier handler: c added one in each
    // of the two raises, which with c itself makes three.
    EXPECT_EQ(e.Count(), 3);
}

TEST(Handles, ReadEmptyOnceTheTargetIsGone) {
    // Declared outside the block so that they outlive the world and can be tested after its engine
    // is gone.
    Handle<SceneObject> kept;
    Handle<TestBell> bellHandle;
    {
        HeadlessWorld w;
        SceneObject& o = w.Create("o");
        kept = Handle<SceneObject>(o);
        bellHandle = Handle<TestBell>(o.AddComponent<TestBell>());
        EXPECT_EQ(kept.get(), &o);
        w.engine().Destroy(&o);
        EXPECT_TRUE(kept);  // destruction waits for the end of the frame
        w.Step();
        EXPECT_FALSE(kept);
        // Destroying the object takes its components along, so the handle to the bell empties as
        // well.
        EXPECT_FALSE(bellHandle);
        EXPECT_EQ(bellHandle.get(), nullptr);
        // The freed slot is reused by a new object, but the old handle does not alias it.
        SceneObject& fresh = w.Create("fresh");
        EXPECT_FALSE(kept);
        EXPECT_TRUE(Handle<SceneObject>(fresh));
    }
    EXPECT_FALSE(kept);  // no engine at all
    Handle<SceneObject> none;
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace sv
