#include "game/tappables/SwitcherObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/ItemMover.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(SwitcherObject);
SV_REGISTER_PROGRAM_STATE(SwitcherObject);

namespace {
constexpr const char* kMusicObject = "BGMusic";

AudioSource* Music() {
    Engine* engine = Engine::current();
    SceneObject* music = engine ? engine->FindObject(kMusicObject) : nullptr;
    return music ? music->GetComponent<AudioSource>() : nullptr;
}
}  // namespace

void SwitcherObject::Reflect(TypeBuilder& t) {
    t.Field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased)
        .Field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn)
        .Field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems)
        .Field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased)
        .Field("tappingSound", &SwitcherObject::tappingSound)
        .Field("loopingSound", &SwitcherObject::loopingSound)
        .Field("turnOffBGMusic", &SwitcherObject::turnOffBGMusic)
        .Field("tmp", &SwitcherObject::tmp)
        .Field("touchCount", &SwitcherObject::touchCount);
}

void SwitcherObject::ResetStatics() {
    bgMusicHolds = 0;
    bgMusicVolume = 1.f;
}

ProgramState::Fields SwitcherObject::ReadStatics() {
    return {{"bgMusicHolds", bgMusicHolds}, {"bgMusicVolume", bgMusicVolume}};
}

void SwitcherObject::BeforeFirstFrame() {
    Source();
    if (BoxCollider* box = object().GetComponent<BoxCollider>()) box->SetTrigger(true);
    if (const int layer = PhysicsLayers::IndexOf("TappableObject"); layer >= 0) object().SetLayer(layer);
}

// The switch's own source, added when the object has none. It is made at full volume and
// muted while sound is off, because the settings panel switches sound by muting: a source
// made at volume 0 would stay silent when sound is turned on again.
AudioSource& SwitcherObject::Source() {
    if (AudioSource* s = audioSourceObject.get()) return *s;
    AudioSource* s = object().GetComponent<AudioSource>();
    if (!s) {
        s = &object().AddComponent<AudioSource>();
        s->playOnStart = false;
        s->loop = true;
        s->volume = 1.f;
        s->mute = !GameManager::soundState;
    }
    audioSourceObject = s;
    return *s;
}

void SwitcherObject::StartActivity() {
    if (!enabled() || ItemMover::selectedItem) return;
    Animator* animator = object().GetComponent<Animator>();
    if (animator) animator->SetEnabled(true);
    if (TappableKit::TapLandsOnUi()) return;
    CameraController::stop = true;

    if (isParticleSystemBased) {
        if (touchCount) {
            StartTheSound();
            for (auto& ps : arrayOfParticleSystems)
                if (ParticleSystem* p = ps.get()) p->Play();
            if (!isParticleLoopBased) {
                // A later tap restarts the sound, so it owns the stop: an earlier timer would
                // cut it short.
                if (oneShotTimer_) StopSequence(oneShotTimer_);
                const ParticleSystem* first =
                    arrayOfParticleSystems.empty() ? nullptr : arrayOfParticleSystems[0].get();
                oneShotTimer_ = StartSequence(TurnOffSoundAfterTime(first ? first->duration : 0.f));
                return;
            }
        } else {
            StopTheSound();
            for (auto& ps : arrayOfParticleSystems)
                if (ParticleSystem* p = ps.get()) p->Stop();
        }
    } else if (touchCount) {
        StartTheSound();
        for (auto& o : arrayOfToTurnOn) TappableKit::SetShown(o.get(), true);
    } else {
        if (animator) {
            animator->SetEnabled(false);
            animator->Rebind();
        }
        StopTheSound();
        for (auto& o : arrayOfToTurnOn) TappableKit::SetShown(o.get(), false);
    }
    touchCount = !touchCount;
}

void SwitcherObject::StopActivity() {
    CameraController::stop = false;
}

void SwitcherObject::StartTheSound() {
    AudioSource& s = Source();
    if (tappingSound) s.PlayOneShot(tappingSound);
    s.clip = loopingSound;
    s.Play();
    if (turnOffBGMusic) SilenceMusic();
}

void SwitcherObject::StopTheSound() {
    AudioSource& s = Source();
    s.Stop();
    s.clip.reset();
    if (turnOffBGMusic) ReleaseMusic();
}

// The music player outlives the scene, so the volume it had before any switch silenced it is
// kept once for all switches and given back when the last of them lets go.
void SwitcherObject::SilenceMusic() {
    if (!silencing_) {
        if (bgMusicHolds == 0)
            if (AudioSource* music = Music()) bgMusicVolume = music->volume;
        ++bgMusicHolds;
        silencing_ = true;
    }
    tmp = bgMusicVolume;
    if (AudioSource* music = Music()) music->volume = 0.f;
}

void SwitcherObject::ReleaseMusic() {
    if (!silencing_) return;
    silencing_ = false;
    if (--bgMusicHolds > 0) return;
    bgMusicHolds = 0;
    if (AudioSource* music = Music()) music->volume = bgMusicVolume;
}

Sequence SwitcherObject::TurnOffSoundAfterTime(float timer) {
    co_await Wait(timer);
    oneShotTimer_ = 0;
    AudioSource& s = Source();
    s.Stop();
    s.clip.reset();
    ReleaseMusic();
}

// A switch that goes away while it holds the music silent (the scene is left, the component
// is switched off) gives the music back.
void SwitcherObject::WhenDisabled() {
    ReleaseMusic();
}

}  // namespace sv
