#include "game/flow/MinigameAudioScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(MinigameAudioScript);

void MinigameAudioScript::Reflect(TypeBuilder& t) {
    t.Field("backgroundMusic", &MinigameAudioScript::backgroundMusic);
}

void MinigameAudioScript::BeforeFirstFrame() {
    if (AudioSource* music = backgroundMusic.get()) {
        if (GameManager::musicState)
            music->Play();
        else
            music->Stop();
    }
    // Sound off is a mute, as the settings panel has it: a source keeps its volume, so the
    // panel's unmute brings it back. Instrument music is silent by its own volume until an
    // instrument plays: its volume is never touched, and it is only muted, never unmuted.
    const bool muted = !GameManager::soundState;
    audios.clear();
    for (AudioSource* source : object().engine().FindComponents<AudioSource>(true)) {
        audios.emplace_back(source);
        const SceneObject& o = source->object();
        if (o.CompareTag("BackgroundMusic") || o.name() == SceneNames::Object::kBgMusic) continue;
        if (o.CompareTag("InstrumentMusic") && !muted) continue;
        source->mute = muted;
    }
    if (SoundManager* sound = SoundManager::instance.get()) {
        for (const Handle<AudioSource>& channel : {sound->effectSource, sound->loopSource})
            if (AudioSource* s = channel.get()) s->mute = muted;
    }
    if (SceneObject* piano = object().engine().FindObject("PianoMusic"))
        if (AudioSource* s = piano->GetComponent<AudioSource>()) s->volume = 0.f;
}

}  // namespace sv
