#pragma once
#include "frontend/sdl/RunOptions.h"

namespace sv {

// One run of the game on a desktop: opens the window (or the offscreen picture), the sound
// device, the settings store and the platform services, loads the first scene and runs the
// frame loop until the window closes, the game quits or the asked frames or seconds are done;
// then writes the screenshot and the state dump that were asked for.
class DesktopApp {
public:
    // Exit statuses of Run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;    // no window, a missing or broken scene, an unwritable output
    static constexpr int kBadInput = 2;  // a malformed input script

    // Runs the game as `options` say and returns the process's exit status. Messages for
    // the person at the terminal go to stderr.
    static int Run(const RunOptions& options);
};

}  // namespace sv
