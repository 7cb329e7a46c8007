/*
 * Drags instruments into characters' hands with a simulated finger and checks what follows: the
 * character's clip, the music's volume, the flying notes and the instrument's parent. Each test
 * loads a fresh scene, makes its gestures and lets simulated time run, so that movements end
 * before the results are read. Putting an instrument in a hand starts the playing; taking it out,
 * or parking the character in the bar, ends it. Instruments let go where they cannot be used
 * return to their starting place.
 */
#include <gtest/gtest.h>

#include <string>

#include "LivingWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/MusicAndAnimationHandler.h"
#include "game/core/Interactable.h"

namespace sv::characters_test {
namespace {

std::string Playing(CharactersWorld& cw, const std::string& who) {
    return cw.Get<Animator>(who).currentStateName();
}

// Heard: the music's volume is 1 and it plays; silent: volume 0.
bool Heard(CharactersWorld& cw, const std::string& instrument) {
    const AudioSource& music = *cw.Part(instrument, "InstrumentMusic").GetComponent<AudioSource>();
    // This check runs on every call, so tests that expect silence also prove that the source is
    // still running.
    EXPECT_TRUE(music.isPlaying()) << instrument << "'s music always plays";
    // The comparison is exact: a volume caught partway through a fade counts as not heard.
    return music.volume == 1.f;
}

bool NotesFly(CharactersWorld& cw, const std::string& instrument) {
    return cw.Part(instrument, "Notes").GetComponent<ParticleSystem>()->isEmitting();
}

Vec2 HandOf(CharactersWorld& cw, const std::string& who, bool left) {
    return cw.Part(who, left ? "LeftArm_3/LeftHand" : "RightArm_3/RightHand").transform().position().xy();
}

// Where a finger takes an instrument out of a hand: on its outer side, clear of the body
// (which would be picked up instead, holding the instrument).
Vec2 Grip(CharactersWorld& cw, const std::string& instrument) {
    // Anything not in a left hand, including an instrument with no parent, is gripped on the
    // right. In a left hand at x = 1 the finger goes to 0.92.
    const float out = cw.ParentOf(instrument) == "LeftHandP" ? -0.08f : 0.08f;
    return At(cw, instrument) + Vec2{out, 0.f};
}

void TakeTo(CharactersWorld& cw, const std::string& instrument, Vec2 to) {
    // The grip is worked out before the finger goes down, from the hand that holds the instrument
    // at that moment.
    cw.w.DragFinger(0, Grip(cw, instrument), to, 6);
    cw.w.Advance(0.6);
}

TEST(Band, AnInstrumentInAHandPlaysItsClipAndIsHeardTakenAwayItIsSilentWithinOneFrame) {
    struct Case {
        const char* instrument;
        const char* clip;
        float scaleInHand;  // the guitar grows to 1 in 0.2 s; the others keep their own
    };
    // Clip names do not follow the instruments' names: the guitar goes with SaxophoneAnimation and
    // the cello with AccordionAnim. The pairs must stay as they are here.
    const Case cases[] = {{"Guitar", "SaxophoneAnimation", 1.f},
                          {"Cello", "AccordionAnim", 0.5f},
                          {"Drum", "DrumAnimation", 0.5f}};
    for (const Case& c : cases) {
        CharactersWorld cw;
        LoadLiving(cw);
        // Silence beforehand shows that the sound checked below comes from the drag.
        ASSERT_FALSE(Heard(cw, c.instrument));
        DragTo(cw, c.instrument, HandOf(cw, "Max", true));
        ASSERT_EQ(cw.ParentOf(c.instrument), "LeftHandP") << c.instrument;
        EXPECT_EQ(Playing(cw, "Max"), c.clip) << c.instrument;
        EXPECT_TRUE(Heard(cw, c.instrument)) << c.instrument;
        EXPECT_TRUE(NotesFly(cw, c.instrument)) << c.instrument;
        EXPECT_FLOAT_EQ(cw.Obj(c.instrument).transform().localScale().x, c.scaleInHand) << c.instrument;
        EXPECT_TRUE(cw.w.Logged("indeerrrr hai 1"));

        // Picked up again: the frame after it leaves the hand, all is over.
        cw.w.PressFinger(0, Grip(cw, c.instrument));
        cw.w.Step();
        ASSERT_EQ(cw.ParentOf(c.instrument), "") << c.instrument;
        // The first Step takes the instrument out of the hand; this one is the single frame
        // allowed for music, notes and clip to stop. A gradual fade would fail the checks that
        // follow.
        cw.w.Step();
        EXPECT_FALSE(Heard(cw, c.instrument)) << c.instrument;
        EXPECT_FALSE(NotesFly(cw, c.instrument)) << c.instrument;
        EXPECT_EQ(Playing(cw, "Max"), "Stand") << c.instrument;
        // The finger still holds the instrument, so it is lowered and lifted, and a second passes,
        // before the check for leftovers.
        cw.w.MoveFinger(0, {0.f, -3.6f});
        cw.w.Step();
        cw.w.LiftFinger(0);
        cw.w.Advance(1.0);
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.instrument;
    }
}

TEST(Band, TwoCharactersPlayTogether) {
    CharactersWorld cw;
    LoadLiving(cw);
    // One right hand and one left hand are used, so playing is shown to work from either side. The
    // untouched cello must stay silent, which shows that sound is switched on per instrument.
    DragTo(cw, "Guitar", HandOf(cw, "Max", false));
    DragTo(cw, "Drum", HandOf(cw, "Nia", true));
    EXPECT_EQ(Playing(cw, "Max"), "SaxophoneAnimation");
    EXPECT_EQ(Playing(cw, "Nia"), "DrumAnimation");
    EXPECT_TRUE(Heard(cw, "Guitar"));
    EXPECT_TRUE(Heard(cw, "Drum"));
    EXPECT_FALSE(Heard(cw, "Cello"));
}

TEST(Band, AnInstrumentInEachHandPlaysOnUntilBothAreTakenAway) {
    CharactersWorld cw;
    LoadLiving(cw);
    DragTo(cw, "Guitar", HandOf(cw, "Max", true));
    DragTo(cw, "Drum", HandOf(cw, "Max", false));
    // Both instruments sound, but a character shows one clip at a time: here the drum's, which
    // came second.
    EXPECT_EQ(Playing(cw, "Max"), "DrumAnimation");
    EXPECT_TRUE(Heard(cw, "Guitar"));
    EXPECT_TRUE(Heard(cw, "Drum"));
    // Taken by its outer side, because a press on the body would lift Max together with both
    // instruments.
    TakeTo(cw, "Drum", {2.f, -3.6f});
    EXPECT_FALSE(Heard(cw, "Drum"));
    EXPECT_TRUE(Heard(cw, "Guitar"));
    EXPECT_EQ(Playing(cw, "Max"), "SaxophoneAnimation");  // still playing the guitar
    TakeTo(cw, "Guitar", {-1.f, -3.6f});
    EXPECT_FALSE(Heard(cw, "Guitar"));
    EXPECT_EQ(Playing(cw, "Max"), "Stand");
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Band, AnInstrumentOnTheMouthIsNotEatenItGoesHome) {
    CharactersWorld cw;
    LoadLiving(cw);
    const Vec2 home = At(cw, "Guitar");
    DragTo(cw, "Guitar", cw.Part("Max", "Mouth").transform().position().xy(), 1.0);
    EXPECT_TRUE(cw.Obj("Guitar").activeSelf());
    EXPECT_EQ(cw.ParentOf("Guitar"), "");
    EXPECT_EQ(At(cw, "Guitar"), home);
    // A hand would have grown the guitar to 1, so 0.5 shows that it is back at its own size.
    EXPECT_EQ(cw.Obj("Guitar").transform().localScale().x, 0.5f);
    EXPECT_FALSE(Heard(cw, "Guitar"));
    // No part of eating may have begun: the chewing object stays off and nothing hangs from the
    // mouth's holder.
    EXPECT_FALSE(cw.Part("Max", "Mouth/Chewing").activeSelf());
    EXPECT_EQ(cw.Part("Max", "Mouth/MouthP").transform().childCount(), 0);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Band, ACharacterParkedInTheBarWhilePlayingFallsSilentAndTheInstrumentGoesHome) {
    CharactersWorld cw;
    LoadLiving(cw);
    const Vec2 home = At(cw, "Guitar");
    DragTo(cw, "Guitar", HandOf(cw, "Max", true));
    ASSERT_TRUE(Heard(cw, "Guitar"));
    cw.Get<CharacterBarController>("Bar").OpenPanel();
    cw.w.Advance(1.0);
    // The slot's position is read only after the bar has had its second to open. Max is dragged
    // with the guitar still in his hand, so parking him has to release it.
    DragTo(cw, "Max", At(cw, "Slot1"), 1.0);
    ASSERT_EQ(cw.ParentOf("Max"), "Slot1");
    EXPECT_EQ(cw.ParentOf("Guitar"), "");
    EXPECT_EQ(At(cw, "Guitar"), home);
    EXPECT_FALSE(Heard(cw, "Guitar"));
    EXPECT_FALSE(NotesFly(cw, "Guitar"));
    EXPECT_EQ(Playing(cw, "Max"), "Stand");
    EXPECT_TRUE(cw.Get<Interactable>("Guitar").isAllowToDrag);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

}  // namespace
}  // namespace sv::characters_test
