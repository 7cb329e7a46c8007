#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;

// The scene's sound service: one-shot effects, button sounds and one looping sound, each on
// its own audio source from the scene data (the service never configures them). The newest
// one is `instance`.
class SoundManager : public Component {
public:
    static inline Handle<SoundManager> instance;

    Handle<AudioSource> effectSource;  // one-shot effects, which may overlap
    Handle<AudioSource> buttonSource;  // one-shot button sounds
    Handle<AudioSource> loopSource;    // one looping sound at a time
    std::shared_ptr<const AudioClip> buttonClick;

    // Plays `clip` once on the effect channel, over whatever it plays.
    void PlayEffect(std::shared_ptr<const AudioClip> clip);
    // Plays `clip` once on the button channel.
    void ButtonTap(std::shared_ptr<const AudioClip> clip);
    // Makes `clip` the loop channel's clip and starts it; what looped before stops.
    void PlayLoop(std::shared_ptr<const AudioClip> clip);
    // Stops the loop channel and clears its clip.
    void StopLoop();
    // Sets the volume (0..1) of the effect and loop channels, not the button channel.
    void ChangeVolume(float value);

    // Forgets `instance` (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
};

}  // namespace sv
