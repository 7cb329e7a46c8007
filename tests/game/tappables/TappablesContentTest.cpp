// The content check's rules of the tappables room, and the components on the data they report.
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/assets/ContentCheck.h"
#include "game/core/CameraController.h"
#include "game/tappables/ACScript.h"
#include "game/tappables/FireSystemBoad.h"
#include "game/tappables/SoundsAndPS.h"
#include "game/tappables/SoundsAndPSOnly.h"
#include "game/tappables/StateChangerObject.h"
#include "game/tappables/SwitcherObject.h"

namespace sv::tap_test {
namespace {

TEST(TappablesContentRules, TheFixtureScenesMeetEveryRule) {
    ContentCheck check(FixtureRoot());
    // Paths are relative to the fixtures root, and the prefab goes through the same run as the
    // scenes. One report from any of these files fails the test.
    EXPECT_EQ(
        check.Run({"scenes/toggles.json", "scenes/lockers.json", "scenes/curtains.json",
                   "scenes/fire_site.json", "scenes/control_room.json", "scenes/control_room_no_nozzle.json",
                   "scenes/fire_props.json", "prefabs/stage.json"}),
        std::vector<std::string>{});
}

TEST(TappablesContentRules, ShortListsAreReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    const std::string bad = "scenes/bad.json: objects[";
    // The whole list is compared, so the wording and the order of the reports both count. Indices
    // start at 0 and follow the scene file, so adding or moving an object or component in bad.json
    // shifts them.
    EXPECT_EQ(
        check.Run({"scenes/bad.json"}),
        (std::vector<std::string>{
            bad + "1].components[3].fields.indicatorLightSprite: the air conditioner needs two indicator "
                  "sprites (0: on, 1: off)",
            bad + "2].components[3].fields.arrayOfSpritesToChangeWith: a sprite changer needs at least one "
                  "sprite",
            bad + "3].components[3].fields.arrayOfAnimatioinClips: an animation changer needs at least one "
                  "clip",
            bad + "4].components[3].fields.arrayOfParticleSystems: a particle switch needs at least one "
                  "particle system",
        }));
}

TEST(TappablesContentRules, UnwiredFireSitesAreReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    // `rest` brings its own punctuation, ": " for a report on the component and ".fields." for one
    // on a field: at(5, 1, ".fields.X: y") gives "scenes/fire_bad.json:
    // objects[5].components[1].fields.X: y".
    auto at = [](int object, int component, const std::string& rest) {
        return "scenes/fire_bad.json: objects[" + std::to_string(object) + "].components[" +
               std::to_string(component) + "]" + rest;
    };
    // The site (1) and the board (3) share the tank's fields; the board's backdrop and nozzle
    // name a bare object.
    std::vector<std::string> expected = {
        at(6, 0, ": SoundsAndPSOnly needs a 2D collider (the spot that sprays) on its object"),
        at(6, 1, ": DestroyObstacleScript needs a 2D collider on its object"),
    };
    // The list follows the order of the reports, not of the objects: the collider reports of
    // object 6 come first, then the fields of 1 and 3, and last the water jets of 5 and 6.
    for (const int o : {1, 3}) {
        // An empty backdrop and one that names an object without a SpriteRenderer get different
        // texts; the nozzle below gets the same text in both cases.
        expected.push_back(
            o == 1 ? at(o, 0, ".fields.BGd: needs the backdrop a spray starts on")
                   : at(o, 0,
                        ".fields.BGd: the object must carry a SpriteRenderer (the backdrop a spray "
                        "starts on)"));
        for (const char* f :
             {".fields.barImage: needs the tank's gauge", ".fields.GreenBtn: needs the refill button",
              ".fields.RedLight: needs the empty-tank lamp that blinks",
              ".fields.Van: needs the fire truck that drives",
              ".fields.WaterShowerPS: needs the water jet (a ParticleSystem)",
              ".fields.selectedItem: needs the hose nozzle, whose third child carries the spray's "
              "2D collider"})
            expected.push_back(at(o, 0, f));
        // Only the site has flames to report, one line for each of its two entries, and they
        // follow the fields it shares with the board.
        if (o == 1)
            for (const char* f : {".fields.bubbles[0]: a flame needs a SpriteRenderer and a 2D collider",
                                  ".fields.bubbles[1]: a flame needs a SpriteRenderer and a 2D collider"})
                expected.push_back(at(o, 0, f));
    }
    // These two fields are the board's alone, so they come after the shared ones and have no
    // counterpart for the site.
    expected.push_back(at(3, 0, ".fields.Alarm: needs the alarm lights (their animator plays \"VLights\")"));
    expected.push_back(at(3, 0, ".fields.VanBtn: needs the dispatch button"));
    expected.push_back(at(5, 1, ".fields.WaterShowerPS: needs the water jet (a ParticleSystem)"));
    expected.push_back(at(6, 0, ".fields.WaterShowerPS: needs the water jet (a ParticleSystem)"));
    EXPECT_EQ(check.Run({"scenes/fire_bad.json"}), expected);
}

TEST(TappablesContentRules, UnwiredFireSitesSurviveTouchesAndButtons) {
    TapWorld tw;
    tw.Load("fire_bad");
    tw.w.Step();
    // The finger stays down for half a second, so the components also go through frames with a
    // held touch, not just a quick tap.
    tw.Press({0.f, 0.f});
    tw.Wait(0.5);
    tw.Lift();
    // The handlers are called directly, so they run even though the scene leaves the button fields
    // unwired.
    tw.Get<SoundsAndPS>("Site").GreenButtonPressed();
    FireSystemBoad& board = tw.Get<FireSystemBoad>("Board");
    board.GreenButtonPressed();
    board.VanButtonPressed();
    // Gives anything the buttons may have started time to run before the checks; besides the
    // spraying flags, the test needs every call above to return without throwing.
    tw.Wait(0.6);
    EXPECT_FALSE(tw.Get<SoundsAndPS>("Site").spraying());
    EXPECT_FALSE(board.spraying());
    EXPECT_FALSE(tw.Get<SoundsAndPSOnly>("Spot").spraying());
    EXPECT_FALSE(tw.Get<SoundsAndPSOnly>("Bare").spraying());
}

TEST(TappablesContentRules, TheComponentsSurviveTheReportedData) {
    TapWorld tw;
    tw.Load("bad");
    tw.w.Step();
    // AC is listed twice on purpose: its first tap switches it on and the last one off, with the
    // other props tapped in between.
    for (const char* name : {"AC", "Poster", "Robot", "Sparkler", "AC"}) {
        SCOPED_TRACE(name);
        tw.TapObj(name);
        // Checked after each tap, so that a prop which leaves the camera stopped is named by the
        // trace.
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(0.5);
    EXPECT_FALSE(tw.Get<ACScript>("AC").isOn());  // two taps: on and off again
    // With no sprite to change to, the tap must not be counted.
    EXPECT_EQ(tw.Get<StateChangerObject>("Poster").touchCount, 0);
    EXPECT_FALSE(tw.Get<SwitcherObject>("Sparkler").audioSource()->isPlaying());
}

}  // namespace
}  // namespace sv::tap_test
