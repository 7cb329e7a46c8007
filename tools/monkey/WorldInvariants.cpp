#include "tools/monkey/WorldInvariants.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CameraController.h"
#include "game/core/CharacterBarLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderScript.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreKeys.h"
#include "game/tappables/LockerObject.h"
#include "game/tappables/SoundsAndPSOnly.h"
#include "game/tappables/WaterTankSpray.h"

namespace sv::monkey {

namespace {

constexpr float kEps = 1e-3f;
using Layer = SceneNames::SortingLayer;

// Where a draggable can rest; each gives the sorting layers its renderers may be on.
enum class Rest { Start, Point, FacePoint, Area, Ground, Ceiling, Bar };

std::string Where(const SceneObject& o) {
    std::ostringstream s;
    const Vec3 p = o.transform().position();
    const SceneObject* parent = o.transform().parent();
    s << "at (" << p.x << ", " << p.y << ") under " << (parent ? "\"" + parent->name() + "\"" : "nothing");
    return s.str();
}

bool TouchesTagged(Engine& engine, std::string_view tag, Vec2 p, float r) {
    for (SceneObject* o : engine.FindObjectsWithTag(tag))
        if (const Collider* c = o->GetComponent<Collider>(); c && c->enabled() && c->OverlapsCircle(p, r))
            return true;
    return false;
}

bool OnTaggedPivotLine(Engine& engine, std::string_view tag, float y) {
    for (SceneObject* o : engine.FindObjectsWithTag(tag))
        if (std::abs(o->transform().position().y - y) < kEps) return true;
    return false;
}

bool Under(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = o.transform().parent(); p; p = p->transform().parent())
        if (p == &ancestor) return true;
    return false;
}

// True for a character and for what is below one (held in its hands).
bool WithACharacter(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->transform().parent())
        if (p->CompareTag(SceneNames::Tag::kCharacter)) return true;
    return false;
}

// Renderers that draw: sprites and particle systems of the item on active objects, without
// those of other items below it (what a character holds rests, and is checked, on its own).
std::vector<Renderer*> DrawingRenderers(SceneObject& item) {
    std::vector<Renderer*> out;
    auto own = [&](const Renderer& r) {
        const Interactable* owner = r.object().GetComponentInParent<Interactable>();
        return !owner || &owner->object() == &item;
    };
    for (SpriteRenderer* r : item.GetComponentsInChildren<SpriteRenderer>(false))
        if (own(*r)) out.push_back(r);
    for (ParticleSystem* p : item.GetComponentsInChildren<ParticleSystem>(false))
        if (own(*p)) out.push_back(p);
    return out;
}

const char* NameOf(Rest rest) {
    switch (rest) {
        case Rest::Start:
            return "at its start";
        case Rest::Point:
            return "on a point";
        case Rest::FacePoint:
            return "on a mouth";
        case Rest::Area:
            return "in an area";
        case Rest::Ground:
            return "on the ground";
        case Rest::Ceiling:
            return "on the ceiling";
        case Rest::Bar:
            return "in the character bar";
    }
    return "?";
}

}  // namespace

WorldInvariants::WorldInvariants(Engine& engine) {
    for (Interactable* item : engine.FindComponents<Interactable>()) {
        Start s{item, item->transform().parent(), item->transform().position(), {}};
        for (Renderer* r : DrawingRenderers(item->object())) s.layers.emplace_back(r, r->sortingLayerName());
        starts_.push_back(std::move(s));
    }
    // Items hidden at the start (garments in a closed wardrobe) start where they are hidden,
    // drawn as their own sprites say.
    for (Interactable* item : engine.FindComponents<Interactable>(true)) {
        if (item->object().activeInHierarchy() || StartOf(*item)) continue;
        Start s{item, item->transform().parent(), item->transform().position(), {}};
        for (SpriteRenderer* r : item->object().GetComponentsInChildren<SpriteRenderer>(true))
            s.layers.emplace_back(r, r->sortingLayerName());
        starts_.push_back(std::move(s));
    }
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get())
        for (const Handle<SceneObject>& h : lockout->tapObject)
            if (SceneObject* o = h.get())
                if (Collider* c = o->GetComponent<Collider>()) tapColliders_.push_back({c, c->enabled()});
}

