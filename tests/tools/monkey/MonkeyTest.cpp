// The monkey's own parts: its touch streams replay exactly and always let every finger go,
// and its invariants catch each kind of thing left astray in the real Lobby.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>

#include "engine/assets/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"
#include "game/tappables/SoundsAndPSOnly.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/TouchStream.h"
#include "tools/monkey/WorldInvariants.h"

namespace sv::monkey {
namespace {

// Writes every field of every event, one event to a line, so two streams can be compared as
// strings and a mismatch can be read. Positions are compared to the six significant digits a
// stream prints by default.
std::string Text(const TouchStream& s) {
    std::ostringstream out;
    for (const TouchEvent& e : s.events())
        out << e.frame << " " << e.finger << " " << static_cast<int>(e.kind) << " " << e.screen.x << " "
            << e.screen.y << "\n";
    return out.str();
}

// Replays each stream against a small model of the glass, one flag per finger: a press needs the
// finger up, anything else needs it down, and all flags must be clear at the end. Three hundred
// seeds are tried, as a single stream may hold no overlap or cancel.
TEST(MonkeyStream, TheSameSeedGivesTheSameTouchesAndEveryFingerIsLetGo) {
    const std::vector<Vec2> targets{{100.f, 100.f}, {640.f, 360.f}};
    EXPECT_EQ(Text(TouchStream::Make(7, targets, 1280, 720, 8)),
              Text(TouchStream::Make(7, targets, 1280, 720, 8)));
    EXPECT_NE(Text(TouchStream::Make(7, targets, 1280, 720, 8)),
              Text(TouchStream::Make(8, targets, 1280, 720, 8)));

    int overlapping = 0, offWindow = 0, cancels = 0, fingersSeen = 0;
    for (uint64_t seed = 0; seed < 300; ++seed) {
        const TouchStream s = TouchStream::Make(seed, targets, 1280, 720, 8);
        std::array<bool, 4> down{};
        int lastFrame = -1, downs = 0;
        bool cancelled = false;
        for (const TouchEvent& e : s.events()) {
            // Several events may share a frame, but the frames never run backwards. Starting from
            // -1 lets frame 0 pass.
            ASSERT_GE(e.frame, lastFrame) << seed;
            lastFrame = e.frame;
            // This must be an ASSERT, because the finger is used as an array index just below.
            ASSERT_TRUE(e.finger >= 0 && e.finger < 4) << seed;
            fingersSeen |= 1 << e.finger;
            bool& d = down[static_cast<size_t>(e.finger)];
            if (e.kind == TouchEvent::Kind::Down) {
                ASSERT_FALSE(d) << "finger " << e.finger << " pressed twice, seed " << seed;
                // Counted before this finger's own flag is set, so only the other fingers make an
                // overlap.
                if (std::count(down.begin(), down.end(), true) > 0) ++overlapping;
                d = true;
                ++downs;
            } else {
                ASSERT_TRUE(d) << "finger " << e.finger << " not down, seed " << seed;
                // Up and Cancel both take the finger off the glass; a Move leaves it down.
                if (e.kind != TouchEvent::Kind::Move) d = false;
                if (e.kind == TouchEvent::Kind::Cancel) cancelled = true, ++cancels;
                if (e.screen.x < 0.f || e.screen.x > 1280.f || e.screen.y < 0.f || e.screen.y > 720.f)
                    ++offWindow;
            }
        }
        EXPECT_EQ(down, (std::array<bool, 4>{})) << "a finger is left down, seed " << seed;
        EXPECT_EQ(downs, s.touches()) << seed;
        if (cancelled) {
            // The last touch is a whole tap by a finger alone on the glass.
            const auto& ev = s.events();
            // The size is asserted first because the checks below read the last two events.
            ASSERT_GE(ev.size(), 2u);
            EXPECT_EQ(ev.back().kind, TouchEvent::Kind::Up) << seed;
            EXPECT_EQ(ev[ev.size() - 2].kind, TouchEvent::Kind::Down) << seed;
        }
    }
    // The checks above would also pass on tame streams. These totals show that the seeds do
    // produce overlaps, positions off the window and cancels. fingersSeen has one bit per finger,
    // finger 2 setting the value 4, so 0b1111 means that all four were used.
    EXPECT_GT(overlapping, 100);
    EXPECT_GT(offWindow, 100);
    EXPECT_GT(cancels, 10);
    EXPECT_EQ(fingersSeen, 0b1111);
}

// The Lobby as the monkey plays it, after its first moments.
struct Lobby {
    Lobby() {
        w.SetScreenSize(1280, 720);
        const auto problems = w.runtime().scenes().LoadSceneNow("Lobby Scene");
        EXPECT_EQ(problems, std::vector<std::string>{});
        w.Step(60);  // past the character bar's closing
    }
    // Neither the object nor its component is checked for null, so the name must be that of an
    // active object with an Interactable.
    Interactable& Item(const std::string& name) {
        return *w.engine().FindObject(name)->GetComponent<Interactable>();
    }
    HeadlessWorld w;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// A water spot added to the Lobby, its jet and its water the sound service's click.
SoundsAndPSOnly& WaterSpot(Lobby& l) {
    SceneObject& o = l.w.Create("Water Spot");
    SoundsAndPSOnly& spot = o.AddComponent<SoundsAndPSOnly>();
    spot.WaterShowerPS = &o.AddComponent<ParticleSystem>();
    spot.WaterSound = SoundManager::instance->buttonClick;
    return spot;
}

// Each case gets a fresh Lobby. The invariants are made from the untouched scene and must find
// nothing there, so what they report afterwards comes from the spoiling. No frame runs between the
// spoiling and the second check, so the game gets no chance to put the thing right first.
TEST(MonkeyInvariants, EachThingLeftAstrayIsReported) {
    struct Case {
        const char* what;
        std::function<void(Lobby&)> spoil;
        const char* reported;
    };
    const Case cases[] = {
        {"a prop on the floor still on the drag layer",
         [](Lobby& l) {
             Interactable& ball = l.Item("Beach Ball");
             ball.object().GetComponent<SpriteRenderer>()->SetSortingLayerName("Drag_Layer");
         },
         "\"Beach Ball\" rests at its start with \"Beach Ball\" on \"Drag_Layer\""},
        {"a prop in mid-air",
         [](Lobby& l) {
             Interactable& ball = l.Item("Beach Ball");
             ball.isOnGround = false;
             ball.transform().SetPosition({-12.f, 0.5f, 0.f});
         },
         "\"Beach Ball\" is in mid-air"},
        {"a prop beyond the background",
         [](Lobby& l) {
             l.Item("Toy Fire Truck").transform().SetPosition({-40.f, -3.1f, 0.f});
         },
         "\"Toy Fire Truck\" is outside the scene"},
        {"a balloon let go below the ceiling",
         [](Lobby& l) {
             l.Item("Red Balloon").transform().SetPosition({-6.3f, 0.f, 0.f});
         },
         "\"Red Balloon\" is a balloon below the ceiling"},
        {"a prop taken from its point and left beside it",
         [](Lobby& l) {
             // The local position is measured from the point that Teddy hangs on, so this leaves
             // him attached to it but half a unit to the side.
             l.Item("Teddy").transform().SetLocalPosition({0.5f, 0.f, 0.f});
         },
         "\"Teddy\" is on a point but not at it"},
        {"a drag left on", [](Lobby& l) { ItemMover::selectedItem = &l.Item("Teddy").object(); },
         "a drag is left on: \"Teddy\" is still selected"},
        {"the camera-pan hold left on", [](Lobby&) { CameraController::stop = true; },
         "the camera-pan hold is left on"},
        {"the controller left blocked", [](Lobby&) { ItemMover::instance->stop = true; },
         "the drag controller is left blocked (stop)"},
        {"the time scale left at a half", [](Lobby&) { Time::SetTimeScale(0.5f); }, "the time scale is 0.5"},
        {"a negative coin balance kept", [](Lobby& l) { l.w.store().SetInt("CurrentCoinAmount", -5); },
         "the stored coin balance is -5"},
        {"a character let out of the bar and left below the scene",
         [](Lobby& l) {
             // Parked in the closed bar, Leo is inactive: FindObject does not see him.
             for (SceneObject* o : l.w.engine().AllObjects())
                 if (o->name() == "Leo") {
                     o->transform().SetParent(nullptr, true);
                     o->transform().SetPosition({-12.f, -7.85f, 0.f});
                 }
         },
         "\"Leo\" is outside the scene"},
        {"a water jet left on", [](Lobby& l) { WaterSpot(l).WaterShowerPS->Play(); },
         "the water jet of \"Water Spot\" is left on"},
        {"the water loop left on",
         [](Lobby& l) { SoundManager::instance->PlayLoop(WaterSpot(l).WaterSound); },
         "the loop channel is left playing the water of \"Water Spot\""},
        {"the lockout left on", [](Lobby&) { EnableDisableItems::instance->DisableInteractiveItems(); },
         "the lockout is left on: \"Desk Lamp\" may not be dragged"},
    };
    for (const Case& c : cases) {
        Lobby l;
        const WorldInvariants invariants(l.w.engine());
        EXPECT_EQ(invariants.Check(l.w.engine()), std::vector<std::string>{}) << c.what;
        c.spoil(l);
        const std::string problems = Joined(invariants.Check(l.w.engine()));
        // The expected text is only searched for, since one spoiled thing may bring other messages
        // along with it.
        EXPECT_NE(problems.find(c.reported), std::string::npos) << c.what << ":\n" << problems;
        // The time scale is global and would carry the half speed of one case into the next
        // Lobby's first 60 frames.
        Time::SetTimeScale(1.f);
    }
}

// A character taken from the bar to the bench sits on a seat's point, drawn on the scene's
// layer by the seat, and a cup in its hand on the layer of held things: those are rests, and
// only the drag layer would be wrong there.
TEST(MonkeyInvariants, ASeatedCharacterRestsOnItsSeat) {
    Lobby l;
    const WorldInvariants invariants(l.w.engine());
    ASSERT_TRUE(l.w.engine().module<UiEventSystem>()->ClickByName("Bar Toggle"));
    l.w.Step(60);
    // The drag starts at Leo's place in the open bar and ends over the bench, so the bar needs the
    // 60 frames before it to open.
    l.w.DragFinger(0, {-20.5f, -6.55f}, {-16.f, 0.3f}, 4);
    l.w.Step(60);
    SceneObject* leo = l.w.engine().FindObject("Leo");
    ASSERT_TRUE(leo);
    // The parent is asserted before its name is read: a Leo who missed the seat may have none.
    ASSERT_TRUE(leo->transform().parent());
    EXPECT_EQ(leo->transform().parent()->name(), "Seat 2");
    EXPECT_EQ(leo->GetComponentInChildren<SpriteRenderer>(false)->sortingLayerName(), "Default_Layer");
    EXPECT_EQ(invariants.Check(l.w.engine()), std::vector<std::string>{});
    // A cup in his hand draws as a held thing does, not as he does: both are at rest.
    l.w.DragFinger(0, {-10.8f, 0.5f}, {-15.05f, -1.1f}, 4);
    l.w.Step(60);
    SceneObject* cup = l.w.engine().FindObject("Blue Cup");
    ASSERT_TRUE(cup->transform().IsChildOf(*leo));
    // "Default" and "Default_Layer" are two different layers. The held cup is on the first and Leo
    // on the second, and the invariants must accept both.
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sortingLayerName(), "Default");
    EXPECT_EQ(invariants.Check(l.w.engine()), std::vector<std::string>{});
    // Sorted again with him (as when he is let go on the floor), it goes on his layer.
    leo->GetComponent<CharacterManager>()->ChangeMySortingOrderAccordingToWorld();
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sortingLayerName(), "Default_Layer");
    EXPECT_EQ(invariants.Check(l.w.engine()), std::vector<std::string>{});
    // The bench at the scene's right edge: Leo sits inside it, the cup in his hand beyond.
    l.w.engine().FindObject("Bench")->transform().SetPosition({21.9f, -2.9f, 0.f});
    // Moving the bench carries the seat, Leo and the cup along. The assert makes sure that the cup
    // really is past 22; otherwise the check after it could pass without having tried a held thing
    // beyond the edge.
    ASSERT_GT(cup->transform().position().x, 22.f);
    EXPECT_EQ(invariants.Check(l.w.engine()), std::vector<std::string>{});
    // Of all the layers tried in this test, the drag layer alone must be reported, and in the
    // words used for something resting on a point.
    leo->GetComponentInChildren<SpriteRenderer>(false)->SetSortingLayerName("Drag_Layer");
    const std::string problems = Joined(invariants.Check(l.w.engine()));
    EXPECT_NE(problems.find("\"Leo\" rests on a point with"), std::string::npos) << problems;
}

TEST(MonkeyRun, PlaysEveryShippedSceneOfTheTableAndFindsNothingAstray) {
    const std::vector<std::string> scenes = Monkey::ShippedScenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Lobby Scene"), scenes.end());
    MonkeyOptions options;
    // With a fixed seed every run plays the same touches, so a problem found here can be found
    // again.
    options.seed = 3;
    options.streams = 25;
    std::ostringstream out;
    const MonkeyReport r = Monkey(options).Run(out);
    EXPECT_EQ(r.scenes, static_cast<int>(scenes.size()));
    // The streams are played per scene, 25 in each. More touches than streams in total means that
    // they hold more than one touch on average, so the run was not an idle one.
    EXPECT_EQ(r.streams, 25L * r.scenes);
    EXPECT_GT(r.touches, r.streams);
    // What the run wrote to out is printed when the list of problems is not empty.
    EXPECT_EQ(r.problems, std::vector<std::string>{}) << out.str();
}

}  // namespace
}  // namespace sv::monkey
