/*
 * Keeps an editable list of points and turns it into one line entry each frame. FillDraw copies
 * the points into the shared draw list, and the entry refers to them by first index and count, so
 * edits show from the next fill onwards.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"

namespace sv {

SV_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(TypeBuilder& t) {
    Renderer::Reflect(t);
    t.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("texture", &LineRenderer::texture)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount());
    // Without asserts, a bad index reads as a zero point here, and SetPosition ignores it.
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    assert(index >= 0 && index < positionCount());
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<size_t>(index)] = p;
}

bool LineRenderer::FillDraw(DrawList& list, DrawEntry& e) {
    // One point makes no segment, so nothing is added to the list.
    if (positions.size() < 2) return false;
    e.kind = DrawKind::Line;
    FillSorting(e);
    e.color = startColor;
    e.endColor = endColor;
    e.startWidth = startWidth;
    e.endWidth = endWidth;
    e.texture = texture.get();
    e.loop = loop;
    // The list holds world points, so the frontend needs no transform for lines.
    const Affine2* toWorld = useWorldSpace ? nullptr : &transform().localToWorld();
    // Must be read before the points are added: with 10 points already listed, a line of 3 gets
    // first 10 and count 3.
    e.first = static_cast<uint32_t>(list.pointCount());
    for (const Vec3& p : positions) list.AddPoint(toWorld ? toWorld->Apply(p.xy()) : p.xy());
    e.count = static_cast<uint32_t>(positions.size());
    return true;
}

}  // namespace sv
