#pragma once
#include <string>
#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayerRef.h"

namespace sv {

// A world renderer (sprite, line, particle system): it draws on a sorting layer, and within
// the layer a larger sorting order draws in front.
class Renderer : public Drawable {
public:
    // Within the sorting layer, larger draws in front.
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return sortingLayer_.name(); }
    // Moves to the named layer; an unknown name moves to "Default" and writes one log line.
    void SetSortingLayerName(std::string_view name) { sortingLayer_.Set(name); }
    // Position of the layer back to front.
    int sortingLayerIndex() const { return sortingLayer_.index(); }

    static void Reflect(TypeBuilder& t) {
        t.Field("sortingLayerName", &Renderer::sortingLayer_).Field("sortingOrder", &Renderer::sortingOrder);
    }

protected:
    // Sets the entry's layer and order from this renderer.
    void FillSorting(DrawEntry& e) const {
        e.sortingLayer = sortingLayer_.index();
        e.sortingOrder = sortingOrder;
    }

private:
    SortingLayerRef sortingLayer_;
};

}  // namespace sv
