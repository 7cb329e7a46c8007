#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace sv {

// One state of a controller: a name and the clip it plays (none: an empty state that
// animates nothing).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
};

// An animator controller asset (`*.controller.json`): an ordered list of states; the first
// is the default state.
class AnimatorController : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AnimatorController;
    AssetKind kind() const override { return kKind; }

    AnimatorController(std::string path, std::vector<AnimatorState> states);

    // Builds a controller from its JSON document. Every problem is appended to `problems` as
    // "path.to.field: problem" (no file name); returns null when there was any. Clips are
    // loaded through `resolve`.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc,
                                                              const std::string& path,
                                                              const AssetResolver& resolve,
                                                              std::vector<std::string>& problems);

    // In file order; never empty for a loaded controller.
    const std::vector<AnimatorState>& states() const { return states_; }
    // Index of the state called `name`, or -1.
    int FindState(std::string_view name) const;

private:
    std::vector<AnimatorState> states_;
};

}  // namespace sv
