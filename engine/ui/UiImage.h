#pragma once
#include <memory>

#include "engine/assets/SpriteAsset.h"
#include "engine/ui/UiGraphic.h"

namespace sv {

// Simple stretches the sprite over the rectangle, Sliced keeps its nine-slice borders,
// Filled shows only `fillAmount` of it.
enum class ImageType { Simple, Sliced, Filled };

// A UI image: a sprite (or the plain colour without one) over its rectangle.
class UiImage : public UiGraphic {
public:
    std::shared_ptr<const SpriteAsset> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The shown part of a filled image, 0..1.
    float fillAmount() const;
    // Sets the shown part, clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's own size (one canvas unit per sprite pixel at 100
    // pixels per unit).
    void SetNativeSize();

    static void Reflect(TypeBuilder& t);

protected:
    bool FillGraphic(DrawList& list, DrawEntry& out) override;

private:
    float fillAmount_ = 1.f;
};

}  // namespace sv
