/*
 * Starts colour and alpha tweens on a sprite renderer. Each starter takes the current value as the
 * start, packs both ends into tween values and passes the callback that unpacks them in the same
 * layout. A null renderer gives an empty TweenRef.
 */
#include "engine/render/SpriteTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sv {

namespace {
float Lerp(float a, float b, float t) {
    // Returns b itself at the end, as a + (b - a) can miss it by rounding.
    return t >= 1.f ? b : a + (b - a) * t;
}

void ApplyColor(SceneObject&, Component* c, const TweenValue& a, const TweenValue& b, float t) {
    static_cast<SpriteRenderer*>(c)->color = {Lerp(a[0], b[0], t), Lerp(a[1], b[1], t), Lerp(a[2], b[2], t),
                                              Lerp(a[3], b[3], t)};
}
// Writes alpha alone, from slot 0, so red, green and blue can change during a fade.
void ApplyAlpha(SceneObject&, Component* c, const TweenValue& a, const TweenValue& b, float t) {
    static_cast<SpriteRenderer*>(c)->color.a = Lerp(a[0], b[0], t);
}
}  // namespace

TweenRef SpriteTweens::Color(SpriteRenderer* r, sv::Color color, float duration) {
    if (!r) return {};
    const sv::Color from = r->color;
    return TweenSystem::Custom(&r->object(), r, {from.r, from.g, from.b, from.a},
                               {color.r, color.g, color.b, color.a}, duration, &ApplyColor);
}

TweenRef SpriteTweens::Fade(SpriteRenderer* r, float alpha, float duration) {
    if (!r) return {};
    return TweenSystem::Custom(&r->object(), r, {r->color.a, 0, 0, 0}, {alpha, 0, 0, 0}, duration,
                               &ApplyAlpha);
}

}  // namespace sv
