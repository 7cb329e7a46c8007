#pragma once
#include "engine/core/Vec2.h"

namespace sv {

class Collider;

// One collider met by a ray query. Valid until the next query (the collider pointer until the
// end of the frame at the latest; keep a Handle<Collider> to hold on to it).
struct RayHit {
    Collider* collider = nullptr;
    Vec2 point;            // where the ray meets the collider (world units)
    Vec2 normal;           // unit surface normal there, facing the ray
    float distance = 0.f;  // from the ray's origin (world units); 0 when it starts inside
};

}  // namespace sv
