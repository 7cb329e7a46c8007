// Dropping anything anywhere never loses it: every draggable of the Lobby is carried to every
// point of a grid over the whole scene and let go; once it has settled it must rest on an
// area, on the ground, on the ceiling or back at its start, inside the scene. The characters
// likewise, with the bar open and closed: seated, standing on the ground, parked in the bar
// or back at their drag start, never hidden wholly behind the bar nor outside the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "LobbyWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/tappables/LockerObject.h"
#include "tests/game/core/PickPoint.h"

namespace sv::lobby_test {
namespace {

constexpr float kEps = 1e-3f;

struct Start {
    SceneObject* parent;
    Vec3 position;
};

std::string Describe(const SceneObject& o) {
    std::ostringstream s;
    const Vec3 p = o.transform().position();
    const SceneObject* parent = o.transform().parent();
    s << "(" << p.x << ", " << p.y << ") under " << (parent ? parent->name() : "nothing");
    return s.str();
}

bool TouchesTagged(LobbyWorld& lw, std::string_view tag, Vec2 p, float r) {
    for (SceneObject* o : lw.w.engine().FindObjectsWithTag(tag))
        if (const Collider* c = o->GetComponent<Collider>(); c && c->OverlapsCircle(p, r)) return true;
    return false;
}

bool OnCeilingLine(LobbyWorld& lw, float y) {
    for (SceneObject* o : lw.w.engine().FindObjectsWithTag("Ceiling"))
        if (std::abs(o->transform().position().y - y) < kEps) return true;
    return false;
}

// "" when `item` rests somewhere a child would expect; else what is wrong.
std::string CheckResting(LobbyWorld& lw, Interactable& item, const Start& start, const AxisBox& scene) {
    SceneObject& o = item.object();
    const Vec3 p = o.transform().position();
    if (p.x < scene.min.x - kEps || p.x > scene.max.x + kEps || p.y < scene.min.y - kEps ||
        p.y > scene.max.y + kEps)
        return "outside the scene";
    const float r = item.boundsArea * 0.25f + kEps;
    SceneObject* parent = o.transform().parent();
    if (parent == start.parent && Vec3::Distance(p, start.position) < kEps) return "";
    if (parent) {
        if (const PlacingObjectData* area = parent->GetComponent<PlacingObjectData>()) {
            const Collider* c = parent->GetComponent<Collider>();
            // An area without points keeps the item where it landed: on its top, not
            // somewhere inside a tall region.
            if (area->enabled() && c && c->OverlapsCircle(p.xy(), r) &&
                std::abs(p.y - c->bounds().max.y) <= r + 0.15f)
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
    if (item.isOnGround) return TouchesTagged(lw, "Ground", p.xy(), r) ? "" : "on the ground but off it";
    if (o.CompareTag("Balloon")) {
        const SpriteRenderer* own = o.GetComponent<SpriteRenderer>();
        const bool up = OnCeilingLine(lw, p.y) || TouchesTagged(lw, "Ceiling", p.xy(), r);
        if (up && own && own->sortingOrder == 50) return "";
        return "a balloon below the ceiling";
    }
    return "in mid-air";
}

std::optional<Vec2> PickPoint(Camera& camera, SceneObject& item) {
    return game_test::PickPoint(camera, item, LobbyWorld::kWidth, LobbyWorld::kHeight);
}

void ShowX(Camera& camera, float x) {
    const CameraController& pan = *CameraController::instance;
    camera.SetPosition({std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), 0.f});
}

Vec2 OnScreen(Vec2 p) {
    return {std::clamp(p.x, 1.f, LobbyWorld::kWidth - 1.f), std::clamp(p.y, 1.f, LobbyWorld::kHeight - 1.f)};
}

TEST(LobbyDropGrid, EveryDraggableDroppedAnywhereComesToRest) {
    LobbyWorld lw;
    lw.RunUntil(0.2);
    Camera& camera = lw.camera();
    // The gear locker is opened first: its shelves then hold and take props like the others.
    ShowX(camera, 4.5f);
    lw.w.PressFingerOnScreen(0, camera.WorldToScreen(Vec2{4.5f, -1.f}));
    lw.Step();
    lw.w.LiftFinger(0);
    lw.RunUntil(lw.time() + 0.3);
    ASSERT_TRUE(lw.Get<LockerObject>("Gear Locker").isOpen());
    const AxisBox scene = lw.Get<SpriteRenderer>("Background").bounds();

    std::vector<Vec2> grid;
    constexpr int kColumns = 15, kRows = 9;
    for (int i = 0; i < kColumns; ++i)
        for (int j = 0; j < kRows; ++j)
            grid.push_back({scene.min.x + 0.3f + (scene.max.x - scene.min.x - 0.6f) * i / (kColumns - 1),
                            scene.min.y + 0.3f + (scene.max.y - scene.min.y - 0.6f) * j / (kRows - 1)});

    // The props, the hose's nozzle and the washcloth; the characters have a sweep of their own.
    std::vector<Interactable*> items = lw.w.engine().FindComponents<Interactable>();
    // Props still locked for coins or offered for a video cannot be taken (their tests are
    // the economy's).
    std::erase_if(items, [](Interactable* i) {
        const Collider* box = i->object().GetComponent<Collider>();
        return i->object().CompareTag("Character") || ItemLockLink::IsLocked(i->object()) ||
               (box && !box->enabled());
    });
    ASSERT_GE(items.size(), 14u);  // eleven props and more, and the balloons
    std::vector<std::string> problems;
    int drops = 0, covered = 0;
    for (Interactable* item : items) {
        SceneObject& o = item->object();
        const Start start{o.transform().parent(), o.transform().position()};
        for (const Vec2 target : grid) {
            ShowX(camera, o.transform().position().x);
            std::optional<Vec2> press = PickPoint(camera, o);
            if (!press) {
                // Let go right behind a bigger item, it is hidden there (not lost: the child
                // moves the other one first). The grid goes on from its start.
                ++covered;
                item->ResetMe();
                lw.Step();
                ShowX(camera, o.transform().position().x);
                press = PickPoint(camera, o);
            }
            if (!press) {
                problems.push_back(o.name() + " cannot be picked up at " + Describe(o));
                break;
            }
            lw.w.PressFingerOnScreen(0, *press);
            lw.Step();
            if (ItemMover::selectedItem.get() != &o) {
                problems.push_back(o.name() + " was not picked up at " + Describe(o));
                lw.w.LiftFinger(0);
                lw.RunUntil(lw.time() + 1.0);
                break;
            }
            // The view follows to the target, as after a pan; the finger carries the item's
            // pivot onto the grid point (or as near as the screen allows).
            ShowX(camera, target.x);
            const Vec2 finger = OnScreen(camera.WorldToScreen(target - ItemMover::instance->offset.xy()));
            for (int k = 1; k <= 3; ++k) {
                lw.w.MoveFingerOnScreen(0, *press + (finger - *press) * (k / 3.f));
                lw.Step();
            }
            lw.w.LiftFinger(0);
            lw.RunUntil(lw.time() + 1.0);
            ++drops;
            const Vec3 settled = o.transform().position();
            lw.Step();
            std::string wrong = CheckResting(lw, *item, start, scene);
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
    // Hidden behind another item now and then, but never often.
    EXPECT_LT(covered, drops / 50) << covered << " drops ended hidden";
    if (problems.size() > 30) problems.resize(30);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// "" when the character `c` rests where a child would expect it; else what is wrong.
std::string CheckCharacter(LobbyWorld& lw, CharacterManager& c, const Start& start, const AxisBox& scene,
                           const CharacterBarController& bar) {
    SceneObject& o = c.object();
    const Vec3 p = o.transform().position();
    SceneObject* parent = o.transform().parent();
    for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false))
        if (r->sortingLayerName() == "Drag_Layer") return "left on the drag layer";
    if (parent && parent->transform().parent() == &bar.object()) {
        if (Vec3::Distance(o.transform().localPosition(), {}) > kEps || !c.isInCharacterBar)
            return "in the bar but not parked";
        return "";
    }
    if (p.x < scene.min.x - kEps || p.x > scene.max.x + kEps || p.y < scene.min.y - kEps ||
        p.y > scene.max.y + kEps)
        return "outside the scene";
    if (bar.object().activeInHierarchy()) {
        const Aabb2 body = o.GetComponent<Collider>()->bounds();
        const AxisBox strip = bar.myBarRenderer->bounds();
        if (body.min.y >= strip.min.y - kEps && body.max.y <= strip.max.y + kEps)
            return "hidden behind the bar";
    }
    if (parent == start.parent && Vec3::Distance(p, start.position) < kEps) return "";
    if (parent) {
        SceneObject* holder = parent->transform().parent();
        const PlacingObjectData* area = holder ? holder->GetComponent<PlacingObjectData>() : nullptr;
        if (!area ||
            std::ranges::none_of(area->arrayOfPoints, [&](const auto& h) { return h.get() == parent; }))
            return "under an object that is no seat";
        if (Vec3::Distance(p, parent->transform().position()) > kEps) return "on a seat but not at it";
        return "";
    }
    if (c.isOnGround && TouchesTagged(lw, "Ground", p.xy(), kEps + 0.05f)) return "";
    return c.isOnGround ? "on the ground but off it" : "in mid-air";
}

TEST(LobbyDropGrid, EveryCharacterDroppedAnywhereComesToRestWithTheBarOpenAndClosed) {
    LobbyWorld lw;
    lw.RunUntil(1.0);
    Camera& camera = lw.camera();
    CharacterBarController& bar = *CharacterBarController::instance;
    const AxisBox scene = lw.Get<SpriteRenderer>("Background").bounds();
    std::vector<CharacterManager*> cast = lw.w.engine().FindComponents<CharacterManager>(true);
    ASSERT_EQ(cast.size(), 6u);
    // The camera is moved sideways only: its height is the bar's to set.
    auto show = [&](float x) {
        const CameraController& pan = *CameraController::instance;
        camera.SetPosition({std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), camera.position().y});
    };
    auto toggle = [&](bool open) {
        bar.PanelButtonFunction();
        lw.RunUntil(lw.time() + 1.0);
        return bar.isCharacterPanelOpen == open;
    };
    // Carries `o` by a finger so that its pivot goes to `target` (or as near as the screen
    // allows) and lets go; "" or why it could not be picked up.
    auto carry = [&](SceneObject& o, Vec2 target) -> std::string {
        show(o.transform().position().x);
        const std::optional<Vec2> press = PickPoint(camera, o);
        if (!press) return "cannot be picked up at " + Describe(o);
        lw.w.PressFingerOnScreen(0, *press);
        lw.Step();
        if (ItemMover::selectedItem.get() != &o) {
            lw.w.LiftFinger(0);
            lw.RunUntil(lw.time() + 1.0);
            return "was not picked up at " + Describe(o);
        }
        show(target.x);
        const Vec2 finger = OnScreen(camera.WorldToScreen(target - ItemMover::instance->offset.xy()));
        for (int k = 1; k <= 3; ++k) {
            lw.w.MoveFingerOnScreen(0, *press + (finger - *press) * (k / 3.f));
            lw.Step();
        }
        lw.w.LiftFinger(0);
        lw.RunUntil(lw.time() + 1.0);
        return "";
    };

    std::vector<std::string> problems;
    int drops = 0;
    // One character at a time is in the scene, so that none hides another.
    for (CharacterManager* c : cast) {
        SceneObject& o = c->object();
        for (const bool open : {true, false}) {
            const char* how = open ? " (bar open)" : " (bar closed)";
            ASSERT_TRUE(toggle(true));
            if (!open) {
                // Out onto the floor first, then the bar is closed behind it.
                ASSERT_EQ(carry(o, {scene.min.x + 6.f, scene.min.y + 1.f}), "") << o.name();
                ASSERT_FALSE(c->isInCharacterBar) << o.name();
                ASSERT_TRUE(toggle(false));
            }
            // The grid covers the scene and, while it is open, the bar below it.
            const float bottom = open ? bar.myBarRenderer->bounds().min.y : scene.min.y;
            constexpr int kColumns = 12, kRows = 7;
            for (int i = 0; i < kColumns; ++i)
                for (int j = 0; j < kRows; ++j) {
                    const Vec2 target{
                        scene.min.x + 0.3f + (scene.max.x - scene.min.x - 0.6f) * i / (kColumns - 1),
                        bottom + 0.3f + (scene.max.y - bottom - 0.6f) * j / (kRows - 1)};
                    const Start start{o.transform().parent(), o.transform().position()};
                    std::string wrong = carry(o, target);
                    if (wrong.empty()) {
                        ++drops;
                        const Vec3 settled = o.transform().position();
                        lw.Step();
                        wrong = CheckCharacter(lw, *c, start, scene, bar);
                        if (Vec3::Distance(settled, o.transform().position()) > kEps) wrong = "still moving";
                        if (ItemMover::selectedItem) wrong = "still carried";
                    }
                    if (!wrong.empty()) {
                        std::ostringstream s;
                        s << o.name() << how << " let go at (" << target.x << ", " << target.y
                          << "): " << wrong << ", " << Describe(o);
                        problems.push_back(s.str());
                    }
                }
            // Back into the bar, through the open bar, for the next sweep.
            if (!bar.isCharacterPanelOpen) {
                ASSERT_TRUE(toggle(true));
            }
            if (!c->isInCharacterBar) {
                const SpriteRenderer& strip = *bar.myBarRenderer;
                show(o.transform().position().x);
                EXPECT_EQ(carry(o, {camera.position().x, strip.bounds().min.y + 0.3f}), "") << o.name();
                EXPECT_TRUE(c->isInCharacterBar) << o.name() << " not parked: " << Describe(o);
            }
            ASSERT_TRUE(toggle(false));
        }
    }
    EXPECT_EQ(drops, 6 * 2 * 84);
    EXPECT_FALSE(CameraController::stop);
    if (problems.size() > 30) problems.resize(30);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace sv::lobby_test
