#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "game/reactions/Surface.h"

namespace sv {

class TypeBuilder;

// The put-down sounds of a scene by the kind of surface a prop lands on (one per scene; the
// play-scene template has it). Each kind's sounds are played in turn.
class SurfaceSounds : public Component {
public:
    std::vector<std::shared_ptr<const AudioClip>> wood;
    std::vector<std::shared_ptr<const AudioClip>> soft;
    std::vector<std::shared_ptr<const AudioClip>> metal;
    std::vector<std::shared_ptr<const AudioClip>> floor;
    float volume = 1.f;  // 0..1, of the sound service's effect channel

    // The scene's table (the one enabled last).
    static inline Handle<SurfaceSounds> instance;

    // The next sound of `kind`, or null when the kind has none.
    std::shared_ptr<const AudioClip> Next(Surface::Kind kind);

    // Forgets `instance` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    size_t next_[4] = {};
};

}  // namespace sv
