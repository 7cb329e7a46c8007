#pragma once
// Shared fixtures of the animation tests: a component with one field of every kind a curve
// can animate, clips built from JSON text, and an asset resolver that makes sprites.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace sv::anim_test {

// Every call that reaches an AnimTestLamp method, as "Name" or "Name argument".
std::vector<std::string>& Calls();

class AnimTestLamp : public Component {
public:
    float glow = 0.f;
    Color tint = Color::White();
    bool lit = false;
    int frame = 0;
    std::string label;
    std::shared_ptr<const SpriteAsset> picture;

    void Ding() { Calls().push_back("Ding"); }
    void Count(int n) { Calls().push_back("Count " + std::to_string(n)); }
    void Dim(float f);
    void Tag(const std::string& s) { Calls().push_back("Tag " + s); }

    static void Reflect(TypeBuilder& t);
};

// Sprites for "sprites/..." paths (except ones containing "missing"); other paths from `known`.
AssetResolver Resolver(std::map<std::string, std::shared_ptr<const Asset>> known = {});
// A clip parsed from `doc`; a parse problem fails the test.
std::shared_ptr<const AnimationClip> ClipFrom(const nlohmann::json& doc, const std::string& path);
// A controller with these states, the first the default.
std::shared_ptr<const AnimatorController> ControllerOf(
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> states);

}  // namespace sv::anim_test
