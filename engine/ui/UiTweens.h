#pragma once
#include "engine/core/Color.h"
#include "engine/tween/TweenSystem.h"

namespace sv {

class UiGraphic;
class UiImage;

// Tweens of UI graphics in game time (out-quad unless the ref says otherwise). A tween is
// dropped silently when its graphic goes away.
class UiTweens {
public:
    // Blends the graphic's colour (alpha included) to `color` over `duration` seconds.
    static TweenRef Color(UiGraphic* graphic, sv::Color color, float duration);
    // Blends only the alpha to `alpha` (0..1) over `duration` seconds.
    static TweenRef Fade(UiGraphic* graphic, float alpha, float duration);
    // Blends the image's fill amount to `amount` (clamped to 0..1) over `duration` seconds.
    static TweenRef Fill(UiImage* image, float amount, float duration);
};

}  // namespace sv
