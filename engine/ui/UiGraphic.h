#pragma once
#include "engine/core/Color.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Drawable.h"

namespace sv {

class UiCanvas;
class UiRect;
class UiEventSystem;

// Something a UI canvas draws over its object's rectangle (UiRect; 100 x 100 canvas units
// without one): images, raw images and texts. It draws only below a canvas.
class UiGraphic : public Drawable {
public:
    Color color = Color::White();
    // Stops touches: the pointer counts as over the UI here and controls below get nothing.
    bool blocksPointer = true;

    // A multiplier on `color` that buttons set for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // The canvas that draws this graphic (the nearest one above it) as of the last UI
    // layout, or null.
    UiCanvas* canvas() const;
    // True when its root canvas is a world-space one (as of the last layout).
    bool inWorldSpace() const { return worldSpace_; }
    // The rectangle in the object's local canvas units.
    AxisBox localRect() const;
    // True when `worldPoint` (screen pixels on a screen canvas) lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 worldPoint) const;

    bool FillDraw(DrawList& list, DrawEntry& out) final;
    static void Reflect(TypeBuilder& t);

protected:
    // Fills what the kind of graphic adds to `out` (transform, rect, colour and sorting are
    // set); false draws nothing.
    virtual bool FillGraphic(DrawList& list, DrawEntry& out) = 0;

private:
    friend class UiEventSystem;
    Color tint_ = Color::White();
    UiCanvas* canvas_ = nullptr;  // set by the layout walk: the nearest canvas (sorting)
    bool worldSpace_ = false;     // the root canvas draws in the world
    uint64_t layoutPass_ = 0;     // the walk that set canvas_
};

}  // namespace sv
