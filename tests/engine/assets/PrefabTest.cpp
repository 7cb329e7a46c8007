/*
 * Loads scenes that place prefabs and checks the objects that come out, or the problems reported.
 * The fixture writes the prefab files to a temporary folder; a test then gives scene text to the
 * loader, which reads the prefabs that the text names. One test follows overrides and references
 * through several instances of the same lamp, including one nested in a shelf. The other checks
 * that a fault is reported against the file and field that hold it, and that the world gains no
 * objects.
 */
#include <gtest/gtest.h>

#include "LoaderTestTypes.h"
#include "TempAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// A lamp whose mover aims at its own bulb.
const char* kLampPrefab = R"({"format": 1, "root":
  {"id": 1, "name": "Lamp", "tag": "Ground",
   "components": [{"type": "LdMover", "fields": {"speed": 2, "label": "lamp", "target": {"object": 2},
                                                 "sensor": {"object": 2}}}],
   "children": [{"id": 2, "name": "Bulb", "components": [{"type": "LdSensor", "fields": {"radius": 0.25}}]}]}})";

// A shelf holding a lamp: a prefab inside a prefab.
const char* kShelfPrefab = R"({"format": 1, "root":
  {"id": "shelf", "name": "Shelf", "children": [
     {"id": "lamp", "prefab": "prefabs/lamp.json", "overrides": [{"components": [
         {"type": "LdMover", "fields": {"label": "shelf lamp"}}]}]}]}})";

// dir comes first because assets needs its root, and loader comes after the two members it takes.
// loop.json names itself and broken.json uses a type that is not registered; both stay harmless
// until a scene asks for them.
class PrefabTest : public ::testing::Test {
protected:
    PrefabTest() : project(TempAssets::TestProject()), assets(dir.root()), loader(assets, project) {
        dir.Write("prefabs/lamp.json", kLampPrefab);
        dir.Write("prefabs/shelf.json", kShelfPrefab);
        dir.Write("prefabs/loop.json", R"({"format": 1, "root": {"name": "Loop", "children": [
                                             {"prefab": "prefabs/loop.json"}]}})");
        dir.Write("prefabs/broken.json",
                  R"({"format": 1, "root": {"name": "B", "components": [{"type": "LdNope"}]}})");
    }
    TempAssets dir;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
    HeadlessWorld world;
};

TEST_F(PrefabTest, InstancesTakeOverridesAndKeepTheirOwnReferences) {
    // Ids are local to a file: 1 and 2 inside an override's "target" mean the lamp's own objects,
    // while the value {"object": 12} means the scene's Watcher. That object is written further
    // down, so references may point forward. An override without a target, as in the shelf,
    // applies to the root of the prefab.
    const std::string scene = R"({"format": 1, "objects": [
      {"id": 10, "prefab": "prefabs/lamp.json"},
      {"id": 11, "prefab": "prefabs/lamp.json", "name": "LampB", "transform": {"position": [5, 0]},
       "overrides": [
         {"target": 2, "active": false, "components": [{"type": "LdSensor", "fields": {"radius": 3}}]},
         {"target": 1, "components": [{"type": "LdMover", "fields": {"label": "b", "target": {"object": 12}}}]}],
       "children": [{"id": 5, "name": "Extra"}]},
      {"id": 12, "name": "Watcher", "components": [{"type": "LdMover", "fields":
         {"target": {"object": [11, 2]}, "sensor": {"object": [20, "lamp", 2]}}}]},
      {"id": 20, "prefab": "prefabs/shelf.json"}
    ]})";
    std::vector<SceneObject*> roots;
    // roots receives the top-level objects in the order of the text, which the indexes below rely
    // on.
    ASSERT_EQ(loader.LoadText(scene, "scenes/s.json", world.engine(), nullptr, &roots),
              std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 4u);
    SceneObject& a = *roots[0];
    SceneObject& b = *roots[1];
    EXPECT_EQ(a.name(), "Lamp");
    EXPECT_EQ(b.name(), "LampB");
    EXPECT_EQ(b.tag(), "Ground");  // kept from the prefab
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(b.transform().localPosition(), (Vec3{5, 0, 0}));

    SceneObject* bulbA = a.FindChild("Bulb");
    SceneObject* bulbB = b.FindChild("Bulb");
    ASSERT_TRUE(bulbA && bulbB);
    // Both bulbs come from one prefab, so A's unchanged values show that B's overrides did not
    // leak into it.
    EXPECT_TRUE(bulbA->activeSelf());
    EXPECT_FALSE(bulbB->activeSelf());
    EXPECT_FLOAT_EQ(bulbA->GetComponent<LdSensor>()->radius, 0.25f);
    EXPECT_FLOAT_EQ(bulbB->GetComponent<LdSensor>()->radius, 3.f);

    // References inside the prefab point into the same instance.
    auto* moverA = a.GetComponent<LdMover>();
    auto* moverB = b.GetComponent<LdMover>();
    // Both fields are written as {"object": 2}, but the field's type decides the result: target
    // gets the bulb object, sensor gets the LdSensor on it.
    EXPECT_EQ(moverA->target.get(), bulbA);
    EXPECT_EQ(moverA->sensor.get(), bulbA->GetComponent<LdSensor>());
    // The sensor reference was not overridden, so it still leads to B's own bulb, even though that
    // bulb is inactive.
    EXPECT_EQ(moverB->sensor.get(), bulbB->GetComponent<LdSensor>());
    EXPECT_EQ(moverA->label, "lamp");
    EXPECT_EQ(moverB->label, "b");
    EXPECT_FLOAT_EQ(moverB->speed, 2.f);  // not overridden
    // The override replaced the reference to the lamp's bulb with one to an object outside the
    // instance.
    EXPECT_EQ(moverB->target.get(), roots[2]);

    // Added children come after the prefab's own.
    ASSERT_EQ(b.transform().childCount(), 2);
    EXPECT_EQ(b.transform().child(1)->name(), "Extra");

    // The scene reaches into instances (and instances inside prefabs) by id paths.
    auto* watcher = roots[2]->GetComponent<LdMover>();
    // [11, 2] is read from left to right: instance 11 in the scene, then object 2 inside its
    // prefab, which is B's bulb.
    EXPECT_EQ(watcher->target.get(), bulbB);
    // The shelf gives its lamp an id but no name, so the name "Lamp" comes from the lamp prefab.
    SceneObject* shelfLamp = roots[3]->FindChild("Lamp");
    ASSERT_NE(shelfLamp, nullptr);
    EXPECT_EQ(shelfLamp->GetComponent<LdMover>()->label, "shelf lamp");
    // [20, "lamp", 2] passes through two prefabs: the shelf instance, the lamp inside it, then
    // that lamp's bulb. Number and string ids can be mixed in one path.
    EXPECT_EQ(watcher->sensor.get(), shelfLamp->FindChild("Bulb")->GetComponent<LdSensor>());
}

