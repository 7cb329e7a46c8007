#pragma once
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"

namespace sv {

class Animator;
class AnimationClip;
class BoxCollider;
class Component;
class SceneObject;
struct Vec2;

// What the tappable scene objects share: the scene-state gate, the state keys under the
// objects' own names, the sound service's effect channel, the tap-through-UI test and a few
// guarded look-ups, so that each kind says only what is its own.
class TappableKit {
public:
    // The integer stored under the active scene's name (0 when absent): only 1 lets a
    // tappable restore its remembered state at start.
    static int SceneGate(const Component& c);
    // The state remembered under `object`'s name (0 when absent).
    static int Remembered(const SceneObject& object);
    // Writes `value` (0 or 1) under `object`'s name at once.
    static void Remember(const SceneObject& object, int value);

    // Plays `clip` once on the sound service's effect channel (nothing without one or a clip).
    static void PlayEffect(const std::shared_ptr<const AudioClip>& clip);
    // Stops the sound service's loop channel if it still plays `clip` (what another
    // component put on it since is left alone).
    static void StopLoopOf(const std::shared_ptr<const AudioClip>& clip);
    // Plays the sound service's standard button click on its effect channel.
    static void PlayButtonClick();

    // True when a tap should be ignored because it lands on the UI: the first touch's pointer
    // (or the mouse pointer, when GameManager::enableTouchCondition is off) is over a UI
    // control, or a UI control is selected. With no touch active nothing is tested.
    static bool TapLandsOnUi();
    // True when the scene's game manager says the game is paused (a modal panel is open);
    // false without one.
    static bool GamePaused();

    // Plays on `animator` the state named like `clip`; nothing when either is missing.
    static void PlayStateOf(Animator* animator, const std::shared_ptr<const AnimationClip>& clip);
    // Puts `animator` back to its default pose and disables it; nothing without one.
    static void RebindAndDisable(Animator* animator);
    // The clip at `index` of `clips`, or null past the end.
    template <class List>
    static auto At(const List& clips, size_t index) -> typename List::value_type {
        return index < clips.size() ? clips[index] : typename List::value_type{};
    }

    // Enables or disables the 2D collider of `object`; nothing without an object or collider.
    static void SetColliderEnabled(SceneObject* object, bool enabled);
    // Sets the offset and size (world units) of `object`'s box collider, if it has one.
    static void SetBox(SceneObject* object, Vec2 offset, Vec2 size);
    // Shows or hides `object`; nothing when it is not set.
    static void SetShown(SceneObject* object, bool shown);
};

}  // namespace sv
