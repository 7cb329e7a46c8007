/*
 * Follows a coin from the press to the display: the stored balance grows at the press, the coin
 * then flies and hides, and the coin text catches up last. Because the money is booked first,
 * leaving in mid-flight loses nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/core/CameraController.h"
#include "game/core/StoreKeys.h"
#include "game/economy/CoinCollectionSystem.h"

namespace sv::economy_test {

namespace {
const std::string kBalance(StoreKeys::CurrentCoinAmount);
}

// The balance starts at 100 and Coin5 is worth 5, so it must be 105 however often the flying coin
// is pressed; a second count would give 110.
TEST(Pickup, APressFliesTheCoinToTheDisplayAndItsCoinsCountOnce) {
    struct Case {
        const char* name;
        int presses;  // on the same coin, a frame apart
    };
    for (const Case& c : {Case{"one press", 1}, Case{"a double tap", 2}, Case{"three quick taps", 3}}) {
        SCOPED_TRACE(c.name);
        EconomyWorld e;
        e.Load();
        const Vec3 start = e.Obj("Coin5").transform().position();
        for (int i = 0; i < c.presses; ++i) e.TapObj("Coin5");
        EXPECT_EQ(e.Stored(kBalance), 105) << "the coins are the wallet's at the press";
        EXPECT_EQ(e.Get<SpriteRenderer>("Coin5").sortingLayerName(), "UI_Layer");
        e.Wait(0.5);
        EXPECT_FALSE(e.Shown("Coin5"));
        EXPECT_EQ(e.Obj("Coin5").transform().position(), start) << "put back where it was";
        EXPECT_EQ(e.Get<UiText>("Floating").text, "+ 5");
        // The text is read 1.1 s after the presses, later than the balance, which is already right
        // before any wait.
        e.Wait(0.6);
        EXPECT_EQ(e.Get<UiText>("CoinText").text, "105");
        EXPECT_EQ(e.Stored(kBalance), 105);
    }
}

TEST(Pickup, APressHoldsTheCameraPanUntilTheFingerLifts) {
    EconomyWorld e;
    e.Load();
    const Vec2 at = e.Obj("Coin10").transform().position().xy();
    e.w.PressFinger(0, at);
    e.w.Step();
    EXPECT_TRUE(CameraController::stop);
    e.w.LiftFinger(0);
    e.w.Step();
    EXPECT_FALSE(CameraController::stop);
}

TEST(Pickup, LeavingTheSceneDuringTheFlightKeepsTheCoinsAndTheNextLoadBringsThePickupBack) {
    EconomyWorld e;
    e.Load();
    e.TapObj("Coin10");
    e.TapObj("Coin5");
    // Still in mid-flight: the first test finds the coin landed only after 0.5 s. Both coins
    // count, 100 + 10 + 5 = 115.
    e.Wait(0.2);
    e.Load();
    EXPECT_EQ(e.Stored(kBalance), 115);
    EXPECT_EQ(e.wallet().currentCoin, 115);
    EXPECT_EQ(e.Get<UiText>("CoinText").text, "115");
    EXPECT_TRUE(e.Shown("Coin5"));
    EXPECT_TRUE(e.Shown("Coin10"));
}

}  // namespace sv::economy_test
