/*
 * Loads scene texts into a headless world and checks both outcomes: a bad text gives exact problem
 * lines and builds no object, while a good one gives objects whose state matches the text. The
 * fixture writes a few good and damaged assets to a temporary folder, then hands the database over
 * that folder and the test project to the loader. Each test passes text straight to LoadText with
 * a file name that serves for the messages. References between objects, component fields and
 * shared assets are then read back from the built objects.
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

// Holds one loader and one world per test. The damaged files are as much a part of the setup as
// the good ones, because cases refer to them by path.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : project(TempAssets::TestProject()), assets(dir.root()), loader(assets, project) {
        dir.Write("sprites/cup.svg", TempAssets::Svg(200, 100));
        dir.Write("sprites/corrupt.svg", "<html><body>not a drawing</body></html>");
        // CopyFixture hands back the clip's bytes, so its first half can be written as a second
        // file that starts as a real OGG and then breaks off.
        const std::string ogg = dir.CopyFixture("audio/tone.ogg", "audio/tone.ogg");
        dir.Write("audio/cut.ogg", ogg.substr(0, ogg.size() / 2));
    }

    // A scene of the given objects (JSON list body).
    static std::string Scene(const std::string& objects) {
        // The list body may hold several objects separated by commas, or none; the caller supplies
        // their braces.
        return R"({"format": 1, "objects": [)" + objects + "]}";
    }

    // Members are built in the order declared here, whatever the constructor's list says. The
    // folder must come before the database that takes its root, and the project and database
    // before the loader that takes both.
    TempAssets dir;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
    HeadlessWorld world;
};

// A load is all or nothing: the problems are gathered over the whole text, and with even one of
// them the engine keeps the objects it had.
TEST_F(SceneLoaderTest, EveryProblemIsReportedWithFileAndFieldAndNothingIsBuilt) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
    };
    // Left open just before the value of "fields". Each case adds that value and then "}]}" to
    // close the component, the list and the object; further objects may follow, as in the dangling
    // component case. Id 1 lets a case refer back to this object.
    const std::string mover = R"({"id": 1, "name": "M", "components": [{"type": "LdMover", "fields": )";
    // Lines and columns count from one: in the syntax case the stray brace is the sixteenth
    // character of the third line, after two spaces and the text up to the comma. The last case
    // shows the order of reports. The text has speed, target and tint, but the missing target is
    // listed after tint, so references are settled after the plain values.
    const std::vector<Case> cases = {
        {"syntax",
         "{\"format\": 1,\n \"objects\": [\n  {\"name\": \"a\",}\n ]}",
         {"scenes/bad.json: line 3, column 16: syntax error while parsing object key - unexpected '}'; "
          "expected string literal"}},
        {"unknown type",
         Scene(R"({"name": "A", "components": [{"type": "LdNope"}]})"),
         {"scenes/bad.json: objects[0].components[0].type: unknown component type \"LdNope\""}},
        {"unknown field",
         Scene(mover + R"({"sped": 2}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sped: LdMover has no field \"sped\""}},
        {"wrong type",
         Scene(mover + R"({"speed": "fast"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.speed: expected float, got string"}},
        {"float for int",
         Scene(mover + R"({"counts": [1, 2.5]}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.counts[1]: expected int, got float"}},
        {"bad enum",
         Scene(mover + R"({"mode": "Fly"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.mode: expected one of Idle, Walk, Run, got "
          "\"Fly\""}},
        {"dangling object",
         Scene(mover + R"({"waypoints": [{"object": 1}, {"object": 99}]}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.waypoints[1]: no object with id 99"}},
        {"dangling component",
         Scene(mover + R"({"sensor": {"object": 2}}}]}, {"id": 2, "name": "S"})"),
         {"scenes/bad.json: objects[0].components[0].fields.sensor: object 2 has no component LdSensor"}},
        {"component of another kind",
         Scene(mover + R"({"sensor": {"object": 2, "component": "LdBell"}}}]},
                {"id": 2, "name": "S", "components": [{"type": "LdBell"}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sensor: a LdBell does not fit a LdSensor "
          "reference"}},
        {"duplicate id",
         Scene(R"({"id": 1, "name": "A"}, {"id": 1, "name": "B"})"),
         {"scenes/bad.json: objects[1].id: duplicate id 1 (also objects[0])"}},
        {"missing asset",
         Scene(mover + R"({"sprite": "sprites/missing.svg"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sprite: sprite \"sprites/missing.svg\": file not "
          "found"}},
        {"corrupt svg",
         Scene(mover + R"({"sprite": "sprites/corrupt.svg"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sprite: sprite \"sprites/corrupt.svg\": not an "
          "SVG file "
          "(root element is <html>)"}},
        {"truncated ogg",
         Scene(mover + R"({"sound": "audio/cut.ogg"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sound: audio clip \"audio/cut.ogg\": truncated "
          "OGG file"}},
        {"unknown tag and layer",
         Scene(R"({"name": "A", "tag": "Grond", "layer": "Water"})"),
         {"scenes/bad.json: objects[0].tag: unknown tag \"Grond\"",
          "scenes/bad.json: objects[0].layer: unknown physics layer \"Water\""}},
        {"unknown sorting layer",
         Scene(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields":
                    {"sortingLayerName": "Drag_Layr"}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sortingLayerName: unknown sorting layer "
          "\"Drag_Layr\""}},
        {"unknown key and missing name",
         Scene(R"({"colour": 1, "children": [{"id": 3}]})"),
         {"scenes/bad.json: objects[0].colour: unknown key", "scenes/bad.json: objects[0].name: missing",
          "scenes/bad.json: objects[0].children[0].name: missing"}},
        {"format",
         R"({"format": 2, "objects": []})",
         {"scenes/bad.json: format: unsupported format 2 (this build reads 1)"}},
        {"several at once",
         Scene(R"({"id": 1, "name": "A", "active": "yes", "components": [{"type": "LdMover", "fields":
                    {"speed": true, "target": {"object": 7}, "tint": [1, 0]}}]})"),
         {"scenes/bad.json: objects[0].active: expected bool, got string",
          "scenes/bad.json: objects[0].components[0].fields.speed: expected float, got bool",
          "scenes/bad.json: objects[0].components[0].fields.tint: expected colour [r, g, b, a] or "
          "\"#rrggbbaa\", "
          "got list",
          "scenes/bad.json: objects[0].components[0].fields.target: no object with id 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the world, so the count is taken anew for each one instead of being assumed
        // zero.
        const int before = world.engine().objectCount();
        const std::vector<std::string> problems = loader.LoadText(c.text, "scenes/bad.json", world.engine());
        // The order is part of the expectation, so a change in the order of the loader's passes
        // shows up here.
        EXPECT_EQ(problems, c.problems);
        EXPECT_EQ(world.engine().objectCount(), before);
    }
}

// One scene covers each kind of field, nesting, inactive objects, disabled components and
// references that point forward, to the object itself and to nothing.
TEST_F(SceneLoaderTest, LoadedStateMatchesTheFile) {
    // Ids are text here and numbers in the cases above; the loader takes both. Room refers to lamp
    // before lamp appears in the text, so references cannot be resolved while reading straight
    // through.
    const std::string text = R"({"format": 1, "objects": [
      {"id": "room", "name": "Room", "tag": "Ground", "layer": "InteractableObject",
       "transform": {"position": [1, 2, -1], "rotation": 30, "scale": [2, 3]},
       "components": [{"type": "LdMover", "fields": {
          "speed": 2.5, "steps": -3, "loop": true, "label": "hall", "offset": [0.5, -0.5], "home": [1, 2],
          "tint": "#ff800040", "mode": "Run", "counts": [4, 5, 6],
          "target": {"object": "lamp"}, "waypoints": [{"object": "lamp"}, null, {"object": "room"}],
          "sensor": {"object": "lamp"}, "sprite": "sprites/cup.svg", "sound": "audio/tone.ogg"}}],
       "children": [
         {"id": "lamp", "name": "Lamp", "active": false, "transform": {"scale": 0.5},
          "components": [{"type": "LdWideSensor", "fields": {"radius": 2, "width": 4}},
                         {"type": "LdBell", "enabled": false, "fields": {"rings": 3}}]},
         {"name": "Shelf", "children": [{"name": "Book"}]}
       ]},
      {"name": "Second", "components": [{"type": "LdMover", "fields": {"sensor": null}}]}
    ]})";
    std::vector<SceneObject*> roots;
    // The roots list receives just the top-level objects in file order; children are reached
    // through their transforms.
    ASSERT_EQ(loader.LoadText(text, "scenes/room.json", world.engine(), nullptr, &roots),
              std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& room = *roots[0];
    EXPECT_EQ(room.name(), "Room");
    EXPECT_EQ(room.tag(), "Ground");
    // The layer is written by name and held as a number, which for InteractableObject in the test
    // project is 1.
    EXPECT_EQ(room.layer(), 1);
    EXPECT_EQ(room.transform().localPosition(), (Vec3{1, 2, -1}));
    EXPECT_FLOAT_EQ(room.transform().localRotation(), 30.f);
    // Two numbers set x and y, and z stays 1.
    EXPECT_EQ(room.transform().localScale(), (Vec3{2, 3, 1}));
    ASSERT_EQ(room.transform().childCount(), 2);
    SceneObject& lamp = *room.transform().child(0);
    SceneObject& shelf = *room.transform().child(1);
    EXPECT_EQ(lamp.name(), "Lamp");
    EXPECT_FALSE(lamp.activeSelf());
    // A single number scales x and y alike: 0.5 gives (0.5, 0.5, 1), with z left at 1.
    EXPECT_EQ(lamp.transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(shelf.FindByPath("Book") != nullptr, true);
    EXPECT_EQ(roots[1]->name(), "Second");
    // Room, Lamp, Shelf, Book and Second make five; Lamp counts although it is inactive.
    EXPECT_EQ(world.engine().objectCount(), 5);

    auto* mover = room.GetComponent<LdMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->steps, -3);
    EXPECT_TRUE(mover->loop);
    EXPECT_EQ(mover->label, "hall");
    EXPECT_EQ(mover->offset, (Vec2{0.5f, -0.5f}));
    // The file gives two numbers for a three-part vector, so z is filled with 0. A missing z in a
    // scale becomes 1 instead.
    EXPECT_EQ(mover->home, (Vec3{1, 2, 0}));
    // The colour "#ff800040" is read as pairs of hex digits: green is 80, or 128 of 255, and alpha
    // is 40, or 64 of 255.
    EXPECT_NEAR(mover->tint.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(mover->tint.a, 64 / 255.f, 1e-6);
    EXPECT_EQ(mover->mode, LdMode::Run);
    EXPECT_EQ(mover->counts, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(mover->target.get(), &lamp);
    // The null entry keeps its place in the list, so later waypoints do not move up.
    ASSERT_EQ(mover->waypoints.size(), 3u);
    EXPECT_EQ(mover->waypoints[0].get(), &lamp);
    EXPECT_EQ(mover->waypoints[1].get(), nullptr);
    EXPECT_EQ(mover->waypoints[2].get(), &room);
    // The field wants any LdSensor; the lamp's LdWideSensor is one.
    EXPECT_EQ(mover->sensor.get(), lamp.GetComponent<LdWideSensor>());
    ASSERT_NE(mover->sprite, nullptr);
    EXPECT_EQ(mover->sprite->path(), "sprites/cup.svg");
    // The drawing is 200 by 100 pixels and has no metadata file, so the default of 100 pixels per
    // unit makes it 2 by 1.
    EXPECT_EQ(mover->sprite->worldSize(), (Vec2{2.f, 1.f}));
    ASSERT_NE(mover->sound, nullptr);
    EXPECT_EQ(mover->sound->sampleRate(), 22050);

    // Every field and reference was in place before the component's "at creation".
    EXPECT_FLOAT_EQ(mover->speedAtCreation, 2.5f);
    // Creation must wait for the references, not just the plain fields: the target is a child that
    // comes later in the file than the component pointing to it.
    EXPECT_TRUE(mover->targetAtCreation);
    EXPECT_TRUE(mover->sensorAtCreation);

    auto* wide = lamp.GetComponent<LdWideSensor>();
    EXPECT_FLOAT_EQ(wide->radius, 2.f);
    EXPECT_FLOAT_EQ(wide->width, 4.f);
    auto* bell = lamp.GetComponent<LdBell>();
    // The "enabled" key stands beside "fields", not in it, and a disabled component still gets its
    // field values.
    EXPECT_FALSE(bell->enabled());
    EXPECT_EQ(bell->rings, 3);
    auto* second = roots[1]->GetComponent<LdMover>();
    EXPECT_EQ(second->sensor.get(), nullptr);
    EXPECT_FLOAT_EQ(second->speed, 1.f);  // not in the file: the type's default

    // The same asset is shared, not loaded twice.
    const size_t cached = assets.cachedCount();
    std::vector<std::string> problems;
    // Both sides are compared as pointers, so an equal copy would not do.
    EXPECT_EQ(assets.Load<SpriteAsset>("sprites/cup.svg", problems), mover->sprite);
    EXPECT_EQ(assets.cachedCount(), cached);
}

}  // namespace
}  // namespace sv
