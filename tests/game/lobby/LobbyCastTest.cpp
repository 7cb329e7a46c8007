// The cast in the Lobby played through by an input script (cast.txt): the bar opened, a
// firefighter seated on the bench, a cup in a standing character's hand, the hose's nozzle in
// another's, a character let go over the bar, the bar closed with characters still parked and
// a character let go below the floor, where nothing is;
// checked through the world at the moments the gestures have settled, and in the app's own
// state dumps of the same script.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LobbyWorld.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ScriptedInput.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "tests/engine/store/ScratchDir.h"

namespace sv::lobby_test {
namespace {

// Any object by name, inactive ones too (the parked characters of a closed bar).
SceneObject& Any(LobbyWorld& lw, const std::string& name) {
    for (SceneObject* o : lw.w.engine().AllObjects())
        if (o->name() == name) return *o;
    throw std::runtime_error("no object " + name);
}

std::string ParentName(SceneObject& o) {
    SceneObject* p = o.transform().parent();
    return p ? p->name() : "";
}

// The topmost (layer, order) among the sprites drawn by `o` and its children, leaving out
// what `held` (something in its hands) draws.
std::pair<int, int> Top(SceneObject& o, const SceneObject* held = nullptr) {
    std::pair<int, int> top{-1, -100000};
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false))
        if (!held || (&r->object() != held && !r->object().transform().IsChildOf(*held)))
            top = std::max(top, std::pair<int, int>{r->sortingLayerIndex(), r->sortingOrder});
    return top;
}

// The lowest (layer, order) among the sprites drawn by `o` and its children.
std::pair<int, int> Bottom(SceneObject& o) {
    std::pair<int, int> bottom{1000, 100000};
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false))
        bottom = std::min(bottom, std::pair<int, int>{r->sortingLayerIndex(), r->sortingOrder});
    return bottom;
}

bool AnyOn(SceneObject& o, const std::string& layer) {
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false))
        if (r->sortingLayerName() == layer) return true;
    return false;
}

bool Parked(LobbyWorld& lw, const std::string& name, float scale) {
    SceneObject& c = Any(lw, name);
    SceneObject* point = c.transform().parent();
    return point && ParentName(*point) == "Character Bar" &&
           Vec3::Distance(c.transform().localPosition(), {}) < 1e-4f &&
           std::abs(c.transform().localScale().x - scale) < 1e-4f &&
           c.GetComponent<CharacterManager>()->isInCharacterBar;
}

