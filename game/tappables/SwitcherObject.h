#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Sequence.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A general on/off switch: a tap shows a set of objects (or plays a set of particle systems)
// and starts a looping sound on the object's own audio source; the next tap undoes it. In
// one-shot particle mode every tap replays the effects and the sound stops when the first
// effect's cycle is over. It can silence the background music ("BGMusic") while on.
class SwitcherObject : public Tappable {
public:
    bool isParticleSystemBased = false;                          // switches particle systems, not objects
    std::vector<Handle<SceneObject>> arrayOfToTurnOn;            // shown while on
    std::vector<Handle<ParticleSystem>> arrayOfParticleSystems;  // played while on
    bool isParticleLoopBased = true;                             // false: one-shot mode
    std::shared_ptr<const AudioClip> tappingSound;               // once at switch-on
    std::shared_ptr<const AudioClip> loopingSound;               // looped while on
    bool turnOffBGMusic = false;                                 // silence the background music while on
    float tmp = 0.f;                                             // the music volume before it was silenced
    bool touchCount = true;                                      // true: the next tap switches on

    // How many switches silence the background music now, and its volume before the first.
    static inline int bgMusicHolds = 0;
    static inline float bgMusicVolume = 1.f;

    // Switches on or off, unless the component is disabled, an item is carried or the tap
    // lands on the UI (then the camera-pan hold is left alone).
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    // The object's own audio source, which plays the switch's sounds.
    AudioSource* audioSource() const { return audioSourceObject.get(); }

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void WhenDisabled() override;

private:
    AudioSource& Source();
    void StartTheSound();
    void StopTheSound();
    void SilenceMusic();
    void ReleaseMusic();
    Sequence TurnOffSoundAfterTime(float timer);

    Handle<AudioSource> audioSourceObject;
    SequenceId oneShotTimer_ = 0;
    bool silencing_ = false;  // this switch holds the music silent
};

}  // namespace sv
