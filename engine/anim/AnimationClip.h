#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Value.h"

namespace sv {

class ComponentType;
struct FieldInfo;

// Loads an asset that a clip or a controller refers to; returns null and appends messages
// (naming no file) to `problems` when it cannot.
using AssetResolver = std::function<std::shared_ptr<const Asset>(AssetKind kind, const std::string& path,
                                                                 std::vector<std::string>& problems)>;

// What a curve animates: a transform channel or the active flag of its target object, or a
// reflected field of one of the target's components.
enum class AnimatedProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Active, Field };

// How a curve's keys hold their values. Floats and colours interpolate linearly between keys;
// the others step: each key's value holds until the next key.
enum class CurveValueKind { Float, Color, Bool, Int, Asset };

// One key of a curve. `number` holds a float (element 0) or a colour (r, g, b, a); stepped
// kinds keep a ready-made `value` so that applying a key copies no string.
struct AnimationKey {
    float time = 0.f;  // seconds from the start of the clip
    std::array<float, 4> number{};
    Value value;
};

// The keys of one property of one object under the animator's object.
struct AnimationCurve {
    std::string path;  // '/'-separated names below the animator's object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    CurveValueKind valueKind = CurveValueKind::Float;
    // For Field curves: the component type and the field, found in the type registry at load.
    const ComponentType* componentType = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<AnimationKey> keys;  // in time order, at least one

    // True when the curve's keys step instead of interpolating.
    bool stepped() const { return valueKind != CurveValueKind::Float && valueKind != CurveValueKind::Color; }
};

// A call by name on the animator's object when the play head passes `time`.
struct AnimationEvent {
    float time = 0.f;      // seconds from the start of the clip
    std::string function;  // the method called on every component that has it
    Value argument;        // none, int, float or string
    bool hasArgument = false;
};

// An animation clip asset (`*.anim.json`): a length, whether it loops, curves and events.
class AnimationClip : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AnimationClip;
    AssetKind kind() const override { return kKind; }

    AnimationClip(std::string path, std::string name, float length, bool loop,
                  std::vector<AnimationCurve> curves, std::vector<AnimationEvent> events);

    // Builds a clip from its JSON document. Every problem is appended to `problems` as
    // "path.to.field: problem" (no file name); returns null when there was any. `path` is the
    // clip's asset path; the name defaults to its file name without ".anim.json". Sprites and
    // other assets that keys name are loaded through `resolve`.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& doc, const std::string& path,
                                                         const AssetResolver& resolve,
                                                         std::vector<std::string>& problems);
    // The clip name of an asset path: "anims/door_open.anim.json" gives "door_open".
    static std::string NameFromPath(const std::string& path);

    // The name states are usually named after.
    const std::string& name() const { return name_; }
    // Seconds, > 0.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    // In time order (file order among equal times).
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace sv
