/*
 * Hands out put-down sounds by surface kind and keeps the handle to the table that is in force.
 * Enabling a table makes it the instance; the type, its fields and its statics are registered for
 * scene data and the state dump.
 */
#include "game/reactions/SurfaceSounds.h"

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(SurfaceSounds).OnePerScene();
SV_REGISTER_PROGRAM_STATE(SurfaceSounds);

ProgramState::Fields SurfaceSounds::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))}};
}

void SurfaceSounds::ResetStatics() {
    instance.reset();
}

void SurfaceSounds::Reflect(TypeBuilder& t) {
    t.Field("wood", &SurfaceSounds::wood)
        .Field("soft", &SurfaceSounds::soft)
        .Field("metal", &SurfaceSounds::metal)
        .Field("floor", &SurfaceSounds::floor)
        .Field("volume", &SurfaceSounds::volume);
}

void SurfaceSounds::WhenEnabled() {
    instance = this;
}

void SurfaceSounds::WhenDisabled() {
    // If another table was enabled since, the handle is already that one's and must stay.
    if (instance.get() == this) instance.reset();
}

std::shared_ptr<const AudioClip> SurfaceSounds::Next(Surface::Kind kind) {
    const auto k = static_cast<size_t>(kind);
    // The order must match Surface::Kind, whose value is the index here and in next_.
    const std::vector<std::shared_ptr<const AudioClip>>* lists[] = {&wood, &soft, &metal, &floor};
    if (k >= std::size(lists) || lists[k]->empty()) return nullptr;
    const auto& list = *lists[k];
    // With three clips the turns run 0, 1, 2, 0. The remainder taken on reading keeps the index in
    // range even if the list has become shorter since the last call.
    const auto& clip = list[next_[k] % list.size()];
    next_[k] = (next_[k] + 1) % list.size();
    return clip;
}

}  // namespace sv
