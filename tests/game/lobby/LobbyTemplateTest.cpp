// The Lobby's services come from one instance of the play-scene template, with the Lobby's own
// settings laid over it.
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/MainScript.h"
#include "game/core/SortOrderManager.h"
#include "game/core/SoundManager.h"

namespace sv::lobby_test {
namespace {

TEST(LobbyTemplate, TheServicesAreTheTemplatesWithTheLobbysSettings) {
    LobbyWorld lw;
    for (const char* name : {"Main Camera", "SoundManager", "Game", "Background"}) {
        SceneObject* parent = lw.Obj(name).transform().parent();
        ASSERT_NE(parent, nullptr) << name;
        EXPECT_EQ(parent->name(), "Play Scene") << name;
    }
    // The camera's start is the Lobby's, its depth the template's.
    const Vec3 camera = lw.Obj("Main Camera").transform().localPosition();
    EXPECT_FLOAT_EQ(camera.x, -12.4f);
    EXPECT_FLOAT_EQ(camera.z, -10.f);

    // References inside the template stay inside the instance.
    auto& sound = lw.Get<SoundManager>("SoundManager");
    ASSERT_TRUE(sound.effectSource && sound.buttonSource && sound.loopSource);
    EXPECT_EQ(&sound.loopSource->object(), &lw.Obj("Loop"));
    EXPECT_TRUE(sound.loopSource->loop);
    auto& main = lw.Get<MainScript>("Game");
    EXPECT_EQ(main.bgTransform.get(), &lw.Obj("Background"));
    EXPECT_EQ(main.SceneNumber, 2);
    // The background keeps the template's layer and order and shows the Lobby's picture.
    auto& bg = lw.Get<SpriteRenderer>("Background");
    ASSERT_TRUE(bg.sprite);
    EXPECT_EQ(bg.sprite->path(), "sprites/lobby/background.svg");
    EXPECT_EQ(bg.sortingOrder, -300);

    // Lists set by the scene name the scene's objects.
    auto& lockout = lw.Get<EnableDisableItems>("Game");
    EXPECT_TRUE(lockout.hasCameraController);
    // The radio is tapped, not dragged, so it is in neither list.
    // The props, the hose's nozzle and the washcloth; the cast in a list of its own.
    ASSERT_EQ(lockout.dragObject.size(), 18u);
    EXPECT_EQ(lockout.dragObject.front().get(), &lw.Obj("Desk Lamp"));
    ASSERT_EQ(lockout.characterObject.size(), 6u);
    EXPECT_EQ(lockout.characterObject.front().get(), &lw.Obj("Leo"));
    // The props that rest on the floor (the washcloth too); the characters sort themselves.
    EXPECT_EQ(lw.Get<SortOrderManager>("Main Camera").arrayOfInteractableObjects.size(), 14u);
    ASSERT_EQ(lockout.lockers.size(), 1u);
    EXPECT_EQ(lockout.lockers.front().get(), &lw.Obj("Gear Locker"));
}

}  // namespace
}  // namespace sv::lobby_test
