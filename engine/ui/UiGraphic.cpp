/*
 * Gives canvas graphics their rectangle, their hit test and the shared part of a draw entry. The
 * layout walk sets the canvas and pass number beforehand; FillDraw relies on them and leaves the
 * rest to FillGraphic.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace sv {

void UiGraphic::Reflect(TypeBuilder& t) {
    t.Field("color", &UiGraphic::color).Field("blocksPointer", &UiGraphic::blocksPointer);
}

UiCanvas* UiGraphic::canvas() const {
    // Only the latest walk counts: a graphic moved out of every canvas is left behind.
    const UiEventSystem* s = UiEventSystem::current();
    return s && layoutPass_ == s->layoutPass() ? canvas_ : nullptr;
}

AxisBox UiGraphic::localRect() const {
    if (const UiRect* r = object().GetComponent<UiRect>()) return r->localRect();
    return {{-50.f, -50.f}, {50.f, 50.f}};
}

bool UiGraphic::ContainsWorldPoint(Vec2 worldPoint) const {
    // Bringing the point into local space lets the test ignore the object's rotation and scale.
    return localRect().Contains(object().transform().InverseTransformPoint(worldPoint));
}

bool UiGraphic::FillDraw(DrawList& list, DrawEntry& e) {
    const UiCanvas* c = canvas();
    if (!c) return false;
    e.space = worldSpace_ ? DrawSpace::World : DrawSpace::Screen;
    // Sorting follows the nearest canvas, while the draw space above comes from the root.
    e.sortingLayer = c->sortingLayerIndex();
    e.sortingOrder = c->sortingOrder;
    e.transform = object().transform().localToWorld();
    e.rect = localRect();
    // The tint multiplies each channel: red 0.5 under a tint of 0.8 draws as 0.4.
    e.color = {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    return FillGraphic(list, e);
}

}  // namespace sv
