#pragma once
#include "engine/core/Component.h"

namespace sv {

class SceneObject;

// Marks an object as touchable at all and tells the drag controller how high it draws.
class SortOrderScript : public Component {
public:
    // The largest sorting order among the sprite renderers of the object and its
    // descendants, inactive ones included; 0 when there is none.
    int GetHighestSortingOrder() const;
    // The same for any object.
    static int HighestSortingOrderOf(const SceneObject& object);
    // The smallest such order; 0 when there is none.
    static int LowestSortingOrderOf(const SceneObject& object);
};

}  // namespace sv
