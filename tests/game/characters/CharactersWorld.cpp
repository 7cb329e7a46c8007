#include "CharactersWorld.h"

#include "engine/core/ProgramState.h"

namespace sv::characters_test {

std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/characters/fixtures";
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

CharactersWorld::CharactersWorld()
    : project(FixtureProject()), assets(FixtureRoot()), loader(assets, project) {
    ProgramState::ResetAll();
}

CharactersWorld::~CharactersWorld() {
    ProgramState::ResetAll();
}

void CharactersWorld::Load(const std::string& name) {
    const auto problems = loader.LoadFile("scenes/" + name + ".json", w.engine());
    ASSERT_EQ(problems, std::vector<std::string>{});
}

SceneObject& CharactersWorld::Obj(const std::string& name) {
    for (SceneObject* o : w.engine().AllObjects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

std::string CharactersWorld::ParentOf(const std::string& name) {
    SceneObject* p = Obj(name).transform().parent();
    return p ? p->name() : "";
}

}  // namespace sv::characters_test
