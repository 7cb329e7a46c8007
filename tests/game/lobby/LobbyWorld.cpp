/*
 * Boots the lobby in a headless engine and lets a test drive it frame by frame. Construction
 * resets the game statics, sets the screen, loads the scene and marks the clock. Each step then
 * feeds in due input, advances the world and records the clips playing. Failures are thrown as
 * std::runtime_error.
 */
#include "LobbyWorld.h"

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ScriptedInput.h"
#include "tests/game/core/CoreWorld.h"

namespace sv::lobby_test {

LobbyWorld::LobbyWorld() {
    core_test::ResetGameStatics();
    // The screen size is read before the first frame (height sorting, camera limits).
    w.SetScreenSize(kWidth, kHeight);
    const auto problems = w.runtime().scenes().LoadSceneNow("Lobby Scene");
    if (!problems.empty()) throw std::runtime_error("the lobby does not load: " + problems.front());
    start_ = w.engine().time().unscaledTime;
}

LobbyWorld::~LobbyWorld() {
    // Statics outlive this object, so whatever the run left in them would otherwise reach the next
    // test in the process.
    core_test::ResetGameStatics();
}

SceneObject& LobbyWorld::Obj(const std::string& name) {
    SceneObject* o = w.engine().FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

Camera& LobbyWorld::camera() {
    Camera* c = Camera::main();
    if (!c) throw std::runtime_error("the lobby has no main camera");
    return *c;
}

void LobbyWorld::Step(ScriptedInput* script) {
    // Input goes in before the frame runs, timed from the scene's load rather than the engine's
    // start.
    if (script) script->ApplyDue(time(), w.engine());
    w.Step();
    if (const AudioSystem* audio = AudioSystem::current())
        for (const AudioVoice& v : audio->voices())
            if (v.clip) heard_.insert(v.clip->path());
}

// The 1e-9 slack keeps rounding in the frame times from costing an extra frame.
void LobbyWorld::RunUntil(double seconds, ScriptedInput* script) {
    while (time() < seconds - 1e-9) Step(script);
}

InputScript LoadScript(const std::string& name) {
    std::string error;
    auto script = InputScript::Load(std::string(SV_TEST_DIR) + "/game/lobby/" + name, error);
    if (!script) throw std::runtime_error(error);
    return std::move(*script);
}

}  // namespace sv::lobby_test
