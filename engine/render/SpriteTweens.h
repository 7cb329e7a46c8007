#pragma once
#include "engine/core/Color.h"
#include "engine/tween/TweenSystem.h"

namespace sv {

class SpriteRenderer;

// Colour tweens of sprite renderers in game time (out-quad unless the ref says otherwise).
// A tween is dropped silently when its renderer goes away.
class SpriteTweens {
public:
    // Blends the renderer's colour (alpha included) to `color` over `duration` seconds.
    static TweenRef Color(SpriteRenderer* renderer, sv::Color color, float duration);
    // Blends only the alpha to `alpha` (0..1) over `duration` seconds; the tint stays as set.
    static TweenRef Fade(SpriteRenderer* renderer, float alpha, float duration);
};

}  // namespace sv
