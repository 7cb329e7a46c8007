/*
 * Gives one outline its two physics forms: a world-space polygon for queries, which keeps concave
 * corners, and lists of convex pieces for contacts. Fewer than three points count as empty in
 * both, so the collider vanishes from queries and contacts alike.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexPieces.h"

namespace sv {

SV_REGISTER_COMPONENT(PolygonCollider);

void PolygonCollider::Reflect(TypeBuilder& t) {
    Collider::Reflect(t);
    t.Field("points", &PolygonCollider::points_);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::ComputeWorldShape(const Affine2& m, WorldShape& out) const {
    if (points_.size() < 3) {
        out.SetNone();
        return;
    }
    out.SetPolygon(m, points_, {});
}

void PolygonCollider::ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const {
    if (points_.size() < 3) {
        Log::Write("PolygonCollider on \"" + object().path() + "\": points: needs at least 3 points, has " +
                   std::to_string(points_.size()) + "; the collider is empty");
        // No indices and a lone 0 in starts describe zero pieces; clearing also drops whatever the
        // vectors held before.
        indices.clear();
        starts.assign(1, 0);
        return;
    }
    // A false return is reported but not treated as empty: contacts go on with the triangle fan.
    if (!ConvexPieces::Split(points_, indices, starts))
        Log::Write("PolygonCollider on \"" + object().path() +
                   "\": points: the outline crosses itself or has no area; contacts use a fan of triangles");
}

}  // namespace sv
