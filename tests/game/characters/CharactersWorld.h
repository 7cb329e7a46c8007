#pragma once
// The world the characters tests run in: a headless runtime with the fixture scenes of
// tests/game/characters/fixtures (their own project settings, sprites and prefabs) and fresh
// game statics.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv::characters_test {

// The fixtures folder (an assets root with project.json, sprites, prefabs and scenes).
std::string FixtureRoot();

class CharactersWorld {
public:
    CharactersWorld();
    ~CharactersWorld();

    // Loads scenes/<name>.json of the fixtures; a problem fails the test.
    void Load(const std::string& name);
    // The object named `name` (active or not); a missing one fails the test.
    SceneObject& Obj(const std::string& name);
    // The first T on the object named `name`.
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    // The name of the object's parent ("" for a root).
    std::string ParentOf(const std::string& name);
    // The object at `path` (names joined by '/') below the object named `name`.
    SceneObject& Part(const std::string& name, const std::string& path);
    // Nothing left half done after the touches: no drawn sprite on "Drag_Layer", no carried
    // item, the drag controller free and the camera-pan hold released.
    ::testing::AssertionResult NothingLeftHanging();

    HeadlessWorld w;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
};

}  // namespace sv::characters_test
