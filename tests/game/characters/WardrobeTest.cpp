/*
 * Drives the closet, its two racks and their garments with simulated finger input and checks the
 * state that results. A test builds a CharactersWorld, loads the living scene and opens the closet
 * before touching a garment, since the racks are active in the hierarchy only while it is open.
 * Taps on the arrows change which garment is on show, and drags carry the shown one to a target.
 * Shown, Wears and AtHome then read back the rack, the character and the garment. The table-driven
 * tests load a new world for each case, so that no step or dress carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivingWorld.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/ClosetScript.h"
#include "game/characters/ClothAttacherObjects.h"
#include "game/characters/FemaleClothesChangingScript.h"
#include "game/characters/MaleClothesChangingScript.h"
#include "game/core/CameraController.h"

namespace sv::characters_test {
namespace {

// The garments of a rack on show, by name.
std::vector<std::string> Shown(CharactersWorld& cw, const std::string& rack) {
    // Reads activeSelf, so the answer is the rack's own choice even when the closet hides the
    // whole rack. Names come in sibling order, and a garment that has been carried off is no
    // longer a child and does not count.
    std::vector<std::string> shown;
    const Transform& tf = cw.Obj(rack).transform();
    for (int i = 0; i < tf.childCount(); ++i)
        if (tf.child(i)->activeSelf()) shown.push_back(tf.child(i)->name());
    return shown;
}

using Names = std::vector<std::string>;

// Taps the knob once, so the closet must be shut when this is called: a second call would shut it
// again and fail the assertion. A failed ASSERT leaves this helper but not the test that called
// it.
void OpenCloset(CharactersWorld& cw) {
    cw.w.Tap(At(cw, "ClosetKnob"));
    cw.w.Advance(0.1);
    ASSERT_TRUE(cw.Get<ClosetScript>("Closet").isOpen);
}

// Which dress of the character is drawn: "default", "0" or "1".
std::string Wears(CharactersWorld& cw, const std::string& who) {
    // Dress0 is asked first, so if both dresses were active the answer would be "0". "nothing"
    // means that not even the default dress is drawn.
    if (cw.Part(who, "Dress0").activeSelf()) return "0";
    if (cw.Part(who, "Dress1").activeSelf()) return "1";
    return cw.Part(who, "DefaultDress").activeSelf() ? "default" : "nothing";
}

// A garment at home: on its rack at its start place and sibling index, at scale 1, drawn on
// "Default_Layer".
::testing::AssertionResult AtHome(CharactersWorld& cw, const std::string& garment, const std::string& rack,
                                  int index) {
    // The parent is compared first, because a sibling index has meaning only on the right rack.
    // The place on the rack is the rack's own position, and the comparison is exact, so a garment
    // still on its way back does not count as home.
    const Transform& tf = cw.Obj(garment).transform();
    if (cw.ParentOf(garment) != rack)
        return ::testing::AssertionFailure() << garment << " is in " << cw.ParentOf(garment);
    if (tf.siblingIndex() != index)
        return ::testing::AssertionFailure() << garment << " is child " << tf.siblingIndex();
    if (tf.position() != cw.Obj(rack).transform().position())
        return ::testing::AssertionFailure() << garment << " is not at its place on the rack";
    if (tf.localScale() != Vec3(1.f, 1.f, 1.f))
        return ::testing::AssertionFailure() << garment << " is scaled";
    if (cw.Get<SpriteRenderer>(garment).sortingLayerName() != "Default_Layer")
        return ::testing::AssertionFailure()
               << garment << " is drawn on " << cw.Get<SpriteRenderer>(garment).sortingLayerName();
    return ::testing::AssertionSuccess();
}

TEST(Wardrobe, TheClosetOpensAndClosesOnEachTapWithItsOwnSoundAndShowsTheRacksOnlyWhileOpen) {
    struct Case {
        int taps;
        int framesApart;  // 1: as fast as a finger can tap again
        bool open;
    };
    // An odd number of taps ends open and an even number shut. The last two cases leave a single
    // frame between lifting the finger and the next press, so that a tap cannot be lost or counted
    // twice unnoticed.
    const Case cases[] = {{1, 10, true}, {2, 10, false}, {3, 10, true}, {2, 1, false}, {3, 1, true}};
    for (const Case& c : cases) {
        CharactersWorld cw;
        LoadLiving(cw);
        Effects fx;
        // Time passes through fx here instead of Advance, because the sound counts below are read
        // from fx.
        for (int i = 0; i < c.taps; ++i) {
            cw.w.PressFinger(0, At(cw, "ClosetKnob"));
            fx.During(cw, 1.0 / 60.0);
            cw.w.LiftFinger(0);
            fx.During(cw, c.framesApart / 60.0);
        }
        const std::string what =
            std::to_string(c.taps) + " taps " + std::to_string(c.framesApart) + " frames apart";
        EXPECT_EQ(cw.Get<ClosetScript>("Closet").isOpen, c.open) << what;
        EXPECT_EQ(cw.Obj("OpenDoors").activeSelf(), c.open) << what;
        EXPECT_EQ(cw.Obj("ShutDoors").activeSelf(), !c.open) << what;
        EXPECT_EQ(cw.Obj("MaleRack").activeInHierarchy(), c.open) << what;
        // Opening taps are the first, third and so on: three taps give (3 + 1) / 2 = 2 opening
        // sounds and 3 / 2 = 1 closing sound.
        EXPECT_EQ(fx.Count("sounds/tick.wav"), (c.taps + 1) / 2) << what;  // the opening sound
        EXPECT_EQ(fx.Count("sounds/hum.wav"), c.taps / 2) << what;         // the closing sound
        cw.w.Advance(0.2);
        EXPECT_TRUE(cw.NothingLeftHanging()) << what;
    }
}

TEST(Wardrobe, TheArrowsStepThroughTheRackAndWrapAround) {
    struct Case {
        const char* taps;  // n next, p previous
        const char* shown;
    };
    // The male rack has four shirts. "nnnn" comes back to Shirt0, "p" goes from Shirt0 back to
    // Shirt3, and "nnnnnp" goes five on to Shirt1 and one back to Shirt0. The empty string taps
    // nothing and checks the garment shown at the start.
    const Case cases[] = {{"", "Shirt0"},  {"n", "Shirt1"},  {"nnn", "Shirt3"}, {"nnnn", "Shirt0"},
                          {"p", "Shirt3"}, {"pp", "Shirt2"}, {"pn", "Shirt0"},  {"nnnnnp", "Shirt0"}};
    for (const Case& c : cases) {
        CharactersWorld cw;
        LoadLiving(cw);
        OpenCloset(cw);
        for (const char* t = c.taps; *t; ++t) {
            cw.w.Tap(At(cw, *t == 'n' ? "MaleNext" : "MalePrevious"));
            cw.w.Advance(0.05);
        }
        EXPECT_EQ(Shown(cw, "MaleRack"), Names{c.shown}) << c.taps;
        EXPECT_EQ(Shown(cw, "FemaleRack"), Names{"Frock0"}) << c.taps;  // the other kind keeps its own
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.taps;
    }
}

TEST(Wardrobe, AGarmentDressesOnlyACharacterOfItsKindAndAlwaysEndsOnItsRack) {
    struct Case {
        const char* garment;
        const char* onto;  // an object's name, or "floor"
        const char* maxWears;
        const char* niaWears;
        Names maleRack, femaleRack;
    };
    // A garment that dresses someone hands the show to its successor, while a refused one stays on
    // show: Shirt0 onto Max leaves Shirt1 on the rack, Shirt0 onto Nia leaves Shirt0.
    const Case cases[] = {
        {"Shirt0", "Max", "0", "default", {"Shirt1"}, {"Frock0"}},
        {"Shirt1", "Max", "1", "default", {"Shirt2"}, {"Frock0"}},
        {"Shirt0", "Nia", "default", "default", {"Shirt0"}, {"Frock0"}},
        {"Frock0", "Nia", "default", "0", {"Shirt0"}, {"Frock1"}},
        {"Frock1", "Nia", "default", "1", {"Shirt0"}, {"Frock0"}},  // the last wraps to the first
        {"Frock0", "Max", "default", "default", {"Shirt0"}, {"Frock0"}},
        {"Shirt0", "floor", "default", "default", {"Shirt0"}, {"Frock0"}},
        // Tagged like a character, but no character: like any other collider.
        {"Shirt0", "Badge", "default", "default", {"Shirt0"}, {"Frock0"}},
    };
    for (const Case& c : cases) {
        CharactersWorld cw;
        LoadLiving(cw);
        OpenCloset(cw);
        const std::string garment = c.garment;
        const bool male = garment.starts_with("Shirt");
        const std::string rack = male ? "MaleRack" : "FemaleRack";
        // The digit at the end of the name is both the sibling index on the rack and the number of
        // the dress, which holds for names with a single digit.
        const int index = garment.back() - '0';
        // Garment 1 is hidden at the start and has to be brought on show before it can be dragged.
        // In the female case Nia therefore already wears dress 0 when Frock1 reaches her, and the
        // expected "1" shows that it replaces the first.
        if (index == 1) {  // shown by an arrow step (male) or by dressing Nia first (female)
            if (male)
                cw.w.Tap(At(cw, "MaleNext"));
            else
                DragTo(cw, "Frock0", At(cw, "Nia"));
            cw.w.Advance(0.1);
            ASSERT_EQ(Shown(cw, rack), Names{garment});
        }
        const std::string what = garment + " onto " + c.onto;
        // "floor" is not an object to look up, so it gets a fixed point in the world.
        const Vec2 to = std::string(c.onto) == "floor" ? Vec2{0.f, -3.6f} : At(cw, c.onto);
        DragTo(cw, garment, to);
        EXPECT_EQ(Wears(cw, "Max"), c.maxWears) << what;
        EXPECT_EQ(Wears(cw, "Nia"), c.niaWears) << what;
        // Holds for worn garments too: dressing switches the character's own Dress parts, and the
        // dragged object goes back to its rack.
        EXPECT_TRUE(AtHome(cw, garment, rack, index)) << what;
        EXPECT_EQ(Shown(cw, "MaleRack"), c.maleRack) << what;
        EXPECT_EQ(Shown(cw, "FemaleRack"), c.femaleRack) << what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << what;
    }
}

TEST(Wardrobe, APairOfTrousersChangesOnlyTheTrousers) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    // Shirt0 is turned into trousers number 1 by its fields. Pants1 must then appear although the
    // garment is child 0, so the number comes from currentIndexHolding and not from the place on
    // the rack.
    cw.Get<ClothAttacherObjects>("Shirt0").isTrousers = true;
    cw.Get<ClothAttacherObjects>("Shirt0").currentIndexHolding = 1;
    DragTo(cw, "Shirt0", At(cw, "Max"));
    EXPECT_EQ(Wears(cw, "Max"), "default");
    EXPECT_FALSE(cw.Part("Max", "Pants0").activeSelf());
    EXPECT_TRUE(cw.Part("Max", "Pants1").activeSelf());
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt1"});
}

TEST(Wardrobe, DressingWritesTheCharactersDressKeys) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    cw.w.Tap(At(cw, "MaleNext"));
    cw.w.Advance(0.1);
    DragTo(cw, "Shirt1", At(cw, "Max"));
    // The keys start with the character's name. Shirt1 is used so that the index written is not
    // zero.
    EXPECT_EQ(cw.w.store().GetInt("MaxDressChanged"), 1);
    EXPECT_EQ(cw.w.store().GetInt("MaxDressIndex"), 1);
    EXPECT_TRUE(cw.w.Logged("MaleRack"));
}

TEST(Wardrobe, TheCharactersTagMaySitOnAPartOfTheCharacter) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    // The garment now looks for the tag of the face. Dropped on that part, it must still dress
    // Max, the character the part belongs to.
    cw.Get<ClothAttacherObjects>("Shirt0").targetObjectTag = "Chrface";
    DragTo(cw, "Shirt0", cw.Part("Max", "Face").transform().position().xy());
    EXPECT_EQ(Wears(cw, "Max"), "0");
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt1"});
}

TEST(Wardrobe, AGarmentConsumedByABinReappearsOnItsRackOnce) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    // The short wait of 0.2 seconds catches the garment while it is still a child of the bin's
    // point. Two seconds later it must be home.
    DragTo(cw, "Shirt0", At(cw, "Bin"), 0.2);
    EXPECT_EQ(cw.ParentOf("Shirt0"), "BinP");
    cw.w.Advance(2.0);
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    // Being swallowed is not being worn, so the rack does not move on to Shirt1.
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt0"});
    EXPECT_EQ(cw.Obj("BinP").transform().childCount(), 0);
    EXPECT_EQ(cw.w.LogCount("Object is dragged inside an area"), 1);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Wardrobe, AGarmentRestingOnAShelfLeavesTheRackSteppingThroughTheRestAndComesBackAsTheShownOne) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    DragTo(cw, "Shirt0", At(cw, "Shelf"));
    ASSERT_EQ(cw.ParentOf("Shirt0"), "ShelfP");
    // Three garments left on the rack: stepping goes round them, one at a time.
    for (int i = 0; i < 7; ++i) {
        // Seven steps round three garments are two full rounds and one more, so the wrap is
        // crossed with Shirt0 missing from the rack.
        cw.w.Tap(At(cw, "MaleNext"));
        cw.w.Advance(0.05);
        EXPECT_EQ(Shown(cw, "MaleRack").size(), 1u) << "step " << i;
    }
    const Names before = Shown(cw, "MaleRack");
    // Back from the shelf onto a character: home first (it is then the shown one), and the
    // rack moves on from it.
    DragTo(cw, "Shirt0", At(cw, "Max"));
    EXPECT_EQ(Wears(cw, "Max"), "0");
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt1"}) << "shown before: " << before[0];
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Wardrobe, TwoGarmentsInQuickSuccessionDressInTurn) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    cw.w.DragFinger(0, At(cw, "Shirt0"), At(cw, "Max"), 3);
    // By now the rack has moved on to Shirt1, which is what lets the next drag find it on show.
    cw.w.Step(4);  // the first drop has just been resolved
    cw.w.DragFinger(0, At(cw, "Shirt1"), At(cw, "Max"), 3);
    cw.w.Advance(0.6);
    // The later garment wins, and both must be home, so the second drop must not cut short the
    // first one's return.
    EXPECT_EQ(Wears(cw, "Max"), "1");
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    EXPECT_TRUE(AtHome(cw, "Shirt1", "MaleRack", 1));
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt2"});
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Wardrobe, AGarmentLetGoOnACharacterParkedInTheBarGoesBackToItsRack) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    // The bar is opened and given a second, so that Max can be dropped on one of its slots.
    cw.Get<CharacterBarController>("Bar").OpenPanel();
    cw.w.Advance(1.0);
    DragTo(cw, "Max", At(cw, "Slot1"), 1.0);
    ASSERT_EQ(cw.ParentOf("Max"), "Slot1");
    DragTo(cw, "Shirt0", At(cw, "Max"));
    EXPECT_TRUE(AtHome(cw, "Shirt0", "MaleRack", 0));
    // Checks that one garment is on show but not which one.
    EXPECT_EQ(Shown(cw, "MaleRack").size(), 1u);
    EXPECT_EQ(cw.ParentOf("Max"), "Slot1");
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Wardrobe, ASecondVisitBeginsWithTheScenesOwnGarmentOnShow) {
    CharactersWorld cw;
    LoadLiving(cw);
    OpenCloset(cw);
    cw.w.Tap(At(cw, "MaleNext"));
    cw.w.Tap(At(cw, "MaleNext"));
    ASSERT_EQ(Shown(cw, "MaleRack"), Names{"Shirt2"});
    // Ends the first visit with Shirt2 on show. The lists of MaleClothesChangingScript are static
    // and outlive the destroyed objects, so the second load has to set their starting point back
    // to 0.
    cw.w.engine().DestroyAllExceptKept();
    LoadLiving(cw);
    OpenCloset(cw);
    EXPECT_EQ(MaleClothesChangingScript::lists.startingPointOfEachList.front(), 0);
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt0"});
    // The step leads to Shirt1 and not Shirt3, which shows that the counter agrees with the
    // garment on show.
    cw.w.Tap(At(cw, "MaleNext"));
    EXPECT_EQ(Shown(cw, "MaleRack"), Names{"Shirt1"});
}

}  // namespace
}  // namespace sv::characters_test
