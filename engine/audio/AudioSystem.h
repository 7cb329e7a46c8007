#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SampleClock.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"

namespace sv {

class AudioSource;

// The mix model: every voice that is playing, with its gain, pitch and position. The
// positions belong to the mixer (mixer()): an audio device pulls sound from it on its own
// clock and the positions advance by exactly what it pulled. Without a device, the system
// advances the mixer at the start of each frame by the frame's real time, counted in whole
// samples at kFrameClockRate (the fraction carried), so positions are the same for the same
// frames on every machine.
//
// - Sounds go on while the time scale is 0 (the settings panel pauses them itself).
// - What the game changes (start, stop, volume, pitch, loop, pause, SetTime) is handed to
//   the mixer at the end of the frame and at the start of the next: a voice started during
//   a frame is heard from that frame's hand-over.
// - Game code reads the positions as of the start of the frame (the mixer's, read back
//   then); a non-looping voice ends when its position reaches the end of its clip.
class AudioSystem : public EngineModule, public CurrentInstance<AudioSystem> {
public:
    // The rate (Hz) in which the frame clock counts samples when no device pulls.
    static constexpr int kFrameClockRate = 48000;

    AudioSystem();
    ~AudioSystem() override;

    // The system of the running engine (null when none is installed).

    // The voices in the order they started, with positions as of the start of the frame
    // (or as set since).
    const std::vector<AudioVoice>& voices() const { return voices_; }
    // The voices of one source (main voice and one-shots), in the order they started.
    std::vector<const AudioVoice*> VoicesOf(const AudioSource& source) const;
    // The mixer that plays the voices; shared so that a device may outlive the system (it
    // then plays silence).
    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }

    // 1. Hands over what changed since the last frame, advances the mixer by the frame's real
    //    time unless something else clocks it, reads the positions back and ends the voices
    //    that reached their end.
    void InputStage(Engine& engine) override;
    // 10. Brings every voice's gain, pitch and loop flag up to date with its source and the
    //     listener and hands the voices to the mixer.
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
    // Moves the voice to `frames` into its clip; the mixer takes it at the next hand-over.
    void MoveVoice(AudioVoice& voice, double frames);
    // Copies the source's settings into the voice; false when the voice has to end.
    bool Refresh(AudioVoice& voice) const;
    // What a refresh reads of one source.
    struct SourceSettings {
        HandleId id{};
        const AudioSource* source = nullptr;
        float pitch = 1.f, volume = 0.f;
        bool paused = false, silent = false;
    };
    // As Refresh, reusing `last` while the voices come from the source it was read from.
    bool Refresh(AudioVoice& voice, SourceSettings& last) const;
    void RefreshAll();
    void HandOver();
    // True when the mixer already plays exactly what `voices_` says.
    bool HandedOverAlready() const;

    // What the mixer was last handed of each voice (all it reads of a voice it plays
    // already), so that an unchanged frame hands nothing over.
    struct Handed {
        uint64_t id;
        const AudioClip* clip;
        float gain, pitch;
        bool loop, paused;
        bool operator==(const Handed&) const = default;
    };

    std::vector<AudioVoice> voices_;
    std::vector<Handed> handed_;
    std::vector<AudioMixer::Seek> seeks_;  // SetTime calls not yet handed over
    std::shared_ptr<AudioMixer> mixer_;
    SampleClock clock_{kFrameClockRate};
    uint64_t nextId_ = 1;
    float listenerVolume_ = 1.f;
    bool listenerPaused_ = false;
};

}  // namespace sv
