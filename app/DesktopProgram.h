#pragma once
#include "engine/runtime/RunOptions.h"
#include "engine/runtime/RunServices.h"

namespace sv {

// The composition root of a desktop run: checks the input script, builds the services (the
// settings store, the desktop platform, the chosen ad network), opens the SDL backend, loads
// the first scene and hands it all to the run loop.
class DesktopProgram {
public:
    // Exit statuses of Run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;    // no window, a missing or broken scene, an unwritable output
    static constexpr int kBadInput = 2;  // a malformed input script

    // Runs the game as `options` say with the ad network `ads`; returns the process's exit
    // status. Messages for the person at the terminal go to stderr.
    static int Run(const RunOptions& options, AdNetwork ads);
};

}  // namespace sv
