/*
 * Sets up and tears down the process-wide state that the scene-flow tests rely on: the current
 * project, the assets folder in the environment and the current ad SDK. Constructors install these
 * and destructors clear them, so one test's world does not leak into the next.
 */
#include "FlowWorld.h"

#include <cstdlib>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"

namespace sv::flow_test {

namespace {
std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/flow/fixtures";
}
}  // namespace

FixtureProject::FixtureProject(const std::string& file) {
    std::vector<std::string> problems;
    project.LoadFile(FixtureRoot() + "/" + file, file, problems);
    // Compared with an empty list so that a failure prints the problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
    ProjectSettings::SetCurrent(&project);
    setenv("SIRENVILLE_ASSETS", FixtureRoot().c_str(), 1);
}

FixtureProject::~FixtureProject() {
    unsetenv("SIRENVILLE_ASSETS");
    ProjectSettings::SetCurrent(nullptr);
}

FlowWorld::FlowWorld(const std::string& projectFile) : fixture(projectFile) {
    MobileAdsSdk::SetCurrent(&mobile);
}

FlowWorld::~FlowWorld() {
    // The time scale is static and outlives the world; a test that sets it to zero would otherwise
    // slow down the next one.
    Time::SetTimeScale(1.f);
    MobileAdsSdk::SetCurrent(nullptr);
}

void FlowWorld::Start(const std::string& name) {
    EXPECT_EQ(w.runtime().scenes().LoadSceneNow(name), std::vector<std::string>{});
}

const std::string& FlowWorld::Scene() {
    return w.runtime().scenes().activeSceneName();
}

SceneObject& FlowWorld::Obj(const std::string& name) {
    SceneObject* o = w.engine().FindObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

SceneObject& FlowWorld::Any(const std::string& name) {
    for (SceneObject* o : w.engine().AllObjects())
        if (o->name() == name) return *o;
    // Throwing ends the test with the missing name instead of dereferencing null.
    throw std::runtime_error("no object " + name);
}

uint64_t FlowWorld::Frame() {
    return w.engine().time().frameCount;
}

}  // namespace sv::flow_test
