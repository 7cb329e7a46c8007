#pragma once
// The world the tappables tests run in: a headless runtime over the fixture scenes of
// tests/game/tappables/fixtures (their own project settings, sprites, clips and sounds),
// with fresh game statics and the active scene named, so that the scene-state gate is a key
// of the store like in the game.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv::tap_test {

// The fixtures folder (an assets root).
std::string FixtureRoot();

class TapWorld {
public:
    // The name the loaded scene runs under: the key of its scene-state gate.
    static constexpr const char* kSceneName = "Tap Scene";

    // Frames of `dt` seconds.
    explicit TapWorld(float dt = 1.f / 60.f);
    ~TapWorld();

    // Loads scenes/<name>.json of the fixtures as kSceneName; a problem fails the test.
    void Load(const std::string& name);
    // The active object named `name`; a missing one throws.
    SceneObject& Obj(const std::string& name);
    // The first T on the object named `name`; a missing one throws.
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    // Puts finger 0 down on the world point and steps a frame; Lift lifts it and steps one.
    void Press(Vec2 at);
    void Lift();
    // Press, a frame, Lift.
    void Tap(Vec2 at) { w.Tap(at); }
    // Taps the centre of the object named `name`.
    void TapObj(const std::string& name);
    // Advances `seconds` of game time.
    void Wait(double seconds) { w.Advance(seconds); }
    // The stored integer under `key`.
    int Stored(const std::string& key) { return w.store().GetInt(key); }
    // The world centre of the object named `name`.
    Vec2 At(const std::string& name);

    HeadlessWorld w;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
};

}  // namespace sv::tap_test
