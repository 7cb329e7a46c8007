/*
 * Runs the content check over the fixtures folder and compares the whole list of messages it
 * returns with an expected list. Eight files with valid content must give an empty list, while two
 * scenes with planted mistakes must give exactly the messages written here. The comparison covers
 * wording, number and order, so a change to a rule's text, to the order of the checks or to the
 * objects of a bad scene has to be carried over here.
 */
#include <gtest/gtest.h>

#include "CharactersWorld.h"
#include "engine/assets/ContentCheck.h"

namespace sv::characters_test {
namespace {

// lockout.json lists a character in the lockout's lists: a character is an item (its
// CharacterManager is an Interactable), so it fits them.
TEST(CharactersContentRules, TheFixtureScenesMeetEveryRule) {
    ContentCheck check(FixtureRoot());
    // Comparing with an empty list, rather than only asking whether the result is empty, makes a
    // failure print the unexpected messages.
    EXPECT_EQ(check.Run({"scenes/characters.json", "scenes/hose.json", "scenes/brush.json",
                         "scenes/faces.json", "scenes/lockout.json", "scenes/living.json",
                         "prefabs/character.json", "prefabs/eater.json"}),
              std::vector<std::string>{});
}

TEST(CharactersContentRules, WhatTheCharactersExpectOfTheSceneIsReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    // The shared start of the messages: f + "7].components[0]" becomes
    // "scenes/bad_characters.json: objects[7].components[0]". The numbers are positions, so an
    // object inserted at the front of the scene would shift them by one.
    const std::string f = "scenes/bad_characters.json: objects[";
    // The entries stand in the order the check returns them, which is not the order of the
    // objects: 7 comes first, and 3 follows 5. Sorting them by index would break the test.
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

TEST(CharactersContentRules, WhatTheWardrobeKitchenAndBandExpectIsReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    const std::string f = "scenes/bad_handheld.json: objects[";
    // Neighbouring literals with nothing between them join into one string, so "collider it " and
    // "dresses" are a single message and the space that ends the first is part of it. A comma
    // added there would make two entries. Objects 2, 4 and 8 break more than one rule and have a
    // message for each.
    EXPECT_EQ(
        check.Run({"scenes/bad_handheld.json"}),
        (std::vector<std::string>{
            f + "2].components[0].fields.targetObjectTag: a garment needs the tag of the characters' "
                "collider it "
                "dresses",
            f + "2].components[0].fields.clothChangeObject: the garment's rack must carry a "
                "MaleClothesChangingScript",
            f + "1].components[0].fields.clothesParentList: a rack or arrow needs its rack as entry 0",
            f + "3].components[0].fields.parentObject: the closet's tappable part must name the closet (with "
                "its "
                "ClosetScript)",
            f + "4].components[3]: a glass must be tagged \"liquid\" (the mouth drinks it by it)",
            f + "4].components[3]: a glass's first child is its liquid: a sliced sprite, whose height is the "
                "level",
            f + "4].components[3].fields.liquidOffset: each filling step must raise the liquid (more than 0)",
            f + "5].components[2].fields.Tea: a teapot needs the tea it fills the cup with",
            f + "6].components[2]: the hand's placement area must name its character (characterObject)",
            f + "7].components[0]: an instrument's music must loop from the start at volume 0 (its hand "
                "makes it "
                "heard)",
            f + "8].components[0]: an instrument's first child must carry its notes (a ParticleSystem)",
            f + "8].components[0]: an instrument's second child must carry its music (an AudioSource) and be "
                "tagged \"InstrumentMusic\"",
        }));
}

}  // namespace
}  // namespace sv::characters_test
