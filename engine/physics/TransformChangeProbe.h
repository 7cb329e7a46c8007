#pragma once
#include <cstdint>
#include <memory>

namespace sv {

class Engine;
class SceneObject;

// Tells in constant time whether any transform may have changed since the last look, so
// that queries skip the walk over every body when nothing moved. Transforms draw their change
// stamps from one counter that every change advances; the probe changes a private transform
// of its own and reads its stamp: exactly one more than last time means nothing else changed.
class TransformChangeProbe {
public:
    explicit TransformChangeProbe(Engine& engine);
    ~TransformChangeProbe();

    // True when some transform other than the probe's may have changed since the last call
    // (always true on the first call).
    bool AnythingChanged();

private:
    std::unique_ptr<SceneObject> probe_;  // never in the scene
    uint64_t last_ = 0;
    bool first_ = true;
};

}  // namespace sv
