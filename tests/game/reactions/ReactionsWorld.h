#pragma once
// Helpers for the reaction tests: reactions put on every object of a scene that fits them,
// taken off again, and the state dump without their own entries.
#include <nlohmann/json.hpp>

namespace sv {
class Engine;
}

namespace sv::reactions_test {

// Puts every reaction kind that fits on each object that lacks it: lift, landing, wiggle and
// pop-in on draggables, bob on balloons, wiggle on tappables, gulp on consuming areas, smile
// on the other areas, breathing on characters, and the edge glide on the main camera.
void AddEveryReaction(Engine& engine);
// Destroys every reaction component and the edge glide (at the end of the frame).
void RemoveEveryReaction(Engine& engine);
// The dump without what reactions add: their components, the presentation and their voices.
nlohmann::json WithoutReactions(nlohmann::json dump);

}  // namespace sv::reactions_test
