/*
 * Drives a scene manager over a small project in a temporary folder and checks which objects live
 * in the world after each change. LoadScene only asks for a change, which happens when the frame
 * ends, while LoadSceneNow changes at once and returns its problems. Both refuse a scene that
 * fails to load or breaks a content rule, leaving the current objects and scene name alone. The
 * last test looks at the manager that the runtime installs by itself.
 */
#include <gtest/gtest.h>

#include "LoaderTestTypes.h"
#include "TempAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// Placed without a LdBell in scenes/rule.json, it makes a scene that is valid as text yet breaks a
// registered requirement.
class SmNeedsBell : public Component {};
SV_REGISTER_COMPONENT(SmNeedsBell).NeedsOnObject<LdBell>();

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() : assets(dir.root()) {
        // Music has a LdBell with a value, so a test can tell that a kept object arrives with its
        // component state.
        dir.Write("scenes/a.json", R"({"format": 1, "objects": [
            {"name": "Music", "components": [{"type": "LdBell", "fields": {"rings": 1}}]},
            {"name": "A1"}, {"name": "A2", "children": [{"name": "A3"}]}]})");
        dir.Write("scenes/b.json", R"({"format": 1, "objects": [{"name": "B1"}]})");
        // The project below lists just the tag Untagged, so "Nope" is an unknown tag.
        dir.Write("scenes/broken.json", R"({"format": 1, "objects": [{"name": "X", "tag": "Nope"}]})");
        // Well-formed, but a component lacks what it needs: the content check rejects it.
        dir.Write("scenes/rule.json", R"({"format": 1, "objects": [
            {"name": "R", "components": [{"type": "SmNeedsBell"}]}]})");
        std::vector<std::string> problems;
        // The manager already exists when this fills the project, so it has to look scenes up in
        // that same project at the time of each call. EXPECT is used because ASSERT returns from
        // the function, which a constructor does not allow. Two scenes have no number and are
        // reached by name, and scenes/later.json is never written.
        EXPECT_TRUE(project.Parse(R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
            "tags": ["Untagged"], "scenes": [
              {"number": 0, "name": "Scene A", "file": "scenes/a.json"},
              {"number": 1, "name": "Scene B", "file": "scenes/b.json"},
              {"number": 2, "name": "Broken", "file": "scenes/broken.json"},
              {"name": "Rule", "file": "scenes/rule.json"},
              {"name": "Not Built", "file": "scenes/later.json"}]})",
                                  "project.json", problems));
    }
    // Keeps the engine's order and any repeated names, so tests can see both order and duplicates.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (SceneObject* o : world.engine().AllObjects()) names.push_back(o->name());
        return names;
    }

    TempAssets dir;
    ProjectSettings project;
    AssetDatabase assets;
    HeadlessWorld world;
    // Declared last because its initializer uses the world, the assets and the project, which must
    // be built before it.
    SceneManager scenes{world.engine(), assets, project};
};

// True from LoadScene means the request was accepted, not that the scene is in place.
TEST_F(SceneManagerTest, ChangeAtTheEndOfTheFrameKeepsOnlyKeptObjects) {
    ASSERT_EQ(scenes.LoadSceneNow("Scene A"), std::vector<std::string>{});
    EXPECT_EQ(scenes.activeSceneName(), "Scene A");
    world.engine().FindObject("Music")->KeepAcrossScenes();

    EXPECT_TRUE(scenes.LoadScene("Scene B"));
    EXPECT_FALSE(scenes.LoadScene(0));  // one change per frame
    // Nothing changes until the frame ends.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Music", "A1", "A2", "A3"}));
    EXPECT_EQ(scenes.activeSceneName(), "Scene A");
    world.Step();
    // Music was marked to be kept and stays in front of the new scene's objects; A1, A2 and the
    // nested A3 are gone.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Music", "B1"}));
    EXPECT_EQ(scenes.activeSceneName(), "Scene B");
    EXPECT_EQ(world.engine().FindObject("Music")->GetComponent<LdBell>()->rings, 1);

    // By number, the next frame.
    EXPECT_TRUE(scenes.LoadScene(0));
    world.Step();
    EXPECT_EQ(scenes.activeSceneName(), "Scene A");
    // The kept Music remains and the file brings another, so returning to a scene adds a second
    // copy: nothing merges objects by name.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Music", "Music", "A1", "A2", "A3"}));
}

