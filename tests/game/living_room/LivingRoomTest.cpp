// The real Living Room scene (assets/scenes/living_room.json) in a headless runtime at the
// desktop window size: it loads under the content rules, every tappable in it answers a tap
// with a change of its state in the state dump, and a character from the bar sits on the sofa.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/StateDump.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/Tappable.h"
#include "game/economy/ItemUnlockingScript.h"
#include "game/economy/LockScript.h"
#include "game/tappables/GoToNewSceneScript.h"
#include "tests/game/core/CoreWorld.h"
#include "tests/game/core/PickPoint.h"

namespace sv {
namespace {

class LivingRoom {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    LivingRoom() {
        core_test::ResetGameStatics();
        w.SetScreenSize(kWidth, kHeight);
        problems = w.runtime().scenes().LoadSceneNow("Living Room Scene");
    }
    ~LivingRoom() { core_test::ResetGameStatics(); }

    // Any object by name, inactive ones too.
    SceneObject& Any(const std::string& name) {
        for (SceneObject* o : w.engine().AllObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    Camera& camera() {
        Camera* c = Camera::main();
        if (!c) throw std::runtime_error("no main camera");
        return *c;
    }
    // Shows the scene around `x` as far as the pan limits allow.
    void ShowX(float x) {
        const CameraController& pan = *CameraController::instance;
        camera().SetPosition(
            {std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), camera().position().y});
        w.Step();
    }
    // A world point where a touch picks `o` (see game_test::PickPoint).
    std::optional<Vec2> PickPoint(SceneObject& o) {
        const std::optional<Vec2> screen = game_test::PickPoint(camera(), o, kWidth, kHeight);
        if (!screen) return std::nullopt;
        return camera().ScreenToWorld(*screen);
    }
    void RunFor(double seconds) { w.Advance(seconds); }

    // The state dump's entries of `root`'s whole hierarchy and the settings store.
    nlohmann::json StateOf(SceneObject& root) {
        const nlohmann::json dump = StateDump::Build(w.engine());
        nlohmann::json out = nlohmann::json::array();
        const std::string path = root.path();
        for (const auto& o : dump["objects"]) {
            const std::string p = o["path"];
            if (p == path || p.starts_with(path + "/")) out.push_back(o);
        }
        return {{"objects", out}, {"store", dump["store"]}};
    }

    HeadlessWorld w;
    std::vector<std::string> problems;
};

SceneObject& Root(SceneObject& o) {
    SceneObject* r = &o;
    while (r->transform().parent()) r = r->transform().parent();
    return *r;
}

std::string SpriteOf(SceneObject& o) {
    const SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->path() : "";
}

TEST(LivingRoom, LoadsUnderTheContentRules) {
    LivingRoom room;
    EXPECT_EQ(room.problems, std::vector<std::string>{});
    EXPECT_EQ(room.w.engine().activeSceneName(), "Living Room Scene");
}

// Every tappable of the room, tapped once where it shows: the touch reaches it (not the camera,
// not a drag), and afterwards its hierarchy or the settings store reads differently in the state
// dump; the rows below say what each of the room's own tappables must show after its tap.
TEST(LivingRoom, EveryTappableAnswersATap) {
    LivingRoom room;
    ASSERT_EQ(room.problems, std::vector<std::string>{});
    room.RunFor(1.0);  // the bar's first closing moves the camera
    struct Row {
        const char* name;
        bool (*answered)(LivingRoom&);
    };
    const Row rows[] = {
        {"Shower",
         [](LivingRoom& r) {
             return r.Any("Shower").GetComponent<AudioSource>()->isPlaying() &&
                    r.w.store().GetInt("Shower") == 1;
         }},
        {"Bathroom Door",
         [](LivingRoom& r) { return r.Any("Door Open").activeSelf() && !r.Any("Door Closed").activeSelf(); }},
        {"Lamp Cord",
         [](LivingRoom& r) {
             return r.Any("Lamp Light").activeSelf() && r.w.store().GetInt("Lamp Cord") == 1;
         }},
        {"Toy Cupboard",
         [](LivingRoom& r) {
             return SpriteOf(r.Any("Toy Cupboard")) == "sprites/living_room/cupboard_open.svg" &&
                    r.Any("Cupboard Top Shelf").activeSelf();
         }},
        {"TV", [](LivingRoom& r) { return SpriteOf(r.Any("TV")) == "sprites/living_room/tv_fish.svg"; }},
        {"Air Conditioner",
         [](LivingRoom& r) {
             return r.Any("Air Conditioner").GetComponent<AudioSource>()->isPlaying() &&
                    SpriteOf(r.Any("AC Lamp")) == "sprites/living_room/ac_light_on.svg";
         }},
        {"Left Curtain", [](LivingRoom& r) { return r.w.store().GetInt("Living Room Curtains") == 1; }},
        {"Right Curtain", [](LivingRoom& r) { return r.w.store().GetInt("Living Room Curtains") == 0; }},
    };

    // The room's own tappables first, in the rows' order (the right curtain closes what the
    // left one opened), then whatever else in the scene answers taps; the door to the Lobby
    // last, as it leaves the room.
    std::vector<SceneObject*> order;
    for (const Row& row : rows) order.push_back(&room.Any(row.name));
    SceneObject* door = nullptr;
    for (Tappable* t : room.w.engine().FindComponents<Tappable>()) {
        if (t->object().GetComponent<GoToNewSceneScript>()) {
            door = &t->object();
            continue;
        }
        if (std::find(order.begin(), order.end(), &t->object()) == order.end()) order.push_back(&t->object());
    }
    ASSERT_NE(door, nullptr) << "no door back to the Lobby";
    order.push_back(door);

    for (SceneObject* o : order) {
        SCOPED_TRACE(o->name());
        ASSERT_TRUE(ItemMover::TappableOf(*o)) << "not a tappable";
        room.ShowX(o->transform().position().x);
        const float cameraX = room.camera().position().x;
        const std::optional<Vec2> at = room.PickPoint(*o);
        ASSERT_TRUE(at) << "cannot be touched where it shows";
        SceneObject& root = Root(*o);
        const nlohmann::json before = room.StateOf(root);
        room.w.PressFinger(0, *at);
        room.w.Step();
        // The closet's tap is not remembered (its doors toggle at once); the others are.
        const ItemMover::TapKind* kind = nullptr;
        ItemMover::TappableOf(*o, &kind);
        EXPECT_EQ(ItemMover::instance->tappedItem.get(), kind->remembered ? o : nullptr);
        EXPECT_FALSE(ItemMover::selectedItem);
        room.w.LiftFinger(0);
        if (o == door) {
            room.RunFor(6.0);  // the flash, the fader and the loading scene's bar
            EXPECT_EQ(room.w.engine().activeSceneName(), "Lobby Scene");
            break;
        }
        // A lock's tap opens its pop-up, which stands the room still: it is closed again.
        if (o->GetComponent<LockScript>()) {
            room.w.Step();
            EXPECT_TRUE(ItemLockLink::current && Time::timeScale() == 0.f) << "no pop-up opened";
            room.w.engine().FindComponents<ItemUnlockingScript>().front()->CrossButton();
            room.RunFor(1.0);
            EXPECT_FALSE(CameraController::stop);
            continue;
        }
        room.RunFor(1.5);  // the shower's knob turns in 0.5 s, the curtains move in 0.6 s
        EXPECT_NE(room.StateOf(root), before) << "the tap changed nothing in the dump";
        EXPECT_FLOAT_EQ(room.camera().position().x, cameraX) << "the tap panned the camera";
        EXPECT_FALSE(CameraController::stop);
        for (const Row& row : rows) {
            if (o->name() == row.name) {
                EXPECT_TRUE(row.answered(room));
            }
        }
    }
}

// Leo, dragged out of the opened bar onto the sofa, sits on its first free place with the
// sitting clip; the drop is then in the state dump too.
TEST(LivingRoom, ACharacterFromTheBarSitsOnTheSofa) {
    LivingRoom room;
    ASSERT_EQ(room.problems, std::vector<std::string>{});
    room.RunFor(1.0);  // the bar's first closing
    room.ShowX(room.Any("Sofa").transform().position().x);
    CharacterBarController& bar = *room.Any("Character Bar").GetComponent<CharacterBarController>();
    bar.PanelButtonFunction();
    room.RunFor(1.0);
    ASSERT_TRUE(bar.isCharacterPanelOpen);
    SceneObject& leo = room.Any("Leo");
    ASSERT_TRUE(leo.GetComponent<CharacterManager>()->isInCharacterBar);

    const Vec3 from = leo.transform().position();
    const Vec3 seat = room.Any("Sofa Seat").transform().position();
    room.w.DragFinger(0, {from.x, from.y + 0.8f}, {seat.x - 1.4f, seat.y + 0.9f}, 8);
    room.RunFor(1.0);

    SceneObject* place = leo.transform().parent();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->name(), "Sofa Seat Place 1");
    EXPECT_LT(Vec3::Distance(leo.transform().position(), place->transform().position()), 1e-3f);
    EXPECT_FALSE(leo.GetComponent<CharacterManager>()->isInCharacterBar);
    const AnimationClip* clip = leo.GetComponent<Animator>()->currentClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sit");
    const nlohmann::json dump = StateDump::Build(room.w.engine());
    bool found = false;
    for (const auto& o : dump["objects"])
        if (o["name"] == "Leo") {
            found = true;
            EXPECT_EQ(o["parent"], place->path());
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace sv
