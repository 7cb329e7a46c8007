#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"

namespace sv {

class AudioSource;

// The mix model: every voice that is playing, with its gain, pitch and position. Positions
// advance in real time at the start of each frame, so sounds go on while the time scale is
// 0 (the settings panel pauses them itself); a voice started during a frame is heard from
// that frame's hand-over to the frontend. A non-looping voice ends when its position
// reaches the end of its clip. The frontend renders the voices with AudioMixer; tests read
// them.
class AudioSystem : public EngineModule, public CurrentInstance<AudioSystem> {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The system of the running engine (null when none is installed).

    // The voices as of the last hand-over to the frontend (or the last change), in the
    // order they started.
    const std::vector<AudioVoice>& voices() const { return voices_; }
    // The voices of one source (main voice and one-shots), in the order they started.
    std::vector<const AudioVoice*> VoicesOf(const AudioSource& source) const;

    // 1. Advances every voice that is not paused by the frame's real time; ends finished ones.
    void InputStage(Engine& engine) override;
    // 10. Brings every voice's gain, pitch and loop flag up to date with its source and the
    //     listener, for the frontend to render.
    void PresentStage(Engine& engine) override;
    // Ends the voices of a source that is removed.
    void ComponentDestroyed(Component& component) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    void StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                    float volumeScale);
    // Ends the source's main voice (and its one-shots too when `oneShotsToo`).
    void StopVoices(const AudioSource& source, bool oneShotsToo);
    AudioVoice* MainVoice(const AudioSource& source);
    const AudioVoice* MainVoice(const AudioSource& source) const;
    // Copies the source's settings into the voice; false when the voice has to end.
    bool Refresh(AudioVoice& voice) const;
    void RefreshAll();

    std::vector<AudioVoice> voices_;
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
};

}  // namespace sv
