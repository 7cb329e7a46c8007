/*
 * Checks how clip and controller JSON is turned into assets, and what is reported when it is
 * wrong. Bad documents run through tables that pair a text with its full list of problems, and
 * each must also give a null result. Good documents are then read back for defaults, event order,
 * state names and shared clips. The last test loads real files through an asset database, where
 * the others use the kit's resolver and touch no disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace sv {
namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// The lists are compared whole, so a missing, extra or reordered problem fails the row just as a
// changed wording does.
struct BadContent {
    const char* doc;
    Problems expected;
};

// Parses a document that has to fail. One problem is enough to lose the clip, even a mere unknown
// field, so a null result is expected here for each row.
Problems ClipProblems(const char* text) {
    Problems problems;
    auto clip =
        AnimationClip::FromJson(json::parse(text), "anims/t.anim.json", anim_test::Resolver(), problems);
    EXPECT_EQ(clip, nullptr) << text;
    return problems;
}

// Rows with several mistakes show that parsing goes on after the first one. In the row with keys
// at 0.5, 0.25 and 2, the second key is reported for its order, and the third for both its time
// and its value.
TEST(AnimationJson, ClipProblemsNameTheFieldAndAreAllReported) {
    const BadContent cases[] = {
        {R"({"length": 0})", {"length: must be greater than 0 seconds"}},
        {R"({"loop": true})", {"length: missing (a number is needed)"}},
        {R"({"length": 1, "speed": 2, "loop": 1})",
         {"speed: unknown field", "loop: expected true or false, found a number"}},
        {R"({"length": 1, "curves": [{"property": "position.z", "keys": [{"time": 0, "value": 1}]}]})",
         {"curves[0].property: unknown property \"position.z\" (expected position.x, position.y, rotation, "
          "scale.x, scale.y or active)"}},
        {R"({"length": 1, "curves": [{"component": "Nope", "field": "glow", "keys": [{"time": 0, "value": 1}]}]})",
         {"curves[0].component: unknown component type \"Nope\""}},
        {R"({"length": 1, "curves": [{"component": "AnimTestLamp", "field": "colour", "keys": []}]})",
         {"curves[0].field: \"AnimTestLamp\" has no field \"colour\""}},
        {R"({"length": 1, "curves": [{"component": "AnimTestLamp", "field": "label", "keys": []}]})",
         {"curves[0].field: \"AnimTestLamp.label\" is a string field; only float, colour, bool, int and "
          "asset "
          "fields animate"}},
        {R"({"length": 1, "curves": [{"property": "rotation", "component": "AnimTestLamp", "keys": []}]})",
         {"curves[0]: give either a property or a component and a field, not both"}},
        {R"({"length": 1, "curves": [{"property": "rotation", "keys": []}]})",
         {"curves[0].keys: needs an array of at least one key"}},
        {R"({"length": 1, "curves": [{"property": "rotation",
             "keys": [{"time": 0.5, "value": 1}, {"time": 0.25, "value": 2}, {"time": 2, "value": "x"}]}]})",
         {"curves[0].keys[1].time: keys must be in time order",
          "curves[0].keys[2].time: 2 is outside the clip (0 to 1)",
          "curves[0].keys[2].value: expected a number, found a string"}},
        {R"({"length": 1, "curves": [{"component": "AnimTestLamp", "field": "tint", "keys": [{"time": 0, "value": [1, 0]}]},
             {"component": "AnimTestLamp", "field": "frame", "keys": [{"time": 0, "value": 1.5}]},
             {"path": "Flag", "property": "active", "keys": [{"time": 0, "value": 1}]}]})",
         {"curves[0].keys[0].value: expected a colour: an array of 3 or 4 numbers from 0 to 1",
          "curves[1].keys[0].value: expected an integer, found a number",
          "curves[2].keys[0].value: expected true or false, found a number"}},
        {R"({"length": 1, "curves": [{"component": "AnimTestLamp", "field": "picture",
             "keys": [{"time": 0, "value": "sprites/missing.svg"}]}]})",
         {"curves[0].keys[0].value: cannot find \"sprites/missing.svg\""}},
        {R"({"length": 1, "curves": [{"property": "scale.x", "keys": [{"time": 0, "value": 1}]},
             {"property": "scale.x", "keys": [{"time": 1, "value": 2}]}]})",
         {"curves[1]: animates the same property as curves[0]"}},
        {R"({"length": 1, "events": [{"time": 0.5}, {"time": 1.5, "function": "Ding", "argument": true}]})",
         {"events[0].function: missing (the name of the method to call is needed)",
          "events[1].time: 1.5 is outside the clip (0 to 1)",
          "events[1].argument: expected an int, a float or a string, found a bool"}},
    };
    // The document is printed on failure because the rows have no names.
    for (const BadContent& c : cases) EXPECT_EQ(ClipProblems(c.doc), c.expected) << c.doc;
}

// The events stand in the file at times 1, 0.5, 1 and 2, so sorting has to bring Count to the
// front. Tag and Dim share time 1 and differ in argument type, which shows whether their order
// survived the sort.
TEST(AnimationJson, ClipDefaultsAndEventArguments) {
    Problems problems;
    auto clip = AnimationClip::FromJson(json::parse(R"({
        "format": 1, "length": 2,
        "events": [{"time": 1, "function": "Tag", "argument": "x"}, {"time": 0.5, "function": "Count", "argument": 4},
                   {"time": 1, "function": "Dim", "argument": 0.5}, {"time": 2, "function": "Ding"}]
    })"),
                                        "anims/door_open.anim.json", anim_test::Resolver(), problems);
    // Stops the test on a null clip, since the lines below dereference it.
    ASSERT_NE(clip, nullptr) << (problems.empty() ? "" : problems[0]);
    // With no name in the document, the clip takes its file name without the folder and the
    // ".anim.json" ending.
    EXPECT_EQ(clip->name(), "door_open");
    EXPECT_FALSE(clip->loop());
    ASSERT_EQ(clip->events().size(), 4u);
    // Sorted by time; equal times keep the file's order.
    EXPECT_EQ(clip->events()[0].argument.as<int>(), 4);
    EXPECT_EQ(clip->events()[1].argument.as<std::string>(), "x");
    // An exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(clip->events()[2].argument.as<float>(), 0.5f);
    EXPECT_FALSE(clip->events()[3].hasArgument);
}

TEST(AnimationJson, ControllerProblemsAndStateNames) {
    // A length alone makes a valid clip: curves and events may be left out.
    auto open = anim_test::ClipFrom(json::parse(R"({"length": 1})"), "anims/door_open.anim.json");
    auto sprite = std::make_shared<SpriteAsset>("sprites/a.svg", "a.svg", Vec2{1, 1}, 100.f, Vec2{},
                                                SpriteBorders{}, "");
    // The resolver makes its own sprite for "sprites/a.svg" instead of handing out this one. The
    // case below only needs an asset that exists and is no clip.
    const AssetResolver resolve =
        anim_test::Resolver({{"anims/door_open.anim.json", open}, {"sprites/a.svg", sprite}});
    // A null clip counts as no clip, so that state needs a name of its own. For a repeated name
    // the later state is blamed: "Open" first appears at index 1 and is reported at index 2.
    const BadContent cases[] = {
        {R"({"states": []})", {"states: needs an array of at least one state (the first is the default)"}},
        {R"({"states": [{"clip": "anims/none.anim.json"}, {"clip": "sprites/a.svg", "name": "Pic"}]})",
         {"states[0].clip: cannot find \"anims/none.anim.json\"",
          "states[1].clip: \"sprites/a.svg\" is not an animation clip"}},
        {R"({"states": [{"clip": null}, {"name": "Open"}, {"clip": "anims/door_open.anim.json", "name": "Open"}]})",
         {"states[0].name: missing (a state without a clip needs a name)",
          "states[2].name: a second state called \"Open\""}},
        {R"({"format": 2, "states": [{"name": "Idle", "speed": 1}]})",
         {"format: unsupported format (this runtime reads format 1)", "states[0].speed: unknown field"}},
    };
    for (const BadContent& c : cases) {
        // A new list for each row, so that problems from an earlier row cannot leak into the
        // comparison.
        Problems problems;
        auto controller =
            AnimatorController::FromJson(json::parse(c.doc), "t.controller.json", resolve, problems);
        EXPECT_EQ(controller, nullptr) << c.doc;
        EXPECT_EQ(problems, c.expected) << c.doc;
    }

    Problems problems;
    auto controller = AnimatorController::FromJson(
        json::parse(R"({"states": [{"name": "Closed"}, {"clip": "anims/door_open.anim.json"}]})"),
        "door.controller.json", resolve, problems);
    ASSERT_NE(controller, nullptr);
    // The result is an index into the states: "Closed" is 0, so the clip's state is 1.
    EXPECT_EQ(controller->FindState("door_open"), 1);  // named after its clip
    // Compares pointers: the state has to hold the very clip the resolver returned, not an equal
    // one.
    EXPECT_EQ(controller->states()[1].clip, open);
    EXPECT_EQ(controller->states()[0].clip, nullptr);
}

TEST(AnimationJson, ControllerFilesLoadTheirClipsThroughTheDatabase) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sv_anim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "anims");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the database reads it.
    std::ofstream(root / "anims/lid.controller.json")
        << R"({"format": 1, "states": [{"clip": "anims/lid_open.anim.json"}, {"name": "Shut"}]})";
    std::ofstream(root / "anims/lid_open.anim.json")
        << R"({"format": 1, "length": 0.5, "curves": [{"property": "rotation", "keys": [{"time": 0, "value": 0}]}]})";
    std::ofstream(root / "anims/broken.anim.json") << R"({"length": "long"})";

    AssetDatabase db(root.string());
    // The database is registered by address, so it is unregistered below while the local object
    // still exists.
    AssetDatabase::SetCurrent(&db);
    Problems problems;
    auto controller = db.Load<AnimatorController>("anims/lid.controller.json", problems);
    ASSERT_NE(controller, nullptr) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(controller->states()[0].name, "lid_open");
    // The clip is the database's shared copy.
    EXPECT_EQ(controller->states()[0].clip, db.Load<AnimationClip>("anims/lid_open.anim.json", problems));
    // Also makes sure that the problem read at index 0 below comes from the broken clip and not
    // from an earlier load.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(db.Load<AnimationClip>("anims/broken.anim.json", problems), nullptr);
    ASSERT_FALSE(problems.empty());
    // Searches for part of the message, so text placed around it does not matter.
    EXPECT_NE(problems[0].find("length: expected a number, found a string"), std::string::npos)
        << problems[0];
    AssetDatabase::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace sv
