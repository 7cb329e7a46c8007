/*
 * Spots transform changes by looking for gaps in the stamps its own private transform receives.
 */
#include "engine/physics/TransformChangeProbe.h"

#include "engine/core/SceneObject.h"

namespace sv {

TransformChangeProbe::TransformChangeProbe(Engine& engine)
    : probe_(std::make_unique<SceneObject>(engine, "transform change probe")) {}

TransformChangeProbe::~TransformChangeProbe() = default;

bool TransformChangeProbe::AnythingChanged() {
    probe_->transform().SetLocalPosition({});
    const uint64_t now = probe_->transform().changeStamp();
    // If last_ is 41, a stamp of 42 means only the probe moved; 45 means other changes came
    // between.
    const bool changed = first_ || now != last_ + 1;
    first_ = false;
    last_ = now;
    return changed;
}

}  // namespace sv