const WorldInvariants::Start* WorldInvariants::StartOf(const Interactable& item) const {
    for (const Start& s : starts_)
        if (s.item.get() == &item) return &s;
    return nullptr;
}

std::vector<Vec2> WorldInvariants::Targets(Engine& engine, const Camera& camera, Vec2 window) {
    std::vector<Vec2> targets;
    for (SortOrderScript* marker : engine.FindComponents<SortOrderScript>())
        if (const Collider* c = marker->object().GetComponent<Collider>(); c && c->enabled()) {
            const Vec2 p = camera.WorldToScreen(c->bounds().center());
            if (p.x >= 0.f && p.y >= 0.f && p.x <= window.x && p.y <= window.y) targets.push_back(p);
        }
    return targets;
}

std::vector<std::string> WorldInvariants::Check(Engine& engine) const {
    std::vector<std::string> problems;
    CheckController(problems);
    if (const float scale = Time::timeScale(); scale != 1.f)
        problems.push_back("the time scale is " + std::to_string(scale) + ", not 1");
    CheckLockout(engine, problems);
    CheckCoins(engine, problems);
    CheckSprays(engine, problems);
    for (Interactable* item : engine.FindComponents<Interactable>())
        if (std::string wrong = CheckItem(engine, *item); !wrong.empty())
            problems.push_back("\"" + item->object().name() + "\" " + wrong + ", " + Where(item->object()));
    return problems;
}

void WorldInvariants::CheckController(std::vector<std::string>& problems) const {
    if (SceneObject* carried = ItemMover::selectedItem.get())
        problems.push_back("a drag is left on: \"" + carried->name() + "\" is still selected");
    if (CameraController::stop) problems.push_back("the camera-pan hold is left on");
    if (ItemMover* mover = ItemMover::instance.get()) {
        if (mover->stop) problems.push_back("the drag controller is left blocked (stop)");
        if (SceneObject* tapped = mover->tappedItem.get())
            problems.push_back("a tap is left held on \"" + tapped->name() + "\"");
    }
}

void WorldInvariants::CheckLockout(const Engine& engine, std::vector<std::string>& problems) const {
    const EnableDisableItems* lockout = EnableDisableItems::instance.get();
    if (!lockout) return;
    // Outside a lockout every switched item may be dragged as the scene allows it, except
    // what rests on the shelves of a closed locker, which the locker holds.
    std::vector<const SceneObject*> closedShelves;
    for (const SceneObject* o : engine.AllObjects())
        for (const auto& c : o->components())
            if (const auto* locker = dynamic_cast<const LockerObject*>(c.get()); locker && !locker->isOpen())
                for (const Handle<Collider>& shelf : locker->arrayOfAreaUnderConsidration)
                    if (const Collider* col = shelf.get()) closedShelves.push_back(&col->object());
    auto inClosedLocker = [&](const SceneObject& o) {
        for (const SceneObject* shelf : closedShelves)
            if (o.transform().IsChildOf(*shelf)) return true;
        return false;
    };
    // The characters parked in a closed (hidden) character bar are not draggable either: the
    // bar holds them until it opens.
    const CharacterBarLink* bar = CharacterBarLink::current.get();
    auto inClosedBar = [&](const SceneObject& o) {
        return bar && !bar->object().activeInHierarchy() && Under(o, bar->object());
    };
    auto draggable = [&](const std::vector<Handle<SceneObject>>& list) {
        for (const Handle<SceneObject>& h : list)
            if (const SceneObject* o = h.get(); o && !inClosedLocker(*o) && !inClosedBar(*o))
                if (const Interactable* item = o->GetComponent<Interactable>();
                    item && item->isAllowToDrag != item->initAllowToDrag)
                    problems.push_back("the lockout is left on: \"" + o->name() + "\" may " +
                                       (item->isAllowToDrag ? "" : "not ") + "be dragged");
    };
    draggable(lockout->dragObject);
    draggable(lockout->characterObject);
    for (const Switched& s : tapColliders_)
        if (const Collider* c = s.collider.get(); c && c->enabled() != s.enabled)
            problems.push_back("the lockout is left on: the collider of \"" + c->object().name() + "\" is " +
                               (c->enabled() ? "on" : "off"));
}

