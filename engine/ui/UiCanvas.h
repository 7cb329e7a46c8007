#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"
#include "engine/render/SortingLayerRef.h"

namespace sv {

class UiEventSystem;

// ScreenSpace canvases cover the screen: their object sits at the screen centre, scaled
// so that one canvas unit is `scaleFactor()` pixels, and their controls' world positions
// are screen pixels (origin bottom-left). WorldSpace canvases stay where their transform
// puts them, one canvas unit being one local unit of their object.
enum class CanvasMode { ScreenSpace, WorldSpace };

// The root of a UI tree. Its graphics draw on its sorting layer and order, among the
// world's renderers, in hierarchy order inside the canvas. A canvas below another canvas
// only changes the layer and order of its own subtree.
class UiCanvas : public Component {
public:
    UiCanvas();
    ~UiCanvas() override;

    CanvasMode renderMode = CanvasMode::ScreenSpace;
    // The layout the UI was made for, in canvas units.
    Vec2 referenceResolution{1920.f, 1080.f};
    // How the scale follows the screen: 0 by width, 1 by height, between blends the two.
    float matchWidthOrHeight = 0.5f;
    // Within the sorting layer, larger draws in front.
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return sortingLayer_.name(); }
    // Moves to the named layer; an unknown name moves to "Default" and writes one log line.
    void SetSortingLayerName(std::string_view name) { sortingLayer_.Set(name); }
    int sortingLayerIndex() const { return sortingLayer_.index(); }

    // Pixels per canvas unit for a screen of `screen` pixels (1 in world space).
    float ScaleFactorFor(Vec2 screen) const;
    // Pixels per canvas unit now.
    float scaleFactor() const;
    // The canvas's size in canvas units: the screen divided by the scale, or for a world
    // canvas its rect's size (the reference resolution without one).
    Vec2 size() const;
    // True when no canvas is above this one.
    bool isRoot() const;
    // Places a root screen-space canvas over the screen. The UI layout does this at the
    // start and the end of every frame, not at creation, so that code may still switch a
    // new canvas to world space without it being moved.
    void Layout();

    static void Reflect(TypeBuilder& t);

private:
    friend class UiEventSystem;
    friend class UiRect;  // its parent cache counts canvases made and gone too
    SortingLayerRef sortingLayer_;
    UiEventSystem* system_ = nullptr;
    // isRoot, as of a hierarchy stamp and a count of canvases made and gone: the layout asks
    // it many times a frame, and the answer changes only with those.
    mutable uint64_t rootStamp_ = 0;
    mutable uint64_t rootCanvases_ = 0;
    mutable bool root_ = true;
    static inline uint64_t canvasesMadeOrGone_ = 0;
};

}  // namespace sv
