#pragma once
#include <memory>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Color.h"
#include "engine/render/AxisBox.h"
#include "engine/render/Renderer.h"

namespace sv {

// Simple draws the sprite at its own size; Sliced stretches it to `size` keeping its
// nine-slice borders.
enum class SpriteDrawMode { Simple, Sliced };
// How a sprite reacts to sprite masks (kept for the frontend).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite at its object's transform, tinted by `color` (alpha included).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const SpriteAsset> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in local world units when sliced.
    Vec2 size{1.f, 1.f};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The drawn quad in the object's local space (world units): the sprite's size (or `size`
    // when sliced) around its pivot, mirrored by the flips. Empty at the origin without a sprite.
    AxisBox localBounds() const;
    // The world-space box around the drawn quad.
    AxisBox bounds() const;

    bool FillDraw(DrawList& list, DrawEntry& out) override;
    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
