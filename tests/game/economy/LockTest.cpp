/*
 * Plays coin locks through the fixture scene: a tap on a lock opens the pop-up, and its buttons
 * pay, close it or leave for the minigame. The tests follow a payment in three places that change
 * at different moments: the stored balance and lock at once, the item's colour and dragging with
 * them, the lock button and the coin text later. Time scale and the scene flow link are global, so
 * the tests also check or restore them. Waits are chosen to fall just before or after a known
 * delay.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/SceneFlowLink.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/ItemUnlockingScript.h"

namespace sv::economy_test {

namespace {

const std::string kBalance(StoreKeys::CurrentCoinAmount);

// Both keys must be stored before the load: with the starter coins marked as given, the wallet
// adds none and the balance is exactly `coins`.
void StartWith(EconomyWorld& e, int coins) {
    e.w.store().SetInt(StoreKeys::StarterCoinGiven, 1);
    e.w.store().SetInt(StoreKeys::CurrentCoinAmount, coins);
    e.Load();
}

// Taps the drum's lock and pays in the pop-up.
void PayForDrum(EconomyWorld& e) {
    e.TapObj("DrumLock");
    // A failed ASSERT returns from this helper only; the calling test still goes on.
    ASSERT_TRUE(e.Shown("UnlockPopUp"));
    e.Click("UnlockPopUp", "Pay");
}

// A scene flow that records where the scene was sent.
struct RecordingFlow : SceneFlowLink {
    bool CoverScreen() override {
        covered = true;
        return true;
    }
    float FadingSpeed() const override { return 0.8f; }
    // Only notes the number, so the fixture scene stays loaded and can still be inspected.
    void LoadScene(int number) override { loaded.push_back(number); }
    bool covered = false;
    std::vector<int> loaded;
};

}  // namespace

// Covers the way in and the way out by a scene change; the buttons of the pop-up are covered by
// the tests below.
TEST(Locks, ATapOpensThePopUpWithItsMessageFreezingTheSceneAndLockingInteractionOut) {
    EconomyWorld e;
    StartWith(e, 10);
    e.TapObj("ShelfLock");
    EXPECT_TRUE(e.Shown("UnlockPopUp"));
    EXPECT_EQ(e.Obj("UnlockPopUp").FindByPath("Card/Message")->GetComponent<UiText>()->text,
              "Open the shelf for 60 coins?");
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Index 0 is the drum's lock and 1 the shelf's, so the call with 0 further down asks for a
    // different lock.
    EXPECT_EQ(e.locks().buttonIndex, 1);
    // With the other locks' colliders off, a tap cannot reach them behind the pop-up.
    EXPECT_FALSE(e.Get<Collider>("DrumLock").enabled());
    // Another lock under the open pop-up changes nothing.
    e.locks().DisplayUnlockPopUp(0);
    // Had the index moved to 0, Pay would charge for the drum under a message about the shelf.
    EXPECT_EQ(e.locks().buttonIndex, 1);
    // Leaving the scene is a way out too: the next scene does not start frozen.
    e.Load();
    // The time scale is global, so a scale of 0 would otherwise carry over into the newly loaded
    // scene.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(Locks, PayingOpensTheItemForGoodOrShowsNotEnoughCoins) {
    struct Case {
        const char* name;
        int coins;
        bool opens;
        int coinsAfter;
    };
    // The drum costs 50: from 50 it leaves 0, from 80 it leaves 30, and 49 is refused with nothing
    // taken. The first and last cases pin the comparison on both sides of the price.
    const std::vector<Case> cases = {
        {"a price equal to the balance", 50, true, 0},
        {"more than the price", 80, true, 30},
        {"one coin short", 49, false, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that neither the balance nor an opened lock carries over.
        EconomyWorld e;
        StartWith(e, c.coins);
        PayForDrum(e);
        EXPECT_FALSE(e.Shown("UnlockPopUp"));
        // The store is checked straight after the click, before any time passes; the coin text is
        // checked only after the waits below.
        EXPECT_EQ(e.Stored(kBalance), c.coinsAfter);
        EXPECT_EQ(e.Stored("DrumLock"), c.opens ? 1 : 0);
        EXPECT_EQ(e.Shown("NotEnoughPopUp"), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(Time::timeScale(), 0.f) << "the notice keeps the scene still";
            e.Click("NotEnoughPopUp", "Ok");
            EXPECT_EQ(Time::timeScale(), 1.f);
            EXPECT_FALSE(e.Shown("NotEnoughPopUp"));
            EXPECT_TRUE(e.Shown("DrumLock"));
            EXPECT_EQ(e.Get<SpriteRenderer>("Drum").color, ItemUnlockingScript::kLockedGrey);
            EXPECT_TRUE(e.Get<Collider>("ShelfLock").enabled()) << "interaction is back";
            EXPECT_FALSE(e.Get<Interactable>("Drum").isAllowToDrag);
            continue;
        }
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(e.Get<SpriteRenderer>("Drum").color, ItemUnlockingScript::kOpenColor);
        // An item with both a collider and dragging gets both: it can be moved at once.
        EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
        // Just past the 0.25 s after which the lock button goes.
        e.Wait(0.3);
        EXPECT_FALSE(e.Shown("DrumLock")) << "the lock button goes 0.25 s after the payment";
        e.Wait(1.2);
        // By now 1.5 s have passed since the payment, enough for the displayed number to reach the
        // stored one.
        EXPECT_EQ(e.Get<UiText>("CoinText").text, std::to_string(c.coinsAfter));
        // After the lockout ends, the freed drum still moves: its dragging was not recorded
        // as off by the pop-up's lockout.
        EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
        // And it stays free when it is sent home (the bin, a drop that fails).
        e.Get<Interactable>("Drum").ResetMe();
        // Leaves time for the trip home to finish, since dragging must be on at its end as well.
        e.Wait(0.6);
        EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
    }
}

// The lock is on the shelf, but what the player gains is the cup standing on it, so the cup's
// dragging is what is checked. Closing with the cross first must leave the 70 coins whole; paying
// 60 afterwards leaves 10.
TEST(Locks, AShelfOpensWithTheItemOnItsPointAndTheCrossChangesNothing) {
    EconomyWorld e;
    StartWith(e, 70);
    e.TapObj("ShelfLock");
    e.Click("UnlockPopUp", "Cross");
    EXPECT_FALSE(e.Shown("UnlockPopUp"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(e.Get<Collider>("DrumLock").enabled());
    EXPECT_EQ(e.Stored(kBalance), 70);
    EXPECT_EQ(e.Stored("ShelfLock"), 0);
    EXPECT_FALSE(e.Get<Interactable>("Cup").isAllowToDrag);
    e.TapObj("ShelfLock");
    e.Click("UnlockPopUp", "Pay");
    EXPECT_TRUE(e.Get<Interactable>("Cup").isAllowToDrag);
    EXPECT_EQ(e.Stored(kBalance), 10);
}

TEST(Locks, APaidLockStaysOpenAfterAReloadAndARestartEvenWhenTheSceneWasLeftAtOnce) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("economy-lock-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The first world lives in its own block, so it is gone before the second one opens the
        // same folder.
        EconomyWorld e(dir);
        // 100 covers the price of 50 twice, so a second charge would succeed and show up as a
        // balance of 0.
        StartWith(e, 100);
        PayForDrum(e);
        // A double tap on the pay button pays once.
        e.Click("UnlockPopUp", "Pay");
        // Shorter than the 0.25 s the lock button takes to go, so the scene is left in the middle
        // of the unlocking and the reload has to rely on what was stored at the payment.
        e.Wait(0.2);
        e.Load();
        EXPECT_EQ(e.Stored(kBalance), 50);
        EXPECT_FALSE(e.Shown("DrumLock"));
        EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
        EXPECT_EQ(e.wallet().currentCoin, 50);
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
    EconomyWorld e(dir);
    e.Load();
    EXPECT_EQ(e.wallet().currentCoin, 50);
    EXPECT_FALSE(e.Shown("DrumLock"));
    EXPECT_TRUE(e.Shown("ShelfLock"));
    EXPECT_EQ(e.Get<SpriteRenderer>("Drum").color, ItemUnlockingScript::kOpenColor);
    EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
    EXPECT_FALSE(e.Get<Interactable>("Cup").isAllowToDrag);
    // The freed drum is carried by a drag.
    const Vec2 from = e.Obj("Drum").transform().position().xy();
    e.w.DragFinger(0, from, from + Vec2{2.f, 1.f}, 6);
    EXPECT_NE(e.Obj("Drum").transform().position().xy(), from);
    std::filesystem::remove_all(dir);
}

TEST(Locks, TheMinigameButtonLeavesForSceneSixAndComesBackToThisScenesNumber) {
    RecordingFlow flow;
    // The link that was installed before is put back at the end; otherwise later tests would reach
    // a destroyed local object.
    SceneFlowLink* before = SceneFlowLink::current();
    SceneFlowLink::Install(&flow);
    {
        // The world sits in an inner block so that it is destroyed while the recording flow is
        // still installed and alive.
        EconomyWorld e;
        StartWith(e, 0);
        e.TapObj("HatLock");
        e.Click("UnlockPopUp", "Minigame");
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(GameManager::mainSceneToReturnTo, 3) << "the fixture scene is number 3 of the table";
        EXPECT_FALSE(GameManager::cameFromSelectionScene);
        // Pay goes dead once the player is on the way out, so no coins can be spent during the
        // delay.
        EXPECT_FALSE(e.Obj("UnlockPopUp").FindByPath("Card/Pay")->GetComponent<UiButton>()->interactable);
        // The leaving is timed from the click: not covered at 0.7 s, covered at 0.9 s with nothing
        // loaded yet, and scene 6 asked for exactly once by 1.8 s.
        e.Wait(0.7);
        EXPECT_FALSE(flow.covered);
        e.Wait(0.2);
        EXPECT_TRUE(flow.covered);
        EXPECT_TRUE(flow.loaded.empty());
        e.Wait(0.9);
        EXPECT_EQ(flow.loaded, std::vector<int>{6});
    }
    SceneFlowLink::Install(before);
}

TEST(Locks, SimplyUnlockItemOpensByNameForThisSceneOnly) {
    EconomyWorld e;
    StartWith(e, 0);
    // Takes the item's name, not the lock button's. It opens the item without coins and writes
    // nothing to the store, which is why the reload below locks it again.
    e.locks().SimplyUnlockItem("Drum");
    EXPECT_FALSE(e.Shown("DrumLock"));
    EXPECT_TRUE(e.Get<Interactable>("Drum").isAllowToDrag);
    EXPECT_FALSE(e.locks().IsLockedItem(e.Obj("Drum")));
    EXPECT_TRUE(e.locks().IsLockedItem(e.Obj("Shelf")));
    e.Load();
    EXPECT_TRUE(e.Shown("DrumLock"));
    EXPECT_EQ(e.Stored("DrumLock"), 0);
}

}  // namespace sv::economy_test
