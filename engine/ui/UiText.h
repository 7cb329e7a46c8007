#pragma once
#include <memory>
#include <string>

#include "engine/assets/FontAsset.h"
#include "engine/ui/UiGraphic.h"

namespace sv {

// A UI text: the frontend lays `text` out inside the rectangle with the font at `fontSize`
// canvas units, aligned and wrapped as asked, in `color`.
class UiText : public UiGraphic {
public:
    std::string text;
    // None uses the frontend's default font.
    std::shared_ptr<const FontAsset> font;
    float fontSize = 36.f;
    TextAlign alignment = TextAlign::MiddleCenter;
    // Breaks lines at the rectangle's width; off lets lines run past it.
    bool wrap = true;

    static void Reflect(TypeBuilder& t);

protected:
    bool FillGraphic(DrawList& list, DrawEntry& out) override;
};

}  // namespace sv
