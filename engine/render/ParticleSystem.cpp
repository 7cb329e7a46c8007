/*
 * Steps a pool of particles in game time and hands them to the draw list as quads. Play opens a
 * cycle; every frame Simulate ages and moves the live particles, then emits new ones for the time
 * spent inside the cycle. `emitting_` says a cycle is running, while `playing_` outlasts it until
 * the last particle is gone, and Simulate does nothing once `playing_` is false.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"

namespace sv {

SV_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder& t) {
    Renderer::Reflect(t);
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("sprite", &ParticleSystem::sprite);
}

void ParticleSystem::WhenEnabled() {
    // Systems below this one are left to their own `playOnAwake`.
    if (playOnAwake) Play(false);
}

void ParticleSystem::EveryFrame() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    // A system already emitting keeps its cycle. A stopped one starts a new cycle, and particles
    // still alive from before carry on.
    if (!playing_ || !emitting_) {
        // Storage is taken once, so emitting never allocates.
        particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
        playing_ = true;
        StartCycle();
    }
    if (!withChildren) return;
    for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>())
        if (p != this) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    if (clear) Clear();
    // Stays true while particles remain, so that Simulate goes on ageing them.
    playing_ = !particles_.empty();
    if (!withChildren) return;
    for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) p->Stop(false, clear);
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::StartCycle() {
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    emitting_ = true;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    const Affine2& world = transform().localToWorld();
    const Vec2 origin{world.tx, world.ty};
    const float up = transform().rotation() + 90.f;
    // Particles over the limit are dropped, not owed: Simulate has already taken them off the
    // debt.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Draw in a fixed order (angle, radius, direction) so a seed replays exactly.
        const float at = Random::Range(0.f, 6.2831853f);
        // The square root spreads the starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. A zero radius makes no draw, which shifts
        // the later random numbers.
        const float r = shapeRadius > 0.f ? shapeRadius * std::sqrt(Random::Range(0.f, 1.f)) : 0.f;
        // With the object unrotated `up` is 90, so a `shapeAngle` of 25 gives directions from 77.5
        // to 102.5 degrees.
        const float dir = (up + Random::Range(-shapeAngle * 0.5f, shapeAngle * 0.5f)) * 3.14159265f / 180.f;
        Particle p;
        p.position = origin + Vec2{std::cos(at), std::sin(at)} * r;
        p.velocity = Vec2{std::cos(dir), std::sin(dir)} * startSpeed;
        p.age = 0.f;
        // Kept above zero because FillDraw divides by it.
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = startSize;
        p.rotation = 0.f;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || !(dt > 0.f)) return;
    const Vec2 gravity{0.f, -9.81f * gravityModifier};
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so that one is stepped next. This
            // avoids shifting the rest but does not keep their order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        // Emit only for the part of the frame inside the cycle; a loop carries the rest on.
        float left = dt;
        while (left > 0.f && emitting_) {
            // With a duration of 5, a cycle time of 4.9 and a frame of 0.25, the first pass covers
            // 0.1 and a looping system spends the other 0.15 in its next cycle.
            const float step = std::min(left, std::max(0.f, duration - cycleTime_));
            emitDebt_ += rateOverTime * step;
            // At 10 per second, a step of 0.25 owes 2.5: two are emitted and 0.5 is kept, so the
            // next such step emits three.
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
            cycleTime_ += step;
            left -= step;
            // Frame times summed in floats fall a hair short of the duration.
            if (cycleTime_ >= duration - 1e-5f) {
                // A looping system of zero duration must end here, since its steps of 0 would
                // never use up `left`.
                if (looping && duration > 0.f)
                    StartCycle();
                else {
                    emitting_ = false;
                    break;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

bool ParticleSystem::FillDraw(DrawList& list, DrawEntry& e) {
    if (particles_.empty()) return false;
    e.kind = DrawKind::Particles;
    FillSorting(e);
    e.color = startColor;
    e.sprite = sprite.get();
    e.count = static_cast<uint32_t>(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        ParticleQuad q;
        q.position = p.position;
        q.size = p.size;
        q.rotation = p.rotation;
        // Simulate removes a particle once its age reaches its lifetime, so the factor stays above
        // 0; at age 1 of 4 it is 0.75.
        q.color = fadeOut ? startColor.WithAlpha(startColor.a * (1.f - p.age / p.lifetime)) : startColor;
        const uint32_t at = list.AddParticle(q);
        // The quads go in one after another, so the first index and the count describe them all.
        if (i == 0) e.first = at;
    }
    return true;
}

}  // namespace sv
