#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sv {

// What one run of the game is asked to do (the command line fills it).
struct RunOptions {
    std::string scene;       // a scene of the project's table, by name
    std::string sceneFile;   // any scene file (an assets path or a path on disk)
    bool headless = false;   // offscreen, fixed 1/60 s frames as fast as they go, no sound device
    long frames = -1;        // stop after this many frames (-1: not set)
    double seconds = -1.0;   // stop after this much game-loop time (-1: not set)
    uint64_t seed = 1;       // seeds every random draw
    std::string inputFile;   // an input script to replay
    std::string dumpState;   // write the state dump here at the end
    std::string screenshot;  // write a PNG of the last frame here at the end
    std::string dataDir;     // settings store and caches ("" = the user's folders)
    int width = 1280;        // window (or offscreen picture) size in pixels
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    bool gpu = false;            // a window draws on the graphics card (when it has one)
    bool verbose = false;        // log lines are also printed to stderr as they are written
    std::optional<bool> online;  // forces the reachability the game sees
};

}  // namespace sv
