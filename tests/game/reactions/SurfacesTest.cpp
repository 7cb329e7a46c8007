// The surfaces of the shipped scenes hold things, and a prop put down on one lands with the
// sound of what the surface is made of: each small prop is carried by a finger onto each
// desk, shelf, table, seat, bench, bed, sofa, counter and chair (and the floor) and let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/characters/AttacherObjects.h"
#include "game/characters/ClothAttacherObjects.h"
#include "game/characters/TeaPot.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/reactions/Surface.h"
#include "game/tappables/LockerObject.h"
#include "tests/game/core/CoreWorld.h"
#include "tests/game/core/PickPoint.h"

namespace sv {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A shipped scene in a headless runtime at the desktop's window size, with the clips heard.
struct Room {
    HeadlessWorld w;
    std::set<std::string> heard;

    explicit Room(const std::string& scene) {
        core_test::ResetGameStatics();
        w.SetScreenSize(kWidth, kHeight);
        EXPECT_EQ(w.runtime().scenes().LoadSceneNow(scene), std::vector<std::string>{});
        Run(0.5);
        // Lockers and cupboards open, so that their shelves show.
        for (LockerObject* l : w.engine().FindComponents<LockerObject>())
            if (!l->isOpen()) l->OpenTheLocker();
        Run(0.5);
    }
    ~Room() { core_test::ResetGameStatics(); }
    void Step() {
        w.Step();
        if (const AudioSystem* audio = AudioSystem::current())
            for (const AudioVoice& v : audio->voices())
                if (v.clip) heard.insert(v.clip->path());
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Step();
    }
    Camera& camera() { return *Camera::main(); }
    void Show(float x) {
        const CameraController& pan = *CameraController::instance;
        camera().SetPosition(
            {std::clamp(x, pan.minimum_CameraX, pan.maximum_CameraX), camera().position().y});
    }
    SceneObject& Any(const std::string& name) {
        for (SceneObject* o : w.engine().AllObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
};

std::optional<Vec2> PickPoint(Camera& camera, SceneObject& item) {
    return game_test::PickPoint(camera, item, kWidth, kHeight);
}

// Carries `item` by a finger so that its pivot goes to `target` and lets go; "" or why not.
std::string Carry(Room& r, SceneObject& item, Vec2 target) {
    r.Show(item.transform().position().x);
    std::optional<Vec2> press = PickPoint(r.camera(), item);
    if (!press) return "cannot be picked up";
    r.w.PressFingerOnScreen(0, *press);
    r.Step();
    if (ItemMover::selectedItem.get() != &item) {
        r.w.LiftFinger(0);
        r.Run(1.0);
        return "was not picked up";
    }
    r.Show(target.x);
    const Vec2 finger = r.camera().WorldToScreen(target - ItemMover::instance->offset.xy());
    for (int k = 1; k <= 3; ++k) {
        r.w.MoveFingerOnScreen(0, *press + (finger - *press) * (k / 3.f));
        r.Step();
    }
    r.w.LiftFinger(0);
    r.Run(1.0);
    return "";
}

// The small props a child carries about: no characters, balloons, garments or the hose, and
// none still locked; nor the teapot, which pours wherever its way crosses the cup and then
// goes home (its own tests are the kitchen's).
std::vector<Interactable*> SmallProps(Room& r) {
    std::vector<Interactable*> props;
    for (Interactable* i : r.w.engine().FindComponents<Interactable>()) {
        SceneObject& o = i->object();
        const Collider* box = o.GetComponent<Collider>();
        if (o.CompareTag("Character") || o.CompareTag("Balloon") || o.GetComponent<ClothAttacherObjects>() ||
            o.GetComponent<AttacherObjects>() || o.GetComponent<TeaPot>() || ItemLockLink::IsLocked(o) ||
            !box || !box->enabled() || !o.activeInHierarchy() || !i->isAllowToDrag)
            continue;
        props.push_back(i);
    }
    return props;
}

bool OnArea(const SceneObject& item, const SceneObject& area) {
    const SceneObject* p = item.transform().parent();
    return p && (p == &area || p->transform().parent() == &area);
}

bool HasFreePoint(const PlacingObjectData& area) {
    return area.arrayOfPoints.empty() || std::ranges::any_of(area.arrayOfPoints, [](const auto& h) {
               return h.get() && h.get()->transform().childCount() == 0;
           });
}

std::string LandingSound(const char* kind) {
    return std::string("audio/reaction_land_") + kind + ".ogg";
}

// What else was heard of the landing sounds.
std::string OtherLandings(const Room& r, const std::string& wanted) {
    std::string others;
    for (const std::string& clip : r.heard)
        if (clip.rfind("audio/reaction_land_", 0) == 0 && clip != wanted) others += " " + clip;
    return others;
}

struct SurfaceCase {
    const char* area;  // the placement area's object
    const char* kind;  // what it is made of
};

struct SceneCase {
    const char* scene;
    std::vector<SurfaceCase> surfaces;
    const char* floorProp;  // dropped on the open floor
};

TEST(Surfaces, EverySmallPropPutDownOnEverySurfaceRestsThereWithThatSurfacesSound) {
    const SceneCase scenes[] = {
        {"Lobby Scene",
         {{"Desk Top", "wood"},
          {"Wooden Shelf", "wood"},
          {"Red Shelf", "wood"},
          {"Bench Seat", "wood"},
          {"Table Top", "wood"},
          {"Locker Top Shelf", "metal"},
          {"Locker Bottom Shelf", "metal"}},
         "Blue Cup"},
        {"Living Room Scene",
         {{"Washbasin Rim", "metal"},
          {"Blue Bed Mattress", "soft"},
          {"Red Bed Mattress", "soft"},
          {"Cupboard Top Shelf", "wood"},
          {"Cupboard Bottom Shelf", "wood"},
          {"Sofa Seat", "soft"},
          {"Counter Top", "wood"},
          {"Kitchen Table Top", "wood"},
          {"Left Chair Seat", "wood"},
          {"Right Chair Seat", "wood"},
          {"Food Shelf", "wood"},
          {"Music Shelf", "wood"}},
         "Picture Book"},
    };
    for (const SceneCase& sc : scenes) {
        Room r(sc.scene);
        const std::vector<Interactable*> props = SmallProps(r);
        EXPECT_GE(props.size(), 8u) << sc.scene;
        std::vector<std::string> problems;
        int drops = 0;
        for (const SurfaceCase& s : sc.surfaces) {
            SceneObject& areaObject = r.Any(s.area);
            const PlacingObjectData* area = areaObject.GetComponent<PlacingObjectData>();
            const Collider* region = areaObject.GetComponent<Collider>();
            ASSERT_TRUE(area && region) << s.area;
            const Surface* surface = areaObject.GetComponentInParent<Surface>();
            ASSERT_NE(surface, nullptr) << s.area << " says nothing of what it is made of";
            EXPECT_EQ(Surface::KindNames()[static_cast<size_t>(surface->kind)], s.kind) << s.area;
            const Aabb2 box = region->bounds();
            const Vec2 target{(box.min.x + box.max.x) * 0.5f,
                              box.min.y + std::min(0.3f, box.max.y - box.min.y)};
            for (Interactable* item : props) {
                SceneObject& o = item->object();
                // A surface whose every point is taken holds no more (a prop from it makes room).
                if (!HasFreePoint(*area) && !OnArea(o, areaObject)) continue;
                const bool accepted = std::ranges::any_of(item->arrayOfAreasToCollideWith,
                                                          [&](const auto& h) { return h.get() == region; });
                if (!accepted) {
                    problems.push_back(o.name() + " may not be put on " + s.area);
                    continue;
                }
                r.heard.clear();
                std::string wrong = Carry(r, o, target);
                ++drops;
                const std::string sound = LandingSound(s.kind);
                if (wrong.empty() && !OnArea(o, areaObject)) {
                    const SceneObject* p = o.transform().parent();
                    wrong = std::string("came to rest under ") + (p ? p->name() : "nothing");
                }
                if (wrong.empty() && !r.heard.contains(sound)) wrong = "landed without " + sound;
                if (wrong.empty() && !OtherLandings(r, sound).empty())
                    wrong = "also heard" + OtherLandings(r, sound);
                if (!wrong.empty()) problems.push_back(o.name() + " on " + s.area + ": " + wrong);
                item->ResetMe();
                r.Run(0.6);
            }
        }
        EXPECT_GE(drops, static_cast<int>(sc.surfaces.size()) * 6) << sc.scene;

        // On the open floor: the floor's sound.
        SceneObject& prop = r.Any(sc.floorProp);
        r.heard.clear();
        const Vec2 open{r.camera().position().x, -3.9f};
        EXPECT_EQ(Carry(r, prop, open), "") << sc.scene;
        EXPECT_TRUE(prop.GetComponent<Interactable>()->isOnGround) << sc.scene;
        EXPECT_TRUE(r.heard.contains(LandingSound("floor"))) << sc.scene;
        EXPECT_EQ(OtherLandings(r, LandingSound("floor")), "") << sc.scene;

        if (problems.size() > 30) problems.resize(30);
        EXPECT_EQ(problems, std::vector<std::string>{}) << sc.scene;
    }
}

TEST(Surfaces, TheLobbyDeskTakesFourMorePropsBesideWhatStandsOnIt) {
    Room r("Lobby Scene");
    SceneObject& desk = r.Any("Desk Top");
    const Aabb2 box = desk.GetComponent<Collider>()->bounds();
    std::vector<const SceneObject*> before;
    for (Interactable* i : r.w.engine().FindComponents<Interactable>())
        if (OnArea(i->object(), desk)) before.push_back(&i->object());
    ASSERT_FALSE(before.empty());
    // Four props from elsewhere, let go along the desk's top from left to right.
    int placed = 0;
    for (const char* name : {"Red Cup", "Teddy", "Helmet", "Salt Shaker"}) {
        SceneObject& o = r.Any(name);
        const float x = box.min.x + (box.max.x - box.min.x) * (0.15f + 0.7f * placed / 3.f);
        EXPECT_EQ(Carry(r, o, {x, box.min.y + 0.3f}), "") << name;
        EXPECT_TRUE(OnArea(o, desk)) << name << " not on the desk";
        placed += OnArea(o, desk);
    }
    EXPECT_EQ(placed, 4);
    for (const SceneObject* o : before) EXPECT_TRUE(OnArea(*o, desk)) << o->name() << " was pushed off";
}

}  // namespace
}  // namespace sv
