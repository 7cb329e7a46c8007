/*
 * Checks where an item comes to rest after it is let go, and on which layer and with which order
 * it is drawn. Most tests skip the drag and call DropAt, which resolves the drop at once; the last
 * two go through the finger and ItemMover, because they depend on what picking up an item records
 * or changes. The "drop" scene is loaded into a new CoreWorld for each case, since a drop moves
 * items and fills points. Time is then advanced past the flight, the fall or the shrinking before
 * the resting place is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SoundManager.h"

namespace sv::core_test {
namespace {

// Lets go of `item` at `at` as the drag controller does: a root object, then the drop.
void DropAt(CoreWorld& cw, const std::string& item, Vec2 at) {
    SceneObject& o = cw.Obj(item);
    // Taking the item off its parent also frees the point it rested on, since a point counts as
    // taken while it has a child. The position has to be set before InteractedWith, which decides
    // from where the item is.
    o.transform().SetParent(nullptr);
    o.transform().SetPosition({at.x, at.y, 0.f});
    o.GetComponent<Interactable>()->InteractedWith();
}

std::string ParentName(SceneObject& o) {
    SceneObject* p = o.transform().parent();
    // An empty name stands for a root object, which is how the tables write "in no area".
    return p ? p->name() : "";
}

TEST(Drop, WhereTheItemComesToRest) {
    struct Case {
        const char* what;
        const char* item;
        Vec2 at;
        std::function<void(CoreWorld&)> before;
        const char* parent;
        Vec2 restsAt;
        bool onGround;
    };
    const auto none = [](CoreWorld&) {};
    // Shelf points 0 and 1 lie at x -11 and -9. From -9.6 they are 1.4 and 0.6 away, so point 1 is
    // taken; from -10 both are 1 away and the lower index wins. An item with neither a free point
    // nor ground goes back to (14, 3).
    const Case cases[] = {
        {"nearest free point", "Cup", {-9.6f, 0.f}, none, "ShelfP1", {-9.f, 0.f}, false},
        {"equal distances take the lower point", "Cup", {-10.f, 0.f}, none, "ShelfP0", {-11.f, 0.f}, false},
        {"every point taken: falls to the ground", "Cup", {-5.f, 0.f}, none, "", {-5.f, -4.f}, true},
        {"every point taken and no ground: resets",
         "Cup",
         {-5.f, 0.f},
         [](CoreWorld& cw) { cw.Get<BoxCollider>("Floor").SetEnabled(false); },
         "",
         {14.f, 3.f},
         false},
        {"half over the ground: stays and is on the ground",
         "Cup",
         {4.f, -3.6f},
         none,
         "",
         {4.f, -3.6f},
         true},
        {"an area and ground in one query: the area wins",
         "Cup",
         {7.f, -3.45f},
         none,
         "LowShelfP",
         {7.f, -3.5f},
         false},
        // The floor comes before the shelf in the query, and the shelf is full: the cup stays
        // where it was let go, on the floor, and is marked so.
        {"an area that is full and ground in one query: on the ground",
         "Cup",
         {7.f, -3.45f},
         [](CoreWorld& cw) { cw.w.engine().CreateObject("Taken", &cw.Obj("LowShelfP")); },
         "",
         {7.f, -3.45f},
         true},
        // The item touches the mat's edge; straight below it there is only the floor.
        {"a disabled area is neither an area nor ground",
         "Cup",
         {-12.8f, 0.f},
         none,
         "",
         {-12.8f, -4.f},
         true},
        {"nothing at all: no ground below either",
         "Cup",
         {0.f, 0.f},
         [](CoreWorld& cw) { cw.Get<BoxCollider>("Floor").SetEnabled(false); },
         "",
         {14.f, 3.f},
         false},
        {"two floors below: the nearest pivot", "Cup", {12.f, 0.f}, none, "", {12.f, -1.f}, true},
        {"looking down is off and nothing is below: stays",
         "Cup",
         {0.f, 0.f},
         [](CoreWorld& cw) {
             // Without the floor a cup that looks down would be reset to (14, 3), as in the case
             // of nothing at all. With the look down switched off it stays in the air where it was
             // let go.
             cw.Get<BoxCollider>("Floor").SetEnabled(false);
             cw.Get<Interactable>("Cup").isCheckDownwards = false;
         },
         "",
         {0.f, 0.f},
         false},
        {"balloon below a ceiling rises to it", "Balloon", {10.f, 1.f}, none, "", {10.f, 4.5f}, false},
        {"balloon touching a ceiling stays", "Balloon", {10.f, 4.1f}, none, "", {10.f, 4.1f}, false},
        {"balloon with nothing above goes back to its drag start",
         "Balloon",
         {13.5f, 1.f},
         [](CoreWorld& cw) {
             // DropAt bypasses the drag that would record this position, so it is set by hand.
             cw.Get<Interactable>("Balloon").dragStartPosition = {13.f, -2.f, 0.f};
         },
         "",
         {13.f, -2.f},
         false},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("drop");
        cw.w.Step();
        // The case's changes must come before the drop, because InteractedWith already looks for
        // areas and ground.
        c.before(cw);
        DropAt(cw, c.item, c.at);
        cw.w.Advance(0.6);
        SceneObject& o = cw.Obj(c.item);
        EXPECT_EQ(ParentName(o), c.parent) << c.what;
        // Positions get a small tolerance, as most are the end of a movement.
        EXPECT_NEAR(o.transform().position().x, c.restsAt.x, 1e-4f) << c.what;
        EXPECT_NEAR(o.transform().position().y, c.restsAt.y, 1e-4f) << c.what;
        EXPECT_EQ(o.GetComponent<Interactable>()->isOnGround, c.onGround) << c.what;
    }
}

TEST(Drop, APlacedItemFliesInThenArrivesAnnouncedOnDefault) {
    CoreWorld cw;
    cw.Load("drop");
    cw.w.Step();
    std::vector<std::string> placed;
    // The listener receives the transform of the point that was filled, so "ShelfP1" is expected
    // below and not the name of the item or the shelf.
    cw.Get<PlacingObjectData>("Shelf").OnObjectPlaced.Add(
        [&](Transform& p) { placed.push_back(p.object().name()); });
    SpriteRenderer& sprite = cw.Get<SpriteRenderer>("Cup");
    DropAt(cw, "Cup", {-9.6f, 0.f});
    EXPECT_TRUE(cw.w.Logged("Object is dragged inside an area"));
    EXPECT_EQ(sprite.sortingLayerName(), "Drag_Layer");  // on top while it flies
    EXPECT_EQ(sprite.sortingOrder, 10);
    // The arrival is pinned between two moments: not yet announced after 0.2 seconds, announced
    // once after 0.3.
    cw.w.Advance(0.2);
    EXPECT_EQ(placed, std::vector<std::string>{});
    cw.w.Advance(0.1);
    EXPECT_EQ(placed, std::vector<std::string>{"ShelfP1"});
    EXPECT_EQ(sprite.sortingLayerName(), "Default");
    // The area itself is remembered here, not the point within it.
    EXPECT_EQ(cw.Get<Interactable>("Cup").lastInteractedWithObject.get(), &cw.Obj("Shelf"));
}

TEST(Drop, AnItemArrivingWhileItsPlaceIsHiddenIsShownAgainOnTheLayerOfItsRest) {
    // A closed locker hides its shelves: an item still flying onto one arrives unseen, and
    // when the shelf shows again it must not draw on "Drag_Layer".
    CoreWorld cw;
    cw.Load("drop");
    cw.w.Step();
    // Both references are taken now, because Obj finds active objects only, and the cup will be
    // hidden along with the shelf it is flying to.
    SceneObject& shelf = cw.Obj("Shelf");
    SpriteRenderer& sprite = cw.Get<SpriteRenderer>("Cup");
    DropAt(cw, "Cup", {-9.6f, 0.f});
    ASSERT_EQ(sprite.sortingLayerName(), "Drag_Layer");
    // The flight takes between 0.2 and 0.3 seconds, so the shelf is hidden in the middle of it and
    // shown again well after its end. The layer is read with no further step, so it must be right
    // from the first moment the cup is visible.
    cw.w.Advance(0.1);
    shelf.SetActive(false);
    cw.w.Advance(0.3);
    shelf.SetActive(true);
    EXPECT_EQ(sprite.sortingLayerName(), "Default");
}

TEST(Drop, TheBinSwallowsTheItemAndItReappearsAtItsStart) {
    CoreWorld cw;
    cw.Load("drop");
    cw.w.Step();
    // 8000 samples at 8000 per second make one second of silence, long enough to be still playing
    // when the voices are counted one step later.
    auto clip = std::make_shared<AudioClip>("audio/bin.wav", 8000, 1, std::vector<float>(8000, 0.f));
    cw.Get<PlacingObjectData>("Bin").arrayOfObjectPlacedSounds = {clip};
    SceneObject& cup = cw.Obj("Cup");
    DropAt(cw, "Cup", {-1.f, 0.f});
    cw.w.Step();
    EXPECT_EQ(cup.GetComponent<SpriteRenderer>()->sortingLayerName(),
              "Default_Layer");  // behind the bin's front
    const auto voices = AudioSystem::current()->VoicesOf(*SoundManager::instance->effectSource);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0]->clip, clip);
    // After 0.1 seconds the cup is still shrinking; after 0.3 it must be back at its start at full
    // size, with the bin's point empty.
    cw.w.Advance(0.1);
    EXPECT_LT(cup.transform().localScale().x, 1.f);  // shrinking
    cw.w.Advance(0.2);
    EXPECT_EQ(ParentName(cup), "");
    EXPECT_EQ(cup.transform().position(), Vec3(14.f, 3.f, 0.f));
    EXPECT_EQ(cup.transform().localScale(), Vec3(1.f, 1.f, 1.f));
    EXPECT_EQ(cup.GetComponent<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(cw.Obj("BinP").transform().childCount(), 0);
}

TEST(Drop, WhatTheBinGivesBackLeavesItsPointFreeForTheNext) {
    // A balloon the bin gives back (to where its drag began) leaves the bin's only point, so
    // the next prop dropped there is taken in.
    CoreWorld cw;
    cw.Load("drop");
    cw.w.Step();
    const Handle<Collider> bin(cw.Obj("Bin").GetComponent<BoxCollider>());
    // The balloon's list of areas is replaced by the bin alone, so that the bin takes it in.
    cw.Get<Interactable>("Balloon").arrayOfAreasToCollideWith = {bin};
    cw.Get<Interactable>("Balloon").dragStartPosition = {13.5f, -2.f, 0.f};
    DropAt(cw, "Balloon", {-1.f, 0.f});
    cw.w.Advance(0.5);
    SceneObject& balloon = cw.Obj("Balloon");
    EXPECT_EQ(ParentName(balloon), "");
    EXPECT_EQ(balloon.transform().position(), Vec3(13.5f, -2.f, 0.f));
    EXPECT_EQ(cw.Obj("BinP").transform().childCount(), 0);

    DropAt(cw, "Cup", {-1.f, 0.f});
    // One step only: given more time, the bin would hand the cup back as well, and its parent
    // would no longer show that it was accepted.
    cw.w.Step();
    EXPECT_EQ(ParentName(cw.Obj("Cup")), "BinP");  // taken in, not dropped to the floor
}

TEST(Drop, AMouthOrAHandPausesItsCharactersAnimatorDuringTheFlyIn) {
    struct Case {
        const char* area;
        Vec2 at;
        const char* point;
        const char* layerOnArrival;
    };
    // A face keeps the item's flying layer; a hand puts it on "Default" with the ground pass.
    const Case cases[] = {{"Mouth", {2.f, 1.f}, "MouthP", "Drag_Layer"},
                          {"Hand", {4.5f, 2.f}, "HandP", "Default"}};
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("drop");
        cw.w.Step();
        // Mouth and hand belong to the same character, so both cases watch the one animator.
        Animator& kid = cw.Get<Animator>("Kid");
        std::vector<std::string> placed;
        cw.Get<PlacingObjectData>(c.area).OnObjectPlaced.Add(
            [&](Transform& p) { placed.push_back(p.object().name()); });
        DropAt(cw, "Cup", c.at);
        // No step has passed since the drop, so the drop itself must switch the animator off. By
        // 0.3 seconds the arrival must have switched it on again; otherwise the character would
        // stay frozen.
        EXPECT_FALSE(kid.enabled()) << c.area;
        cw.w.Advance(0.3);
        EXPECT_TRUE(kid.enabled()) << c.area;
        EXPECT_EQ(placed, std::vector<std::string>{c.point}) << c.area;
        EXPECT_EQ(cw.Get<SpriteRenderer>("Cup").sortingLayerName(), c.layerOnArrival) << c.area;
    }
}

TEST(Drop, ABalloonOnTheCeilingDrawsWithOrderFifty) {
    // At y 4.1 the balloon already touches the ceiling, while from y 1 it has to rise first. Both
    // ways must end with the same order.
    for (Vec2 at : {Vec2{10.f, 4.1f}, Vec2{10.f, 1.f}}) {
        CoreWorld cw;
        cw.Load("drop");
        cw.w.Step();
        DropAt(cw, "Balloon", at);
        cw.w.Advance(0.6);
        EXPECT_EQ(cw.Get<SpriteRenderer>("Balloon").sortingOrder, 50) << at.y;
    }
}

TEST(Drop, FindNearestAvailableChildPointScoresFreeTakenAndOwnPoints) {
    CoreWorld cw;
    cw.Load("drop");
    cw.w.Step();
    Interactable& cup = cw.Get<Interactable>("Cup");
    SceneObject& o = cw.Obj("Cup");
    o.transform().SetParent(nullptr);
    // At x -10.5 the cup is 0.5 from point 0 and 1.5 from point 1, so the free shelf answers 0.
    // The argument picks the area from the item's list, and the result is the index of a point in
    // it, or -1 if none is free.
    o.transform().SetPosition({-10.5f, 0.f, 0.f});
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(0), 0);
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(1), -1);  // every point taken
    // Resting on point 1 of the full shelf: its own point scores -1 and wins.
    o.transform().SetParent(&cw.Obj("FullP1"));
    // A score of -1 is lower than any distance, so the cup's own point wins although the cup
    // itself occupies it. This score is not the returned -1, which means that no point was found;
    // here the index 1 is returned.
    EXPECT_EQ(cup.FindNearestAvailableChildPointInArea(1), 1);
}

}  // namespace
}  // namespace sv::core_test

namespace sv::core_test {
namespace {

// Every renderer of `o` and below on an active object, "<name>: <layer>", sprites first.
std::vector<std::string> RendererLayers(SceneObject& o) {
    std::vector<std::string> layers;
    // Inactive objects are left out. Collecting sprites before particles fixes the order, so
    // Ribbon is listed ahead of Puff although Puff was created first.
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false))
        layers.push_back(r->object().name() + ": " + r->sortingLayerName());
    for (ParticleSystem* p : o.GetComponentsInChildren<ParticleSystem>(false))
        layers.push_back(p->object().name() + ": " + p->sortingLayerName());
    return layers;
}

TEST(Drop, EveryRendererOfACarriedItemEndsOnTheLayerOfWhereItRests) {
    struct Case {
        const char* what;
        const char* item;
        Vec2 from;
        Vec2 to;
        const char* layer;
    };
    const Case cases[] = {
        // A balloon on the ceiling draws as the scene drew it, on its own start layer.
        {"a balloon let go touching the ceiling", "Balloon", {8.5f, 1.f}, {8.5f, 4.1f}, "Default_Layer"},
        {"a balloon let go below the ceiling rises to it",
         "Balloon",
         {8.5f, -2.f},
         {8.5f, 1.f},
         "Default_Layer"},
        {"an item that arrives at a point", "Cup", {3.f, -3.5f}, {7.f, -3.45f}, "Default"},
        {"an item that falls to the ground", "Cup", {3.f, -3.5f}, {1.f, 1.f}, "Default_Layer"},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("drop");
        SceneObject& item = cw.Obj(c.item);
        // A puff and a sprite below the item, drawn with it.
        SceneObject& puff = cw.w.Create("Puff", &item);
        puff.AddComponent<ParticleSystem>().SetSortingLayerName("Default_Layer");
        SceneObject& ribbon = cw.w.Create("Ribbon", &item);
        ribbon.AddComponent<SpriteRenderer>().SetSortingLayerName("Default_Layer");
        cw.w.Step();
        // The item is moved under the finger before the press, so that the press picks up this
        // item. The assertion below stops the test if it did not.
        item.transform().SetPosition({c.from.x, c.from.y, 0.f});
        cw.w.PressFinger(0, c.from);
        cw.w.Step();
        ASSERT_EQ(ItemMover::selectedItem.get(), &item) << c.what;
        EXPECT_EQ(RendererLayers(item), (std::vector<std::string>{c.item + std::string(": Drag_Layer"),
                                                                  "Ribbon: Drag_Layer", "Puff: Drag_Layer"}))
            << c.what;
        for (int k = 1; k <= 4; ++k) {
            // The finger moves in quarters of the way and ends exactly on the target: from x 3 to
            // 7 it passes 4, 5 and 6.
            cw.w.MoveFinger(0, c.from + (c.to - c.from) * (k / 4.f));
            cw.w.Step();
        }
        cw.w.LiftFinger(0);
        cw.w.Advance(1.0);
        const std::string l = std::string(": ") + c.layer;
        EXPECT_EQ(RendererLayers(item), (std::vector<std::string>{c.item + l, "Ribbon" + l, "Puff" + l}))
            << c.what;
        if (item.CompareTag("Balloon")) {
            // A balloon let go at y 1 has to rise to 4.5, while one let go at 4.1 already touches
            // the ceiling and stays there.
            EXPECT_NEAR(item.transform().position().y, c.to.y < 4.f ? 4.5f : c.to.y, 1e-4f) << c.what;
            EXPECT_EQ(item.GetComponent<SpriteRenderer>()->sortingOrder, 50) << c.what;
        }
    }
}

}  // namespace
}  // namespace sv::core_test

namespace sv::core_test {
namespace {

// ItemMover::previousPosition is shared by all drags and is overwritten by the next pick-up, while
// dragStartPosition belongs to the one item. A bin that used the shared value would send the
// balloon to where the cup was taken.
TEST(Drop, ABalloonTheBinGivesBackReturnsToItsOwnDragStartThoughAnotherItemWasPickedUpMeanwhile) {
    CoreWorld cw;
    cw.Load("drop");
    const Handle<Collider> bin(cw.Obj("Bin").GetComponent<BoxCollider>());
    cw.Get<Interactable>("Balloon").arrayOfAreasToCollideWith = {bin};
    cw.w.Step();
    SceneObject& balloon = cw.Obj("Balloon");
    SceneObject& cup = cw.Obj("Cup");
    balloon.transform().SetPosition({6.f, -2.f, 0.f});
    cup.transform().SetPosition({3.f, -3.5f, 0.f});

    // The balloon goes into the bin; while it shrinks there, the cup is picked up.
    cw.Drag({6.f, -2.f}, {-1.f, 0.f}, 4, 0.1);
    // 0.1 seconds after the drop the balloon must still be in the bin, or the pick-up of the cup
    // would come too late to disturb its return.
    ASSERT_EQ(balloon.transform().parent(), &cw.Obj("BinP"));
    cw.w.PressFinger(0, {3.f, -3.5f});
    cw.w.Step();
    ASSERT_EQ(ItemMover::selectedItem.get(), &cup);
    // With the 0.1 seconds before, this goes past the end of the shrinking, while the finger still
    // holds the cup.
    cw.w.Advance(0.3);
    EXPECT_EQ(balloon.transform().parent(), nullptr);
    EXPECT_EQ(balloon.transform().position(), Vec3(6.f, -2.f, 0.f));  // not where the cup was taken
    EXPECT_EQ(balloon.GetComponent<Interactable>()->dragStartPosition, Vec3(6.f, -2.f, 0.f));
    EXPECT_EQ(ItemMover::previousPosition, Vec3(3.f, -3.5f, 0.f));  // the last drag of any item
    // The cup is let go and given time to settle, so that the world does not end in the middle of
    // a drag.
    cw.w.LiftFinger(0);
    cw.w.Advance(1.0);
}

}  // namespace
}  // namespace sv::core_test