void WorldInvariants::CheckSprays(Engine& engine, std::vector<std::string>& problems) {
    const AudioSource* loop = nullptr;
    if (const SoundManager* sound = SoundManager::instance.get()) loop = sound->loopSource.get();
    auto check = [&](const Component& c, bool spraying, const ParticleSystem* jet,
                     const std::shared_ptr<const AudioClip>& water) {
        const std::string name = "\"" + c.object().name() + "\"";
        if (spraying) problems.push_back("the hose of " + name + " is left spraying");
        if (jet && jet->isEmitting()) problems.push_back("the water jet of " + name + " is left on");
        if (water && loop && loop->isPlaying() && loop->clip == water)
            problems.push_back("the loop channel is left playing the water of " + name);
    };
    for (const WaterTankSpray* s : engine.FindComponents<WaterTankSpray>())
        check(*s, s->spraying(), s->WaterShowerPS.get(), s->WaterSound);
    for (const SoundsAndPSOnly* s : engine.FindComponents<SoundsAndPSOnly>())
        check(*s, s->spraying(), s->WaterShowerPS.get(), s->WaterSound);
}

void WorldInvariants::CheckCoins(Engine& engine, std::vector<std::string>& problems) {
    // The wallet is found by name, so this check starts working the day the economy's
    // wallet exists, with nothing to change here.
    if (SettingsStore* store = SettingsStore::current(); store && store->HasKey(StoreKeys::CurrentCoinAmount))
        if (const int stored = store->GetInt(StoreKeys::CurrentCoinAmount); stored < 0)
            problems.push_back("the stored coin balance is " + std::to_string(stored));
    for (SceneObject* o : engine.AllObjects())
        for (const auto& c : o->components()) {
            const ComponentType* type = c->type();
            if (!type || type->name() != "CoinCollectionSystem") continue;
            const FieldInfo* field = type->FindField("currentCoin");
            if (!field) continue;
            const Value balance = field->get(*c);
            if (const int* coins = balance.tryAs<int>(); coins && *coins < 0)
                problems.push_back("the wallet on \"" + o->name() + "\" holds " + std::to_string(*coins) +
                                   " coins");
        }
}

