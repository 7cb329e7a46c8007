#pragma once
#include <optional>

#include "engine/core/Vec2.h"

namespace sv {
class Camera;
class SceneObject;
}  // namespace sv

namespace sv::game_test {

// A screen point (inside a `screenWidth` x `screenHeight` screen) where a touch picks `item`:
// a point of a 5 x 5 grid over its collider's box that lies inside the collider, off the UI
// (no pick under a button, such as the character bar's toggle), where `item` is the touchable
// object that draws highest within 0.1 of the finger, as the drag controller chooses. Nothing
// when there is none, or when `item` has no collider or is inactive.
std::optional<Vec2> PickPoint(Camera& camera, SceneObject& item, int screenWidth, int screenHeight);

}  // namespace sv::game_test
