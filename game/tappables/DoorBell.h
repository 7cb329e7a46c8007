#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AudioClip.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A door bell: it swings (its animator's default animation) only while the finger is down,
// and rings at the tap.
class DoorBell : public Tappable {
public:
    std::shared_ptr<const AudioClip> BellSound;

    // Sets the camera-pan hold, starts the swing and rings.
    void StartActivity() override;
    // Puts the bell back to rest, stops the swing and clears the camera-pan hold.
    void StopActivity() override;

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