TEST_F(PrefabTest, PrefabProblemsNameTheirFile) {
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::string> problems;
    };
    // A fault inside a prefab is reported once under the prefab's own path, even with two
    // instances, while a fault in how it is used names the scene. LdBell is a registered type that
    // the bulb does not have, so its message differs from the one for the unknown LdNope.
    const std::vector<Case> cases = {
        {"missing prefab",
         R"({"prefab": "prefabs/none.json"})",
         {"scenes/s.json: objects[0].prefab: prefab \"prefabs/none.json\": file not found"}},
        {"prefab with its own problem, used twice",
         R"({"prefab": "prefabs/broken.json"}, {"prefab": "prefabs/broken.json"})",
         {"prefabs/broken.json: root.components[0].type: unknown component type \"LdNope\""}},
        {"prefab inside itself",
         R"({"prefab": "prefabs/loop.json"})",
         {"prefabs/loop.json: root.children[0].prefab: prefab \"prefabs/loop.json\" contains itself"}},
        {"override of a missing object",
         R"({"prefab": "prefabs/lamp.json", "overrides": [{"target": 7, "active": false}]})",
         {"scenes/s.json: objects[0].overrides[0].target: no object with id 7 in prefab "
          "\"prefabs/lamp.json\""}},
        {"override of a missing component",
         R"({"prefab": "prefabs/lamp.json", "overrides": [{"target": 2, "components": [{"type": "LdBell"}]}]})",
         {"scenes/s.json: objects[0].overrides[0].components[0].type: the prefab object has no component "
          "\"LdBell\""}},
        {"override with a bad value",
         R"({"prefab": "prefabs/lamp.json", "overrides": [{"components": [{"type": "LdMover", "fields": {"speed": "x"}}]}]})",
         {"scenes/s.json: objects[0].overrides[0].components[0].fields.speed: expected float, got string"}},
        {"path into an object that is no instance",
         R"({"id": 1, "name": "A", "components": [{"type": "LdMover", "fields": {"target": {"object": [1, 2]}}}]})",
         {"scenes/s.json: objects[0].components[0].fields.target: object 1 is not a prefab instance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted again for each case, as the world is shared. Even where part of the scene is
        // valid, a reported problem must leave the count unchanged.
        const int before = world.engine().objectCount();
        const std::string text = R"({"format": 1, "objects": [)" + c.objects + "]}";
        EXPECT_EQ(loader.LoadText(text, "scenes/s.json", world.engine()), c.problems);
        EXPECT_EQ(world.engine().objectCount(), before);
    }
}

}  // namespace
}  // namespace sv
