/*
 * Fills in a draw entry for a sprite image and limits it to the filled part. Straight fills are
 * finished here by trimming the entry's rectangle and image part together, while a radial fill is
 * only described in the entry, for the renderer to sweep. Sizing to the sprite goes through the
 * object's UiRect, which is added when there is none.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace sv {

SV_REGISTER_COMPONENT(UiImage);

void UiImage::Reflect(TypeBuilder& t) {
    UiGraphic::Reflect(t);
    t.Field("sprite", &UiImage::sprite)
        .EnumField("type", &UiImage::type, {"Simple", "Sliced", "Filled"})
        .EnumField("fillMethod", &UiImage::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("fillAmount", &UiImage::fillAmount_);
}

// Scene data writes the field directly, so the clamp is applied on reading too.
float UiImage::fillAmount() const {
    return std::clamp(fillAmount_, 0.f, 1.f);
}

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void UiImage::SetNativeSize() {
    if (!sprite) return;
    UiRect* r = object().GetComponent<UiRect>();
    if (!r) r = &object().AddComponent<UiRect>();
    // A sprite without a positive pixels per unit counts as 100, which keeps the division finite.
    // At 50 pixels per unit, a sprite 64 pixels wide becomes 64 * (100 / 50) = 128 units wide.
    const float ppu = sprite->pixelsPerUnit() > 0.f ? sprite->pixelsPerUnit() : 100.f;
    r->SetSize(sprite->pixelSize() * (100.f / ppu));
}

bool UiImage::FillGraphic(DrawList&, DrawEntry& e) {
    e.kind = DrawKind::UiImage;
    e.sprite = sprite.get();
    e.sliced = type == ImageType::Sliced && sprite && sprite->borders().any();
    if (type != ImageType::Filled) return true;
    const float f = fillAmount();
    if (f <= 0.f) return false;
    if (fillMethod == FillMethod::Radial360) {
        e.radialFill = true;
        e.fillAmount = f;
        e.fillOrigin = fillOrigin;
        e.fillClockwise = fillClockwise;
        return true;
    }
    // Straight fills are a cut of the quad and of the image alike.
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // With f = 0.25, a rectangle from 100 to 300 keeps 100 to 150 for origin 0 and 250 to 300 for
    // any other origin. The same fraction of the image goes with it, so nothing is squeezed.
    auto cut = [&](float& rmin, float& rmax, float& umin, float& umax) {
        if (fillOrigin == 0) {
            rmax = rmin + (rmax - rmin) * f;
            umax = umin + (umax - umin) * f;
        } else {
            rmin = rmax - (rmax - rmin) * f;
            umin = umax - (umax - umin) * f;
        }
    };
    if (axis == 0)
        cut(e.rect.min.x, e.rect.max.x, e.uv.min.x, e.uv.max.x);
    else
        cut(e.rect.min.y, e.rect.max.y, e.uv.min.y, e.uv.max.y);
    e.fillAmount = f;
    return true;
}

}  // namespace sv
