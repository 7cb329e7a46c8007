/*
 * Reads the static fields that classes register with ProgramState and checks that their values
 * follow the life of a world. Creating a HeadlessWorld must put the statics back to their start
 * values, and destroying it must clear them again. ByOwner takes the snapshot and FieldOf picks a
 * value out of it by name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/ProgramState.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/ItemMover.h"
#include "tests/game/core/CoreWorld.h"

namespace sv {
namespace {

// The values are read during the call, so take the map after the change you want to see.
std::map<std::string, ProgramState::Fields> ByOwner() {
    std::map<std::string, ProgramState::Fields> m;
    for (const ProgramState::Entry& e : ProgramState::All()) m[e.owner] = e.read();
    return m;
}

// The result points into `fields`, so the caller must keep those alive; it is null when no field
// has that name.
const Value* FieldOf(const ProgramState::Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

TEST(ProgramState, EveryClassOfTheRoomRegistersItsStatics) {
    const auto owners = ByOwner();
    for (const char* owner : {"GameManager", "SoundManager", "MainScript", "ItemMover", "SortOrderManager",
                              "CameraController", "EnableDisableItems", "CharacterBarLink"})
        EXPECT_TRUE(owners.count(owner)) << owner;
}

TEST(ProgramState, ANewWorldStartsFromTheStartValuesAndReadsThemBack) {
    // Dirties the statics before the world exists, so the start values seen below can come only
    // from its constructor.
    GameManager::showAds = true;
    GameManager::sceneCounter = 5;
    CameraController::stop = true;
    ItemMover::previousPosition = {1.f, 2.f, 0.f};
    {
        HeadlessWorld w;
        EXPECT_FALSE(GameManager::showAds);
        EXPECT_EQ(GameManager::sceneCounter, 0);
        EXPECT_FALSE(CameraController::stop);
        EXPECT_EQ(ItemMover::previousPosition.x, 0.f);

        // What a world's components set is what the read-out shows.
        SceneObject& o = w.Create("Mover");
        o.AddComponent<ItemMover>();
        CameraController::stop = true;
        const auto owners = ByOwner();
        const Value* instance = FieldOf(owners.at("ItemMover"), "instance");
        ASSERT_TRUE(instance && instance->is<Handle<Component>>());
        EXPECT_EQ(instance->as<Handle<Component>>().get(), o.GetComponent<ItemMover>());
        const Value* stop = FieldOf(owners.at("CameraController"), "stop");
        ASSERT_TRUE(stop && stop->is<bool>());
        EXPECT_TRUE(stop->as<bool>());
    }
    // Nothing points into a world that is gone.
    EXPECT_FALSE(ItemMover::instance);
    // It was set to true inside the block, so false here shows that the end of the world reset it.
    EXPECT_FALSE(CameraController::stop);
}

}  // namespace
}  // namespace sv
