/*
 * Checks a coin lock placed on a character, where two scripts meet: the lock dims and stills the
 * character, while opening the character bar sets the characters free to drag. The lock has to win
 * for as long as it is closed, and must not hold back a character that was paid for earlier or
 * opened by name. Each case builds a new world, settles the lock's state, then opens the bar and
 * looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/economy/ItemUnlockingScript.h"
#include "tests/game/characters/CharactersWorld.h"

namespace sv::economy_test {

namespace {

using characters_test::CharactersWorld;

// The characters' fixture scene with one coin lock on the character "Ann" (its lock button
// "AnnLock"), stored open or not before the scene's first frame.
ItemUnlockingScript& LockAnn(CharactersWorld& cw, bool storedOpen) {
    cw.Load("characters");
    // Has to come before the step below, in which the new lock script gets its first frame and
    // finds the stored state.
    if (storedOpen) cw.w.store().SetInt("AnnLock", 1);
    Engine& e = cw.w.engine();
    e.BeginBatch();
    SceneObject& owner = cw.w.Create("Locks");
    SceneObject& button = cw.w.Create("AnnLock");
    ItemUnlockingScript& locks = owner.AddComponent<ItemUnlockingScript>();
    // The four lists run in parallel: entry 0 of each belongs to Ann's lock.
    locks.lockButton = {button.handle()};
    locks.toUnlockItem = {cw.Obj("Ann").handle()};
    locks.amountRequiredToUnlock = {40};
    locks.unlockingText = {"Ann joins for 40 coins"};
    e.EndBatch();
    cw.w.Step();
    return locks;
}

// Waits a second before opening so the scene has settled, and another so the panel has finished
// opening.
void OpenBar(CharactersWorld& cw) {
    cw.w.Advance(1.0);
    cw.Get<CharacterBarController>("Bar").OpenPanel();
    cw.w.Advance(1.0);
    ASSERT_TRUE(cw.Get<CharacterBarController>("Bar").isCharacterPanelOpen);
}

}  // namespace

TEST(LockedCharacter, IsDimmedAndStillInTheOpenBarAndAnOpenedOneIsInFullColourAndMoves) {
    struct Case {
        const char* name;
        bool storedOpen;
        bool openedByName;  // SimplyUnlockItem before the bar opens
        bool locked;
    };
    const std::vector<Case> cases = {
        {"locked", false, false, true},
        {"paid in an earlier run", true, false, false},
        {"opened by name in this scene", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharactersWorld cw;
        ItemUnlockingScript& locks = LockAnn(cw, c.storedOpen);
        if (c.openedByName) locks.SimplyUnlockItem("Ann");
        OpenBar(cw);
        const Color expected =
            c.locked ? ItemUnlockingScript::kLockedCharacterColor : ItemUnlockingScript::kOpenColor;
        // The tint must reach the renderers of the child objects too, not only one on Ann herself.
        for (SpriteRenderer* r : cw.Obj("Ann").GetComponentsInChildren<SpriteRenderer>(false))
            EXPECT_EQ(r->color, expected) << r->object().name();
        // Ben, checked below, has no lock and must be draggable in the same open bar, which shows
        // that the lock holds back Ann alone.
        EXPECT_EQ(cw.Get<CharacterManager>("Ann").isAllowToDrag, !c.locked)
            << "the open bar leaves a locked one";
        const Animator* animator = cw.Obj("Ann").GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // A locked character stands still because its animator is switched off.
        EXPECT_EQ(animator->enabled(), !c.locked);
        EXPECT_TRUE(cw.Get<CharacterManager>("Ben").isAllowToDrag) << "the others are free as ever";
    }
}

}  // namespace sv::economy_test
