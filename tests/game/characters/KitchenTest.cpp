/*
 * Plays the kitchen of the living scene: food and glasses are dragged to an eater's mouth, glasses
 * are filled through direct calls, and a teapot is carried to a cup. The steps run on game time,
 * so the tests advance the world by set spans and read the state between them. Two things are
 * shared beyond the objects: ItemMover::selectedItem, the item in the player's hand, and the
 * world's store, where a glass keeps its level under its liquid's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "LivingWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/EatingHandler.h"
#include "game/characters/FillGlassScript.h"
#include "game/characters/TeaPot.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"

namespace sv::characters_test {
namespace {

// The place to let an item go over. An item that is taken then hangs under "MouthP", a child of
// this part.
Vec2 MouthOf(CharactersWorld& cw, const std::string& who) {
    return cw.Part(who, "Mouth").transform().position().xy();
}

// The open and the shut mouth are separate objects of which exactly one may be active, so every
// call checks that as well. The check does not stop the test; the open mouth's state is returned
// either way.
bool Chewing(CharactersWorld& cw, const std::string& who) {
    const bool open = cw.Part(who, "Mouth/Chewing").activeSelf();
    EXPECT_NE(open, cw.Part(who, "Mouth/Shut").activeSelf()) << "one mouth at a time";
    return open;
}

float Level(CharactersWorld& cw, const std::string& glass) {
    return cw.Get<FillGlassScript>(glass).LiquidHeight();
}

// Skips whatever starts the filling in play. The 1.5 s cover the slower glass too: 0.8 s of
// waiting and then three more steps within 0.3 s. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void FillUp(CharactersWorld& cw, const std::string& glass) {
    cw.Get<FillGlassScript>(glass).FillGlassWithLiquid();
    cw.w.Advance(1.5);
    ASSERT_TRUE(cw.Get<FillGlassScript>(glass).isGlassFull);
}

TEST(Kitchen, FoodOnTheMouthShrinksAwayWithTheEatingSoundAndTheEatingFaceAndIsGone) {
    CharactersWorld cw;
    LoadLiving(cw);
    cw.w.DragFinger(0, At(cw, "Apple"), MouthOf(cw, "Max"), 6);
    Effects fx;
    // The watching has to begin right after the drag, because the sound starts with the events
    // after the drop and only one-shots seen during these frames are counted.
    fx.During(cw, 0.3);  // the drop and the flight to the mouth
    EXPECT_EQ(fx.Count("sounds/tick.wav"), 1);
    EXPECT_EQ(fx.Count("sounds/hum.wav"), 0);
    EXPECT_EQ(cw.ParentOf("Apple"), "MouthP");
    EXPECT_TRUE(Chewing(cw, "Max"));
    EXPECT_LT(cw.Obj("Apple").transform().localScale().x, 1.f);
    cw.w.Advance(0.5);
    // The apple is switched off and not destroyed, which is why it can still be found by name. It
    // must also have left the mouth, so that the mouth's point is free for the next item.
    EXPECT_FALSE(cw.Obj("Apple").activeSelf());
    EXPECT_EQ(cw.ParentOf("Apple"), "");
    EXPECT_EQ(cw.Part("Max", "Mouth/MouthP").transform().childCount(), 0);
    EXPECT_FALSE(Chewing(cw, "Max"));
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Kitchen, AFullGlassIsDrunkAndComesBackEmptyAnEmptyOneOnlyOpensTheMouth) {
    for (const bool full : {true, false}) {
        CharactersWorld cw;
        LoadLiving(cw);
        if (full) FillUp(cw, "Glass");
        cw.w.DragFinger(0, At(cw, "Glass"), MouthOf(cw, "Nia"), 6);
        Effects fx;
        fx.During(cw, 0.3);
        EXPECT_EQ(fx.Count("sounds/hum.wav"), full ? 1 : 0) << full;
        EXPECT_EQ(fx.Count("sounds/tick.wav"), 0) << full;
        EXPECT_TRUE(Chewing(cw, "Nia")) << full;
        cw.w.Advance(0.6);
        FillGlassScript& glass = cw.Get<FillGlassScript>("Glass");
        // Both glasses are empty by now, one because it was drunk and the other because it held
        // nothing. What tells them apart is the place: the drunk one is home again, the empty one
        // stays at the open mouth.
        EXPECT_FALSE(glass.isGlassFull) << full;
        EXPECT_EQ(Level(cw, "Glass"), 0.f) << full;
        EXPECT_TRUE(cw.Obj("Glass").activeSelf()) << full;
        if (full) {
            EXPECT_EQ(cw.ParentOf("Glass"), "");
            EXPECT_EQ(At(cw, "Glass"), Vec2(-6.f, -2.f));
            EXPECT_EQ(cw.Obj("Glass").transform().localScale(), Vec3(1.f, 1.f, 1.f));
            EXPECT_FALSE(Chewing(cw, "Nia"));
            EXPECT_EQ(cw.w.store().GetFloat("Juice"), 1.f);  // drinking leaves the stored level
        } else {
            EXPECT_EQ(cw.ParentOf("Glass"), "MouthP");
            EXPECT_EQ(cw.Obj("Glass").transform().localScale(), Vec3(1.f, 1.f, 1.f));
            EXPECT_TRUE(Chewing(cw, "Nia"));
        }
        EXPECT_TRUE(cw.NothingLeftHanging()) << full;
    }
}

TEST(Kitchen, AGlassFillsInStepsAPartOfASecondApartAndIsThenFullAndDraggable) {
    struct Case {
        const char* glass;
        double firstStep;  // s: at once when the liquid is tagged "liquid", else after 0.8 s
    };
    for (const Case& c : {Case{"Glass", 0.0}, Case{"Jug", 0.8}}) {
        CharactersWorld cw;
        LoadLiving(cw);
        FillGlassScript& glass = cw.Get<FillGlassScript>(c.glass);
        Interactable& item = cw.Get<Interactable>(c.glass);
        AudioSource& sound = cw.Get<AudioSource>(c.glass);
        // Turned off by hand, so that the check at the end proves that becoming full is what turns
        // dragging on.
        item.isAllowToDrag = false;
        glass.FillGlassWithLiquid();
        glass.FillGlassWithLiquid();  // a second start changes nothing
        if (c.firstStep > 0) {
            EXPECT_EQ(Level(cw, c.glass), 0.f) << c.glass;
            cw.w.Advance(c.firstStep);
        }
        EXPECT_TRUE(glass.hasLiquid);
        const float expected[] = {0.25f, 0.5f, 0.75f, 1.f};
        for (float level : expected) {
            // Read before the clock moves on. For "Glass" the level is 0.25 straight after the
            // call, then 0.5, 0.75 and 1 at 0.1 s apart; the second start above must not add a
            // step of its own. Full is expected with the last value only.
            EXPECT_FLOAT_EQ(Level(cw, c.glass), level) << c.glass;
            EXPECT_EQ(glass.isGlassFull, level == 1.f) << c.glass;
            cw.w.Advance(0.1);
        }
        // The loop has let another 0.1 s pass since the level reached 1, so this shows that
        // filling stops there.
        EXPECT_FLOAT_EQ(Level(cw, c.glass), 1.f) << c.glass;
        EXPECT_TRUE(glass.isGlassFull) << c.glass;
        EXPECT_TRUE(item.isAllowToDrag) << c.glass;
        EXPECT_FALSE(sound.isPlaying()) << c.glass;
        // The store's key is the name of the first child, the liquid: "Juice" for "Glass" and
        // "Milk" for "Jug".
        const std::string liquid = cw.Obj(c.glass).transform().child(0)->name();
        EXPECT_EQ(cw.w.store().GetFloat(liquid), 1.f) << c.glass;
    }
}

TEST(Kitchen, FillingStoppedHalfWayIsRememberedAndComesBackOnlyWhenTheSceneGateIsOne) {
    for (const int gate : {0, 1}) {
        CharactersWorld cw;
        LoadLiving(cw);
        FillGlassScript& glass = cw.Get<FillGlassScript>("Glass");
        glass.FillGlassWithLiquid();
        cw.w.Advance(0.1);  // two steps
        EXPECT_TRUE(cw.Get<AudioSource>("Glass").isPlaying());
        glass.DonotFillGlassWithLiquid();
        cw.w.Advance(0.5);
        EXPECT_FLOAT_EQ(Level(cw, "Glass"), 0.5f);
        EXPECT_FALSE(glass.isGlassFull);
        EXPECT_FALSE(cw.Get<AudioSource>("Glass").isPlaying());
        EXPECT_FLOAT_EQ(cw.w.store().GetFloat("Juice"), 0.5f);

        // The gate is an integer stored under the scene's name, so the name is taken while the
        // scene is still loaded.
        const std::string scene = cw.w.engine().activeSceneName();
        cw.w.store().SetInt(scene, gate);
        // Clears the objects but keeps this world and its store, so the second load finds the
        // level saved by the first.
        cw.w.engine().DestroyAllExceptKept();
        LoadLiving(cw);
        EXPECT_FLOAT_EQ(Level(cw, "Glass"), gate == 1 ? 0.5f : 0.f) << "gate " << gate;
        EXPECT_EQ(cw.Get<FillGlassScript>("Glass").hasLiquid, gate == 1) << "gate " << gate;
        // With the gate at 0 the glass not only starts empty, the saved 0.5 is overwritten with 0
        // as well.
        EXPECT_FLOAT_EQ(cw.w.store().GetFloat("Juice"), gate == 1 ? 0.5f : 0.f) << "gate " << gate;
        EXPECT_EQ(cw.w.store().GetInt("Glass"), 0) << "gate " << gate;
    }
}

TEST(Kitchen, AStopBeforeTheFirstStepStoresTheLevelTheGlassHasNotAnOldOne) {
    CharactersWorld cw;
    LoadLiving(cw);
    // Filling leaves a stored 1, and drinking does not lower it. That is the old value which the
    // later stop has to replace with 0.
    FillUp(cw, "Jug");
    cw.w.DragFinger(0, At(cw, "Jug"), MouthOf(cw, "Max"), 6);
    cw.w.Advance(1.0);  // drunk, home and empty
    ASSERT_EQ(Level(cw, "Jug"), 0.f);
    FillGlassScript& jug = cw.Get<FillGlassScript>("Jug");
    Interactable& item = cw.Get<Interactable>("Jug");
    item.isAllowToDrag = false;
    jug.FillGlassWithLiquid();
    cw.w.Advance(0.4);  // still waiting for the jug's pour to begin
    jug.DonotFillGlassWithLiquid();
    // Altogether 1.4 s after the start, well past the 0.8 s wait, so a pour that had only been
    // delayed and not cancelled would show.
    cw.w.Advance(1.0);
    EXPECT_EQ(Level(cw, "Jug"), 0.f);
    EXPECT_EQ(cw.w.store().GetFloat("Milk"), 0.f);
    EXPECT_FALSE(item.isAllowToDrag);
    EXPECT_FALSE(jug.isGlassFull);
}

TEST(Kitchen, AGlassInThePlayersHandIsNotFilled) {
    CharactersWorld cw;
    LoadLiving(cw);
    cw.w.PressFinger(0, At(cw, "Glass"));
    cw.w.Step(2);
    ASSERT_EQ(ItemMover::selectedItem.get(), &cw.Obj("Glass"));
    // Called while the finger still holds the glass; the request has no effect, on the level or on
    // the sound.
    cw.Get<FillGlassScript>("Glass").FillGlassWithLiquid();
    cw.w.Advance(0.5);
    EXPECT_EQ(Level(cw, "Glass"), 0.f);
    EXPECT_FALSE(cw.Get<AudioSource>("Glass").isPlaying());
    cw.w.LiftFinger(0);
    cw.w.Advance(1.0);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

// How full the cup is, from 0 for empty to 1 for full.
float TeaScale(CharactersWorld& cw) {
    return cw.Obj("Tea").transform().localScale().x;
}

TEST(Kitchen, TheTeapotCarriedIntoTheCupPoursByItselfAndGoesHomeFiveAndAHalfSecondsLater) {
    for (const double liftAt : {0.2, 2.5}) {  // the finger lifts soon, or in the middle of the pour
        CharactersWorld cw;
        LoadLiving(cw);
        cw.w.PressFinger(0, At(cw, "Teapot"));
        cw.w.Step();
        // Towards the cup (3, 1), a frame at a time, until the contact.
        for (int i = 1; i <= 10 && ItemMover::selectedItem; ++i) {
            // From the pot's home (6, 2) the tenth move would reach (3, 1). The loop ends sooner
            // if the contact takes the pot out of the player's hand, although the finger is still
            // down.
            cw.w.MoveFinger(0, {6.f - 0.3f * static_cast<float>(i), 2.f - 0.1f * static_cast<float>(i)});
            cw.w.Step();
        }
        ASSERT_FALSE(ItemMover::selectedItem);
        TeaPot& pot = cw.Get<TeaPot>("Teapot");
        EXPECT_TRUE(pot.isPouring);
        EXPECT_FALSE(cw.Get<Interactable>("Teapot").isAllowToDrag);
        double t = 0;
        // Advances to s seconds after the contact and lifts the finger on the way if its time
        // falls in between. With liftAt 2.5, until(3.6) runs 0.4 s from 2.1, lifts, then runs the
        // other 1.1 s. Afterwards t is no longer below liftAt, so the finger lifts once.
        auto until = [&](double s) {
            if (liftAt > t && liftAt <= s) {
                cw.w.Advance(liftAt - t);
                cw.w.LiftFinger(0);
                t = liftAt;
            }
            cw.w.Advance(s - t);
            t = s;
        };
        until(1.05);
        EXPECT_EQ(At(cw, "Teapot"), Vec2(3.f, 2.f)) << liftAt;
        until(2.1);
        EXPECT_NEAR(cw.Obj("Teapot").transform().rotation(), 14.f, 1e-3f) << liftAt;
        AudioSource& loop = cw.Get<AudioSource>("Loop");
        EXPECT_TRUE(loop.isPlaying()) << liftAt;
        EXPECT_TRUE(cw.Get<ParticleSystem>("Stream").isEmitting()) << liftAt;
        until(3.6);
        EXPECT_FLOAT_EQ(TeaScale(cw), 1.f) << liftAt;
        EXPECT_FALSE(loop.isPlaying()) << liftAt;
        EXPECT_FALSE(cw.Get<ParticleSystem>("Stream").isEmitting()) << liftAt;
        until(5.4);
        // Tea, sound and stream were finished by 3.6 s, yet the pot counts as pouring until it is
        // home. The checks at 5.4 and 5.6 close in on that moment from both sides.
        EXPECT_TRUE(pot.isPouring) << liftAt;
        until(5.6);
        EXPECT_FALSE(pot.isPouring) << liftAt;
        EXPECT_EQ(At(cw, "Teapot"), Vec2(6.f, 2.f)) << liftAt;
        EXPECT_NEAR(cw.Obj("Teapot").transform().rotation(), 0.f, 1e-3f) << liftAt;
        EXPECT_TRUE(cw.Get<Interactable>("Teapot").isAllowToDrag) << liftAt;
        until(6.2);
        EXPECT_FLOAT_EQ(TeaScale(cw), 0.f) << liftAt;
        EXPECT_TRUE(cw.NothingLeftHanging()) << liftAt;
    }
}

TEST(Kitchen, TheTeapotPoursOnlyIntoTheCupAndOnlyFromThePlayersHand) {
    struct Case {
        const char* what;
    };
    const Case cases[] = {{"carried into the mug"}, {"resting while something else is carried into the cup"}};
    for (const Case& c : cases) {
        CharactersWorld cw;
        LoadLiving(cw);
        // The label also chooses the branch, so rewording it can change what the case does.
        if (std::string(c.what).starts_with("carried")) {
            cw.w.DragFinger(0, At(cw, "Teapot"), At(cw, "mug"), 10);
        } else {
            // Puts the apple in the player's hand without a finger and brings the cup to the
            // resting pot, so the two touch while something is carried that is not the pot.
            ItemMover::selectedItem = &cw.Obj("Apple");
            cw.Obj("cup").transform().SetPosition({6.f, 2.f, 0.f});
            cw.w.Advance(0.1);
            EXPECT_EQ(ItemMover::selectedItem.get(), &cw.Obj("Apple")) << c.what;
            // No finger is down to let the apple go, and a carried item would fail the last check.
            ItemMover::selectedItem.reset();
        }
        cw.w.Advance(1.0);
        EXPECT_FALSE(cw.Get<TeaPot>("Teapot").isPouring) << c.what;
        EXPECT_EQ(TeaScale(cw), 0.f) << c.what;
        EXPECT_TRUE(cw.Get<Interactable>("Teapot").isAllowToDrag) << c.what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
    }
}

}  // namespace
}  // namespace sv::characters_test
