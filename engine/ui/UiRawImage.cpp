/*
 * Describes a texture image as one draw entry, replacing the entry's image part with the
 * component's own uvRect.
 */
#include "engine/ui/UiRawImage.h"

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(UiRawImage);

void UiRawImage::Reflect(TypeBuilder& t) {
    UiGraphic::Reflect(t);
    t.Field("texture", &UiRawImage::texture);
}

bool UiRawImage::FillGraphic(DrawList&, DrawEntry& e) {
    e.kind = DrawKind::UiRawImage;
    e.texture = texture.get();
    e.uv = uvRect;
    return true;
}

}  // namespace sv
