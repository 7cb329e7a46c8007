/*
 * Drives Interactable::ResetMe on items of the "reset" scene that start in different kinds of
 * places. Disturb first changes what a drag would change, so a value that ResetMe forgets shows up
 * as a mismatch. Some resets put the item straight back, while others end in a normal drop, which
 * needs simulated time before the resting place can be checked. The tests step the world once
 * before they touch an item.
 */
#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"

namespace sv::core_test {
namespace {

// A root object gives an empty string, which is how the tables write "no parent".
std::string ParentName(SceneObject& o) {
    SceneObject* p = o.transform().parent();
    return p ? p->name() : "";
}

// Carries the item off somewhere else, bigger, turned and on the drag layer, as a drag would.
void Disturb(Interactable& item) {
    Transform& tf = item.transform();
    tf.SetParent(nullptr);
    tf.SetPosition({0.f, 3.f, 0.f});
    tf.SetLocalScale({2.f, 2.f, 2.f});
    tf.SetRotation(40.f);
    item.ChangeMySortingOrderAccordingToPlace(99, "Drag_Layer");
    item.isAllowToDrag = false;
}

TEST(ResetMe, ReturnsTheItemToWhereItStartedInEachOfTheFourCases) {
    struct Case {
        const char* what;
        const char* item;
        const char* parent;
        Vec3 localPosition;
        float localScale;
        float rotation;
        int order;
        const char* log;
    };
    const Case cases[] = {
        {"1: no start parent", "LooseCup", "", {9.f, 1.f, 0.f}, 0.8f, 15.f, 3, nullptr},
        {"2: started on an area without points",
         "TrayCup",
         "Tray",
         {0.5f, 0.f, 0.f},
         1.f,
         0.f,
         20,
         "Resetting Item Tray"},
        {"3: started under a root object", "BoxCup", "Box", {0.3f, 0.2f, 0.f}, 1.f, 0.f, 3, nullptr},
        {"4: started on a point: the first free point takes it",
         "RackCup",
         "RackP0",
         {},
         1.f,
         0.f,
         30,
         "30 Default_Layer"},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("reset");
        cw.w.Step();
        Interactable& item = cw.Get<Interactable>(c.item);
        // Read before Disturb clears the switch, so the check below compares with the item's own
        // setting.
        const bool couldDrag = item.isAllowToDrag;
        Disturb(item);
        item.ResetMe();
        SceneObject& o = item.object();
        EXPECT_EQ(ParentName(o), c.parent) << c.what;
        // The position is relative to the parent: RackCup's {} means exactly on its point, while
        // LooseCup has no parent and so its numbers are world coordinates.
        EXPECT_EQ(o.transform().localPosition(), c.localPosition) << c.what;
        // Disturb also set the z scale to 2, so z must come back to 1 along with x and y.
        EXPECT_EQ(o.transform().localScale(), Vec3(c.localScale, c.localScale, 1.f)) << c.what;
        EXPECT_FLOAT_EQ(o.transform().rotation(), c.rotation) << c.what;
        const SpriteRenderer& sprite = *o.GetComponent<SpriteRenderer>();
        EXPECT_EQ(sprite.sortingOrder, c.order) << c.what;
        EXPECT_EQ(sprite.sortingLayerName(), "Default_Layer") << c.what;
        EXPECT_EQ(item.isAllowToDrag, couldDrag) << c.what;
        if (c.log) {
            EXPECT_TRUE(cw.w.Logged(c.log)) << c.what;
        }
    }
}

TEST(ResetMe, ABalloonWithoutStartParentGoesBackToWhereItsDragBegan) {
    CoreWorld cw;
    cw.Load("reset");
    cw.w.Step();
    Interactable& balloon = cw.Get<Interactable>("LooseBalloon");
    Disturb(balloon);
    // Set after Disturb, which left the balloon at (0, 3), so the expected place is neither where
    // it hangs now nor an untouched default.
    balloon.dragStartPosition = {-1.f, 2.f, 0.f};
    balloon.ResetMe();
    EXPECT_EQ(balloon.transform().position(), Vec3(-1.f, 2.f, 0.f));
    EXPECT_EQ(balloon.transform().localScale(), Vec3(1.f, 1.f, 1.f));
}

TEST(ResetMe, ResetsThatDropTheItemAgain) {
    struct Case {
        const char* what;
        const char* item;
        const char* parent;
        Vec3 restsAt;
    };
    const Case cases[] = {
        // Both rack points are taken: dropped at the last point and resolved by the normal
        // drop, which finds no allowed area and lets it fall.
        {"4: every point of its start area taken", "RackCup", "", {2.5f, -4.f, 0.f}},
        // Below an object that is no area: half a unit under its current parent, then dropped.
        {"4: started below a non-area", "ArmCup", "Arm", {6.f, -4.f, 0.f}},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("reset");
        cw.w.Step();
        Interactable& item = cw.Get<Interactable>(c.item);
        // ArmCup is not disturbed, because its case depends on its still hanging under Arm when
        // the reset begins.
        if (std::string(c.item) == "RackCup") {
            Disturb(item);
            // A child on a point makes it count as taken. Disturb has already pulled RackCup off
            // RackP0, so the blockers alone fill the rack.
            cw.w.Create("Blocker0", &cw.Obj("RackP0"));
            cw.w.Create("Blocker1", &cw.Obj("RackP1"));
        }
        item.ResetMe();
        // Leaves time for the drop to resolve and the fall to finish; checked earlier, the item
        // could still be above its rest height of -4.
        cw.w.Advance(0.6);
        EXPECT_EQ(ParentName(item.object()), c.parent) << c.what;
        const Vec3 p = item.transform().position();
        EXPECT_NEAR(p.x, c.restsAt.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.restsAt.y, 1e-4f) << c.what;
        EXPECT_TRUE(item.isOnGround) << c.what;
    }
}

}  // namespace
}  // namespace sv::core_test
