/*
 * Builds the world of the interaction tests from the fixtures folder and reports what goes wrong
 * there as test failures. The recorded taps and the registered program state outlive a single
 * world, so they are cleared both when a world is made and when it goes.
 */
#include "CoreWorld.h"

#include "engine/core/ProgramState.h"
#include "engine/core/TypeRegistry.h"

namespace sv {
using core_test::CoreTestTap;
SV_REGISTER_COMPONENT(CoreTestTap);
}  // namespace sv

namespace sv::core_test {

std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/core/fixtures";
}

std::vector<std::string>& Calls() {
    // Made on first use and shared by all callers, so the tappables write to the same list that
    // the tests read.
    static std::vector<std::string> calls;
    return calls;
}

void CoreTestTap::Reflect(TypeBuilder& t) {
    t.Field("kind", &CoreTestTap::kind);
}
void CoreTestTap::StartActivity() {
    Calls().push_back(object().name() + ":" + kind + ":Start");
}
void CoreTestTap::StopActivity() {
    Calls().push_back(object().name() + ":" + kind + ":Stop");
}

void ResetGameStatics() {
    ProgramState::ResetAll();
    Calls().clear();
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

// The loader is built from assets and project, so both must stay declared before it in the class.
CoreWorld::CoreWorld() : project(FixtureProject()), assets(FixtureRoot()), loader(assets, project) {
    ResetGameStatics();
}

// Runs before the members are destroyed, so the statics are reset while the engine still exists.
CoreWorld::~CoreWorld() {
    ResetGameStatics();
}

void CoreWorld::Load(const std::string& name) {
    const auto problems = loader.LoadFile("scenes/" + name + ".json", w.engine());
    ASSERT_EQ(problems, std::vector<std::string>{});
}

SceneObject& CoreWorld::Obj(const std::string& name) {
    SceneObject* o = w.engine().FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

void CoreWorld::Drag(Vec2 from, Vec2 to, int moves, double settle) {
    w.DragFinger(0, from, to, moves);
    w.Advance(settle);
}

}  // namespace sv::core_test
