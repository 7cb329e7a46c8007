// Reactions in the real Living Room: the room's play-through ends in the same state with the
// shipped reactions as without any.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReactionsWorld.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/runtime/StateDump.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/game/core/CoreWorld.h"

namespace sv {
namespace {

using reactions_test::RemoveEveryReaction;
using reactions_test::WithoutReactions;

// The room's play-through, a dump every second, with the scene's own reactions or none.
std::vector<nlohmann::json> PlayThrough(bool reactions, std::vector<std::string>* kindsSeen = nullptr) {
    core_test::ResetGameStatics();
    HeadlessWorld w;
    w.SetScreenSize(1280, 720);
    if (!w.runtime().scenes().LoadSceneNow("Living Room Scene").empty())
        throw std::runtime_error("the living room does not load");
    if (!reactions) RemoveEveryReaction(w.engine());
    std::string error;
    auto script = InputScript::Load(std::string(SV_TEST_DIR) + "/game/living_room/playthrough.txt", error);
    if (!script) throw std::runtime_error(error);
    const double end = script->endTime() + 1.0;
    ScriptedInput input(std::move(*script));
    const double start = w.engine().time().unscaledTime;
    std::vector<nlohmann::json> dumps;
    for (int second = 1; second <= end; ++second) {
        while (w.engine().time().unscaledTime - start < second - 1e-9) {
            input.ApplyDue(w.engine().time().unscaledTime - start, w.engine());
            w.Step();
            if (kindsSeen)
                for (const Presentation::Entry& e : RenderModule::current()->presentation().entries())
                    if (std::find(kindsSeen->begin(), kindsSeen->end(), e.kind) == kindsSeen->end())
                        kindsSeen->push_back(e.kind);
        }
        dumps.push_back(WithoutReactions(StateDump::Build(w.engine())));
    }
    core_test::ResetGameStatics();
    return dumps;
}

TEST(ReactionsInTheLivingRoom, ThePlayThroughEndsInTheSameStateWithTheRoomsReactionsOn) {
    ProjectSettings settings = ProjectSettings::current();
    settings.SetEdgeGlide(false);
    ProjectSettings::SetCurrent(&settings);
    const std::vector<nlohmann::json> plain = PlayThrough(false);
    std::vector<std::string> kinds;
    const std::vector<nlohmann::json> reacting = PlayThrough(true, &kinds);
    ProjectSettings::SetCurrent(nullptr);
    ASSERT_EQ(plain.size(), reacting.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const nlohmann::json diff = nlohmann::json::diff(plain[i], reacting[i]);
        EXPECT_TRUE(diff.empty()) << "at " << i + 1 << " s: " << diff.dump().substr(0, 2000);
    }
    // The run did react: the carried garments and food lifted and landed, the tapped
    // appliances wiggled, the balloons bobbed and what went home popped back in.
    for (const char* kind : {"lift", "land", "wiggle", "bob", "pop in"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
}

}  // namespace
}  // namespace sv
