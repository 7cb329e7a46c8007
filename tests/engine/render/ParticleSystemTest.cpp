/*
 * Runs a particle system through emission, stopping, clearing and frozen time, and checks its
 * state against its draw entry. The tests share one setup whose rate, lifetime and duration make
 * the expected counts easy to work out. Emitting and playing are separate states: a system that no
 * longer emits still plays until its last particle dies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// Returns a stopped, empty system, so a test decides when the clock starts by calling Play. At 60
// particles a second living 0.5 seconds, about 30 are alive once it runs steadily.
ParticleSystem& Burst(HeadlessWorld& w, bool looping) {
    ParticleSystem& ps = w.Create("sparks").AddComponent<ParticleSystem>();
    ps.Stop(false, true);  // plays on awake; start from a clean state
    ps.duration = 1.f;
    ps.looping = looping;
    ps.startLifetime = 0.5f;
    ps.rateOverTime = 60.f;
    ps.startSpeed = 2.f;
    ps.SetSortingLayerName("Drag_Layer");
    ps.sortingOrder = 12;
    return ps;
}

TEST(ParticleSystem, OneShotEmitsForItsDurationThenPlaysOutItsParticles) {
    HeadlessWorld w;
    ParticleSystem& ps = Burst(w, false);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    w.Advance(0.5);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_NEAR(ps.particleCount(), 30, 1);  // 60 per second, none old enough to die yet
    w.Advance(0.5);                          // the cycle is over: emitting stops
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    const DrawEntry* e = w.engine().module<RenderModule>()->drawList().Find(&ps);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, DrawKind::Particles);
    EXPECT_EQ(e->sortingOrder, 12);
    EXPECT_EQ(e->count, static_cast<uint32_t>(ps.particleCount()));
    // Longer than the 0.5 second lifetime, so even a particle born at the very end of the cycle is
    // gone.
    w.Advance(0.55);  // the last ones die
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(w.engine().module<RenderModule>()->drawList().Find(&ps), nullptr);
}

TEST(ParticleSystem, StopEndsEmissionClearEndsParticlesAndGameTimeDrivesIt) {
    HeadlessWorld w;
    ParticleSystem& ps = Burst(w, true);
    ps.Play();
    w.Advance(2.5);  // looping: still going past its duration
    EXPECT_TRUE(ps.isEmitting());
    ps.Stop();
    const int left = ps.particleCount();
    EXPECT_GT(left, 0);
    w.Step();
    // Not an exact count, since old particles may die during the step.
    EXPECT_LE(ps.particleCount(), left);  // nothing new
    EXPECT_TRUE(ps.isPlaying());
    Time::SetTimeScale(0.f);
    // A full second is twice the lifetime, so any particle left shows that its age did not
    // advance.
    w.Advance(1.0);
    EXPECT_GT(ps.particleCount(), 0);  // frozen with game time
    // Time scale is set through a static call, so it is put back to normal here.
    Time::SetTimeScale(1.f);
    ps.Play();
    ps.Stop(true, true);
    // Clearing takes effect at once, without a step.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

// Each run has its own world, so the seed is the only thing that differs between runs.
std::vector<ParticleQuad> RunSeeded(uint64_t seed) {
    HeadlessWorld w(1.f / 60.f, seed);
    ParticleSystem& ps = Burst(w, true);
    ps.shapeRadius = 0.5f;
    ps.gravityModifier = 1.f;
    ps.Play();
    w.Advance(0.4);
    const DrawList& list = w.engine().module<RenderModule>()->drawList();
    const DrawEntry* e = list.Find(&ps);
    if (!e) return {};
    auto quads = list.particles(*e);
    // The quads are copied out because the list they belong to goes away with the world on return.
    return {quads.begin(), quads.end()};
}

TEST(ParticleSystem, SameSeedSameParticles) {
    const auto a = RunSeeded(7), b = RunSeeded(7), c = RunSeeded(8);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    // The seed changes where particles go, not how many there are: the rate is fixed, and 0.4
    // seconds is too short for any to die.
    ASSERT_EQ(a.size(), c.size());
    EXPECT_NE(a[0].position, c[0].position);
}

}  // namespace
}  // namespace sv
