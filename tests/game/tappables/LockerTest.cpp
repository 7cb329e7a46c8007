// Lockers and cupboards: shelf items locked while closed and freed when opened, the look and
// tap area of each state, and the lockout's switching of the locker kind
// (fixtures/scenes/lockers.json).
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/CameraController.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/tappables/LockerObject.h"

namespace sv::tap_test {
namespace {

class Lockers : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("lockers");
        tw.w.Step();
    }
    bool Draggable(const char* item) { return tw.Get<Interactable>(item).isAllowToDrag; }
    bool ShelfOn(const char* shelf) { return tw.Get<Collider>(shelf).enabled(); }
    LockerObject& Cupboard() { return tw.Get<LockerObject>("Cupboard"); }
    // Tries to carry the item 2 units down and back; true when it moved.
    bool CanCarry(const char* item) {
        const Vec2 at = tw.At(item);
        tw.w.PressFinger(0, at);
        tw.w.Step();
        tw.w.MoveFinger(0, {at.x, at.y - 2.f});
        tw.w.Step();
        const bool moved = tw.At(item).y < at.y - 1.f;
        tw.w.MoveFinger(0, at);
        tw.w.Step();
        tw.Lift();
        tw.Wait(1.0);
        return moved;
    }

    TapWorld tw;
};

TEST_F(Lockers, AClosedLockerKeepsItsShelvesLockedWithItsClosedLookAndArea) {
    EXPECT_FALSE(Cupboard().isOpen());
    EXPECT_FALSE(Draggable("Cup"));
    EXPECT_FALSE(ShelfOn("ShelfA"));
    EXPECT_FALSE(CanCarry("Cup"));
    const SpriteRenderer& r = tw.Get<SpriteRenderer>("Cupboard");
    EXPECT_EQ(r.sprite->path(), "sprites/red.svg");
    EXPECT_EQ(r.sortingOrder, 9);  // the scene's order is the open locker's
    EXPECT_EQ(tw.Get<BoxCollider>("Cupboard").size(), (Vec2{1.f, 1.f}));
    // The wardrobe without a sprite renderer shows its pictures; its shelf is hidden.
    EXPECT_EQ(tw.w.engine().FindObject("ShelfB"), nullptr);
    EXPECT_EQ(tw.w.engine().FindObject("OpenPic"), nullptr);
    EXPECT_NE(tw.w.engine().FindObject("ClosedPic"), nullptr);
}

TEST_F(Lockers, OpeningFreesTheItemsATenthOfASecondLaterAndClosingLocksThemAtOnce) {
    tw.TapObj("Cupboard");
    EXPECT_TRUE(Cupboard().isOpen());
    EXPECT_TRUE(ShelfOn("ShelfA"));
    EXPECT_FALSE(Draggable("Cup"));
    EXPECT_FALSE(tw.Get<Collider>("Back").enabled());
    const SpriteRenderer& r = tw.Get<SpriteRenderer>("Cupboard");
    EXPECT_EQ(r.sprite->path(), "sprites/green.svg");
    EXPECT_EQ(r.sortingOrder, 10);
    EXPECT_EQ(tw.Get<BoxCollider>("Cupboard").offset(), (Vec2{0.f, 0.5f}));
    EXPECT_EQ(tw.Get<BoxCollider>("Cupboard").size(), (Vec2{2.f, 2.f}));
    tw.Wait(0.1);
    EXPECT_TRUE(Draggable("Cup"));

    tw.TapObj("Cupboard");
    EXPECT_FALSE(Cupboard().isOpen());
    EXPECT_FALSE(Draggable("Cup"));
    EXPECT_FALSE(ShelfOn("ShelfA"));
    EXPECT_TRUE(tw.Get<Collider>("Back").enabled());
    EXPECT_EQ(r.sortingOrder, 9);
    tw.TapObj("Cupboard");
    tw.Wait(0.2);
    EXPECT_TRUE(CanCarry("Cup"));

    // Hidden shelves show only while open; their direct children are the items.
    tw.TapObj("Wardrobe");
    ASSERT_NE(tw.w.engine().FindObject("ShelfB"), nullptr);
    EXPECT_NE(tw.w.engine().FindObject("OpenPic"), nullptr);
    EXPECT_EQ(tw.w.engine().FindObject("ClosedPic"), nullptr);
    tw.Wait(0.2);
    EXPECT_TRUE(Draggable("Hat"));
    tw.TapObj("Wardrobe");
    EXPECT_EQ(tw.w.engine().FindObject("ShelfB"), nullptr);
}

TEST_F(Lockers, ClosingWithinATenthOfASecondKeepsTheItemsLocked) {
    Cupboard().StartActivity();
    Cupboard().StopActivity();
    tw.w.Step();
    Cupboard().StartActivity();
    Cupboard().StopActivity();
    tw.Wait(0.5);
    EXPECT_FALSE(Cupboard().isOpen());
    EXPECT_FALSE(Draggable("Cup"));
}

TEST_F(Lockers, ALockerClosedWhileAnItemIsCarriedOutLeavesThatItemFreeAndTheRestLocked) {
    tw.TapObj("Cupboard");
    tw.Wait(0.2);
    const Vec2 at = tw.At("Cup");
    tw.w.PressFinger(0, at);
    tw.w.Step();
    tw.w.MoveFinger(0, {at.x + 2.f, at.y - 1.f});
    tw.w.Step();
    ASSERT_TRUE(ItemMover::selectedItem);
    Cupboard().StartActivity();  // a tap is ignored while an item is carried
    EXPECT_TRUE(Cupboard().isOpen());
    tw.Obj("Cupboard").CallByName("CloseTheLocker");  // a call by name is not
    EXPECT_FALSE(ShelfOn("ShelfA"));
    tw.Lift();
    tw.Wait(1.0);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_TRUE(Draggable("Cup"));  // it had left the shelf
    EXPECT_LT(tw.At("Cup").y, at.y - 0.5f);
}

TEST_F(Lockers, TwentyTapsInASecondEndClosedAndLocked) {
    for (int i = 0; i < 20; ++i) {
        tw.TapObj("Cupboard");
        tw.w.Step();
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(0.5);
    EXPECT_FALSE(Cupboard().isOpen());
    EXPECT_FALSE(Draggable("Cup"));
    EXPECT_EQ(tw.Get<SpriteRenderer>("Cupboard").sortingOrder, 9);
}

TEST_F(Lockers, TheLockoutSwitchesTheLockerKindAndRestoresExactlyWhatWasOn) {
    EnableDisableItems& lockout = tw.Get<EnableDisableItems>("Lockout");
    lockout.DisableInteractiveItems();
    EXPECT_FALSE(Cupboard().enabled());
    tw.TapObj("Cupboard");
    EXPECT_FALSE(Cupboard().isOpen());  // a locked-out locker ignores the tap
    EXPECT_FALSE(CameraController::stop);
    lockout.EnableInteractiveItems();
    EXPECT_TRUE(Cupboard().enabled());
    EXPECT_FALSE(tw.Get<LockerObject>("OldLocker").enabled());  // was off before: stays off
    tw.TapObj("Cupboard");
    EXPECT_TRUE(Cupboard().isOpen());
}

}  // namespace
}  // namespace sv::tap_test
