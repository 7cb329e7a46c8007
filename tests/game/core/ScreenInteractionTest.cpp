// The touch dispatcher, the camera pan, the lockout and the touch feedback, in a scene with
// UI buttons over the world.
#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/CameraController.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/InteractableEventHandler.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/SoundManager.h"

namespace sv::core_test {
namespace {

constexpr Vec2 kOnPlayButton{200.f, 980.f};  // pixels
constexpr Vec2 kEmpty{960.f, 300.f};         // pixels, over nothing

// Loads the "ui" scene and writes the dispatcher's three events down as text, so a test can
// compare a whole touch with one expected list. The step before subscribing lets the scene run a
// frame first.
class ScreenInteraction : public ::testing::Test {
protected:
    void SetUp() override {
        cw.Load("ui");
        cw.w.Step();
        // The address of `events` is the key that names this listener, just as a component's own
        // address does in the Has checks below. Coordinates are cut to whole pixels.
        MainScript::OnMouseDown.Add(&events, [this](Vec3 p) {
            events.push_back("down " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
        });
        MainScript::OnMouseMoved.Add(&events, [this] { events.push_back("moved"); });
        MainScript::OnMouseEnded.Add(&events, [this] { events.push_back("ended"); });
    }
    float CameraX() { return Camera::main()->position().x; }

    CoreWorld cw;
    std::vector<std::string> events;
};

TEST_F(ScreenInteraction, TheFirstTouchBecomesBeginMovedEnded) {
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5.f);
    cw.w.PressFingerOnScreen(0, kEmpty);
    cw.w.Step();
    cw.w.Step();                                  // resting still raises nothing
    cw.w.PressFingerOnScreen(1, {100.f, 100.f});  // a second finger is ignored
    cw.w.Step();
    cw.w.MoveFingerOnScreen(1, {150.f, 100.f});
    cw.w.Step();
    cw.w.MoveFingerOnScreen(0, {1000.f, 300.f});
    cw.w.Step();
    cw.w.LiftFinger(0);
    cw.w.Step();
    // The resting frame and the second finger leave no trace: the one "moved" comes from finger 0
    // going from x 960 to 1000.
    EXPECT_EQ(events, (std::vector<std::string>{"down 960 300", "moved", "ended"}));
}

TEST_F(ScreenInteraction, ATouchThatBeginsOnTheUiRaisesNoBeginButItsMovesAndEndStill) {
    cw.w.PressFingerOnScreen(0, kOnPlayButton);
    cw.w.Step();
    // The finger leaves the button here, but the touch still counts as begun on the UI. Its 800
    // pixels are about 7.4 world units, enough to push the camera to its limit if this touch could
    // pan.
    cw.w.MoveFingerOnScreen(0, {1000.f, 980.f});
    cw.w.Step();
    cw.w.LiftFinger(0);
    cw.w.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "ended"}));
    EXPECT_EQ(CameraX(), 0.f);  // nor does it pan
}

TEST_F(ScreenInteraction, ADisabledControllerHearsNothing) {
    ItemMover& mover = *ItemMover::instance;
    EXPECT_TRUE(MainScript::OnMouseDown.Has(&mover));
    mover.SetEnabled(false);
    EXPECT_FALSE(MainScript::OnMouseDown.Has(&mover));
    EXPECT_FALSE(MainScript::OnMouseEnded.Has(&mover));
    // The drag starts right on the cup, where an enabled controller would pick it up, so the
    // unchanged position shows that the touch never reached it.
    cw.w.DragFinger(0, {2.f, 0.f}, {2.f, -2.f}, 2);
    EXPECT_EQ(cw.Obj("Cup").transform().position(), Vec3(2.f, 0.f, 0.f));
}

TEST_F(ScreenInteraction, TheCameraPansWithTheFingerUpToTheBackgroundsEdges) {
    // The background is 30 wide at x = 0 and the view 2 x 8.889 wide: the limits are +-6.111.
    const float limit = 15.f - 5.f * 1920.f / 1080.f;
    struct Case {
        float toPixelX;
        float cameraX;
    };
    // 108 pixels per world unit; the swipes start at x = 960 pixels.
    const Case cases[] = {{1068.f, -1.f}, {1900.f, -limit}, {20.f, -limit + 940.f / 108.f}, {20.f, limit}};
    // The camera is not recentred between rows, so each starts where the last ended. 108 pixels
    // right give -1; 940 more (8.70 units) would give -9.70 and stop at -6.111; 940 left then give
    // 2.59; another 940 left would give 11.30 and stop at 6.111.
    for (const Case& c : cases) {
        cw.w.PressFingerOnScreen(0, kEmpty);
        cw.w.Step();
        cw.w.MoveFingerOnScreen(0, {c.toPixelX, kEmpty.y});
        cw.w.Step();
        EXPECT_NEAR(CameraX(), c.cameraX, 1e-3f) << c.toPixelX;
        EXPECT_EQ(Camera::main()->position().z, -10.f);
        // Ends this swipe, so the next press sets a new starting point for the pan.
        cw.w.LiftFinger(0);
        cw.w.Step();
    }
}

