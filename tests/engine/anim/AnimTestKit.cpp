/*
 * Backs the animation tests with a component whose methods record their calls, and with helpers
 * that turn JSON and state lists into clips and controllers. Clips name the component's fields and
 * methods as text, and the registration here lets those names be found. The call record is one
 * list for the whole process, so a test that reads it clears it first.
 */
#include "tests/engine/anim/AnimTestKit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/TypeRegistry.h"

namespace sv::anim_test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void AnimTestLamp::Dim(float f) {
    std::ostringstream s;
    s << "Dim " << f;
    Calls().push_back(s.str());
}

// The string field is registered too, so a curve on it is refused for its kind and not as an
// unknown field.
void AnimTestLamp::Reflect(TypeBuilder& t) {
    t.Field("glow", &AnimTestLamp::glow)
        .Field("tint", &AnimTestLamp::tint)
        .Field("lit", &AnimTestLamp::lit)
        .Field("frame", &AnimTestLamp::frame)
        .Field("label", &AnimTestLamp::label)
        .Field("picture", &AnimTestLamp::picture);
    t.Method("Ding", &AnimTestLamp::Ding)
        .Method("Count", &AnimTestLamp::Count)
        .Method("Dim", &AnimTestLamp::Dim)
        .Method("Tag", &AnimTestLamp::Tag);
}
SV_REGISTER_COMPONENT(AnimTestLamp);

AssetResolver Resolver(std::map<std::string, std::shared_ptr<const Asset>> known) {
    return [known = std::move(known)](AssetKind kind, const std::string& path,
                                      std::vector<std::string>& problems) {
        // Tested before `known`, so a sprite path gets a newly made sprite even when the map holds
        // that path. "sprites/missing.svg" falls through to the lookup and then to the problem.
        if (kind == AssetKind::Sprite && path.starts_with("sprites/") &&
            path.find("missing") == std::string::npos)
            return std::shared_ptr<const Asset>(std::make_shared<SpriteAsset>(
                path, path, Vec2{64, 64}, 100.f, Vec2{0.5f, 0.5f}, SpriteBorders{}, ""));
        if (auto it = known.find(path); it != known.end()) return it->second;
        problems.push_back("cannot find \"" + path + "\"");
        return std::shared_ptr<const Asset>();
    };
}

std::shared_ptr<const AnimationClip> ClipFrom(const nlohmann::json& doc, const std::string& path) {
    std::vector<std::string> problems;
    auto clip = AnimationClip::FromJson(doc, path, Resolver(), problems);
    for (const std::string& p : problems) ADD_FAILURE() << path << ": " << p;
    return clip;
}

std::shared_ptr<const AnimatorController> ControllerOf(
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> states) {
    std::vector<AnimatorState> list;
    for (auto& [name, clip] : states) list.push_back({name, clip});
    return std::make_shared<AnimatorController>("test.controller.json", std::move(list));
}

}  // namespace sv::anim_test
