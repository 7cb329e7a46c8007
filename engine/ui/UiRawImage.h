#pragma once
#include <memory>

#include "engine/assets/TextureAsset.h"
#include "engine/ui/UiGraphic.h"

namespace sv {

// A UI image of a whole texture (or the part `uvRect` names, as fractions from its
// bottom-left), stretched over the rectangle.
class UiRawImage : public UiGraphic {
public:
    std::shared_ptr<const TextureAsset> texture;
    AxisBox uvRect{{0.f, 0.f}, {1.f, 1.f}};

    static void Reflect(TypeBuilder& t);

protected:
    bool FillGraphic(DrawList& list, DrawEntry& out) override;
};

}  // namespace sv
