/*
 * Builds the JSON state dump from small headless scenes and compares it with the values the tests
 * set. A probe component with reflected fields and a class with static state are registered, so
 * that the dump finds them by name. A dump is a snapshot of the moment it is built, so each test
 * sets up and steps its world first and builds again after a change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/StateDump.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

enum class Mood { Calm, Happy };

// Has one field of each kind the dump is checked for: a number, an enum, a handle to an object and
// a list.
class DumpProbe : public Component {
public:
    int count = 3;
    Mood mood = Mood::Happy;
    Handle<SceneObject> target;
    std::vector<float> heights{1.5f, 2.f};
    // The names given here become the keys under "fields". The enum labels go by position, so they
    // must keep the order of Mood: Happy has the value 1 and is written as the second label.
    static void Reflect(TypeBuilder& t) {
        t.Field("count", &DumpProbe::count)
            .EnumField("mood", &DumpProbe::mood, {"Calm", "Happy"})
            .Field("target", &DumpProbe::target)
            .Field("heights", &DumpProbe::heights);
    }
};
SV_REGISTER_COMPONENT(DumpProbe);

TEST(StateDump, WritesObjectsComponentsFieldsAndLog) {
    HeadlessWorld w;
    SceneObject& shelf = w.Create("Shelf");
    SceneObject& cup = w.Create("Cup", &shelf);
    cup.transform().SetLocalPosition({1, 2, 0});
    cup.SetTag("cup");
    auto& probe = shelf.AddComponent<DumpProbe>();
    probe.target = Handle<SceneObject>(cup);
    // A disabled component must still appear in the dump, with its fields and "enabled" set to
    // false.
    probe.SetEnabled(false);
    Log::Write("hello");
    w.store().SetInt("CurrentCoinAmount", 12);
    w.store().SetString("note", "hi");
    w.engine().SetActiveSceneName("Lobby Scene");
    w.Step(3);

    const nlohmann::json d = StateDump::Build(w.engine());
    EXPECT_EQ(d["scene"], "Lobby Scene");
    EXPECT_EQ(d["frames"], 3);
    // The parent comes before its child, so index 0 is the shelf and index 1 the cup; the lookups
    // below rely on that order.
    ASSERT_EQ(d["objects"].size(), 2u);
    const auto& c = d["objects"][1];
    EXPECT_EQ(c["path"], "Shelf/Cup");
    EXPECT_EQ(c["parent"], "Shelf");
    EXPECT_EQ(c["tag"], "cup");
    EXPECT_EQ(c["position"], nlohmann::json::array({1.f, 2.f, 0.f}));
    const auto& comp = d["objects"][0]["components"][0];
    EXPECT_EQ(comp["type"], "DumpProbe");
    EXPECT_EQ(comp["enabled"], false);
    EXPECT_EQ(comp["fields"]["count"], 3);
    EXPECT_EQ(comp["fields"]["mood"], "Happy");
    // A handle is written as the path of the object it refers to.
    EXPECT_EQ(comp["fields"]["target"], "Shelf/Cup");
    EXPECT_EQ(comp["fields"]["heights"], nlohmann::json::array({1.5f, 2.f}));
    // This holds only while nothing else writes to the log during the three steps after "hello".
    EXPECT_EQ(d["log"].back(), "hello");
    EXPECT_EQ(d["store"]["CurrentCoinAmount"], 12);
    EXPECT_EQ(d["store"]["note"], "hi");
}

// Program-wide state of a class, as the game's classes register theirs.
class DumpedStatics {
public:
    static inline int carried = 0;
    static inline std::string mode = "idle";
    // Repeats the initial values of the fields above, so a changed default has to be changed in
    // both places.
    static void ResetStatics() {
        carried = 0;
        mode = "idle";
    }
    static ProgramState::Fields ReadStatics() { return {{"carried", carried}, {"mode", mode}}; }
};
SV_REGISTER_PROGRAM_STATE(DumpedStatics);

TEST(StateDump, WritesVoicesParticlesAndProgramState) {
    HeadlessWorld w;
    SceneObject& radio = w.Create("Radio");
    AudioSource& source = radio.AddComponent<AudioSource>();
    // 48000 samples at 48000 a second last one second, so the half second played below ends before
    // the loop first wraps and the position can be compared directly.
    source.clip = std::make_shared<AudioClip>("audio/hum.wav", 48000, 1, std::vector<float>(48000, 0.1f));
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    ParticleSystem& sparks = w.Create("Sparks").AddComponent<ParticleSystem>();
    // 60 particles a second for half a second make about 30. None of them reaches its 5 s
    // lifetime, so the check for more than 20 leaves room for a late start.
    sparks.rateOverTime = 60.f;
    sparks.startLifetime = 5.f;
    sparks.Play();
    DumpedStatics::carried = 7;
    DumpedStatics::mode = "dragging";
    // 30 frames at the default 60 a second are the half second that the voice and particle checks
    // count on.
    w.Step(30);

    const nlohmann::json d = StateDump::Build(w.engine());
    ASSERT_EQ(d["voices"].size(), 1u);
    const auto& v = d["voices"][0];
    EXPECT_EQ(v["clip"], "audio/hum.wav");
    EXPECT_EQ(v["source"], "Radio");
    EXPECT_EQ(v["loop"], true);
    EXPECT_EQ(v["paused"], false);
    EXPECT_NEAR(v["gain"].get<float>(), 0.5f, 1e-5f);
    // Half a second played (within a frame: the voice may start in the frame after Play).
    EXPECT_NEAR(v["position"].get<double>(), 0.5, 1.0 / 60 + 1e-6);

    // Points into d, which therefore has to stay alive and unchanged while the pointer is used. It
    // stays null if no object has the name, and the assertion below then ends the test before the
    // pointer is read.
    const nlohmann::json* particles = nullptr;
    for (const auto& o : d["objects"])
        if (o["name"] == "Sparks") particles = &o["components"][0];
    ASSERT_TRUE(particles);
    EXPECT_EQ((*particles)["type"], "ParticleSystem");
    EXPECT_EQ((*particles)["emitting"], true);
    EXPECT_EQ((*particles)["liveParticles"], sparks.particleCount());
    EXPECT_GT(sparks.particleCount(), 20);
    // With a lifetime of 5 s the particles would still be alive one frame later, so a count of 0
    // shows that this stop removes them as well as ending emission.
    sparks.Stop(true, true);
    w.Step();
    const nlohmann::json stopped = StateDump::Build(w.engine());
    for (const auto& o : stopped["objects"])
        if (o["name"] == "Sparks") {
            EXPECT_EQ(o["components"][0]["emitting"], false);
            EXPECT_EQ(o["components"][0]["liveParticles"], 0);
        }

    EXPECT_EQ(d["programState"]["DumpedStatics"], (nlohmann::json{{"carried", 7}, {"mode", "dragging"}}));
    // Static members outlive the world, so they are put back for any test that runs later in the
    // same process.
    DumpedStatics::ResetStatics();
}

// Angles are written in the range above -180 up to and including 180, by adding or taking away
// whole turns: 270 - 360 = -90, 540 - 360 = 180, -190 + 360 = 170 and 725 - 720 = 5. The excluded
// end, -180, becomes 180.
TEST(StateDump, RotationIsWrittenInTheHalfOpenTurnAroundZero) {
    const struct {
        float set;
        float dumped;
    } cases[] = {{0, 0}, {-45, -45}, {180, 180}, {-180, 180}, {270, -90}, {540, 180}, {-190, 170}, {725, 5}};
    HeadlessWorld w;
    SceneObject& o = w.Create("Turner");
    for (const auto& c : cases) {
        // The same object is turned again for each case with no step between, so the dump has to
        // read the current transform.
        o.transform().SetLocalRotation(c.set);
        const nlohmann::json d = StateDump::Build(w.engine());
        EXPECT_NEAR(d["objects"][0]["rotationZ"].get<float>(), c.dumped, 1e-3f) << c.set;
    }
}

}  // namespace
}  // namespace sv
