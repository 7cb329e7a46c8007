/*
 * Builds a headless world over the fixtures folder and lets tests load a scene, find its objects
 * by name and tap them with finger 0. Program state is reset when a world is built and again when
 * it is destroyed, so tests in one process do not share it. Load has to come before any lookup or
 * tap by name.
 */
#include "TapWorld.h"

#include <vector>

#include "engine/core/ProgramState.h"

namespace sv::tap_test {

std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/tappables/fixtures";
}

namespace {
ProjectSettings FixtureProject() {
    ProjectSettings p;
    std::vector<std::string> problems;
    p.LoadFile(FixtureRoot() + "/project.json", "project.json", problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    return p;
}
}  // namespace

// The loader takes the assets and project members, so these must stay declared before it in the
// class.
TapWorld::TapWorld(float dt)
    : w(dt), project(FixtureProject()), assets(FixtureRoot()), loader(assets, project) {
    ProgramState::ResetAll();
}

TapWorld::~TapWorld() {
    ProgramState::ResetAll();
}

void TapWorld::Load(const std::string& name) {
    w.engine().SetActiveSceneName(kSceneName);
    const auto problems = loader.LoadFile("scenes/" + name + ".json", w.engine());
    // ASSERT returns from Load only; the calling test carries on after the failure.
    ASSERT_EQ(problems, std::vector<std::string>{});
}

SceneObject& TapWorld::Obj(const std::string& name) {
    SceneObject* o = w.engine().FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

Vec2 TapWorld::At(const std::string& name) {
    return Obj(name).transform().position().xy();
}

void TapWorld::Press(Vec2 at) {
    w.PressFinger(0, at);
    w.Step();
}

void TapWorld::Lift() {
    w.LiftFinger(0);
    w.Step();
}

void TapWorld::TapObj(const std::string& name) {
    w.Tap(At(name));
}

}  // namespace sv::tap_test
