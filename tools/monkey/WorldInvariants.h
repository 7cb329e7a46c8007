#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace sv {
class Camera;
class Collider;
class Engine;
class Interactable;
class Renderer;
class SceneObject;
}  // namespace sv

namespace sv::monkey {

// What must hold in a play scene once the fingers are up and everything has settled: every
// draggable rests somewhere a child would expect (a point, an area, the ground, the ceiling,
// its start or the character bar), inside the scene, on the sorting layer that rest gives;
// no drag, held tap, camera-pan hold, lockout or spray is left on; the time scale is back at 1; the
// coin balance is never negative. A new subsystem with a state of its own that must come back
// adds its check to Check().
class WorldInvariants {
public:
    // Notes where every draggable of the loaded scene starts and what the lockout switches;
    // call after the scene's first frame.
    explicit WorldInvariants(Engine& engine);

    // Every broken invariant, one line each, naming the object and where it is.
    std::vector<std::string> Check(Engine& engine) const;

    // Screen points (pixels) worth touching now: the collider centre of every touchable
    // object (draggables and tappables) that the main camera shows inside `window` (pixels).
    static std::vector<Vec2> Targets(Engine& engine, const Camera& camera, Vec2 window);

private:
    struct Start {
        Handle<Interactable> item;
        Handle<SceneObject> parent;
        Vec3 position;
        std::vector<std::pair<Handle<Renderer>, std::string>> layers;  // as loaded
    };
    struct Switched {
        Handle<Collider> collider;
        bool enabled;
    };

    const Start* StartOf(const Interactable& item) const;
    std::string CheckItem(Engine& engine, Interactable& item) const;
    void CheckController(std::vector<std::string>& problems) const;
    void CheckLockout(const Engine& engine, std::vector<std::string>& problems) const;
    static void CheckCoins(Engine& engine, std::vector<std::string>& problems);
    // No hose, water spot, jet or water loop left on once the fingers are up.
    static void CheckSprays(Engine& engine, std::vector<std::string>& problems);

    std::vector<Start> starts_;
    std::vector<Switched> tapColliders_;
};

}  // namespace sv::monkey