TEST_F(ScreenInteraction, ASwipeOnADraggableItemMovesTheItemNotTheCamera) {
    cw.w.PressFinger(0, {2.f, 0.f});
    cw.w.Step();
    cw.w.MoveFinger(0, {0.f, 1.f});
    cw.w.Step();
    EXPECT_EQ(cw.Obj("Cup").transform().position(), Vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(CameraX(), 0.f);
    cw.w.LiftFinger(0);
    cw.w.Step();
    // Long enough for the let-go item's drop to resolve, which is what releases the camera again.
    cw.w.Advance(0.1);
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(ScreenInteraction, TheLockoutSwitchesOffAndRestoresExactlyWhatWasOn) {
    EnableDisableItems& lockout = *EnableDisableItems::instance;
    auto collider = [&](const char* n) { return cw.Get<Collider>(n).enabled(); };
    auto drag = [&](const char* n) { return cw.Get<Interactable>(n).isAllowToDrag; };
    auto button = [&](const char* n) { return cw.Get<UiButton>(n).interactable; };
    auto alpha = [&](const char* n) { return cw.Get<UiImage>(n).color.a; };
    // The lookup finds active objects, so a null result stands for a switched-off one.
    auto active = [&](const char* n) { return cw.w.engine().FindObject(n) != nullptr; };
    auto locker = [&](const char* n) { return cw.Get<CoreTestTap>(n).enabled(); };
    // Switched off before the lockout to show that the camera controller is an exception: it comes
    // out enabled at the end, whatever it was before.
    CameraController::instance->SetEnabled(false);

    lockout.DisableInteractiveItems();
    EXPECT_FALSE(collider("Lamp"));
    EXPECT_FALSE(drag("Toy"));
    EXPECT_FALSE(drag("Kid"));
    EXPECT_FALSE(button("PlayButton"));
    EXPECT_EQ(alpha("PlayButton"), 0.f);
    // This button's whole object goes inactive, while PlayButton stays in the scene, transparent
    // and not pressable.
    EXPECT_FALSE(active("RewardedVideoButton"));
    EXPECT_EQ(alpha("LockButton"), 1.f);  // its parent is no button
    EXPECT_EQ(alpha("InnerLock"), 0.f);
    EXPECT_FALSE(active("Hint"));
    EXPECT_FALSE(locker("Locker"));

    lockout.EnableInteractiveItems();
    // DarkLamp, StuckToy, OffButton, HiddenHint and OldLocker were off before the lockout began,
    // so they must still be off after it.
    EXPECT_TRUE(collider("Lamp"));
    EXPECT_FALSE(collider("DarkLamp"));
    EXPECT_TRUE(drag("Toy"));
    EXPECT_FALSE(drag("StuckToy"));
    EXPECT_TRUE(drag("Kid"));
    EXPECT_TRUE(button("PlayButton"));
    EXPECT_EQ(alpha("PlayButton"), 1.f);
    EXPECT_TRUE(active("RewardedVideoButton"));
    EXPECT_FALSE(button("OffButton"));
    EXPECT_EQ(alpha("OffButton"), 0.f);  // keeps the transparency the lockout gave it
    EXPECT_TRUE(active("Hint"));
    EXPECT_FALSE(active("HiddenHint"));
    EXPECT_TRUE(locker("Locker"));
    EXPECT_FALSE(locker("OldLocker"));
    EXPECT_TRUE(CameraController::instance->enabled());
}

TEST_F(ScreenInteraction, AnItemFirstShownDuringALockoutKeepsItsOwnDragSwitchThroughAReset) {
    EnableDisableItems& lockout = *EnableDisableItems::instance;
    SceneObject* hidden = nullptr;
    // The toy is inactive at this point, so it is taken from the lockout's own list.
    for (const Handle<SceneObject>& h : lockout.dragObject)
        if (h.get() && h->name() == "HiddenToy") hidden = h.get();
    ASSERT_NE(hidden, nullptr);
    lockout.DisableInteractiveItems();
    hidden->SetActive(true);  // a closet opening under its own lockout shows what it holds
    cw.w.Step();
    lockout.EnableInteractiveItems();
    Interactable& toy = *hidden->GetComponent<Interactable>();
    EXPECT_TRUE(toy.isAllowToDrag);
    // The start value must be the toy's own setting, not the "off" of the lockout it first
    // appeared in; otherwise the reset below would leave it undraggable.
    EXPECT_TRUE(toy.initAllowToDrag);
    toy.ResetMe();
    EXPECT_TRUE(toy.isAllowToDrag);
    // An item the scene made undraggable stays so, lockout or not.
    EXPECT_FALSE(cw.Get<Interactable>("StuckToy").initAllowToDrag);
}

TEST_F(ScreenInteraction, TheLockoutDoesNotNest) {
    EnableDisableItems& lockout = *EnableDisableItems::instance;
    lockout.DisableInteractiveItems();
    // The second call finds things already off and remembers them as off, so the single enable
    // that follows does not bring back the lamp, the toy or the button's use.
    lockout.DisableInteractiveItems();
    lockout.EnableInteractiveItems();
    EXPECT_FALSE(cw.Get<Collider>("Lamp").enabled());
    EXPECT_FALSE(cw.Get<Interactable>("Toy").isAllowToDrag);
    EXPECT_FALSE(cw.Get<UiButton>("PlayButton").interactable);
    EXPECT_EQ(cw.Get<UiImage>("PlayButton").color.a, 1.f);  // navigation buttons show again
    // Taken by its index in the lockout's list, because the object is inactive.
    SceneObject& rewarded = *lockout.buttons[1];
    EXPECT_FALSE(rewarded.activeSelf());
    EXPECT_EQ(rewarded.GetComponent<UiImage>()->color.a, 0.f);
    // The enable emptied the list of things to leave off, which is why a further enable, with no
    // lockout before it, switches the lamp on.
    EXPECT_TRUE(lockout.tapObjectWhichAreFalse.empty());
    // The next lockout starts from what is on now.
    lockout.EnableInteractiveItems();
    EXPECT_TRUE(cw.Get<Collider>("Lamp").enabled());
}

// Follows one carry from pick-up to drop: tilt, particles and looping sound start together, and
// the sound and particles must be gone once the cup is upright again.
TEST_F(ScreenInteraction, ACarriedItemTiltsPoursAndLoopsThenTiltsBackSilently) {
    auto sound = std::make_shared<AudioClip>("audio/pour.wav", 8000, 1, std::vector<float>(8000, 0.f));
    cw.Get<InteractableEventHandler>("Cup").soundToPlay = sound;
    AudioSource& loop = *SoundManager::instance->loopSource;
    ParticleSystem& grains = cw.Get<ParticleSystem>("Grains");
    SceneObject& cup = cw.Obj("Cup");

    cw.w.PressFinger(0, {2.f, 0.f});
    cw.w.Step();
    // Half a second lets the tilt reach its full 30 degrees and is shorter than the one-second
    // clip.
    cw.w.Advance(0.5);
    EXPECT_FLOAT_EQ(cup.transform().rotation(), 30.f);
    EXPECT_TRUE(grains.isEmitting());
    EXPECT_EQ(loop.clip, sound);
    EXPECT_TRUE(loop.isPlaying());

    cw.w.LiftFinger(0);
    cw.w.Step();
    // Two frames after the lift are about 0.03 s, less than the 0.05 s wait for the drop, so the
    // cup must still be fully tilted.
    cw.w.Step();
    EXPECT_FLOAT_EQ(cup.transform().rotation(), 30.f);  // the tilt back waits for the drop
    cw.w.Advance(0.3);
    EXPECT_NEAR(cup.transform().rotation(), 0.f, 1e-4f);
    EXPECT_FALSE(grains.isEmitting());
    EXPECT_EQ(loop.clip, nullptr);
}

TEST_F(ScreenInteraction, AnItemWithoutParticlesOrSoundOnlyTilts) {
    // 80000 samples at 8000 Hz last ten seconds, far longer than this test runs, so the music
    // cannot run out by itself.
    auto music = std::make_shared<AudioClip>("audio/tune.wav", 8000, 1, std::vector<float>(80000, 0.f));
    SoundManager::instance->PlayLoop(music);
    SceneObject& spoon = cw.Obj("Spoon");
    cw.w.PressFinger(0, {3.5f, 0.f});
    cw.w.Step();
    cw.w.Advance(0.5);
    EXPECT_FLOAT_EQ(spoon.transform().rotation(), -20.f);
    cw.w.LiftFinger(0);
    cw.w.Step();
    cw.w.Advance(0.3);
    EXPECT_NEAR(spoon.transform().rotation(), 0.f, 1e-4f);
    // The spoon has no sound of its own, so neither picking it up nor letting it go may replace or
    // stop what already plays on the shared loop source.
    EXPECT_EQ(SoundManager::instance->loopSource->clip, music);
    EXPECT_TRUE(SoundManager::instance->loopSource->isPlaying());
}

}  // namespace
}  // namespace sv::core_test
