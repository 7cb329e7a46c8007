// The content check's rules of the tappables room, and the components on the data they report.
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/assets/ContentCheck.h"
#include "game/core/CameraController.h"
#include "game/tappables/ACScript.h"
#include "game/tappables/StateChangerObject.h"
#include "game/tappables/SwitcherObject.h"

namespace sv::tap_test {
namespace {

TEST(TappablesContentRules, TheFixtureScenesMeetEveryRule) {
    ContentCheck check(FixtureRoot());
    EXPECT_EQ(check.Run({"scenes/toggles.json", "scenes/lockers.json", "scenes/curtains.json",
                         "prefabs/stage.json"}),
              std::vector<std::string>{});
}

TEST(TappablesContentRules, ShortListsAreReportedByFileAndField) {
    ContentCheck check(FixtureRoot());
    const std::string bad = "scenes/bad.json: objects[";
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

TEST(TappablesContentRules, TheComponentsSurviveTheReportedData) {
    TapWorld tw;
    tw.Load("bad");
    tw.w.Step();
    for (const char* name : {"AC", "Poster", "Robot", "Sparkler", "AC"}) {
        SCOPED_TRACE(name);
        tw.TapObj(name);
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(0.5);
    EXPECT_FALSE(tw.Get<ACScript>("AC").isOn());  // two taps: on and off again
    EXPECT_EQ(tw.Get<StateChangerObject>("Poster").touchCount, 0);
    EXPECT_FALSE(tw.Get<SwitcherObject>("Sparkler").audioSource()->isPlaying());
}

}  // namespace
}  // namespace sv::tap_test
