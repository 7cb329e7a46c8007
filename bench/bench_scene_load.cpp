// Loading a 300-object scene (three components each, references across the scene, a shared
// sprite) from JSON text: the check alone, and the check plus building it in the engine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace sv {
namespace {

// BnItem::Reflect lists the names of these values in the same order, so a new kind has to be added
// in both places at the same position.
enum class BnKind { Prop, Door, Light };

class BnRenderer : public Component {
public:
    std::shared_ptr<const SpriteAsset> sprite;
    Color color;
    std::string sortingLayer = "Default";
    int order = 0;
    // The strings here are the keys MakeScene writes under "fields" for this component. A member
    // renamed in the text has to be renamed here as well.
    static void Reflect(TypeBuilder& t) {
        t.Field("sprite", &BnRenderer::sprite)
            .Field("color", &BnRenderer::color)
            .Field("sortingLayer", &BnRenderer::sortingLayer)
            .Field("order", &BnRenderer::order);
    }
};
SV_REGISTER_COMPONENT(BnRenderer);

class BnCollider : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    bool trigger = false;
    static void Reflect(TypeBuilder& t) {
        t.Field("size", &BnCollider::size)
            .Field("offset", &BnCollider::offset)
            .Field("trigger", &BnCollider::trigger);
    }
};
SV_REGISTER_COMPONENT(BnCollider);

class BnItem : public Component {
public:
    BnKind kind = BnKind::Prop;
    float speed = 0.f;
    Vec3 home;
    // The scene text gives these references as object ids, and the target may stand later in the
    // text than the item that names it: item 1 points at object 11.
    Handle<SceneObject> area;
    std::vector<Handle<SceneObject>> points;
    Handle<BnCollider> collider;
    static void Reflect(TypeBuilder& t) {
        t.EnumField("kind", &BnItem::kind, {"Prop", "Door", "Light"})
            .Field("speed", &BnItem::speed)
            .Field("home", &BnItem::home)
            .Field("area", &BnItem::area)
            .Field("points", &BnItem::points)
            .Field("collider", &BnItem::collider);
    }
};
SV_REGISTER_COMPONENT(BnItem);

// 100 roots with two children each.
std::string MakeScene() {
    // Grows by appending: the lambda below writes to the end of whatever this string holds at the
    // time, which the loop relies on when it swaps buffers.
    std::string s = R"({"format": 1, "objects": [)";
    int id = 0;
    auto object = [&](int self, bool last, const std::string& children) {
        // Picks a target in 1..300 that is never the object itself. Object 1 gets (7 + 3) % 300 +
        // 1 = 11, and object 300 gets 2103 % 300 + 1 = 4. As 7 and 300 share no factor, each
        // object is the target of exactly one other.
        const int other = (self * 7 + 3) % 300 + 1;
        s += R"({"id": )" + std::to_string(self) + R"(, "name": "Item )" + std::to_string(self) +
             R"(", "tag": "Ground", "layer": "InteractableObject",
               "transform": {"position": [)" +
             std::to_string(self * 0.5) + R"(, 1.5, 0], "rotation": 15, "scale": [1, 1]},
               "components": [
                 {"type": "BnRenderer", "fields": {"sprite": "sprites/prop.svg", "color": [1, 0.5, 0.25, 1],
                                                   "sortingLayer": "Default_Layer", "order": )" +
             std::to_string(self) + R"(}},
                 {"type": "BnCollider", "fields": {"size": [1.5, 2], "offset": [0, 0.5], "trigger": true}},
                 {"type": "BnItem", "fields": {"kind": "Door", "speed": 2.5, "home": [1, 2, 0],
                    "area": {"object": )" +
             std::to_string(other) + R"(}, "points": [{"object": )" + std::to_string(other) +
             R"(}, {"object": )" + std::to_string(self) + R"(}],
                    "collider": {"object": )" +
             std::to_string(self) + R"(}}}
               ], "children": [)" +
             children + "]}" + (last ? "" : ",");
    };
    // A root's text contains its children's, so the children are written first, into an emptied s,
    // while the roots so far wait in saved. The root still takes its id before them: the first
    // family is 1 with 2 and 3, the last 298 with 299 and 300.
    for (int r = 0; r < 100; ++r) {
        const int root = ++id;
        std::string saved;
        saved.swap(s);
        const int a = ++id, b = ++id;
        object(a, false, "");
        object(b, true, "");
        std::string children;
        children.swap(s);
        s.swap(saved);
        // The last root goes without a trailing comma, which JSON does not allow before the
        // closing bracket.
        object(root, r == 99, children);
    }
    return s + "]}";
}

struct Fixture {
    std::string root;
    ProjectSettings project;
    std::unique_ptr<AssetDatabase> assets;
    std::string text = MakeScene();
    Fixture() {
        // The process id keeps two runs at the same time out of each other's folder, which the
        // destructor deletes.
        root = (std::filesystem::temp_directory_path() / ("sv_bench_scene_" + std::to_string(getpid())))
                   .string();
        std::filesystem::create_directories(root + "/sprites");
        // The temporary stream closes at the end of this statement, so the sprite is fully written
        // before the asset database is made on the folder.
        std::ofstream(root + "/sprites/prop.svg") << "<svg width=\"128\" height=\"96\"><rect/></svg>";
        std::vector<std::string> problems;
        // Declares the tag, the physics layer and the sorting layer that MakeScene's objects use,
        // so the names must stay the same in both.
        project.Parse(R"({"format": 1, "scenes": [], "sortingLayers": ["Default_Layer", "Default"],
                          "physicsLayers": ["Default", "InteractableObject"], "tags": ["Untagged", "Ground"]})",
                      "project.json", problems);
        assets = std::make_unique<AssetDatabase>(root);
    }
    ~Fixture() { std::filesystem::remove_all(root); }
};

// Built on the first call and kept until the program exits, so both benchmarks read the same text
// and folder. They call it ahead of their timing loops, which keeps the setup out of the results.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_PrepareScene300(benchmark::State& state) {
    Fixture& f = Shared();
    SceneLoader loader(*f.assets, f.project);
    for (auto _ : state) {
        auto scene = loader.PrepareText(f.text, "scenes/bench.json");
        if (!scene->ok()) state.SkipWithError(scene->problems.front().c_str());
        benchmark::DoNotOptimize(scene);
    }
    // Must match what MakeScene produces: 100 roots and 200 children.
    state.counters["objects"] = 300;
    state.counters["bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_PrepareScene300)->Unit(benchmark::kMillisecond);

void BM_LoadScene300(benchmark::State& state) {
    Fixture& f = Shared();
    SceneLoader loader(*f.assets, f.project);
    Engine engine;
    for (auto _ : state) {
        auto problems = loader.LoadText(f.text, "scenes/bench.json", engine);
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        // The count check and the teardown stay out of the measured time. The engine is reused, so
        // it has to be emptied after each load for the next count to be 300 again.
        state.PauseTiming();
        if (engine.objectCount() != 300) state.SkipWithError("wrong object count");
        engine.DestroyAllExceptKept();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
