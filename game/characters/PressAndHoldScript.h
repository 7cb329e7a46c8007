#pragma once
#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A control in the world that works while it is held: a touch on it calls `pressMethod` on
// `target` by name, lifting the finger calls `releaseMethod` (a glass's tap: fill while held).
class PressAndHoldScript : public Tappable {
public:
    Handle<SceneObject> target;
    std::string pressMethod;
    std::string releaseMethod;
    std::shared_ptr<const AudioClip> pressSound;

    // Holds the camera pan, plays the sound and calls the press method.
    void StartActivity() override;
    // Calls the release method and lets the camera pan again.
    void StopActivity() override;

    static void Reflect(TypeBuilder& t);

private:
    bool held_ = false;
};

}  // namespace sv