TEST(LobbyCast, TheScriptedCast) {
    LobbyWorld lw;
    ScriptedInput script(LoadScript("cast.txt"));
    Camera& camera = lw.camera();
    CharacterBarController& bar = *Any(lw, "Character Bar").GetComponent<CharacterBarController>();
    auto pos = [&](const char* name) { return Any(lw, name).transform().position(); };

    // ---- the toggle opens the bar: the view moves down by the bar's height, the cast grows
    lw.RunUntil(1.9, &script);
    EXPECT_TRUE(bar.isCharacterPanelOpen);
    EXPECT_NEAR(camera.position().y, -bar.panelHeight, 1e-4f);
    EXPECT_NEAR(Any(lw, "Bar Toggle").transform().localPosition().y, bar.ButtonYPositionWithShowingPanel,
                1e-3f);
    for (const char* name : {"Leo", "Mia", "Tom", "Zoe", "Lily", "Grandpa"}) {
        EXPECT_TRUE(Parked(lw, name, bar.CharacterScalingUpFactor)) << name;
        EXPECT_TRUE(Any(lw, name).GetComponent<CharacterManager>()->isAllowToDrag) << name;
    }
    EXPECT_EQ(bar.arrayOfStandingPoints.size(), 7u);  // one more than the cast
    EXPECT_TRUE(lw.Heard("audio/bar_toggle.ogg"));

    // ---- Leo sits on the bench's middle seat with the sitting clip, drawn in front of it
    lw.RunUntil(3.2, &script);
    SceneObject& leo = Any(lw, "Leo");
    EXPECT_EQ(ParentName(leo), "Seat 2");
    EXPECT_LT(Vec3::Distance(leo.transform().position(), pos("Seat 2")), 1e-4f);
    EXPECT_FLOAT_EQ(leo.transform().localScale().x, 1.f);
    ASSERT_TRUE(leo.GetComponent<Animator>()->currentClip());
    EXPECT_EQ(leo.GetComponent<Animator>()->currentClip()->name(), "Sit");
    const SpriteRenderer& bench = *Any(lw, "Bench").GetComponent<SpriteRenderer>();
    EXPECT_GT(Bottom(leo), std::make_pair(bench.sortingLayerIndex(), bench.sortingOrder));
    EXPECT_TRUE(lw.Heard("audio/pickup.ogg"));
    EXPECT_TRUE(lw.Heard("audio/putdown_seat.ogg"));

    // ---- Tom stands on the empty floor where he was let go, sorted among the floor's things
    lw.RunUntil(4.8, &script);
    SceneObject& tom = Any(lw, "Tom");
    EXPECT_EQ(ParentName(tom), "");
    EXPECT_LT(Vec3::Distance(tom.transform().position(), {-11.f, -4.3f, 0.f}), 1e-3f);
    EXPECT_TRUE(tom.GetComponent<CharacterManager>()->isOnGround);
    EXPECT_FALSE(AnyOn(tom, "Drag_Layer"));
    EXPECT_FALSE(AnyOn(tom, "Character_Layer"));
    EXPECT_TRUE(tom.GetComponent<CharacterManager>()->arrayOfHands[0]->activeInHierarchy());

    // ---- the blue cup rests in Tom's left hand and draws in front of him
    lw.RunUntil(6.2, &script);
    SceneObject& cup = Any(lw, "Blue Cup");
    EXPECT_EQ(ParentName(cup), "LeftHandPoint");
    EXPECT_EQ(cup.transform().parent()->transform().parent()->transform().parent()->name(), "LeftArm_3");
    EXPECT_TRUE(cup.transform().IsChildOf(tom));
    EXPECT_LT(Vec3::Distance(cup.transform().position(), cup.transform().parent()->transform().position()),
              1e-4f);
    EXPECT_GT(Bottom(cup), Top(tom, &cup));
    EXPECT_TRUE(lw.Heard("audio/cup_clink.ogg"));

    // ---- the nozzle in Zoe's hand, turned to spray, its line from the reel to its coupling
    lw.RunUntil(11.4, &script);
    SceneObject& zoe = Any(lw, "Zoe");
    SceneObject& nozzle = Any(lw, "Nozal");
    EXPECT_TRUE(zoe.GetComponent<CharacterManager>()->isOnGround);
    EXPECT_EQ(ParentName(zoe), "");
    EXPECT_TRUE(nozzle.transform().IsChildOf(zoe));
    EXPECT_EQ(ParentName(nozzle), "LeftHandPoint");
    EXPECT_LT(
        Vec3::Distance(nozzle.transform().position(), nozzle.transform().parent()->transform().position()),
        1e-4f);
    EXPECT_NEAR(nozzle.transform().rotation(), -160.f, 1e-3f);
    const LineRenderer& line = *Any(lw, "Hose Line(Clone)").GetComponent<LineRenderer>();
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_LT(Vec3::Distance(line.GetPosition(0), pos("Hose Reel Outlet")), 1e-4f);
    EXPECT_LT(Vec3::Distance(line.GetPosition(1), pos("Nozzle Coupling")), 1e-4f);
    EXPECT_TRUE(lw.Heard("audio/hose_spray.ogg"));

    // ---- Lily let go over the bar is parked in the free standing point nearest to her
    lw.RunUntil(13.2, &script);
    EXPECT_TRUE(Parked(lw, "Lily", bar.CharacterScalingUpFactor));
    EXPECT_EQ(ParentName(Any(lw, "Lily")), "Standing Point 6");
    EXPECT_FALSE(Any(lw, "Lily").GetComponent<CharacterManager>()->arrayOfHands[0]->activeSelf());

    // ---- the bar closes with Mia, Grandpa and Lily parked: tiny, hidden with the bar
    lw.RunUntil(14.6, &script);
    EXPECT_FALSE(bar.isCharacterPanelOpen);
    EXPECT_FALSE(bar.object().activeSelf());
    EXPECT_NEAR(camera.position().y, 0.f, 1e-4f);
    for (const char* name : {"Mia", "Grandpa", "Lily"}) {
        EXPECT_TRUE(Parked(lw, name, bar.CharacterScalingDownFactor)) << name;
        EXPECT_FALSE(Any(lw, name).GetComponent<CharacterManager>()->isAllowToDrag) << name;
    }
    EXPECT_FALSE(CameraController::stop);
    // Those in the scene stay as they were.
    EXPECT_EQ(ParentName(leo), "Seat 2");
    EXPECT_TRUE(cup.transform().IsChildOf(tom));
    EXPECT_TRUE(nozzle.transform().IsChildOf(zoe));

    // ---- Zoe pulled down below the floor, where nothing is, goes back where her drag began
    // and stands there again, the nozzle and its line along
    const Vec3 zoeStart = zoe.transform().position();
    lw.RunUntil(15.15, &script);
    EXPECT_LT(zoe.transform().position().y, -4.f);  // carried down
    lw.RunUntil(16.1, &script);
    EXPECT_TRUE(zoe.GetComponent<CharacterManager>()->isOnGround);
    EXPECT_LT(Vec3::Distance(zoe.transform().position(), zoeStart), 1e-3f);
    EXPECT_TRUE(nozzle.transform().IsChildOf(zoe));
    EXPECT_LT(Vec3::Distance(line.GetPosition(1), pos("Nozzle Coupling")), 1e-4f);
    EXPECT_FALSE(AnyOn(zoe, "Drag_Layer"));
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_TRUE(script.finished());
}

