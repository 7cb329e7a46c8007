#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace sv::monkey {

// How a monkey run goes.
struct MonkeyOptions {
    uint64_t seed = 1;
    long touches = 10000;             // finger presses over all scenes, shared out evenly
    long streams = -1;                // > 0: exactly this many streams per scene instead
    std::vector<std::string> scenes;  // names from the scene table; empty: every shipped scene
    int maxGestures = 8;              // gestures per stream, at most
    int width = 1280, height = 720;   // the window, pixels
    bool trace = false;               // print each stream before it is played
};

// What a run did.
struct MonkeyReport {
    int scenes = 0;
    long streams = 0;
    long touches = 0;
    long frames = 0;
    std::vector<std::string> problems;  // broken invariants and scenes that did not load
};

// Plays seeded random touch streams over the game's scenes in a headless world, as the
// desktop app runs them, and after each stream lets everything settle and checks the
// invariants (WorldInvariants). The scenes play one after another, each in a world of its
// own; within a scene each stream starts from where the last one left things. Stream n of
// scene s is seeded from the run's seed, s (its place in the scene table) and n, so a
// reported stream replays with the same seed, the same scene and n + 1 streams.
class Monkey {
public:
    explicit Monkey(MonkeyOptions options);

    // The scenes of the project's table whose file exists, in table order.
    static std::vector<std::string> ShippedScenes();

    // Plays the run; progress and every broken invariant go to `out`.
    MonkeyReport Run(std::ostream& out);

    // Writes the scene, seed and stream being played to standard error with async-signal-safe
    // calls only, for a crash handler.
    static void WriteCurrentStream();

private:
    void RunScene(int tableIndex, const std::string& name, long touches, MonkeyReport& report,
                  std::ostream& out);

    MonkeyOptions options_;
};

}  // namespace sv::monkey
