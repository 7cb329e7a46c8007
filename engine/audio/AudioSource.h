#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace sv {

// Plays audio clips from a scene object: one main clip (Play) and any number of overlapping
// one-shots (PlayOneShot). The fields are read by the mix model every frame, so a change of
// volume, mute, pitch or loop is heard from the frame's hand-over to the mixer; assigning
// another clip ends the main voice.
//
// - With playOnStart, the clip starts each time the source becomes enabled on an active
//   object (also when its scene loads).
// - Disabling the source or deactivating its object stops everything it plays.
// - Pause / Resume hold and release every voice of the source (main and one-shots).
// - Sounds run in real time: a time scale of 0 does not stop them.
// - Nothing plays from a source that is disabled or on an inactive object.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;  // the main clip
    float volume = 1.f;                     // 0..1 (clamped when mixed)
    bool mute = false;                      // silences every voice; they keep advancing
    bool loop = false;                      // the main clip wraps at its end
    float pitch = 1.f;                      // playback rate of every voice, >= 0
    bool playOnStart = true;

    // Starts `clip` from its beginning as the main voice (restarting it when it plays) and
    // releases a pause. Callable by name.
    void Play();
    // Ends the main voice and every one-shot of this source; releases a pause. Callable by name.
    void Stop();
    // Holds every voice of this source where it is. Callable by name.
    void Pause();
    // Releases Pause: the voices go on from where they were. Callable by name.
    void Resume();
    // Plays `clip` once on top of whatever this source plays, at volume * `volumeScale`
    // (>= 0). It never loops and ends on its own.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);

    // The main voice is playing and the source is not paused.
    bool isPlaying() const;
    bool paused() const { return paused_; }
    // Seconds into the main clip as of the start of the frame, or as set since (0 when it is
    // not playing).
    double time() const;
    // Moves the main voice to `seconds` into its clip (clamped to the clip), heard from the
    // frame's hand-over.
    void SetTime(double seconds);

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    friend class AudioSystem;
    bool paused_ = false;
};

}  // namespace sv
