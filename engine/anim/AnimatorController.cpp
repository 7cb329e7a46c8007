/*
 * Turns a controller's JSON document into an immutable list of named states, each with an optional
 * clip, and finds states by name. The registered loader reads the file and hands the document to
 * FromJson, which loads clips through the resolver it is given. FromJson goes on past most
 * problems so that one load reports many of them, and returns a controller only if it added none.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssetFiles.h"
#include "engine/assets/AssetDatabase.h"

namespace sv {

namespace {

using json = nlohmann::json;

// The loader the asset database calls for this kind.
std::shared_ptr<const Asset> LoadControllerFile(const std::string& path, const std::string& fullPath,
                                                std::vector<std::string>& problems) {
    json doc;
    if (!ReadAnimationJsonFile(fullPath, doc, problems)) return nullptr;
    return AnimatorController::FromJson(doc, path, ResolveThroughCurrentDatabase(), problems);
}

// The constant exists for its initializer, which registers the loader during static
// initialization; its value is not read.
const bool kControllerLoaderRegistered [[maybe_unused]] =
    AssetDatabase::RegisterLoader(AssetKind::AnimatorController, &LoadControllerFile);

}  // namespace

AnimatorController::AnimatorController(std::string path, std::vector<AnimatorState> states)
    : Asset(std::move(path)), states_(std::move(states)) {}

// Compares names exactly, case included, and returns -1 when none matches, which Animator::Play
// tests for.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& doc,
                                                                       const std::string& path,
                                                                       const AssetResolver& resolve,
                                                                       std::vector<std::string>& problems) {
    // The caller's list may already hold messages, so only its growth counts as failure here.
    const size_t before = problems.size();
    auto add = [&](const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    };
    if (!doc.is_object()) {
        add("document", "expected an object");
        return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "format" && it.key() != "states") add(it.key(), "unknown field");
    // The field may be left out. The type is tested before the conversion, so a string or 1.0 is
    // reported rather than converted.
    if (auto f = doc.find("format"); f != doc.end() && !(f->is_number_integer() && f->get<int>() == 1))
        add("format", "unsupported format (this runtime reads format 1)");
    auto statesIt = doc.find("states");
    if (statesIt == doc.end() || !statesIt->is_array() || statesIt->empty()) {
        add("states", "needs an array of at least one state (the first is the default)");
        return nullptr;
    }
    std::vector<AnimatorState> states;
    for (size_t i = 0; i < statesIt->size(); ++i) {
        const json& s = (*statesIt)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) {
            add(where, "expected an object with a name and a clip");
            continue;
        }
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != "name" && it.key() != "clip") add(where + "." + it.key(), "unknown field");
        AnimatorState state;
        // A null clip means the same as none: the state plays nothing.
        if (auto c = s.find("clip"); c != s.end() && !c->is_null()) {
            if (!c->is_string()) {
                add(where + ".clip", "expected the path of an animation clip");
            } else {
                const std::string clipPath = c->get<std::string>();
                // Collected apart from `problems` so that each message can be prefixed with its
                // place, such as "states[2].clip: ".
                std::vector<std::string> sub;
                std::shared_ptr<const Asset> asset =
                    resolve ? resolve(AssetKind::AnimationClip, clipPath, sub) : nullptr;
                state.clip = std::dynamic_pointer_cast<const AnimationClip>(asset);
                // A resolver that is empty or fails silently still has to leave a message, or the
                // state would pass as one without a clip.
                if (!asset && sub.empty()) sub.push_back("cannot load animation clip \"" + clipPath + "\"");
                for (const std::string& m : sub) add(where + ".clip", m);
                if (asset && !state.clip)
                    add(where + ".clip", "\"" + clipPath + "\" is not an animation clip");
            }
        }
        // A state is named after its clip unless it says otherwise.
        if (auto n = s.find("name"); n != s.end()) {
            // A given name wins over the clip's name, and a bad one is reported rather than
            // replaced by it.
            if (n->is_string() && !n->get<std::string>().empty())
                state.name = n->get<std::string>();
            else
                add(where + ".name", "expected a non-empty string");
        } else if (state.clip) {
            state.name = state.clip->name();
        } else if (!s.contains("clip") || s["clip"].is_null()) {
            add(where + ".name", "missing (a state without a clip needs a name)");
        }
        // FindState returns the first match, so a second state of the same name could not be
        // reached. Two unnamed states sharing a clip collide here as well. States left without a
        // name are skipped, having been reported already.
        if (!state.name.empty())
            for (size_t j = 0; j < states.size(); ++j)
                if (states[j].name == state.name)
                    add(where + ".name", "a second state called \"" + state.name + "\"");
        // Added even when it had problems, so that later states are still compared with its name.
        states.push_back(std::move(state));
    }
    if (problems.size() > before) return nullptr;
    return std::make_shared<const AnimatorController>(path, std::move(states));
}

}  // namespace sv
