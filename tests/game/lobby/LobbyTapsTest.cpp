// The Lobby's tappables on the real scene file: a child's taps replayed from an input script
// (taps.txt) and checked through the world and in the app's own state dumps, and a sweep that
// taps every tappable and every prop and checks what the drag controller picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "LobbyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ScriptedInput.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/StoreKeys.h"
#include "game/core/Tappable.h"
#include "game/economy/ItemUnlockingScript.h"
#include "game/economy/LockScript.h"
#include "game/tappables/GoToNewSceneScript.h"
#include "game/tappables/ClockScript.h"
#include "game/tappables/CordLightScript.h"
#include "game/tappables/CurtainScript.h"
#include "game/tappables/LockerObject.h"
#include "game/tappables/SwitcherObject.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/game/core/PickPoint.h"

namespace sv::lobby_test {
namespace {

std::string SpriteOf(LobbyWorld& lw, const char* name) {
    const SpriteRenderer& r = lw.Get<SpriteRenderer>(name);
    return r.sprite ? r.sprite->path() : "";
}

std::string ParentName(SceneObject& o) {
    SceneObject* p = o.transform().parent();
    return p ? p->name() : "";
}

TEST(LobbyTaps, TheScriptedTapsThroughTheWorld) {
    LobbyWorld lw;
    ScriptedInput script(LoadScript("taps.txt"));
    SettingsStore& store = lw.w.store();
    // Objects hidden at the start, reached through what shows them.
    SceneObject& lightsOut = *lw.Get<CordLightScript>("Light Cord").Lamp.get();
    SceneObject& barOn = *lw.Obj("Fire Engine").transform().child(1);
    ASSERT_EQ(lightsOut.name(), "Lights Out");
    ASSERT_EQ(barOn.name(), "Light Bar On");

    // ---- the clock races with its ticking raised; its hands keep turning clockwise
    lw.RunUntil(0.45, &script);
    ClockScript& clock = lw.Get<ClockScript>("Wall Clock");
    EXPECT_FALSE(clock.fastMode());
    const float minuteBefore = lw.Obj("Minute Hand").transform().rotation();
    lw.RunUntil(0.65, &script);
    EXPECT_TRUE(clock.fastMode());
    EXPECT_FLOAT_EQ(lw.Get<AudioSource>("Clock Ticks").pitch, 1.5f);
    EXPECT_TRUE(lw.Get<AudioSource>("Clock Ticks").isPlaying());
    EXPECT_TRUE(lw.Heard("audio/button_click.ogg"));
    EXPECT_NE(lw.Obj("Minute Hand").transform().rotation(), minuteBefore);

    // ---- the cord is pulled and the room goes dark; the bell swings only while held
    EXPECT_FALSE(lightsOut.activeSelf());
    lw.RunUntil(1.7, &script);
    EXPECT_TRUE(lw.Get<CordLightScript>("Light Cord").isOn());
    EXPECT_TRUE(lightsOut.activeSelf());
    EXPECT_EQ(store.GetInt("Light Cord"), 1);
    EXPECT_TRUE(lw.Heard("audio/light_cord.ogg"));
    Animator& bell = lw.Get<Animator>("Alarm Bell");
    EXPECT_TRUE(bell.enabled());
    EXPECT_EQ(bell.currentStateName(), "bell_ring");
    EXPECT_TRUE(CameraController::stop);  // held by the finger on the bell
    EXPECT_TRUE(lw.Heard("audio/bell_ring.ogg"));
    lw.RunUntil(2.0, &script);
    EXPECT_FALSE(bell.enabled());
    EXPECT_FLOAT_EQ(lw.Obj("Alarm Bell").transform().rotation(), 0.f);
    EXPECT_FALSE(CameraController::stop);

    // ---- the notice board shows its looks in turn and comes round to the first
    const char* looks[] = {"sprites/lobby/corkboard_b.svg", "sprites/lobby/corkboard_c.svg",
                           "sprites/lobby/corkboard_a.svg"};
    EXPECT_EQ(SpriteOf(lw, "Notice Board"), "sprites/lobby/corkboard_a.svg");
    for (int i = 0; i < 3; ++i) {
        lw.ForgetHeard();
        lw.RunUntil(2.4 + 0.3 * i, &script);
        EXPECT_EQ(SpriteOf(lw, "Notice Board"), looks[i]) << "tap " << i + 1;
        EXPECT_TRUE(lw.Heard("audio/board_flip.ogg")) << "tap " << i + 1;
    }

    // ---- the radio plays, notes rising
    lw.RunUntil(3.5, &script);
    const AudioSource& radio = *lw.Get<SwitcherObject>("Radio").audioSource();
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_TRUE(lw.Get<ParticleSystem>("Radio Notes").isEmitting());

    // ---- the engine drives out of its bay with its lights flashing, and comes back
    SceneObject& engine = lw.Obj("Fire Engine");
    const Vec3 engineHome = engine.transform().position();
    lw.RunUntil(4.9, &script);
    EXPECT_EQ(lw.Get<Animator>("Fire Engine").currentStateName(), "engine_drive");
    EXPECT_FALSE(engine.GetComponent<Collider>()->enabled());  // no second drive meanwhile
    EXPECT_TRUE(lw.Heard("audio/engine_siren.ogg"));
    bool flashed = false;
    for (double t = 5.0; t < 6.0; t += 0.05) {
        lw.RunUntil(t, &script);
        flashed = flashed || barOn.activeSelf();
    }
    EXPECT_TRUE(flashed);
    EXPECT_GT(engine.transform().localScale().x, 1.05f);

    // ---- the locker, opened at 5.0, holds the helmet out to be taken
    LockerObject& locker = lw.Get<LockerObject>("Gear Locker");
    EXPECT_TRUE(locker.isOpen());
    SceneObject& extinguisher = lw.Obj("Toy Extinguisher");
    EXPECT_EQ(SpriteOf(lw, "Gear Locker"), "sprites/lobby/locker_open.svg");
    EXPECT_TRUE(lw.Obj("Locker Bottom Shelf").activeSelf());
    EXPECT_TRUE(lw.Get<Interactable>("Helmet").isAllowToDrag);
    lw.RunUntil(6.9, &script);
    EXPECT_EQ(ParentName(lw.Obj("Helmet")), "");
    EXPECT_TRUE(lw.Get<Interactable>("Helmet").isOnGround);

    // ---- shut with the extinguisher inside: hidden and locked; a finger there opens the
    // locker instead of taking it
    lw.RunUntil(7.3, &script);
    EXPECT_FALSE(locker.isOpen());
    EXPECT_EQ(SpriteOf(lw, "Gear Locker"), "sprites/lobby/locker_closed.svg");
    EXPECT_FALSE(extinguisher.activeInHierarchy());
    EXPECT_FALSE(extinguisher.GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(lw.Heard("audio/locker_close.ogg"));
    lw.RunUntil(7.65, &script);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_EQ(ParentName(extinguisher), "Locker Top Shelf Place");
    lw.RunUntil(8.2, &script);
    EXPECT_EQ(ParentName(extinguisher), "Locker Top Shelf Place");
    EXPECT_TRUE(locker.isOpen());
    // The engine is home again, tappable.
    EXPECT_NEAR(Vec3::Distance(engine.transform().position(), engineHome), 0.f, 1e-4f);
    EXPECT_TRUE(engine.GetComponent<Collider>()->enabled());

    // ---- the curtains open and shut again, their tap areas reshaped and the state written
    CurtainScript& curtains = lw.Get<CurtainScript>("Window Curtains");
    EXPECT_FALSE(curtains.open());
    lw.RunUntil(9.2, &script);
    EXPECT_TRUE(curtains.open());
    EXPECT_FALSE(lw.Obj("Left Curtain").GetComponent<Collider>()->enabled());  // while moving
    lw.RunUntil(9.9, &script);
    EXPECT_TRUE(lw.Obj("Left Curtain").GetComponent<Collider>()->enabled());
    EXPECT_NEAR(lw.Obj("Left Cloth").transform().localScale().x, 0.42f, 1e-4f);
    EXPECT_NEAR(lw.Obj("Right Curtain").GetComponent<Collider>()->bounds().max.x -
                    lw.Obj("Right Curtain").GetComponent<Collider>()->bounds().min.x,
                0.94f, 1e-3f);
    EXPECT_EQ(store.GetInt("Window Curtains"), 1);
    EXPECT_TRUE(lw.Heard("audio/curtain_open.ogg"));
    lw.RunUntil(10.9, &script);
    EXPECT_FALSE(curtains.open());
    EXPECT_NEAR(lw.Obj("Left Cloth").transform().localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(store.GetInt("Window Curtains"), 0);
    EXPECT_TRUE(store.HasKey("Window Curtains"));
    EXPECT_TRUE(lw.Heard("audio/curtain_close.ogg"));

    // ---- the radio switched off
    lw.RunUntil(12.25, &script);
    EXPECT_FALSE(radio.isPlaying());
    EXPECT_FALSE(lw.Get<ParticleSystem>("Radio Notes").isEmitting());
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(StoreKeys::Unknown(store, lw.w.engine()), std::vector<std::string>{});
}

// Shows the scene around `x` as far as the pan limits allow.
void ShowX(Camera& camera, float x) {
    const CameraController& pan = *CameraController::instance;
    camera.SetPosition({std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), 0.f});
}

// A world point where a touch picks `o` (see game_test::PickPoint); none when there is none.
std::optional<Vec2> PickPoint(Camera& camera, SceneObject& o) {
    const std::optional<Vec2> screen = game_test::PickPoint(camera, o, LobbyWorld::kWidth, LobbyWorld::kHeight);
    if (!screen) return std::nullopt;
    return camera.ScreenToWorld(*screen);
}

// Every tappable and every prop, tapped where it shows: the touch reaches the component the
// tap table names (a tappable is remembered for its touch end, a prop is picked up), never the
// camera, and the camera-pan hold is gone once the finger lifts.
TEST(LobbyTaps, EveryTapReachesWhatTheTapTableNames) {
    LobbyWorld lw;
    lw.RunUntil(0.2);
    Camera& camera = lw.camera();
    // What each tappable of the Lobby answers to; a new one must be added here.
    const std::map<std::string, std::string> kinds = {{"Alarm Bell", "DoorBell"},
                                                      {"Notice Board", "StateChangerObject"},
                                                      {"Wall Clock", "ClockScript"},
                                                      {"Light Cord", "CordLightScript"},
                                                      {"Fire Engine", "SingleAnimationScript"},
                                                      {"Gear Locker", "LockerObject"},
                                                      {"Left Curtain", "CurtainTapScript"},
                                                      {"Right Curtain", "CurtainTapScript"},
                                                      {"Radio", "SwitcherObject"},
                                                      {"Lobby Book Lock", "LockScript"},
                                                      {"Lobby Balloon Lock", "LockScript"},
                                                      {"Living Room Door", "GoToNewSceneScript"}};
    std::vector<SceneObject*> tappables;
    for (Tappable* t : lw.w.engine().FindComponents<Tappable>()) {
        SceneObject& o = t->object();
        const ItemMover::TapKind* row = nullptr;
        ASSERT_EQ(ItemMover::TappableOf(o, &row), t) << o.name();
        ASSERT_TRUE(kinds.contains(o.name())) << o.name() << " is a tappable the sweep does not know";
        EXPECT_EQ(row->name, kinds.at(o.name())) << o.name();
        tappables.push_back(&o);
    }
    EXPECT_EQ(tappables.size(), kinds.size());

    // The locker's props are taken out only while it is open: they are swept after it opens.
    auto sweep = [&](SceneObject& o, bool tappable) {
        ShowX(camera, o.transform().position().x);
        lw.Step();
        const float cameraX = camera.position().x;
        const std::optional<Vec2> at = PickPoint(camera, o);
        ASSERT_TRUE(at) << o.name() << " cannot be touched where it shows";
        lw.w.PressFinger(0, *at);
        lw.Step();
        lw.w.MoveFinger(0, *at + Vec2{0.02f, 0.f});  // a finger never stays quite still
        lw.Step();
        if (tappable && o.GetComponent<LockScript>()) {
            EXPECT_FALSE(ItemMover::selectedItem) << o.name();  // a lock is not remembered
        } else if (tappable) {
            EXPECT_EQ(ItemMover::instance->tappedItem.get(), &o) << o.name();
            EXPECT_FALSE(ItemMover::selectedItem) << o.name();
        } else {
            EXPECT_EQ(ItemMover::selectedItem.get(), &o) << o.name();
        }
        lw.w.LiftFinger(0);
        lw.Step();
        // A lock's tap opens its pop-up, which stands the scene still: close it again.
        if (tappable && o.GetComponent<LockScript>()) {
            EXPECT_TRUE(ItemLockLink::current && Time::timeScale() == 0.f) << o.name() << " opened no pop-up";
            o.engine().FindComponents<ItemUnlockingScript>().front()->CrossButton();
        }
        EXPECT_FLOAT_EQ(camera.position().x, cameraX) << "a tap on " << o.name() << " panned the camera";
        lw.RunUntil(lw.time() + 3.2);  // the engine's drive and any drop are over
        EXPECT_FALSE(CameraController::stop) << o.name();
    };
    for (SceneObject* o : tappables) {
        if (o->name() == "Gear Locker" || o->GetComponent<GoToNewSceneScript>()) continue;
        sweep(*o, true);
    }
    sweep(lw.Obj("Gear Locker"), true);
    ASSERT_TRUE(lw.Get<LockerObject>("Gear Locker").isOpen());
    for (Interactable* item : lw.w.engine().FindComponents<Interactable>()) {
        // A prop still locked for coins or offered for a video is not taken (its lock and its
        // video button are what a tap reaches).
        const Collider* box = item->object().GetComponent<Collider>();
        if (ItemLockLink::IsLocked(item->object()) || (box && !box->enabled())) continue;
        sweep(item->object(), false);
    }
    // Last, as it leaves the Lobby: the door takes the child through the loading scene.
    SceneObject& door = lw.Obj("Living Room Door");
    ShowX(camera, door.transform().position().x);
    lw.Step();
    const std::optional<Vec2> at = PickPoint(camera, door);
    ASSERT_TRUE(at) << "the door cannot be touched where it shows";
    lw.w.PressFinger(0, *at);
    lw.Step();
    lw.w.LiftFinger(0);
    lw.RunUntil(lw.time() + 6.0);
    EXPECT_EQ(lw.w.engine().activeSceneName(), "Living Room Scene");
}

// The same script run by the app: its dumps at four moments hold what the world showed.
TEST(LobbyTaps, TheAppDumpsTheTappedStates) {
    ScratchDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && " + SV_APP_PATH +
                                " --headless --mute --scene 'Lobby Scene' --assets '" + SV_TEST_DIR +
                                "/../assets' --data-dir data --input '" + SV_TEST_DIR +
                                "/game/lobby/taps.txt' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto load = [&](const char* name) {
        std::ifstream in(dir / name);
        EXPECT_TRUE(in) << name;
        return nlohmann::json::parse(in, nullptr, false);
    };
    struct Dump {
        nlohmann::json doc;
        std::map<std::string, const nlohmann::json*> objects;
        const nlohmann::json& obj(const std::string& name) const {
            auto it = objects.find(name);
            EXPECT_NE(it, objects.end()) << name;
            return *it->second;
        }
        nlohmann::json component(const std::string& name, const std::string& type) const {
            for (const auto& c : obj(name)["components"])
                if (c["type"] == type) return c;
            ADD_FAILURE() << name << " has no " << type;
            return {};
        }
        bool Playing(const std::string& clip, const std::string& source) const {
            for (const auto& v : doc["voices"])
                if (v["clip"] == clip && v["source"] == source) return true;
            return false;
        }
    };
    auto dump = [&](const char* name) {
        Dump d{load(name), {}};
        for (const auto& o : d.doc["objects"]) d.objects[o["name"]] = &o;
        return d;
    };

    const Dump dark = dump("taps-lights-off.json");
    EXPECT_EQ(dark.obj("Lights Out")["activeSelf"], true);
    EXPECT_EQ(dark.doc["store"]["Light Cord"], 1);
    EXPECT_EQ(dark.component("Wall Clock", "ClockScript")["fields"]["touchCount"], true);
    EXPECT_EQ(dark.component("Notice Board", "SpriteRenderer")["fields"]["sprite"],
              "sprites/lobby/corkboard_a.svg");
    EXPECT_TRUE(dark.Playing("audio/radio_loop.ogg", "Reception Desk/Radio"));
    EXPECT_TRUE(dark.Playing("audio/clock_tick.ogg", "Wall Clock/Clock Ticks"));
    EXPECT_EQ(dark.obj("Locker Top Shelf")["activeSelf"], false);  // the locker is shut

    const Dump driving = dump("taps-engine-driving.json");
    EXPECT_TRUE(driving.Playing("audio/engine_siren.ogg", "Fire Engine"));
    EXPECT_EQ(driving.component("Gear Locker", "SpriteRenderer")["fields"]["sprite"],
              "sprites/lobby/locker_open.svg");
    EXPECT_EQ(driving.obj("Locker Top Shelf")["activeSelf"], true);

    const Dump locker = dump("taps-locker.json");
    EXPECT_EQ(locker.obj("Helmet")["parent"], nullptr);
    EXPECT_EQ(locker.component("Toy Extinguisher", "Interactable")["fields"]["isAllowToDrag"], true);
    EXPECT_EQ(locker.obj("Toy Extinguisher")["parent"],
              "Gear Locker/Locker Top Shelf/Locker Top Shelf Place");

    const Dump open = dump("taps-curtains-open.json");
    EXPECT_EQ(open.doc["store"]["Window Curtains"], 1);
    EXPECT_EQ(open.component("Window Curtains", "CurtainScript")["fields"]["isOpen"], true);
    EXPECT_NEAR(open.obj("Left Cloth")["localScale"][0].get<double>(), 0.42, 1e-4);

    const Dump end = dump("taps-end.json");
    EXPECT_EQ(end.doc["store"]["Window Curtains"], 0);
    EXPECT_FALSE(end.Playing("audio/radio_loop.ogg", "Reception Desk/Radio"));
    EXPECT_NEAR(end.obj("Left Cloth")["localScale"][0].get<double>(), 1.0, 1e-4);
}

}  // namespace
}  // namespace sv::lobby_test
