// Nothing is lost in the Living Room: every draggable (props, food, glasses, the teapot,
// instruments, balloons, the wardrobe's garments) is carried to every point of a grid over the
// whole scene and let go, with the closet and the toy cupboard open and Leo standing in the
// room; once settled it must rest on a point, on an area, on the ground, on the ceiling or
// back at its start (a garment's start is its rack), inside the scene. Food that Leo ate is
// the one exception: it is counted and put back. Then every character is dropped on the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/ClosetScript.h"
#include "game/characters/ClothAttacherObjects.h"
#include "game/characters/ClothesChangingScript.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/tappables/LockerObject.h"
#include "tests/game/core/CoreWorld.h"
#include "tests/game/core/PickPoint.h"

namespace sv {
namespace {

constexpr float kEps = 1e-3f;
constexpr int kWidth = 1280, kHeight = 720;

struct Start {
    SceneObject* parent;
    Vec3 position;
};

struct Room {
    HeadlessWorld w;
    Room() {
        core_test::ResetGameStatics();
        w.SetScreenSize(kWidth, kHeight);
        EXPECT_EQ(w.runtime().scenes().LoadSceneNow("Living Room Scene"), std::vector<std::string>{});
    }
    ~Room() { core_test::ResetGameStatics(); }
    SceneObject& Any(const std::string& name) {
        for (SceneObject* o : w.engine().AllObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    Camera& camera() { return *Camera::main(); }
    void Show(float x) {
        const CameraController& pan = *CameraController::instance;
        camera().SetPosition(
            {std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), camera().position().y});
    }
};

std::string Describe(const SceneObject& o) {
    std::ostringstream s;
    const Vec3 p = o.transform().position();
    const SceneObject* parent = o.transform().parent();
    s << "(" << p.x << ", " << p.y << ") under " << (parent ? parent->name() : "nothing");
    return s.str();
}

bool TouchesTagged(Room& r, std::string_view tag, Vec2 p, float radius) {
    for (SceneObject* o : r.w.engine().FindObjectsWithTag(tag))
        if (const Collider* c = o->GetComponent<Collider>(); c && c->OverlapsCircle(p, radius)) return true;
    return false;
}

// "" when `item` rests where a child would expect it; else what is wrong.
std::string CheckResting(Room& r, Interactable& item, const Start& start, const AxisBox& scene) {
    SceneObject& o = item.object();
    const Vec3 p = o.transform().position();
    const bool held =
        o.transform().parent() && o.transform().parent()->GetComponentInParent<CharacterManager>();
    if (!held && (p.x < scene.min.x - kEps || p.x > scene.max.x + kEps || p.y < scene.min.y - kEps ||
                  p.y > scene.max.y + kEps))
        return "outside the scene";
    const float radius = item.boundsArea * 0.25f + kEps;
    SceneObject* parent = o.transform().parent();
    if (parent == start.parent && Vec3::Distance(p, start.position) < kEps) return "";
    if (parent) {
        if (const PlacingObjectData* area = parent->GetComponent<PlacingObjectData>()) {
            const Collider* c = parent->GetComponent<Collider>();
            if (area->enabled() && c && c->OverlapsCircle(p.xy(), radius) &&
                std::abs(p.y - c->bounds().max.y) <= radius + 0.15f)
                return "";
            return "inside an area but not on its top";
        }
        SceneObject* holder = parent->transform().parent();
        const PlacingObjectData* area = holder ? holder->GetComponent<PlacingObjectData>() : nullptr;
        if (area &&
            std::ranges::any_of(area->arrayOfPoints, [&](const auto& h) { return h.get() == parent; })) {
            if (Vec3::Distance(p, parent->transform().position()) < kEps) return "";
            return "on a point but not at it";
        }
        return "under an object that is no area";
    }
    if (item.isOnGround) return TouchesTagged(r, "Ground", p.xy(), radius) ? "" : "on the ground but off it";
    if (o.CompareTag("Balloon")) {
        const bool up = TouchesTagged(r, "Ceiling", p.xy(), radius) ||
                        std::ranges::any_of(r.w.engine().FindObjectsWithTag("Ceiling"), [&](SceneObject* c) {
                            return std::abs(c->transform().position().y - p.y) < kEps;
                        });
        return up ? "" : "a balloon below the ceiling";
    }
    return "in mid-air";
}

std::optional<Vec2> PickPoint(Camera& camera, SceneObject& item) {
    return game_test::PickPoint(camera, item, kWidth, kHeight);
}

Vec2 OnScreen(Vec2 p) {
    return {std::clamp(p.x, 1.f, kWidth - 1.f), std::clamp(p.y, 1.f, kHeight - 1.f)};
}

// Carries `o` so that its pivot goes to `target` (or as near as the screen allows) and lets
// go; "" or why it could not be picked up.
std::string Carry(Room& r, SceneObject& o, Vec2 target) {
    r.Show(o.transform().position().x);
    const std::optional<Vec2> press = PickPoint(r.camera(), o);
    if (!press) return "cannot be picked up at " + Describe(o);
    r.w.PressFingerOnScreen(0, *press);
    r.w.Step();
    if (ItemMover::selectedItem.get() != &o) {
        r.w.LiftFinger(0);
        r.w.Advance(1.0);
        return "was not picked up at " + Describe(o);
    }
    r.Show(target.x);
    const Vec2 finger = OnScreen(r.camera().WorldToScreen(target - ItemMover::instance->offset.xy()));
    for (int k = 1; k <= 3; ++k) {
        r.w.MoveFingerOnScreen(0, *press + (finger - *press) * (k / 3.f));
        r.w.Step();
    }
    r.w.LiftFinger(0);
    r.w.Advance(1.0);
    return "";
}

void Tap(Room& r, SceneObject& o) {
    r.Show(o.transform().position().x);
    const std::optional<Vec2> at = PickPoint(r.camera(), o);
    ASSERT_TRUE(at) << o.name();
    r.w.PressFingerOnScreen(0, *at);
    r.w.Step();
    r.w.LiftFinger(0);
    r.w.Advance(0.5);
}

std::vector<Vec2> Grid(const AxisBox& scene) {
    std::vector<Vec2> grid;
    constexpr int kColumns = 12, kRows = 6;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            grid.push_back({scene.min.x + 0.3f + (scene.max.x - scene.min.x - 0.6f) * i / (kColumns - 1),
                            scene.min.y + 0.3f + (scene.max.y - scene.min.y - 0.6f) * j / (kRows - 1)});
    return grid;
}

// Leo out of the bar onto the floor by the wardrobe, the bar closed again; the closet and the
// toy cupboard opened.
void Furnish(Room& r) {
    r.w.Advance(1.0);
    CharacterBarController& bar = *CharacterBarController::instance;
    bar.PanelButtonFunction();
    r.w.Advance(1.0);
    ASSERT_EQ(Carry(r, r.Any("Leo"), {-6.f, -3.2f}), "");
    ASSERT_FALSE(r.Any("Leo").GetComponent<CharacterManager>()->isInCharacterBar);
    bar.PanelButtonFunction();
    r.w.Advance(1.0);
    Tap(r, r.Any("ClosetDoors"));
    ASSERT_TRUE(r.Any("Closet").GetComponent<ClosetScript>()->isOpen);
    Tap(r, r.Any("Toy Cupboard"));
    ASSERT_TRUE(r.Any("Toy Cupboard").GetComponent<LockerObject>()->isOpen());
}

TEST(LivingRoomDropGrid, EveryDraggableDroppedAnywhereComesToRest) {
    Room r;
    Furnish(r);
    if (HasFatalFailure()) return;
    const AxisBox scene = MainScript::instance->bgTransform->GetComponent<SpriteRenderer>()->bounds();
    const std::vector<Vec2> grid = Grid(scene);

    std::vector<Interactable*> items = r.w.engine().FindComponents<Interactable>(true);
    // Props still locked for coins or offered for a video cannot be taken (their tests are the
    // economy's).
    std::erase_if(items, [](Interactable* i) {
        const Collider* box = i->object().GetComponent<Collider>();
        return i->object().CompareTag("Character") || !i->isAllowToDrag || (box && !box->enabled());
    });
    std::vector<std::string> problems;
    int drops = 0, covered = 0, eaten = 0;
    for (Interactable* item : items) {
        SceneObject& o = item->object();
        auto* garment = o.GetComponent<ClothAttacherObjects>();
        const Start start{o.transform().parent(), o.transform().position()};
        for (const Vec2 target : grid) {
            // A garment is taken when its rack shows it.
            if (garment)
                if (SceneObject* rack = garment->clothChangeObject.get())
                    for (const auto& c : rack->components())
                        if (auto* kind = dynamic_cast<ClothesChangingScript*>(c.get()))
                            kind->GarmentReturned(o);
            if (!PickPoint(r.camera(), o)) {
                r.Show(o.transform().position().x);
                if (!PickPoint(r.camera(), o)) {
                    ++covered;  // hidden behind something bigger: it starts again from home
                    if (garment)
                        garment->ReturnHome();
                    else
                        item->ResetMe();
                    r.w.Step();
                }
            }
            std::string wrong = Carry(r, o, target);
            if (!wrong.empty()) {
                problems.push_back(o.name() + " " + wrong);
                break;
            }
            ++drops;
            // Something that acts by itself once it touches its target (the teapot pours into
            // the cup, the washcloth strokes a face) is out of the hand until it is home again.
            for (int waited = 0; !item->isAllowToDrag && o.activeSelf() && waited < 70; ++waited)
                r.w.Advance(0.1);
            if (!o.activeSelf() && !o.CompareTag("liquid")) {
                // Eaten by Leo: gone, as food should be. It is put back at its start.
                ++eaten;
                o.transform().SetParent(start.parent, true);
                o.transform().SetPosition(start.position);
                o.transform().SetLocalScale(item->originalScale);
                o.SetActive(true);
                continue;
            }
            const Vec3 settled = o.transform().position();
            r.w.Step();
            wrong = CheckResting(r, *item, start, scene);
            if (Vec3::Distance(settled, o.transform().position()) > kEps) wrong = "still moving";
            if (!wrong.empty()) {
                std::ostringstream s;
                s << o.name() << " let go at (" << target.x << ", " << target.y << "): " << wrong << ", "
                  << Describe(o);
                problems.push_back(s.str());
            }
        }
    }
    EXPECT_EQ(drops, static_cast<int>(items.size() * grid.size()));
    // Hidden behind another item now and then (the kitchen and music corner are crowded), but
    // never often.
    EXPECT_LT(covered, drops / 25) << covered << " drops ended hidden";
    std::cout << "[ sweep    ] " << drops << " drops, " << eaten << " eaten, " << covered << " hidden\n";
    EXPECT_FALSE(CameraController::stop);
    if (problems.size() > 30) problems.resize(30);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// "" when the character rests seated, standing on the ground, parked in the bar or back at its
// drag start; else what is wrong.
std::string CheckCharacter(Room& r, CharacterManager& c, const Start& start) {
    SceneObject& o = c.object();
    const Vec3 p = o.transform().position();
    SceneObject* parent = o.transform().parent();
    for (SpriteRenderer* s : o.GetComponentsInChildren<SpriteRenderer>(false))
        if (s->sortingLayerName() == "Drag_Layer") return "left on the drag layer";
    if (ItemMover::selectedItem) return "still carried";
    if (parent == start.parent && Vec3::Distance(p, start.position) < kEps) return "";
    if (c.isInCharacterBar) return "";
    if (parent) {
        SceneObject* holder = parent->transform().parent();
        const PlacingObjectData* area = holder ? holder->GetComponent<PlacingObjectData>() : nullptr;
        if (!area ||
            std::ranges::none_of(area->arrayOfPoints, [&](const auto& h) { return h.get() == parent; }))
            return "under an object that is no seat";
        return "";
    }
    if (c.isOnGround && TouchesTagged(r, "Ground", p.xy(), kEps + 0.05f)) return "";
    return c.isOnGround ? "on the ground but off it" : "in mid-air";
}

TEST(LivingRoomDropGrid, EveryCharacterDroppedAnywhereComesToRest) {
    Room r;
    Furnish(r);
    if (HasFatalFailure()) return;
    const AxisBox scene = MainScript::instance->bgTransform->GetComponent<SpriteRenderer>()->bounds();
    CharacterBarController& bar = *CharacterBarController::instance;
    std::vector<std::string> problems;
    int drops = 0, covered = 0;
    // Leo is out already; each of the others is taken out of the bar first, then dropped on
    // the grid with the bar closed.
    float spot = -9.f;
    for (const char* name : {"Leo", "Mia", "Tom", "Zoe", "Lily", "Grandpa"}) {
        SceneObject& who = r.Any(name);
        CharacterManager& c = *who.GetComponent<CharacterManager>();
        if (c.isInCharacterBar) {
            bar.PanelButtonFunction();
            r.w.Advance(1.0);
            ASSERT_EQ(Carry(r, who, {spot, -3.2f}), "") << name;
            spot += 2.5f;
            ASSERT_FALSE(c.isInCharacterBar) << name;
            bar.PanelButtonFunction();
            r.w.Advance(1.0);
        }
        for (const Vec2 target : Grid(scene)) {
            ++drops;
            if (!PickPoint(r.camera(), who)) {
                r.Show(who.transform().position().x);
                if (!PickPoint(r.camera(), who)) {
                    // Behind something bigger (the music corner at the far end hides a small
                    // character): counted as the props are, and stood in the open again.
                    ++covered;
                    const Vec3 p = who.transform().position();
                    who.transform().SetPosition({0.f, -3.2f, p.z});
                    r.w.Advance(0.5);
                }
            }
            const Start start{who.transform().parent(), who.transform().position()};
            std::string wrong = Carry(r, who, target);
            if (wrong.empty()) wrong = CheckCharacter(r, c, start);
            if (!wrong.empty()) {
                std::ostringstream s;
                s << name << " let go at (" << target.x << ", " << target.y << "): " << wrong << ", "
                  << Describe(who);
                problems.push_back(s.str());
            }
        }
    }
    EXPECT_FALSE(CameraController::stop);
    EXPECT_LT(covered, drops / 25) << covered << " drops ended hidden";
    if (problems.size() > 30) problems.resize(30);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace sv
