#include <gtest/gtest.h>

#include "CharactersWorld.h"
#include "engine/assets/ContentCheck.h"

namespace sv::characters_test {
namespace {

// lockout.json lists a character in the lockout's lists: a character is an item (its
// CharacterManager is an Interactable), so it fits them.
TEST(CharactersContentRules, TheFixtureScenesMeetEveryRule) {
    ContentCheck check(FixtureRoot());
    EXPECT_EQ(check.Run({"scenes/characters.json", "scenes/hose.json", "scenes/brush.json",
                         "scenes/faces.json", "scenes/lockout.json", "prefabs/character.json"}),
              std::vector<std::string>{});
}

TEST(CharactersContentRules, WhatTheCharactersExpectOfTheSceneIsReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    const std::string f = "scenes/bad_characters.json: objects[";
    EXPECT_EQ(
        check.Run({"scenes/bad_characters.json"}),
        (std::vector<std::string>{
            f + "7].components[0]: MouthExpressionScript needs a SpriteRenderer (the mouth) on its object",
            f + "1].components[0].fields.AutoGetParts: both hands must be found: no active \"RightArm_3\" "
                "with a hand (its first child) in the character",
            f + "2].components[0]: a character's object must be tagged \"Character\" (the drag controller "
                "knows it by it)",
            f + "2].components[0].fields.arrayOfHands: both hands must be given: entries 0 (left) and 1 "
                "(right) must name objects",
            f + "4].components[0].fields.threadTemplate: the line template must be tagged \"Thread\" and "
                "carry a ThreadRenderer",
            f + "5].components[1].fields.arrayOfThreadPoints: a line needs at least one point (the first is "
                "the anchor end)",
            f + "3].components[1].fields.isAutoGetStandingPoints: the bar has 2 standing points for 2 "
                "characters; it needs at least one more than there are characters",
            f + "6].components[2]: a brush needs a face to touch: no object tagged \"Chrface\" with a 2D "
                "collider in the scene",
        }));
}

}  // namespace
}  // namespace sv::characters_test
