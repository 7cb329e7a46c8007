/*
 * Drives small object trees through a headless world and checks which component hooks run, in what
 * order, and what lookups return meanwhile. Recorder components append each hook to one shared
 * log, which the tests drain between actions so that every comparison covers only the latest
 * action. Creating, enabling and disabling show up in the log at once outside a batch, while
 * destruction and scene changes wait for Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// Shared by the whole file and not emptied when a test ends, so a test that compares the log has
// to clear it first or it would see lines left by an earlier one.
std::vector<std::string> calls;

// Writes every hook it gets as "<tag>:<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    // Lets a test act from inside the frame pass, such as destroying another object while
    // components are still being stepped.
    std::function<void(Recorder&)> onFrame;

protected:
    void AtCreation() override { calls.push_back(tag_ + ":create"); }
    void WhenEnabled() override { calls.push_back(tag_ + ":enable"); }
    void BeforeFirstFrame() override { calls.push_back(tag_ + ":first"); }
    void EveryPhysicsStep() override { calls.push_back(tag_ + ":physics"); }
    void EveryFrame() override {
        calls.push_back(tag_ + ":frame");
        if (onFrame) onFrame(*this);
    }
    void LateFrame() override { calls.push_back(tag_ + ":late"); }
    void WhenDisabled() override { calls.push_back(tag_ + ":disable"); }
    void AtDestruction() override { calls.push_back(tag_ + ":destroy"); }

private:
    std::string tag_;
};

// Returns the log and leaves it empty in one go, so a second Take with nothing in between gives an
// empty list.
std::vector<std::string> Take() {
    return std::exchange(calls, {});
}
// The same without the physics steps, for tests about the other hooks.
std::vector<std::string> TakeNoPhysics() {
    auto v = Take();
    std::erase_if(v, [](const std::string& s) { return s.ends_with(":physics"); });
    return v;
}
using V = std::vector<std::string>;

TEST(Lifecycle, LoadedTreeRunsCreationAndEnablingAfterEverythingExists) {
    HeadlessWorld w(0.02f);  // one physics step per frame
    calls.clear();
    // Between BeginBatch and EndBatch the hooks are held back, so AtCreation can count on the
    // whole tree being there.
    w.engine().BeginBatch();
    SceneObject& root = w.Create("root");
    root.AddComponent<Recorder>("a");
    SceneObject& hidden = w.Create("hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("h");
    SceneObject& child = w.Create("child", &root);
    child.AddComponent<Recorder>("b");
    EXPECT_TRUE(Take().empty());  // nothing runs while the tree is built
    w.engine().EndBatch();
    // Each component gets create and enable together before the next one starts. "h" is missing
    // because its object is inactive, which delays even its creation hook.
    EXPECT_EQ(Take(), (V{"a:create", "a:enable", "b:create", "b:enable"}));

    w.Step();
    // From here on the order is by hook, not by component: a hook runs on all components before
    // the next hook starts.
    EXPECT_EQ(Take(),
              (V{"a:first", "b:first", "a:physics", "b:physics", "a:frame", "b:frame", "a:late", "b:late"}));

    hidden.SetActive(true);  // first activation: created now, first frame next step
    EXPECT_EQ(Take(), (V{"h:create", "h:enable"}));
    w.Step();
    EXPECT_EQ(Take()[0], "h:first");
}

TEST(Lifecycle, RunTimeCreationDisableAndReenable) {
    // A frame of 0.01 s is half of the 0.02 s physics step, so the first Step only gathers time
    // and the second one runs the physics hook.
    HeadlessWorld w(0.01f);  // physics step every other frame
    calls.clear();
    SceneObject& o = w.Create("o");
    Recorder& r = o.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"r:create", "r:enable"}));
    w.Step();
    EXPECT_EQ(Take(), (V{"r:first", "r:frame", "r:late"}));
    w.Step();
    EXPECT_EQ(Take(), (V{"r:physics", "r:frame", "r:late"}));

    r.SetEnabled(false);
    EXPECT_EQ(Take(), (V{"r:disable"}));
    w.Step(2);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Take(), (V{"r:enable"}));  // never a second "first"

    o.SetActive(false);
    EXPECT_EQ(Take(), (V{"r:disable"}));
    // The component is already quiet through its object, so clearing its own flag logs nothing.
    // Reactivating the object then logs nothing either, since both flags must be on for it to run.
    r.SetEnabled(false);
    o.SetActive(true);  // disabled component on an active object stays quiet
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r.isActiveAndEnabled());
}

TEST(Lifecycle, ParentDeactivationReachesChildren) {
    HeadlessWorld w;
    calls.clear();
    SceneObject& p = w.Create("p");
    SceneObject& c = w.Create("c", &p);
    c.AddComponent<Recorder>("c");
    Take();
    p.SetActive(false);
    // The child keeps its own flag; only the state combined with its ancestors changes, and that
    // is what triggers the hooks.
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_EQ(Take(), (V{"c:disable"}));
    p.SetActive(true);
    EXPECT_EQ(Take(), (V{"c:enable"}));
    // Moving under an inactive parent deactivates too.
    SceneObject& off = w.Create("off");
    off.SetActive(false);
    c.transform().SetParent(&off);
    EXPECT_EQ(Take(), (V{"c:disable"}));
}

TEST(Lifecycle, DestroyedMidFrameFinishesTheFrameThenGoes) {
    HeadlessWorld w;
    calls.clear();
    SceneObject& a = w.Create("a");
    Recorder& ra = a.AddComponent<Recorder>("a");
    SceneObject& b = w.Create("b");
    b.AddComponent<Recorder>("b");
    SceneObject& bc = w.Create("bc", &b);
    bc.AddComponent<Recorder>("bc");
    w.Step();
    Take();
    // Handles are used for the later checks because they can be asked whether their target still
    // exists; the references b and bc dangle once the objects are gone.
    Handle<SceneObject> hb(b), hbc(bc);
    ra.onFrame = [&](Recorder& self) {
        w.engine().Destroy(&b);
        self.onFrame = nullptr;
    };
    w.Step();
    // Destroy only marks the tree, so b and its child still get this frame's frame and late hooks.
    // At the end of the frame both are disabled before either is destroyed, parent first.
    EXPECT_EQ(TakeNoPhysics(), (V{"a:frame", "b:frame", "bc:frame", "a:late", "b:late", "bc:late",
                                  "b:disable", "bc:disable", "b:destroy", "bc:destroy"}));
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hbc);
    EXPECT_EQ(w.engine().objectCount(), 1);
}

TEST(Lifecycle, RemovingOneComponent) {
    HeadlessWorld w;
    calls.clear();
    SceneObject& o = w.Create("o");
    Recorder& r1 = o.AddComponent<Recorder>("1");
    o.AddComponent<Recorder>("2");
    Handle<Recorder> h1(r1);
    w.engine().Destroy(&r1);
    // Lookup skips the marked component straight away, though it leaves the object's list only
    // during the next Step.
    EXPECT_NE(o.GetComponent<Recorder>(), &r1);  // a component being removed reads as gone
    w.Step();
    EXPECT_FALSE(h1);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_TRUE(o.GetComponent<Recorder>() != nullptr);
}

class Tagged : public Component {};

TEST(Lifecycle, FindingAndGettingComponents) {
    HeadlessWorld w;
    SceneObject& root = w.Create("root");
    root.SetTag("Ground");
    SceneObject& off = w.Create("off", &root);
    off.SetActive(false);
    SceneObject& deep = w.Create("deep", &off);
    deep.SetTag("Ground");
    Tagged& t = deep.AddComponent<Tagged>();
    Recorder& r = root.AddComponent<Recorder>();

    // By default the search passes over inactive objects, and deep is inactive through its parent.
    // Passing true includes them.
    EXPECT_EQ(root.GetComponentInChildren<Tagged>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Tagged>(true), &t);
    // The upward search gets from deep to root even though the object between them is inactive.
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(w.engine().FindComponent<Tagged>(), nullptr);
    EXPECT_EQ(w.engine().FindComponents<Tagged>(true).size(), 1u);
    EXPECT_EQ(w.engine().FindObject("deep"), nullptr);  // inactive
    EXPECT_EQ(w.engine().FindObject("root"), &root);
    // Only root counts at first; deep has the same tag but is hidden by its parent until off is
    // activated.
    EXPECT_EQ(w.engine().FindObjectsWithTag("Ground").size(), 1u);
    off.SetActive(true);
    EXPECT_EQ(w.engine().FindObjectsWithTag("Ground").size(), 2u);
    EXPECT_EQ(w.engine().FindWithTag("Ground"), &root);
    // Only the Recorder is found, so an object's transform does not count among its components.
    EXPECT_EQ(root.GetComponents<Component>().size(), 1u);
}

TEST(Lifecycle, SceneChangeKeepsMarkedRootsOnly) {
    HeadlessWorld w;
    SceneObject& music = w.Create("BGMusic");
    SceneObject& note = w.Create("note", &music);
    note.KeepAcrossScenes();  // keeps its root
    SceneObject& prop = w.Create("prop");
    Handle<SceneObject> hm(music), hp(prop);
    bool changed = false;
    // The request is only accepted here; the callback that swaps the scene contents runs inside
    // the next Step.
    EXPECT_TRUE(w.engine().RequestSceneChange("Next", [&] {
        w.engine().DestroyAllExceptKept();
        w.Create("fresh");
        changed = true;
    }));
    EXPECT_FALSE(w.engine().RequestSceneChange("Other", [] {}));  // one change per frame
    EXPECT_FALSE(changed);
    w.Step();
    EXPECT_TRUE(changed);
    EXPECT_TRUE(hm);
    // The unmarked root is gone, while the object made by the callback after the clearing
    // survives.
    EXPECT_FALSE(hp);
    EXPECT_EQ(w.engine().activeSceneName(), "Next");
    EXPECT_NE(w.engine().FindObject("fresh"), nullptr);
    EXPECT_TRUE(
        w.Logged("Scene change to \"Other\" refused: a change to \"Next\" is already pending this frame"));
}

}  // namespace
}  // namespace sv
