#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A hinged door: a tap swaps its closed and open pictures and tap area; while open a next
// button shows (tappable 0.5 s after opening) and an effect plays.
class DoorScript : public Tappable {
public:
    Handle<SceneObject> doorOpen, doorClose;
    Vec2 openSize{1.f, 1.f}, openOffset{}, closeSize{1.f, 1.f}, closeOffset{};
    Handle<SceneObject> nextButton;  // may be absent
    std::shared_ptr<const AudioClip> openSound, closeSound;
    Handle<ParticleSystem> PSystem;  // may be absent

    // Sets the camera-pan hold and opens or closes.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    // Makes the next button tappable (called 0.5 s after opening).
    void ActivateButton();
    bool opened() const { return isDoorOpened; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    bool isDoorOpened = false;
};

}  // namespace sv
