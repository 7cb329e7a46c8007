#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiText.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/ItemUnlockingScript.h"

namespace sv::economy_test {

// Random sequences of pickups (single and double taps), payments (paid, refused, paid twice,
// closed), waits and scene changes: no coin is made or lost. After every step the stored
// balance is the starter coins plus every pickup minus the price of every lock the store
// holds open, and the wallet agrees with it.
TEST(EconomyProperty, NoSequenceMakesOrLosesACoin) {
    const std::string balanceKey(StoreKeys::CurrentCoinAmount);
    const std::vector<std::string> coins = {"Coin5", "Coin10"};
    const std::vector<int> coinValue = {5, 10};
    const std::vector<std::string> lockKeys = {"DrumLock", "ShelfLock", "HatLock"};
    const std::vector<int> prices = {50, 60, 100};
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        EconomyWorld e;
        e.Load();
        int64_t picked = 0;
        std::ostringstream steps;
        for (int step = 0; step < 60; ++step) {
            switch (pick(6)) {
                case 0:
                case 1: {
                    const int c = pick(2);
                    // A coin still flying ignores the press, as a gone one does.
                    const bool idle = e.Shown(coins[c]) && e.Get<Collider>(coins[c]).enabled();
                    e.TapObj(coins[c]);
                    if (!idle) break;
                    if (pick(3) == 0) e.TapObj(coins[c]);  // a double tap
                    picked += coinValue[c];
                    steps << "pick " << coins[c] << "; ";
                    break;
                }
                case 2: {
                    const int lock = pick(3);
                    e.locks().DisplayUnlockPopUp(lock);
                    if (!e.Shown("UnlockPopUp")) break;
                    const int how = pick(4);
                    if (how == 3) {
                        e.Click("UnlockPopUp", "Cross");
                    } else {
                        e.Click("UnlockPopUp", "Pay");
                        if (how == 1) e.locks().UnlockButtonPressed();  // paid twice quickly
                        if (e.Shown("NotEnoughPopUp")) e.Click("NotEnoughPopUp", "Ok");
                    }
                    steps << "lock " << lock << " " << how << "; ";
                    break;
                }
                case 3:
                case 4:
                    e.Wait(0.05 * pick(13));
                    steps << "wait; ";
                    break;
                case 5:
                    e.Load();
                    steps << "reload; ";
                    break;
            }
            int64_t spent = 0;
            for (size_t i = 0; i < lockKeys.size(); ++i) spent += e.Stored(lockKeys[i]) == 1 ? prices[i] : 0;
            const int stored = e.Stored(balanceKey);
            ASSERT_EQ(stored, 100 + picked - spent) << steps.str();
            ASSERT_EQ(e.wallet().currentCoin, stored) << steps.str();
            ASSERT_GE(e.wallet().shownCoin(), 0);
        }
        e.Wait(3.0);
        EXPECT_EQ(e.Get<UiText>("CoinText").text, std::to_string(e.Stored(balanceKey)))
            << "the display catches up";
    }
}

}  // namespace sv::economy_test
