/*
 * Drags a brush through a loaded scene with a simulated finger and checks when it strokes a face.
 * The first test follows one stroke: contact ends the drag and locks the brush, the brush tilts,
 * holds, returns to its start and can be dragged again. The second feeds it contacts that must not
 * start a stroke, because the collider is no face or because the brush is not the carried item.
 * ItemMover::selectedItem is the shared state that tells whether something is in the hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "CharactersWorld.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"

namespace sv::characters_test {
namespace {

float Tilt(CharactersWorld& cw) {
    return cw.Obj("Brush").transform().rotation();
}

TEST(Brush, TouchingAFaceTakesItFromTheHandForOneStrokeThenHome) {
    CharactersWorld cw;
    cw.Load("brush");
    cw.w.Step();
    cw.w.PressFinger(0, {0.f, -1.f});
    cw.w.Step();
    // Towards the face, a frame at a time, until the contact.
    for (int i = 1; i <= 30 && ItemMover::selectedItem; ++i) {
        // The path climbs from (0, -1): frame 6 reaches (0.6, -0.6) and frame 30 would reach (3,
        // 1). Contact empties selectedItem and ends the loop early; the limit of 30 keeps a missed
        // contact from looping forever.
        cw.w.MoveFinger(0, {0.1f * static_cast<float>(i), -1.f + 0.4f * static_cast<float>(i) / 6.f});
        cw.w.Step();
    }
    EXPECT_EQ(cw.w.LogCount("collided krtaa hai"), 1);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_FALSE(cw.Get<Interactable>("Brush").isAllowToDrag);
    const Vec3 touchedAt = cw.Obj("Brush").transform().position();
    cw.w.MoveFinger(0, {-4.f, 3.f});  // the finger no longer moves it
    cw.w.Step();
    EXPECT_EQ(cw.Obj("Brush").transform().position(), touchedAt);
    cw.w.Advance(0.5);
    EXPECT_NEAR(Tilt(cw), 12.f, 1e-3f);
    cw.w.Advance(0.45);
    EXPECT_NEAR(Tilt(cw), 12.f, 1e-3f);  // held
    EXPECT_FALSE(cw.w.Logged("Yaha tk b aataa hai"));
    // This brings the time since the contact to about 1.55 s. The end message was still absent at
    // 0.95 s, so the return home has to finish between those two checks.
    cw.w.Advance(0.6);
    EXPECT_TRUE(cw.w.Logged("Yaha tk b aataa hai"));
    EXPECT_NEAR(Tilt(cw), 0.f, 1e-3f);
    EXPECT_EQ(cw.Obj("Brush").transform().position(), Vec3(0.f, -1.f, 0.f));
    EXPECT_TRUE(cw.Get<Interactable>("Brush").isAllowToDrag);
    EXPECT_EQ(cw.w.LogCount("collided krtaa hai"), 1);
    cw.w.LiftFinger(0);
    cw.w.Advance(0.2);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Brush, OnlyTheBrushInTheHandStrokesAndOnlyOnAFace) {
    struct Case {
        const char* what;
        bool strokes;
    };
    const Case cases[] = {
        {"touching a collider that is no face", false},
        {"resting on a shelf while a face is carried into it", false},
        {"resting on the floor (no parent) while a face is carried into it", false},
    };
    for (const Case& c : cases) {
        CharactersWorld cw;
        cw.Load("brush");
        cw.w.Step();
        // The wording of `what` selects the branch and the resting place, so rewording a case can
        // change what it tests.
        if (std::string(c.what).starts_with("touching")) {
            cw.w.DragFinger(0, {0.f, -1.f}, {-3.f, 1.f}, 8);
        } else {
            const bool shelf = std::string(c.what).find("shelf") != std::string::npos;
            const Vec2 rest = shelf ? Vec2{0.f, -2.f} : Vec2{4.f, -3.6f};
            cw.w.DragFinger(0, {0.f, -1.f}, rest, 4);
            cw.w.Advance(0.4);
            ASSERT_EQ(cw.ParentOf("Brush"), shelf ? "ShelfP" : "") << c.what;
            // Something else is carried (here: the face's owner) and the face meets the brush.
            ItemMover::selectedItem = &cw.Obj("Floor");
            cw.Obj("Face").transform().SetPosition({rest.x, rest.y, 0.f});
            cw.w.Advance(0.1);
            // The contact is logged here too, so the count shows that the brush noticed the face,
            // while the missing end message below shows that it made no stroke.
            EXPECT_EQ(cw.w.LogCount("collided krtaa hai"), 1) << c.what;
            EXPECT_EQ(ItemMover::selectedItem.get(), &cw.Obj("Floor")) << c.what;
            // Floor was put in the hand directly, without a finger, so no lift will clear it; left
            // there, it would fail NothingLeftHanging.
            ItemMover::selectedItem.reset();
        }
        cw.w.Advance(2.0);
        EXPECT_EQ(cw.w.Logged("Yaha tk b aataa hai"), c.strokes) << c.what;
        EXPECT_TRUE(cw.Get<Interactable>("Brush").isAllowToDrag) << c.what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
    }
}

}  // namespace
}  // namespace sv::characters_test