// The washcloth carried to the face of a character standing in the Lobby leaves the finger,
// gives the face its stroke (tilted to 12 degrees) and goes back to its shelf.
TEST(LobbyCast, TheWashclothWashesAFace) {
    LobbyWorld lw;
    lw.RunUntil(1.0);
    CharacterBarController& bar = *CharacterBarController::instance;
    bar.PanelButtonFunction();
    lw.RunUntil(2.0);
    ASSERT_TRUE(bar.isCharacterPanelOpen);
    Camera& camera = lw.camera();
    camera.SetPosition({-6.f, camera.position().y});  // the shelf with the washcloth in view
    lw.Step();
    // Tom, parked on the third point, onto the floor below the shelf.
    lw.w.DragFinger(0, {-6.f - 2.7f, -6.55f}, {-5.f, -2.9f}, 4);
    lw.RunUntil(lw.time() + 1.0);
    SceneObject& tom = Any(lw, "Tom");
    ASSERT_TRUE(tom.GetComponent<CharacterManager>()->isOnGround);
    SceneObject& cloth = Any(lw, "Washcloth");
    const Vec3 home = cloth.transform().position();
    Vec3 face{};
    for (Collider* c : tom.GetComponentsInChildren<Collider>(false))
        if (c->object().CompareTag("Chrface")) face = c->object().transform().position();
    ASSERT_NE(face, Vec3{});
    lw.ForgetHeard();
    lw.w.DragFinger(0, {home.x, home.y + 0.45f}, {face.x, face.y + 0.45f}, 6);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_FALSE(cloth.GetComponent<Interactable>()->isAllowToDrag);  // stroking
    lw.RunUntil(lw.time() + 0.6);
    EXPECT_TRUE(lw.Heard("audio/scrub.ogg"));
    EXPECT_NEAR(cloth.transform().rotation(), 12.f, 0.5f);
    lw.RunUntil(lw.time() + 1.5);
    EXPECT_EQ(ParentName(cloth), "Red Shelf Place 3");
    EXPECT_LT(Vec3::Distance(cloth.transform().position(), home), 1e-4f);
    EXPECT_NEAR(cloth.transform().rotation(), 0.f, 1e-3f);
    EXPECT_TRUE(cloth.GetComponent<Interactable>()->isAllowToDrag);
    EXPECT_TRUE(lw.w.Logged("collided krtaa hai"));
}

// A cup flying into a hand ends in it even when the hand moves on during the flight (its
// character carried away at once).
TEST(LobbyCast, ACupFlyingIntoAHandEndsInItWhereverTheHandGoes) {
    LobbyWorld lw;
    lw.RunUntil(1.0);
    CharacterBarController::instance->PanelButtonFunction();
    lw.RunUntil(2.0);
    lw.w.DragFinger(0, {-15.1f, -6.55f}, {-11.f, -3.f}, 4);  // Tom onto the floor
    lw.RunUntil(lw.time() + 1.0);
    SceneObject& tom = Any(lw, "Tom");
    ASSERT_TRUE(tom.GetComponent<CharacterManager>()->isOnGround);
    SceneObject& cup = Any(lw, "Blue Cup");
    lw.w.DragFinger(0, {-10.8f, 0.5f}, {-10.45f, -2.92f}, 4);
    lw.RunUntil(lw.time() + 0.1);  // dropped, on its way into the left hand
    ASSERT_EQ(ParentName(cup), "LeftHandPoint");
    tom.transform().SetPosition(tom.transform().position() + Vec3{1.5f, 0.5f, 0.f});
    lw.RunUntil(lw.time() + 0.6);
    EXPECT_TRUE(cup.transform().IsChildOf(tom));
    EXPECT_LT(Vec3::Distance(cup.transform().position(), cup.transform().parent()->transform().position()),
              1e-4f);
}

