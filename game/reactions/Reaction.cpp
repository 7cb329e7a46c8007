#include "game/reactions/Reaction.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"

namespace sv {

void Reaction::Reflect(TypeBuilder& t) {
    t.Field("sounds", &Reaction::sounds).Field("volume", &Reaction::volume);
}

void Reaction::WhenDisabled() {
    Sleep();
    for (int slot = 0; slot < kSlots; ++slot)
        if (slotsShown_ & (1 << slot)) Hide(slot);
}

void Reaction::Wake() {
    if (!isActiveAndEnabled()) return;
    if (RenderModule* render = RenderModule::current()) render->presentation().Wake(stepper_);
}

void Reaction::Sleep() {
    if (RenderModule* render = RenderModule::current()) render->presentation().Sleep(stepper_);
}

void Reaction::ShowAnew(const char* kind, const DrawEffect& effect, SceneObject* on, int slot) {
    RenderModule* render = RenderModule::current();
    if (!render) return;
    render->presentation().Set(on ? *on : object(), Owner(slot), kind, effect, &hints_[slot]);
    Shown(kind, slot);
}

void Reaction::Play(const char* kind, const EffectCurve& curve, SceneObject* on, int slot) {
    assert(slot >= 0 && slot < kSlots);
    if (!isActiveAndEnabled()) return;
    RenderModule* render = RenderModule::current();
    if (!render) return;
    render->presentation().Play(on ? *on : object(), Owner(slot), kind, curve, Time::time(), &hints_[slot]);
    Shown(kind, slot);
}

void Reaction::Hide(int slot) {
    assert(slot >= 0 && slot < kSlots);
    if (!(slotsShown_ & (1 << slot))) return;
    slotsShown_ &= ~(1 << slot);
    if (RenderModule* render = RenderModule::current()) render->presentation().Clear(Owner(slot));
}

void Reaction::PlayNextSound() {
    if (sounds.empty()) return;
    const auto& clip = sounds[nextSound_ % sounds.size()];
    nextSound_ = (nextSound_ + 1) % sounds.size();
    PlayClip(clip, volume);
}

namespace {

// The clips the effect channel started in one frame.
struct StartedThisFrame {
    HandleId source{};  // never reused, so a new world never finds an old record
    uint64_t frame = 0;
    std::vector<const AudioClip*> clips;
};

}  // namespace

void Reaction::PlayClip(const std::shared_ptr<const AudioClip>& clip, float gain) {
    // Through the sound service's effect channel, so that the sound setting holds for it too.
    SoundManager* sound = SoundManager::instance.get();
    AudioSource* s = sound ? sound->effectSource.get() : nullptr;
    if (!s || !clip) return;
    // Reactions woken together (a whole shelf of props at once) would lay the same clip over
    // itself as many times, which is no richer, only louder until it clips, and a voice each
    // for the mixer to carry: each clip starts once a frame.
    static StartedThisFrame started;
    if (!(started.source == s->handleId()) || started.frame != Time::frameCount()) {
        started.source = s->handleId();
        started.frame = Time::frameCount();
        started.clips.clear();
    }
    if (std::find(started.clips.begin(), started.clips.end(), clip.get()) != started.clips.end()) return;
    started.clips.push_back(clip.get());
    s->PlayOneShot(clip, gain);
}

AxisBox Reaction::DrawnBounds(const SceneObject* of) const {
    const SceneObject& o = of ? *of : object();
    Sprites& cache = sprites_[&o == &object() ? 0 : 1];
    const uint64_t stamp = o.engine().hierarchyStamp();
    if (cache.of != &o || cache.stamp != stamp) {
        cache.of = &o;
        cache.stamp = stamp;
        cache.list.clear();
        for (SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>(false)) cache.list.emplace_back(r);
    }
    bool any = false;
    AxisBox box{};
    for (const Handle<SpriteRenderer>& h : cache.list) {
        const SpriteRenderer* r = h.get();
        if (!r || !r->enabled() || !r->sprite) continue;
        const AxisBox b = r->bounds();
        if (!any) {
            box = b;
            any = true;
        } else {
            box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
            box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
        }
    }
    if (!any) {
        const Vec2 p = o.transform().position().xy();
        box = {p, p};
    }
    return box;
}

bool Reaction::Carried() const {
    // Asked by every reaction every frame: the ids compare without a look-up (generations
    // are never reused, so a gone item's id matches no object).
    return ItemMover::selectedItem.id() == object().handleId();
}

float Reaction::NamePhase() const {
    // Asked every frame by what runs all the time; worked out once.
    if (phase_ >= 0.f) return phase_;
    // FNV-1a: the same name gives the same phase on every machine and every run.
    uint32_t h = 2166136261u;
    for (unsigned char c : object().name()) h = (h ^ c) * 16777619u;
    phase_ = static_cast<float>(h % 1000u) / 1000.f;
    return phase_;
}

}  // namespace sv
