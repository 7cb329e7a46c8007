/*
 * Turns a sprite, its draw mode and its flips into a local quad, a world box and a draw entry.
 * Both bounds() and FillDraw() build on localBounds(): the first transforms its box to world
 * space, the second passes it on beside the matrix. Without a sprite no entry is filled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder& t) {
    Renderer::Reflect(t);
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .EnumField("drawMode", &SpriteRenderer::drawMode, {"Simple", "Sliced"})
        .Field("size", &SpriteRenderer::size)
        .EnumField("maskInteraction", &SpriteRenderer::maskInteraction,
                   {"None", "VisibleInsideMask", "VisibleOutsideMask"});
}

AxisBox SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    const Vec2 dims = drawMode == SpriteDrawMode::Sliced ? size : sprite->worldSize();
    const Vec2 p = sprite->pivot();
    // The pivot is a fraction of the size: pivot.x 0.25 and width 4 give x from -1 to 3, and flipX
    // then gives -3 to 1.
    AxisBox box{{-p.x * dims.x, -p.y * dims.y}, {(1.f - p.x) * dims.x, (1.f - p.y) * dims.y}};
    // A flip mirrors the image across the pivot, so the quad mirrors with it.
    if (flipX) box = {{-box.max.x, box.min.y}, {-box.min.x, box.max.y}};
    // Negating reverses the order, so the old max supplies the new min and min stays below max.
    if (flipY) box = {{box.min.x, -box.max.y}, {box.max.x, -box.min.y}};
    return box;
}

AxisBox SpriteRenderer::bounds() const {
    if (!sprite) {
        // A point at the object, since the empty local box would lose its position.
        const Vec2 p = transform().position().xy();
        return {p, p};
    }
    return AxisBox::Transformed(transform().localToWorld(), localBounds());
}

bool SpriteRenderer::FillDraw(DrawList&, DrawEntry& e) {
    if (!sprite) return false;
    e.kind = DrawKind::Sprite;
    FillSorting(e);
    e.transform = transform().localToWorld();
    e.rect = localBounds();
    e.color = color;
    // A bare pointer: the renderer's shared_ptr keeps the ownership.
    e.sprite = sprite.get();
    e.sliced = drawMode == SpriteDrawMode::Sliced;
    e.flipX = flipX;
    e.flipY = flipY;
    e.maskInteraction = static_cast<int>(maskInteraction);
    return true;
}

}  // namespace sv
