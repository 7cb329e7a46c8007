#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"
#include "engine/render/AxisBox.h"

namespace sv {

class UiCanvas;

// The rectangle of a UI control, in canvas units. The object's transform places the
// rectangle's pivot (local position relative to the parent's pivot, in the parent's canvas
// units, as scene data writes it for the reference resolution). The anchors are fractions of
// the parent's rectangle: when the parent's size changes (another screen shape), the control
// keeps its distance to its anchors, and anchors that are apart stretch it.
class UiRect : public Component {
public:
    UiRect();
    ~UiRect() override;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Fraction of the rectangle from its bottom-left corner where the transform sits.
    Vec2 pivot{0.5f, 0.5f};
    // The size beyond what the anchors stretch (the size itself when the anchors meet).
    Vec2 sizeDelta{100.f, 100.f};

    // The size in canvas units.
    Vec2 size() const;
    // Sets the size in canvas units, whatever the anchors.
    void SetSize(Vec2 size);
    // The rectangle around the pivot in the object's local canvas units.
    AxisBox localRect() const;
    // Moves the anchors, keeping the control where it is relative to them.
    void SetAnchors(Vec2 min, Vec2 max);
    // The pivot's offset from the anchor point, in the parent's canvas units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // True when `worldPoint` (screen pixels on a screen canvas) lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 worldPoint) const;

    // Follows a change of the parent's size since the last layout (the UI layout does this).
    void FollowParent();
    // The size of the rectangle a child of `object` lays out in: its canvas or its UiRect.
    static Vec2 AreaOf(const SceneObject* object);

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;

private:
    // What the parent lays its children out in: its root canvas, or else its rect (neither
    // for a plain object), as of a hierarchy stamp and the counts of canvases and rects made
    // and gone. Sizes are asked many times a frame, and a search of the parent's components
    // costs most where the parent is a prop with many of them.
    struct ParentLayout {
        uint64_t stamp = 0, canvases = 0, rects = 0;
        const UiCanvas* canvas = nullptr;
        const UiRect* rect = nullptr;
    };
    const ParentLayout& Parent() const;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    // The parent's size at the reference resolution, which scene data is written for.
    static Vec2 ReferenceAreaOf(const SceneObject* object);
    Vec2 laidOutFor_{};  // parent size the local position matches
    bool laidOut_ = false;
    mutable ParentLayout parent_;
    static inline uint64_t rectsMadeOrGone_ = 0;
};

}  // namespace sv
