#pragma once
// Helpers for the tests on the wardrobe, the kitchen and the band (fixture scenes/living.json:
// Max, a male eater, and Nia, a female one, each with a mouth and two playing hands; a closet
// with a male and a female rack; food, two glasses, a teapot and a cup; three instruments).
#include <map>
#include <set>
#include <string>

#include "CharactersWorld.h"

namespace sv::characters_test {

// The one-shots started on the sound service's effect channel while it steps the world.
class Effects {
public:
    // Steps `seconds` frame by frame, noting every one-shot that starts.
    void During(CharactersWorld& cw, double seconds);
    // How often the clip at `path` was started.
    int Count(const std::string& path) const;

private:
    std::set<uint64_t> seen_;
    std::map<std::string, int> heard_;
};
// The world position of the object named `name`.
Vec2 At(CharactersWorld& cw, const std::string& name);
// Drags the object named `name` from where it is to `to` and lets it go, then lets `settle`
// seconds pass (the drop follows the lift by 0.05 s).
void DragTo(CharactersWorld& cw, const std::string& name, Vec2 to, double settle = 0.6);
// Loads living.json and lets the first frame run.
void LoadLiving(CharactersWorld& cw);

}  // namespace sv::characters_test
