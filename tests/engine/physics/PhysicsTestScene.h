#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayHit.h"

namespace sv::testing {

// Object names of query results, in result order.
inline std::vector<std::string> Names(std::span<Collider* const> hits) {
    std::vector<std::string> out;
    for (Collider* c : hits) out.push_back(c->object().name());
    return out;
}

inline std::vector<std::string> Names(std::span<const RayHit> hits) {
    std::vector<std::string> out;
    for (const RayHit& h : hits) out.push_back(h.collider->object().name());
    return out;
}

// Places an object: world position, rotation (degrees) and scale.
inline SceneObject& Place(SceneObject& o, Vec2 at, float degrees = 0.f, Vec2 scale = {1.f, 1.f}) {
    o.transform().SetLocalPosition({at.x, at.y, 0.f});
    o.transform().SetLocalRotation(degrees);
    o.transform().SetLocalScale({scale.x, scale.y, 1.f});
    return o;
}

}  // namespace sv::testing
