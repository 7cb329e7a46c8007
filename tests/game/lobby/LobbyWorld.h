#pragma once
// The real Lobby scene (assets/scenes/lobby.json) in a headless runtime at the desktop app's
// window size, with fresh game statics, for the play-through and the drop grid.
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {

class Camera;
class InputScript;
class ScriptedInput;

namespace lobby_test {

class LobbyWorld {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // Loads "Lobby Scene" from the project's table; a problem fails the test.
    LobbyWorld();
    ~LobbyWorld();

    // The active object named `name`; a missing one throws.
    SceneObject& Obj(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    Camera& camera();

    // Game-loop seconds since the scene was loaded.
    double time() { return w.engine().time().unscaledTime - start_; }
    // Steps one frame, replaying what `script` has due first, and notes the clips heard.
    void Step(ScriptedInput* script = nullptr);
    // Steps until `seconds` after the load.
    void RunUntil(double seconds, ScriptedInput* script = nullptr);
    // True when a voice of `clipPath` (e.g. "audio/bin.ogg") was playing at the end of some
    // frame stepped so far; Forget clears the record.
    bool Heard(const std::string& clipPath) const { return heard_.contains(clipPath); }
    void ForgetHeard() { heard_.clear(); }

    HeadlessWorld w;

private:
    double start_ = 0.0;
    std::set<std::string> heard_;
};

// Parses the input script tests/game/lobby/<name>; a problem fails the test.
InputScript LoadScript(const std::string& name);

}  // namespace lobby_test
}  // namespace sv
