/*
 * Starts tweens by giving the tween system a start value, an end value and a function that writes
 * the blend back. The start is read from the graphic when the tween is requested. A colour uses
 * all four slots of a value, alpha and fill only the first.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace sv {

namespace {
float Lerp(float a, float b, float t) {
    // Returning b itself at the end lands exactly on the target, without a rounding remainder.
    return t >= 1.f ? b : a + (b - a) * t;
}

void ApplyColor(SceneObject&, Component* c, const TweenValue& a, const TweenValue& b, float t) {
    static_cast<UiGraphic*>(c)->color = {Lerp(a[0], b[0], t), Lerp(a[1], b[1], t), Lerp(a[2], b[2], t),
                                         Lerp(a[3], b[3], t)};
}
void ApplyAlpha(SceneObject&, Component* c, const TweenValue& a, const TweenValue& b, float t) {
    static_cast<UiGraphic*>(c)->color.a = Lerp(a[0], b[0], t);
}
void ApplyFill(SceneObject&, Component* c, const TweenValue& a, const TweenValue& b, float t) {
    // The cast is unchecked, so this function must only be paired with a UiImage, as Fill does.
    static_cast<UiImage*>(c)->SetFillAmount(Lerp(a[0], b[0], t));
}
}  // namespace

TweenRef UiTweens::Color(UiGraphic* g, sv::Color color, float duration) {
    if (!g) return {};
    const sv::Color from = g->color;
    return TweenSystem::Custom(&g->object(), g, {from.r, from.g, from.b, from.a},
                               {color.r, color.g, color.b, color.a}, duration, &ApplyColor);
}

TweenRef UiTweens::Fade(UiGraphic* g, float alpha, float duration) {
    if (!g) return {};
    return TweenSystem::Custom(&g->object(), g, {g->color.a, 0, 0, 0}, {alpha, 0, 0, 0}, duration,
                               &ApplyAlpha);
}

TweenRef UiTweens::Fill(UiImage* image, float amount, float duration) {
    if (!image) return {};
    // The setter clamps too, but an unclamped target would spoil the pace: from 0 to 2, the image
    // would be full at half the blend and then stand still.
    return TweenSystem::Custom(&image->object(), image, {image->fillAmount(), 0, 0, 0},
                               {std::clamp(amount, 0.f, 1.f), 0, 0, 0}, duration, &ApplyFill);
}

}  // namespace sv
