#pragma once
#include <memory>
#include <vector>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Renderer.h"

namespace sv {

// Draws a polyline through its positions, its width and colour (alpha included) blending
// from the first point to the last.
class LineRenderer : public Renderer {
public:
    // The points, in world units (or local to the object when not `useWorldSpace`).
    std::vector<Vec3> positions;
    float startWidth = 1.f;  // world units at the first point
    float endWidth = 1.f;    // world units at the last point
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Stretched along the line; none draws the plain colours.
    std::shared_ptr<const TextureAsset> texture;
    bool useWorldSpace = true;
    // Closes the line back to its first point.
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows (new points at the origin) or shrinks the point list.
    void SetPositionCount(int count);
    // Point `index` (0 .. count - 1); an index out of range is a programmer error.
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 p);
    // Replaces every point.
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    // The same width at both ends.
    void SetWidth(float width) { startWidth = endWidth = width; }

    bool FillDraw(DrawList& list, DrawEntry& out) override;
    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