// The same script run by the app: its dumps at two moments hold what the world showed.
TEST(LobbyCast, TheAppDumpsTheCastAtPlay) {
    ScratchDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && " + SV_APP_PATH +
                                " --headless --mute --scene 'Lobby Scene' --assets '" + SV_TEST_DIR +
                                "/../assets' --data-dir data --input '" + SV_TEST_DIR +
                                "/game/lobby/cast.txt' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    struct Dump {
        nlohmann::json doc;
        std::map<std::string, const nlohmann::json*> objects;
        const nlohmann::json& obj(const std::string& name) const {
            auto it = objects.find(name);
            if (it == objects.end()) throw std::runtime_error("the dump has no " + name);
            return *it->second;
        }
        nlohmann::json fields(const std::string& name, const std::string& type) const {
            for (const auto& c : obj(name)["components"])
                if (c["type"] == type) return c["fields"];
            ADD_FAILURE() << name << " has no " << type;
            return {};
        }
        double x(const std::string& name, int i) const { return obj(name)["position"][i].get<double>(); }
    };
    auto load = [&](const char* name) {
        std::ifstream in(dir / name);
        EXPECT_TRUE(in) << name;
        Dump d{nlohmann::json::parse(in, nullptr, false), {}};
        for (const auto& o : d.doc["objects"]) d.objects[o["name"]] = &o;
        return d;
    };

    const Dump hose = load("cast-hose.json");
    EXPECT_EQ(hose.obj("Leo")["parent"], "Bench/Bench Seat/Seat 2");
    // Leo's lap shows: the sitting pose.
    bool lap = false;
    for (const auto& o : hose.doc["objects"])
        if (o["path"] == "Bench/Bench Seat/Seat 2/Leo/Figure/Legs/Pants0/Lap") lap = o["activeSelf"] == true;
    EXPECT_TRUE(lap);
    EXPECT_EQ(hose.obj("Blue Cup")["parent"],
              "Tom/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint");
    EXPECT_EQ(hose.obj("Nozal")["parent"],
              "Zoe/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint");
    EXPECT_NEAR(hose.obj("Nozal")["rotationZ"].get<double>(), -160.0, 1e-3);
    EXPECT_EQ(hose.fields("Tom", "CharacterManager")["isOnGround"], true);
    EXPECT_EQ(hose.fields("Character Bar", "CharacterBarController")["isCharacterPanelOpen"], true);
    EXPECT_EQ(hose.obj("Character Bar")["activeSelf"], true);
    EXPECT_NEAR(hose.x("Main Camera", 1), -3.0, 1e-4);

    const Dump end = load("cast-end.json");
    EXPECT_EQ(end.fields("Character Bar", "CharacterBarController")["isCharacterPanelOpen"], false);
    EXPECT_EQ(end.obj("Character Bar")["activeSelf"], false);
    EXPECT_NEAR(end.x("Main Camera", 1), 0.0, 1e-4);
    for (const char* name : {"Mia", "Grandpa", "Lily"}) {
        const std::string parent = end.obj(name)["parent"];
        EXPECT_EQ(parent.rfind("Play Scene/Main Camera/Character Bar/Standing Point ", 0), 0u) << name;
        EXPECT_NEAR(end.obj(name)["localScale"][0].get<double>(), 0.1, 1e-4) << name;
        EXPECT_EQ(end.fields(name, "CharacterManager")["isInCharacterBar"], true) << name;
    }
    EXPECT_EQ(end.obj("Lily")["parent"], "Play Scene/Main Camera/Character Bar/Standing Point 6");
    EXPECT_EQ(end.obj("Leo")["parent"], "Bench/Bench Seat/Seat 2");
    EXPECT_EQ(end.obj("Blue Cup")["parent"],
              "Tom/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint");
    EXPECT_EQ(end.obj("Nozal")["parent"],
              "Zoe/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint");
    EXPECT_NEAR(end.x("Zoe", 1), hose.x("Zoe", 1), 1e-3);  // back where her drag began
    EXPECT_EQ(end.fields("Zoe", "CharacterManager")["isOnGround"], true);
    EXPECT_EQ(end.doc["programState"]["ItemMover"]["selectedItem"], nullptr);
    EXPECT_EQ(end.doc["programState"]["CameraController"]["stop"], false);
}

}  // namespace
}  // namespace sv::lobby_test
