/*
 * Drives the coin balance through a loaded economy scene and compares three views of it: the
 * stored value, the wallet's currentCoin and the text on the display. The store must be seeded
 * before Load, since the wallet takes its starting balance from there. After a change the stored
 * value is right at once, while the display follows only when the floating text or the flying
 * coins have finished, so the waits between checks are chosen to fall before and after those
 * moments. The last two tests replace the store with none and with a damaged file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/ItemUnlockingScript.h"

namespace sv::economy_test {

namespace {

// Reads the text on screen, which lags behind the stored balance while a change is animating.
std::string Display(EconomyWorld& e) {
    return e.Get<UiText>("CoinText").text;
}

}  // namespace

TEST(Wallet, StartsFromTheStoreAndGrantsTheStarterCoinsOnlyOnTheVeryFirstRun) {
    struct Case {
        const char* name;
        bool starterGiven;
        int stored;
        int shown;
        int storedAfter;
    };
    const std::vector<Case> cases = {
        {"very first run", false, 0, 100, 100},
        {"a later run", true, 37, 37, 37},
        {"a later run with nothing left", true, 0, 0, 0},
        {"a damaged negative balance", true, -5, 0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyWorld e;
        if (c.starterGiven) e.w.store().SetInt(StoreKeys::StarterCoinGiven, 1);
        // A zero is not written, so both zero cases load without a balance key. Only the starter
        // flag separates a first run, which gets 100 coins, from a later run that has spent
        // everything.
        if (c.stored != 0) e.w.store().SetInt(StoreKeys::CurrentCoinAmount, c.stored);
        e.Load();
        EXPECT_EQ(Display(e), std::to_string(c.shown));
        EXPECT_EQ(e.wallet().currentCoin, c.shown);
        EXPECT_EQ(e.Stored(std::string(StoreKeys::StarterCoinGiven)), 1);
        // The negative case shows 0 but leaves -5 in the store: loading limits the balance in use
        // without rewriting the stored one.
        EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), c.storedAfter);
    }
}

TEST(Wallet, AChangeReachesTheStoreAtOnceWhileTheDisplayAndCheckAmountKeepTheRiseOfItsText) {
    // A pickup of 10 at 95: "+ 10" in green rises 50 units; the display reads 105 half a
    // second later and the text fades 0.25 s after that. The store has it from the start.
    EconomyWorld e;
    // With the flag set, no starter coins are granted on load, so the balance begins at exactly
    // 95.
    e.w.store().SetInt(StoreKeys::StarterCoinGiven, 1);
    e.w.store().SetInt(StoreKeys::CurrentCoinAmount, 95);
    e.Load();
    CoinCollectionSystem& wallet = e.wallet();
    UiText& floating = e.Get<UiText>("Floating");
    // Taken before the change, because the text leaves this position as soon as it rises.
    const float restY = e.Obj("Floating").transform().localPosition().y;
    wallet.JustAddOrSubractCoin(10, true, true);
    EXPECT_EQ(floating.text, "+ 10");
    EXPECT_NEAR(floating.color.r, 0.13333334f, 1e-6);
    EXPECT_NEAR(floating.color.g, 0.6901961f, 1e-6);
    EXPECT_EQ(floating.color.a, 0.f);
    EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), 105) << "stored when the change begins";
    // Half-way through the half-second rise: the store already holds 105, but CheckAmount still
    // answers from 95.
    e.Wait(0.25);
    EXPECT_EQ(Display(e), "95");
    EXPECT_TRUE(wallet.CheckAmount(95));
    EXPECT_FALSE(wallet.CheckAmount(96)) << "the coins count once their text has risen";
    // Now 0.55 s in, after the rise and before the fade that begins at 0.75 s, so the text stands
    // at its full height and is fully opaque.
    e.Wait(0.3);
    EXPECT_EQ(Display(e), "105");
    EXPECT_TRUE(wallet.CheckAmount(105)) << "equality is enough";
    EXPECT_FALSE(wallet.CheckAmount(106));
    EXPECT_NEAR(e.Obj("Floating").transform().localPosition().y, restY + 50.f, 1e-3);
    EXPECT_EQ(floating.color.a, 1.f);
    // Ends at 1.35 s, just past the fade, which runs from 0.75 s to 1.25 s.
    e.Wait(0.25 + 0.5 + 0.05);
    EXPECT_EQ(floating.color.a, 0.f);
    EXPECT_NEAR(e.Obj("Floating").transform().localPosition().y, restY, 1e-3) << "back at rest";
}

TEST(Wallet, ASpendShowsRedAndItsFadeOutEndsTheLockout) {
    EconomyWorld e;
    e.w.store().SetInt(StoreKeys::StarterCoinGiven, 1);
    e.w.store().SetInt(StoreKeys::CurrentCoinAmount, 60);
    e.Load();
    Collider& lock = e.Get<Collider>("ShelfLock");
    e.locks().DisplayUnlockPopUp(0);
    ASSERT_FALSE(lock.enabled()) << "the pop-up locks interaction out";
    // Paying takes the price of 50 from the 60 coins, leaving 10 in the store at once.
    e.Click("UnlockPopUp", "Pay");
    UiText& floating = e.Get<UiText>("Floating");
    EXPECT_EQ(floating.text, "- 50");
    EXPECT_NEAR(floating.color.r, 0.5686275f, 1e-6);
    EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), 10);
    // The lockout lasts as long as the floating text, about 1.25 s, so it must still hold at 1.0 s
    // and be gone at 1.3 s.
    e.Wait(1.0);
    EXPECT_FALSE(lock.enabled()) << "still fading";
    e.Wait(0.3);
    EXPECT_TRUE(lock.enabled());
    EXPECT_EQ(Display(e), "10");
}

TEST(Wallet, OverlappingChangesEachCountAndTheBalanceStaysWithinItsRange) {
    struct Case {
        const char* name;
        int start;
        std::vector<std::pair<int, bool>> changes;  // amount, add
        int expected;
        const char* logged;
    };
    // Starting at top - 3, a reward of 10 has room for 3 coins; the other 7 are dropped and named
    // in the log instead of overflowing.
    const int top = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"two pickups within half a second", 0, {{5, true}, {10, true}}, 15, nullptr},
        {"a spend of more than the balance is refused",
         20,
         {{21, false}},
         20,
         "CoinCollectionSystem: refused to take 21 coins from a balance of 20"},
        {"a spend of the whole balance", 20, {{20, false}}, 0, nullptr},
        {"a reward at the top stops there",
         top - 3,
         {{10, true}},
         top,
         "CoinCollectionSystem: the balance is full; 7 coins not added"},
        {"a pickup, a spend and another pickup", 50, {{5, true}, {40, false}, {10, true}}, 25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyWorld e;
        e.w.store().SetInt(StoreKeys::StarterCoinGiven, 1);
        e.w.store().SetInt(StoreKeys::CurrentCoinAmount, c.start);
        e.Load();
        for (const auto& [amount, add] : c.changes) {
            e.wallet().JustAddOrSubractCoin(amount, add, true);
            // Shorter than the half-second rise, so the next change begins while the last is still
            // animating. In the final case 50 + 5 - 40 + 10 must still give 25.
            e.Wait(0.1);
        }
        EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), c.expected);
        // Long enough for the overlapping animations to end, so the display must have caught up
        // with the store.
        e.Wait(2.0);
        EXPECT_EQ(e.wallet().currentCoin, c.expected);
        EXPECT_EQ(e.Get<UiText>("CoinText").text, std::to_string(c.expected));
        if (c.logged) {
            EXPECT_TRUE(e.w.Logged(c.logged));
        }
    }
}

TEST(Wallet, TheRewardFlyInStoresAtOnceAndShowsWhenTheEighthCoinHasLanded) {
    EconomyWorld e;
    // Nothing is seeded, so this is a first run with 100 starter coins, and the reward of 30
    // brings the store to 130.
    e.Load();
    CoinCollectionSystem& wallet = e.wallet();
    const Vec3 home = e.Obj("Reward3").transform().localPosition();
    wallet.ShowOnDisplay(30, true);
    EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), 130);
    // 0.5 + 0.5 s of the group, then eight flights of 0.1 s each.
    e.Wait(1.0 + 0.4);
    // At 1.4 s about four of the eight flights are done, so the group is still shown and the
    // display still reads 100.
    EXPECT_GT(e.Obj("RewardGroup").transform().localScale().x, 0.5f) << "the group is up while coins fly";
    EXPECT_EQ(e.Get<UiText>("CoinText").text, "100");
    // At 1.9 s the last flight, due at 1.8 s, is over. The coins must be back at their place and
    // size for the next reward, and the floating text has only begun its half-second rise.
    e.Wait(0.5);
    EXPECT_EQ(e.Obj("RewardGroup").transform().localScale().x, 0.f);
    EXPECT_EQ(e.Obj("Reward3").transform().localPosition(), home);
    EXPECT_EQ(e.Obj("Reward3").transform().localScale().x, 1.f);
    EXPECT_EQ(e.Get<UiText>("Floating").text, "+ 30");
    e.Wait(0.6);
    EXPECT_EQ(e.Get<UiText>("CoinText").text, "130");
}

}  // namespace sv::economy_test

namespace sv::economy_test {

TEST(Wallet, AStoreThatTakesNoWritesLeavesTheRunItsCoinsAcrossScenes) {
    EconomyWorld e;
    // Done before Load, so the wallet never sees a working store when it reads its balance.
    SettingsStore::SetCurrent(nullptr);  // the stand-in: reads give nothing, writes are dropped
    e.Load();
    EXPECT_EQ(e.wallet().currentCoin, 100) << "the starter coins of the run";
    EXPECT_TRUE(e.w.Logged(
        "CoinCollectionSystem: the balance cannot be stored; this run keeps its 100 coins in memory"));
    e.TapObj("Coin10");
    e.Wait(0.2);
    // Loading again builds the scene anew only 0.2 s after the tap. The 110 shows that the pickup
    // was kept in memory and did not depend on its animation finishing.
    e.Load();
    EXPECT_EQ(e.wallet().currentCoin, 110);
    e.locks().DisplayUnlockPopUp(0);
    e.Click("UnlockPopUp", "Pay");
    // currentCoin drops by the price of 50 at once, from 110 to 60; only the text needs the wait
    // below.
    EXPECT_EQ(e.wallet().currentCoin, 60);
    e.Wait(2.0);
    EXPECT_EQ(e.Get<UiText>("CoinText").text, "60");
    // Makes the world's own store current again before the world is destroyed at the end of the
    // test.
    SettingsStore::SetCurrent(&e.w.store());
}

TEST(Wallet, ADamagedStoreFileStartsAfreshWithTheStarterCoins) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("economy-damaged-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the world opens the folder.
    std::ofstream(dir / SettingsStore::kFileName) << "this is no store, only some bytes";
    EconomyWorld e(dir);
    e.Load();
    EXPECT_EQ(e.wallet().currentCoin, 100);
    e.TapObj("Coin5");
    EXPECT_EQ(e.Stored(std::string(StoreKeys::CurrentCoinAmount)), 105);
    std::filesystem::remove_all(dir);
}

}  // namespace sv::economy_test
