#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/RunServices.h"
#include "engine/runtime/ScriptedInput.h"

namespace sv {

class Engine;
class RunBackend;
struct RunOptions;

// The policy of one run of the game: how long it lasts (frames or seconds), which clock it
// runs on (fixed 1/60 s frames or real time), when the input script's events are applied,
// when the picture is drawn, when the run rests (its window hidden) and what is written at
// the script's moments and at the end. It drives the frontend only through a RunBackend, so
// the desktop app and the headless test world run the same policy.
class RunLoop {
public:
    static constexpr double kFixedDt = 1.0 / 60.0;  // seconds

    struct Settings {
        long frames = -1;             // end after this many stepped frames (-1: no limit)
        double seconds = -1.0;        // end after this much game-loop time (-1: no limit)
        bool realTime = false;        // frames last what the backend's clock says, else fixedDt
        double fixedDt = kFixedDt;    // seconds of a fixed-time frame (and of the first real one)
        bool drawEveryFrame = true;   // present each stepped frame (else only for screenshots)
        bool restWhenHidden = true;   // a hidden window stops drawing, stepping and sound
        std::string dumpAtEnd;        // write the state dump here at the end ("" = none)
        std::string screenshotAtEnd;  // write a PNG of the last frame here at the end
    };

    // The settings the command line's options ask for. A fixed-time run with neither a
    // frame nor a seconds limit plays `script` out (plus one second), or ten seconds.
    static Settings FromOptions(const RunOptions& options, const InputScript* script);

    RunLoop(Engine& engine, RunBackend& backend, RunServices services, Settings settings);

    // Replays `script` from now on (its times count from this loop's start).
    void SetScript(InputScript script);
    // Where messages for the person at the terminal go (failed outputs); each is also kept.
    void SetReporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }

    enum class Tick { Stepped, Resting, Ended };
    // One turn of the loop: pumps input, then (unless resting or ended) applies the script's
    // due events, steps one frame, hands its sound out and presents it.
    Tick Frame();
    // Writes the end-of-run outputs and returns the exit status: 0, or 1 when an output (at
    // a script moment or at the end) could not be written.
    int Finish();
    // Frame until the run ends, then Finish.
    int Run();

    long framesStepped() const { return frames_; }
    bool resting() const { return resting_; }
    bool ended() const { return ended_; }
    // Seconds of game-loop time since this loop began.
    double elapsed() const;
    // The messages reported so far.
    const std::vector<std::string>& messages() const { return messages_; }

private:
    void Rest(bool rest);
    void FollowScreen();
    void WriteMoment(const InputScript::Event& e);
    void Report(const std::string& message);

    Engine& engine_;
    RunBackend& backend_;
    RunServices services_;
    Settings settings_;
    long frameLimit_ = -1;
    std::optional<ScriptedInput> script_;
    std::function<void(const std::string&)> reporter_;
    std::vector<std::string> messages_;
    double start_ = 0.0;        // the engine's unscaled time when the loop began
    double lastClock_ = 0.0;    // the backend clock at the last frame's start (real time)
    bool clockRestart_ = true;  // the next real-time frame counts as kFixedDt
    long frames_ = 0;
    bool resting_ = false;
    bool ended_ = false;
    bool screenAwake_ = false;
    int status_ = 0;
};

}  // namespace sv
