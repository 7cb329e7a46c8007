#include "game/characters/MusicAndAnimationHandler.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/PlacingObjectData.h"

namespace sv {

SV_REGISTER_COMPONENT(MusicAndAnimationHandler).NeedsOnObject<PlacingObjectData>();

namespace {

struct Instrument {
    std::string_view name;
    std::string_view state;
    bool grows;  // tweens to scale 1 in the hand
};

// The first four are the classic band; the last three are the station's own instruments,
// each with its own playing clip.
constexpr std::array<Instrument, 7> kInstruments = {{
    {"accordion", "AccordionAnim", false},
    {"Cello", "AccordionAnim", false},
    {"Saxophone", "SaxophoneAnimation", true},
    {"Guitar", "SaxophoneAnimation", true},
    {"Drum", "DrumAnimation", false},
    {"Trumpet", "TrumpetAnimation", true},
    {"Xylophone", "XylophoneAnimation", false},
}};

constexpr float kGrowSeconds = 0.2f;

const Instrument* Find(std::string_view name) {
    for (const Instrument& i : kInstruments)
        if (i.name == name) return &i;
    return nullptr;
}

AudioSource* MusicOf(SceneObject& instrument) {
    return instrument.transform().childCount() > 1
               ? instrument.transform().child(1)->GetComponent<AudioSource>()
               : nullptr;
}

ParticleSystem* NotesOf(SceneObject& instrument) {
    return instrument.transform().childCount() > 0
               ? instrument.transform().child(0)->GetComponent<ParticleSystem>()
               : nullptr;
}

// Plays the state named like the first clip of the animator's controller: the standing pose.
void PlayFirstClip(Animator& animator) {
    if (!animator.controller) return;
    for (const AnimatorState& s : animator.controller->states())
        if (s.clip) return animator.Play(s.clip->name());
}

}  // namespace

void MusicAndAnimationHandler::Reflect(TypeBuilder& t) {
    t.Field("tempObject", &MusicAndAnimationHandler::tempObject)
        .Field("check", &MusicAndAnimationHandler::check);
}

std::string_view MusicAndAnimationHandler::AnimationFor(std::string_view name) {
    const Instrument* i = Find(name);
    return i ? i->state : std::string_view();
}

SceneObject* MusicAndAnimationHandler::Character() const {
    const PlacingObjectData* area = object().GetComponent<PlacingObjectData>();
    return area ? area->characterObject.get() : nullptr;
}

void MusicAndAnimationHandler::WhenEnabled() {
    if (PlacingObjectData* area = object().GetComponent<PlacingObjectData>())
        area->OnObjectPlaced.Add(this, [this](Transform& point) { OnPlaced(point); });
}

// A hand switched off (the bar parks its character and sends the instrument home) is never
// stepped again: the playing ends here, or the instrument would go on sounding at home.
void MusicAndAnimationHandler::WhenDisabled() {
    if (PlacingObjectData* area = object().GetComponent<PlacingObjectData>())
        area->OnObjectPlaced.Remove(this);
    if (check) EndPlaying();
}

void MusicAndAnimationHandler::OnPlaced(Transform& point) {
    if (point.childCount() == 0) return;
    SceneObject& item = *point.child(0);
    Log::Write("indeerrrr hai 1");
    const Instrument* instrument = Find(item.name());
    if (!instrument) return;
    SceneObject* character = Character();
    if (Animator* animator = character ? character->GetComponent<Animator>() : nullptr)
        animator->Play(std::string(instrument->state));
    if (instrument->grows) TweenSystem::Scale(&item, 1.f, kGrowSeconds);
    if (AudioSource* music = MusicOf(item)) music->volume = 1.f;
    if (ParticleSystem* notes = NotesOf(item)) notes->Play();
    tempObject = &item;
    check = true;
}

void MusicAndAnimationHandler::EveryFrame() {
    if (!check) return;
    if (transform().childCount() > 0 && transform().child(0)->transform().childCount() > 0) return;
    EndPlaying();
}

void MusicAndAnimationHandler::EndPlaying() {
    check = false;
    if (SceneObject* instrument = tempObject.get()) {
        if (AudioSource* music = MusicOf(*instrument)) music->volume = 0.f;
        if (ParticleSystem* notes = NotesOf(*instrument)) notes->Stop();
    }
    tempObject.reset();
    SceneObject* character = Character();
    Animator* animator = character ? character->GetComponent<Animator>() : nullptr;
    if (!animator) return;
    // The other hand may still be playing: the character goes on with that instrument.
    for (MusicAndAnimationHandler* hand : character->GetComponentsInChildren<MusicAndAnimationHandler>(false))
        if (hand != this && hand->check)
            if (SceneObject* other = hand->tempObject.get()) {
                animator->Play(std::string(AnimationFor(other->name())));
                return;
            }
    PlayFirstClip(*animator);
}

}  // namespace sv
