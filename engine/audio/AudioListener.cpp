#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace sv {

// The settings live in the engine's audio system, so that every engine (every test world)
// starts with full volume and no pause.
float AudioListener::volume() {
    const AudioSystem* s = AudioSystem::current();
    return s ? s->listenerVolume_ : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = AudioSystem::current()) {
        s->listenerVolume_ = std::clamp(volume, 0.f, 1.f);
        s->RefreshAll();
    }
}

bool AudioListener::paused() {
    const AudioSystem* s = AudioSystem::current();
    return s && s->listenerPaused_;
}

void AudioListener::SetPaused(bool paused) {
    if (AudioSystem* s = AudioSystem::current()) {
        s->listenerPaused_ = paused;
        s->RefreshAll();
    }
}

}  // namespace sv
