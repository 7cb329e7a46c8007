#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"

namespace sv {

class AudioSource;

// One sound being played: a source's main clip or one of its one-shots. The mix model
// keeps these; the mixer turns them into samples.
struct AudioVoice {
    uint64_t id = 0;  // names the voice to the mixer; later voices have larger ids
    Handle<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.f;  // the one-shot's own scale; 1 for the main voice
    // What the voice is heard at: volume (0..1) * volumeScale * (mute ? 0 : 1) * listener
    // volume (0..1); 0 while paused.
    float gain = 0.f;
    float pitch = 1.f;  // playback rate: 2 plays twice as fast and an octave higher
    // Frames into the clip (fractional with pitch); the clip's length once a non-looping
    // voice has played to its end.
    double position = 0.0;
    bool loop = false;  // wraps at the end (main voices of looping sources only)
    bool oneShot = false;
    bool paused = false;  // the source or the listener is paused: the position holds
};

}  // namespace sv
