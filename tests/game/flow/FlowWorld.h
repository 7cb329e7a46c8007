#pragma once
// The world the scene-flow tests run in: a headless runtime whose scene manager serves the
// fixture project of tests/game/flow/fixtures (its own scene table: some scenes exist, one
// file is missing), fresh game statics and the scripted primary ad SDK current.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "sdk/ScriptedMobileAds.h"

namespace sv::flow_test {

// Makes the fixture project and its assets root the current ones while it lives; it is built
// before the world's runtime, which reads both when it is made.
struct FixtureProject {
    explicit FixtureProject(const std::string& file);
    ~FixtureProject();
    ProjectSettings project;
};

class FlowWorld {
public:
    // `projectFile` is a project file of the fixtures folder.
    explicit FlowWorld(const std::string& projectFile = "project.json");
    ~FlowWorld();

    // Replaces the scene at once with the scene `name` of the table; a problem fails the test.
    void Start(const std::string& name);
    // The name of the scene shown now.
    const std::string& Scene();
    // The active object named `name`; a missing one throws.
    SceneObject& Obj(const std::string& name);
    // The object named `name`, active or not; a missing one throws.
    SceneObject& Any(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* t = Obj(name).GetComponent<T>();
        if (!t) throw std::runtime_error(name + " has no such component");
        return *t;
    }
    // The frame count now.
    uint64_t Frame();

    ScriptedMobileAds mobile;  // before the world: it outlives every ad the components hold
    FixtureProject fixture;
    HeadlessWorld w;
};

}  // namespace sv::flow_test
