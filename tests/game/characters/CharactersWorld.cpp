/*
 * Gives the character tests a headless world filled from their own fixture project, with lookups
 * and an end-of-drag check. A test constructs it, calls Load once with a scene name and then works
 * through the world and the lookup methods. Program-wide state is reset at both ends of its life,
 * so tests do not affect one another.
 */
#include "CharactersWorld.h"

#include "engine/core/ProgramState.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/CameraController.h"
#include "game/core/ItemMover.h"

namespace sv::characters_test {

std::string FixtureRoot() {
    return std::string(SV_TEST_DIR) + "/game/characters/fixtures";
}

namespace {
ProjectSettings FixtureProject() {
    ProjectSettings p;
    std::vector<std::string> problems;
    p.LoadFile(FixtureRoot() + "/project.json", "project.json", problems);
    // Problems are reported without stopping, since a fatal gtest assertion cannot be used in a
    // function that returns a value.
    EXPECT_EQ(problems, std::vector<std::string>{});
    return p;
}
}  // namespace

CharactersWorld::CharactersWorld()
    : project(FixtureProject()), assets(FixtureRoot()), loader(assets, project) {
    ProgramState::ResetAll();
}

CharactersWorld::~CharactersWorld() {
    // The reset runs before the members are destroyed, while the world's objects still exist.
    ProgramState::ResetAll();
}

void CharactersWorld::Load(const std::string& name) {
    const auto problems = loader.LoadFile("scenes/" + name + ".json", w.engine());
    ASSERT_EQ(problems, std::vector<std::string>{});
}

SceneObject& CharactersWorld::Obj(const std::string& name) {
    // The first object with the name wins, so names looked up in a fixture scene should be unique.
    for (SceneObject* o : w.engine().AllObjects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

std::string CharactersWorld::ParentOf(const std::string& name) {
    SceneObject* p = Obj(name).transform().parent();
    return p ? p->name() : "";
}

SceneObject& CharactersWorld::Part(const std::string& name, const std::string& path) {
    SceneObject* o = Obj(name).FindByPath(path);
    if (!o) throw std::runtime_error("no " + path + " in " + name);
    return *o;
}

::testing::AssertionResult CharactersWorld::NothingLeftHanging() {
    // Disabled renderers are ignored: a sprite that is not drawn may keep the drag layer.
    for (SpriteRenderer* r : w.engine().FindComponents<SpriteRenderer>(false))
        if (r->enabled() && r->sortingLayerName() == "Drag_Layer")
            return ::testing::AssertionFailure() << r->object().path() << " is left on Drag_Layer";
    if (SceneObject* carried = ItemMover::selectedItem.get())
        return ::testing::AssertionFailure() << carried->name() << " is still carried";
    // `instance` is tested first because a scene may have no drag controller, which counts as not
    // blocked.
    if (ItemMover::instance && ItemMover::instance->stop)
        return ::testing::AssertionFailure() << "the drag controller is still blocked";
    if (CameraController::stop) return ::testing::AssertionFailure() << "the camera-pan hold is still set";
    return ::testing::AssertionSuccess();
}

}  // namespace sv::characters_test
