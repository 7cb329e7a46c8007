#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/StateDump.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

enum class Mood { Calm, Happy };

class DumpProbe : public Component {
public:
    int count = 3;
    Mood mood = Mood::Happy;
    Handle<SceneObject> target;
    std::vector<float> heights{1.5f, 2.f};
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
    probe.SetEnabled(false);
    Log::Write("hello");
    w.store().SetInt("CurrentCoinAmount", 12);
    w.store().SetString("note", "hi");
    w.engine().SetActiveSceneName("Lobby Scene");
    w.Step(3);

    const nlohmann::json d = StateDump::Build(w.engine());
    EXPECT_EQ(d["scene"], "Lobby Scene");
    EXPECT_EQ(d["frames"], 3);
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
    EXPECT_EQ(comp["fields"]["target"], "Shelf/Cup");
    EXPECT_EQ(comp["fields"]["heights"], nlohmann::json::array({1.5f, 2.f}));
    EXPECT_EQ(d["log"].back(), "hello");
    EXPECT_EQ(d["store"]["CurrentCoinAmount"], 12);
    EXPECT_EQ(d["store"]["note"], "hi");
}

}  // namespace
}  // namespace sv
