#pragma once
// The world the interaction tests run in: a headless runtime with the fixture scenes of
// tests/game/core/fixtures (their own project settings and sprites), fresh game statics, and
// a stand-in tappable whose kind is scene data.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/core/Tappable.h"

namespace sv::core_test {

// The fixtures folder (an assets root with project.json, sprites, prefabs and scenes).
std::string FixtureRoot();

// A tappable that answers to the kind named in its `kind` field and records its calls as
// "<object>:<kind>:Start" / "...:Stop" in Calls().
class CoreTestTap : public Tappable {
public:
    std::string kind;
    void StartActivity() override;
    void StopActivity() override;
    std::string_view TapKindName() const override { return kind; }
    static void Reflect(TypeBuilder& t);
};
std::vector<std::string>& Calls();

class CoreWorld {
public:
    CoreWorld();
    ~CoreWorld();

    // Loads scenes/<name>.json of the fixtures; a problem fails the test.
    void Load(const std::string& name);
    // The active object named `name`; a missing one fails the test.
    SceneObject& Obj(const std::string& name);
    // The first T on the object named `name`.
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    // Drags finger 0 from `from` to `to` (world units) in `moves` steps and lifts it; then
    // steps `settle` seconds.
    void Drag(Vec2 from, Vec2 to, int moves = 4, double settle = 0.0);

    HeadlessWorld w;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
};

// Every registered program-wide state back to its start value, and the recorded taps cleared.
void ResetGameStatics();

}  // namespace sv::core_test
