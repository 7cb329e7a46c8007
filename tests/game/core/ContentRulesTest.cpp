/*
 * Runs the content checker over fixture files and compares its reports with the expected text,
 * first by calling ContentCheck directly and then through the app's command line. Run takes paths
 * relative to the fixture root and returns one string per problem, so an empty list means that the
 * rules are met. The lists are compared whole, which makes the order of the reports part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "CoreWorld.h"
#include "engine/assets/ContentCheck.h"

namespace sv::core_test {
namespace {

TEST(CoreContentRules, TheFixtureScenesMeetEveryRule) {
    ContentCheck check(FixtureRoot());
    EXPECT_EQ(check.Run({"scenes/pick.json", "scenes/drop.json", "scenes/reset.json", "scenes/sort.json",
                         "prefabs/stage.json"}),
              std::vector<std::string>{});
}

TEST(CoreContentRules, WhatTheComponentsNeedIsReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    // The prefixes stop after the opening bracket and the expected lines go on with the object's
    // index, so scene + "0].components[1]" reads "scenes/bad_scene.json:
    // objects[0].components[1]". Reports follow the order of the files passed to Run. Within a
    // file object numbers may step back, as from 3 to 2 in the first one, because field problems
    // come after those of the types.
    const std::string scene = "scenes/bad_scene.json: objects[";
    const std::string parts = "scenes/bad_parts.json: objects[";
    const std::string unsorted = "scenes/bad_unsorted.json: objects[";
    // What the types declare at registration comes first, then what their fields name.
    EXPECT_EQ(
        check.Run({"scenes/bad_scene.json", "scenes/bad_parts.json", "scenes/bad_unsorted.json"}),
        (std::vector<std::string>{
            scene + "0].components[1]: SortOrderManager must be on the main camera (an object tagged "
                    "\"MainCamera\" with a Camera)",
            scene + "1].components[0]: ItemMover needs a MainScript in the scene",
            scene + "1].components[0]: ItemMover needs a main camera in the scene",
            scene + "3].components[1]: InteractableEventHandler needs an Interactable on its object",
            scene + "2].components[1].fields.arrayOfAreasToCollideWith[0]: the collider's object has no "
                    "PlacingObjectData",
            scene +
                "2].components[1].fields.arrayOfAreasToCollideWith[1]: an area entry must name a collider",
            parts + "1].components[2]: a scene has one ItemMover; the first is objects[1].components[1]",
            parts + "3].components[0]: PlacingObjectData needs a 2D collider on its object",
            parts + "1].components[0].fields.bgTransform: the background must be an object with a "
                    "SpriteRenderer (it is the play area)",
            parts + "2].components[0].fields.buttonSource: the sound service needs this audio source",
            parts + "2].components[0].fields.loopSource: the sound service needs this audio source",
            parts + "3].components[0].fields.arrayOfPoints[1]: a placement point must name an object",
            parts + "5].components[0].fields.tapObject[1]: the entry's object has no 2D collider",
            parts + "5].components[0].fields.dragObject[1]: the entry's object has no Interactable",
            parts + "5].components[0].fields.buttons[0]: the entry's object has no UiButton",
            parts + "5].components[0].fields.lockers[0]: the entry's object has no LockerObject",
            // Said once, at the first item, not for every item.
            unsorted + "1].components[1]: Interactable needs a SortOrderManager in the scene",
        }));
}

TEST(CoreContentRules, TheCheckOfTheAppPrintsThem) {
    // The error stream is thrown away, so the text found below must have been printed on standard
    // output.
    const std::string command = std::string(SV_APP_PATH) + " --assets " + FixtureRoot() +
                                " --check scenes/bad_scene.json 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    // A line longer than the buffer arrives in several pieces, which the loop joins again in text.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) text += buffer;
    // Called once the output has been read to its end. The result is a wait status and not the
    // bare exit code, so it is compared with zero and with no particular number.
    const int status = pclose(out);
    // Looks for one whole line, line break included, since the same scene has other problems that
    // are printed too.
    EXPECT_NE(
        text.find("scenes/bad_scene.json: objects[1].components[0]: ItemMover needs a MainScript in the "
                  "scene\n"),
        std::string::npos)
        << text;
    EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace sv::core_test
