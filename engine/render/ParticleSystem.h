#pragma once
#include <memory>
#include <vector>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace sv {

// Emits particles from its object's position in game time and draws them as quads on its
// own sorting layer and order. Each cycle lasts `duration`; a looping system starts the next
// cycle at once, a one-shot one stops emitting and plays on until its last particle dies.
// Particles live in world space; every random draw goes through sv::Random.
class ParticleSystem : public Renderer {
public:
    // ---- main settings
    float duration = 5.f;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;    // starts when it becomes enabled
    float startLifetime = 5.f;  // seconds a particle lives
    float startSpeed = 5.f;     // world units per second
    float startSize = 1.f;      // world units
    Color startColor = Color::White();
    // Particles fade to transparent over their life.
    bool fadeOut = false;
    float gravityModifier = 0.f;  // times 9.81 world units per second squared, downwards
    int maxParticles = 1000;
    // ---- emission and shape
    float rateOverTime = 10.f;  // particles per second while emitting
    int burstCount = 0;         // particles emitted at once when a cycle starts
    float shapeRadius = 0.f;    // particles start within this distance (world units)
    float shapeAngle = 25.f;    // degrees of spread around the object's up direction
    // Drawn on each particle; none draws a soft round dot.
    std::shared_ptr<const SpriteAsset> sprite;

    // Starts (or restarts after a stop) emitting; also plays the systems below it.
    void Play(bool withChildren = true);
    // Stops emitting; the live particles play out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    // Played and not yet finished: emitting, or a finished one-shot whose particles live.
    bool isPlaying() const { return playing_; }
    // Inside a cycle and emitting.
    bool isEmitting() const { return emitting_; }
    // Emitting or some particle alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Advances the particles by `dt` game seconds (the per-frame step does this).
    void Simulate(float dt);

    bool FillDraw(DrawList& list, DrawEntry& out) override;
    static void Reflect(TypeBuilder& t);

protected:
    // Many of them step in one run: by their own loop, the hook inlined (see ComponentStepper).
    friend class sv::ComponentStepper;
    void WhenEnabled() override;
    void EveryFrame() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
    };
    void StartCycle();
    std::vector<Particle> particles_;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;  // fractional particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace sv
