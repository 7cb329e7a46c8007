#include "tools/monkey/Monkey.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/economy/CoinCollectionSystem.h"
#include "game/economy/ItemUnlockingScript.h"
#include "game/economy/RewardedVideoScript.h"
#include "tools/monkey/MonkeyRandom.h"
#include "tools/monkey/TouchStream.h"
#include "tools/monkey/WorldInvariants.h"

namespace sv::monkey {

namespace {

// Frames the app's first moments take before the first touch: everything's first frame runs
// and a character bar closes (0.8 s, the camera-pan hold on meanwhile).
constexpr int kWarmUpFrames = 60;
// A stream settles when, after the longest chain a drop can start (0.05 s to the drop, 0.25 s
// into a bin, a reset and a 0.5 s fall, a 0.2 s tilt back: 1 s), no draggable has moved for
// a few frames running. Waiting for stillness alone is not enough: a fly-in to the point the
// item already sits at moves nothing, yet its arrival is still to come.
constexpr int kMinSettleFrames = 60;
constexpr int kQuietFrames = 3;
// ...and it must within this many (5 s: the slowest rest is a fall of 0.5 s after a reset).
constexpr int kSettleLimitFrames = 300;

// What the crash handler prints: kept up to date before each stream.
char currentStream[512] = "monkey: no stream started yet\n";
size_t currentStreamLength = std::strlen(currentStream);

struct Pose {
    Vec3 position, scale;
    float rotation;
    bool operator==(const Pose&) const = default;
};

std::vector<Pose> PosesOf(Engine& engine) {
    std::vector<Pose> poses;
    for (Interactable* item : engine.FindComponents<Interactable>()) {
        const Transform& t = item->transform();
        poses.push_back({t.position(), t.localScale(), t.rotation()});
    }
    return poses;
}

// A pop-up left open by the stream (an unlock or video question, a notice) freezes the scene
// and keeps the lockout on, as it should while it is up: the monkey takes the way out a child
// would (the cross, OK, no) before it looks, so that what it finds is what every way out
// leaves behind.
void CloseOverlays(Engine& engine) {
    for (ItemUnlockingScript* locks : engine.FindComponents<ItemUnlockingScript>()) {
        locks->CrossButton();
        locks->OkButtonPressed();
    }
    for (RewardedVideoScript* offers : engine.FindComponents<RewardedVideoScript>()) {
        offers->NoPressed();
        offers->OKButtonPressedForNoInternet();
        offers->OkButtonPressedForRewardedVideoNotAvailable();
    }
}

// A coin change still showing: a paid lock's lockout ends with its text's fade.
bool WalletIdle(Engine& engine) {
    for (const CoinCollectionSystem* wallet : engine.FindComponents<CoinCollectionSystem>())
        if (wallet->changing()) return false;
    return true;
}

bool ControllerIdle() {
    const ItemMover* mover = ItemMover::instance.get();
    return !ItemMover::selectedItem.get() && (!mover || !mover->stop);
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

Monkey::Monkey(MonkeyOptions options) : options_(std::move(options)) {}

std::vector<std::string> Monkey::ShippedScenes() {
    std::vector<std::string> names;
    const AssetDatabase assets(AssetDatabase::DefaultRoot());
    for (const SceneEntry& e : ProjectSettings::current().scenes())
        if (FileReader::IsFile(assets.FullPath(e.file))) names.push_back(e.name);
    return names;
}

void Monkey::WriteCurrentStream() {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, currentStream, currentStreamLength);
}

MonkeyReport Monkey::Run(std::ostream& out) {
    MonkeyReport report;
    const std::vector<std::string> names = options_.scenes.empty() ? ShippedScenes() : options_.scenes;
    if (names.empty()) report.problems.push_back("no scene to play: the scene table has no scene on disk");
    const auto& table = ProjectSettings::current().scenes();
    for (size_t i = 0; i < names.size(); ++i) {
        int index = -1;
        for (size_t k = 0; k < table.size(); ++k)
            if (table[k].name == names[i]) index = static_cast<int>(k);
        if (index < 0) {
            report.problems.push_back("scene " + Quoted(names[i]) + " is not in the scene table");
            continue;
        }
        // The touches are shared out evenly; the first scenes take what does not divide.
        const long n = static_cast<long>(names.size());
        const long share = options_.touches / n + (static_cast<long>(i) < options_.touches % n ? 1 : 0);
        RunScene(index, names[i], share, report, out);
    }
    return report;
}

void Monkey::RunScene(int tableIndex, const std::string& name, long touches, MonkeyReport& report,
                      std::ostream& out) {
    HeadlessWorld w(1.f / 60.f, options_.seed);
    w.SetScreenSize(options_.width, options_.height);
    if (const auto problems = w.runtime().scenes().LoadSceneNow(name); !problems.empty()) {
        for (const std::string& p : problems) report.problems.push_back("scene " + Quoted(name) + ": " + p);
        return;
    }
    ++report.scenes;
    Engine& engine = w.engine();
    w.Step(kWarmUpFrames);
    report.frames += kWarmUpFrames;
    const WorldInvariants invariants(engine);

    auto fail = [&](long stream, const std::vector<std::string>& problems, const TouchStream* played) {
        std::string where = "scene " + Quoted(name) + ", seed " + std::to_string(options_.seed) +
                            ", stream " + std::to_string(stream);
        for (const std::string& p : problems) {
            report.problems.push_back(where + ": " + p);
            out << where << ": " << p << "\n";
        }
        out << "  replay: sirenville_monkey --scene " << Quoted(name) << " --seed " << options_.seed
            << " --streams " << stream + 1 << "\n";
        if (played) out << played->Describe();
        // What the game wrote during the stream, the last lines of it.
        const auto& lines = Log::Lines();
        const size_t from = lines.size() > 40 ? lines.size() - 40 : 0;
        if (from < lines.size())
            out << "  the game's log during the stream" << (from ? " (the last 40 lines)" : "") << ":\n";
        for (size_t i = from; i < lines.size(); ++i) out << "    " << lines[i] << "\n";
    };
    // The scene as loaded already meets every invariant.
    if (auto problems = invariants.Check(engine); !problems.empty()) return fail(-1, problems, nullptr);

    long played = 0;
    const Vec2 window{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    for (long stream = 0; options_.streams > 0 ? stream < options_.streams : played < touches; ++stream) {
        currentStreamLength = static_cast<size_t>(std::snprintf(
            currentStream, sizeof currentStream,
            "monkey: crashed in scene '%s', seed %llu, stream %ld (replay with --streams %ld)\n",
            name.c_str(), static_cast<unsigned long long>(options_.seed), stream, stream + 1));
        currentStreamLength = std::min(currentStreamLength, sizeof currentStream - 1);
        // The log is kept in memory: only this stream's lines, for the report.
        Log::Clear();
        const Camera* camera = Camera::main();
        const TouchStream s = TouchStream::Make(
            MonkeyRandom::StreamSeed(options_.seed, tableIndex, stream),
            camera ? WorldInvariants::Targets(engine, *camera, window) : std::vector<Vec2>{}, options_.width,
            options_.height, options_.maxGestures);
        if (options_.trace) out << "scene " << Quoted(name) << ", stream " << stream << ":\n" << s.Describe();

        size_t next = 0;
        const auto& events = s.events();
        for (int frame = 0; frame <= s.lastFrame(); ++frame) {
            for (; next < events.size() && events[next].frame == frame; ++next) {
                const TouchEvent& e = events[next];
                switch (e.kind) {
                    case TouchEvent::Kind::Down:
                        w.PressFingerOnScreen(e.finger, e.screen);
                        break;
                    case TouchEvent::Kind::Move:
                        w.MoveFingerOnScreen(e.finger, e.screen);
                        break;
                    case TouchEvent::Kind::Up:
                        w.LiftFinger(e.finger);
                        break;
                    case TouchEvent::Kind::Cancel:
                        w.CancelFinger(e.finger);
                        break;
                }
            }
            w.Step();
        }
        report.frames += s.lastFrame() + 1;
        played += s.touches();
        report.touches += s.touches();
        ++report.streams;

        CloseOverlays(engine);
        // Settle: the controller idle and nothing moving for a few frames running.
        int quiet = 0, settling = 0;
        std::vector<Pose> before = PosesOf(engine);
        while ((quiet < kQuietFrames || settling < kMinSettleFrames) && settling < kSettleLimitFrames) {
            w.Step();
            ++settling;
            std::vector<Pose> now = PosesOf(engine);
            quiet = now == before && ControllerIdle() && WalletIdle(engine) ? quiet + 1 : 0;
            before = std::move(now);
        }
        report.frames += settling;
        std::vector<std::string> problems = invariants.Check(engine);
        if (quiet < kQuietFrames)
            problems.insert(problems.begin(), "things are still moving 5 s after the stream");
        if (!problems.empty()) return fail(stream, problems, &s);
    }
}

}  // namespace sv::monkey
