#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Runs the built game from tests (SV_APP_PATH is the app the tests were built with).
namespace sv::testing {

struct Result {
    int status = -1;
    std::string output;
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the built game with `args` (stdout and stderr together).
inline Result RunApp(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = env + " " + Quote(SV_APP_PATH);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// A one-scene project for app runs: a volume slider (track 800 x 60 px, knob 60 x 60) on a
// screen canvas across the middle of the screen, seen by a camera of orthographic size 5.
inline constexpr const char* kSliderProject = R"({"format": 1,
  "scenes": [{"number": 0, "name": "Slider Scene", "file": "scenes/slider.json"}],
  "sortingLayers": ["Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer"],
  "physicsLayers": ["Default"], "tags": ["Untagged", "MainCamera"]})";
inline constexpr const char* kSliderScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas", "fields": {"sortingLayerName": "UI_Layer"}}],
   "children": [
     {"id": "track", "name": "Volume",
      "components": [{"type": "UiRect", "fields": {"sizeDelta": [800, 60]}},
                     {"type": "UiImage", "fields": {"color": "#3366ff"}},
                     {"type": "UiSlider", "fields": {"handleRect": {"object": "knob"}}}],
      "children": [
        {"id": "knob", "name": "Knob",
         "components": [{"type": "UiRect", "fields": {"sizeDelta": [60, 60]}},
                        {"type": "UiImage", "fields": {"color": "#ffcc00", "blocksPointer": false}}]}]}]}]})";

}  // namespace sv::testing