// A refused request leaves nothing pending, which is why a frame is stepped before the world is
// examined.
TEST_F(SceneManagerTest, UnknownOrBrokenScenesLeaveTheCurrentOne) {
    ASSERT_EQ(scenes.LoadSceneNow("Scene B"), std::vector<std::string>{});
    // Earlier loading may have logged lines, and the comparison below is with the whole log.
    Log::Clear();
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_FALSE(scenes.LoadScene(10));
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    EXPECT_FALSE(scenes.LoadScene("Not Built"));
    world.Step();
    EXPECT_EQ(scenes.activeSceneName(), "Scene B");
    EXPECT_EQ(Names(), std::vector<std::string>{"B1"});
    // An unknown name or number gives one line. A scene that is listed but cannot be loaded gives
    // a heading followed by its problems, so four requests make six lines.
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{
                                "No scene named \"Nowhere\" in the project",
                                "No scene number 10 in the project",
                                "Scene \"Broken\" not loaded:",
                                "scenes/broken.json: objects[0].tag: unknown tag \"Nope\"",
                                "Scene \"Not Built\" not loaded:",
                                "scenes/later.json: file not found",
                            }));
    // A broken scene loaded at once changes nothing either.
    EXPECT_EQ(scenes.LoadSceneNow("Broken"),
              std::vector<std::string>{"scenes/broken.json: objects[0].tag: unknown tag \"Nope\""});
    EXPECT_EQ(Names(), std::vector<std::string>{"B1"});
}

// Tries the three ways in: the request for the end of the frame, the immediate load by name and
// the immediate load by file.
TEST_F(SceneManagerTest, ASceneThatBreaksAContentRuleIsNeverLoaded) {
    ASSERT_EQ(scenes.LoadSceneNow("Scene B"), std::vector<std::string>{});
    const std::vector<std::string> expected{
        "scenes/rule.json: objects[0].components[0]: SmNeedsBell needs a LdBell on its object"};
    Log::Clear();
    EXPECT_FALSE(scenes.LoadScene("Rule"));
    world.Step();
    EXPECT_EQ(Names(), std::vector<std::string>{"B1"});
    // The log holds a heading and then the same problem lines that the immediate loads return.
    std::vector<std::string> logged{"Scene \"Rule\" not loaded:"};
    logged.insert(logged.end(), expected.begin(), expected.end());
    EXPECT_EQ(Log::Lines(), logged);
    EXPECT_EQ(scenes.LoadSceneNow("Rule"), expected);
    EXPECT_EQ(scenes.LoadSceneFileNow("scenes/rule.json", "Rule"), expected);
    EXPECT_EQ(scenes.activeSceneName(), "Scene B");
    EXPECT_EQ(Names(), std::vector<std::string>{"B1"});
}

// No fixture is needed: creating a HeadlessWorld is enough for the engine to have a manager.
TEST(RuntimeScenes, TheRuntimeInstallsASceneManagerOverTheShippedProject) {
    HeadlessWorld world;
    SceneManager* scenes = SceneManager::Of(world.engine());
    ASSERT_NE(scenes, nullptr);
    // Compares addresses, so the manager must use the very database that is current, not another
    // over the same folder.
    EXPECT_EQ(&scenes->loader().assets(), AssetDatabase::current());
    EXPECT_NE(scenes->loader().project().FindScene("LoadingScene"), nullptr);
}

}  // namespace
}  // namespace sv