std::string WorldInvariants::CheckItem(Engine& engine, Interactable& item) const {
    SceneObject& o = item.object();
    const Vec3 p = o.transform().position();
    // The character bar hangs below the play area, so what it holds is outside the scene; what
    // a character holds may reach past the scene's edge where the character stands.
    const CharacterBarLink* bar = CharacterBarLink::current.get();
    const bool inBar = bar && Under(o, bar->object());
    const bool held = !o.CompareTag(SceneNames::Tag::kCharacter) && WithACharacter(o);
    if (const MainScript* main = MainScript::instance.get(); main && !inBar && !held)
        if (const SceneObject* bg = main->bgTransform.get())
            if (const SpriteRenderer* sprite = bg->GetComponent<SpriteRenderer>()) {
                const AxisBox scene = sprite->bounds();
                if (p.x < scene.min.x - kEps || p.x > scene.max.x + kEps || p.y < scene.min.y - kEps ||
                    p.y > scene.max.y + kEps)
                    return "is outside the scene";
            }

    const float r = item.boundsArea * 0.25f + kEps;
    SceneObject* parent = o.transform().parent();
    const Start* start = StartOf(item);
    const bool balloon = o.CompareTag(SceneNames::Tag::kBalloon);
    Rest rest;
    if (start && parent == start->parent.get() && Vec3::Distance(p, start->position) < kEps) {
        rest = Rest::Start;
    } else if (balloon && !parent && Vec3::Distance(p, item.dragStartPosition) < kEps) {
        rest = Rest::Start;  // a balloon reset goes back to where its own drag began
    } else if (inBar) {
        rest = Rest::Bar;
    } else if (parent) {
        if (const PlacingObjectData* area = parent->GetComponent<PlacingObjectData>()) {
            const Collider* c = parent->GetComponent<Collider>();
            // An area without points keeps the item where it landed: on its top, not
            // somewhere inside a tall region.
            if (!area->enabled() || !c || !c->OverlapsCircle(p.xy(), r) ||
                std::abs(p.y - c->bounds().max.y) > r + 0.15f)
                return "is inside an area but not on its top";
            rest = Rest::Area;
        } else {
            SceneObject* holder = parent->transform().parent();
            const PlacingObjectData* owner = holder ? holder->GetComponent<PlacingObjectData>() : nullptr;
            if (!owner ||
                std::ranges::none_of(owner->arrayOfPoints, [&](const auto& h) { return h.get() == parent; }))
                return "is under an object that is no area";
            if (Vec3::Distance(p, parent->transform().position()) > kEps)
                return "is on a point but not at it";
            if (owner->isTouchedObjectReset) return "is still held by an area that consumes items";
            rest = holder->CompareTag(SceneNames::Tag::kFaceObject) ? Rest::FacePoint : Rest::Point;
        }
    } else if (item.isOnGround) {
        if (!TouchesTagged(engine, SceneNames::Tag::kGround, p.xy(), r)) return "is on the ground but off it";
        rest = Rest::Ground;
    } else if (balloon) {
        const SpriteRenderer* own = o.GetComponent<SpriteRenderer>();
        const bool up = OnTaggedPivotLine(engine, SceneNames::Tag::kCeiling, p.y) ||
                        TouchesTagged(engine, SceneNames::Tag::kCeiling, p.xy(), r);
        if (!up) return "is a balloon below the ceiling";
        if (!own || own->sortingOrder != 50) return "is a balloon on the ceiling without order 50";
        rest = Rest::Ceiling;
    } else {
        return "is in mid-air";
    }

    // The layers each rest gives: the ground sorts by height on "Default_Layer"; a point puts
    // an arrived item on "Default" (a reset there, on its start layer; a seated character, and
    // what a character holds once it is sorted again, on "Default_Layer"); an area without
    // points sorts by place or height, or "Default" after the fall onto it; the ceiling and
    // the start draw as the scene drew the item. A mouth keeps the flying layer (what is
    // eaten goes), and the bar draws as the bar does; only "Drag_Layer" is wrong there.
    const std::string& own = item.initSortingLayer;
    for (Renderer* r : DrawingRenderers(o)) {
        const std::string& layer = r->sortingLayerName();
        bool fits = false;
        switch (rest) {
            case Rest::Ground:
                fits = layer == Layer::kDefaultLayer;
                break;
            case Rest::Ceiling:
                fits = layer == own;
                break;
            case Rest::Point:
                // A character on a seat sorts among the scene's things, by the seat, and so
                // does what its hands hold whenever it is sorted again.
                fits = layer == Layer::kDefault || layer == own ||
                       (WithACharacter(o) && layer == Layer::kDefaultLayer);
                break;
            case Rest::Area:
                fits = layer == Layer::kDefaultLayer || layer == Layer::kDefault || layer == own;
                break;
            case Rest::FacePoint:
                fits = true;
                break;
            case Rest::Bar:
                fits = layer != Layer::kDragLayer;
                break;
            case Rest::Start: {
                fits = layer == own;
                if (start)
                    for (const auto& [h, loaded] : start->layers)
                        if (h.get() == r) fits = fits || layer == loaded;
                // A start on an area without points may also be reached by a drop onto that
                // area at the very place: it then draws as anything resting on the area does.
                if (parent && parent->GetComponent<PlacingObjectData>())
                    fits = fits || layer == Layer::kDefaultLayer || layer == Layer::kDefault;
                break;
            }
        }
        if (!fits)
            return std::string("rests ") + NameOf(rest) + " with \"" + r->object().name() + "\" on \"" +
                   layer + "\"";
    }
    return "";
}

}  // namespace sv::monkey
