#pragma once
#include "engine/core/Component.h"

namespace sv {

class SceneObject;
class TypeBuilder;

// What a surface that holds things is made of (a shelf, a seat, a bed, the floor): a prop
// put down on it lands with that kind's sound (SurfaceSounds). It goes on the surface's
// object, its placement area or anything above that, or on a ground collider's object.
class Surface : public Component {
public:
    enum class Kind { Wood, Soft, Metal, Floor };
    Kind kind = Kind::Wood;

    // The surface that `item` rests on: the nearest one on the item's ancestors (the point,
    // the area, the furniture), or else, for an item on the ground, the one on the ground
    // under it; null when none says.
    static const Surface* Under(const SceneObject& item);
    // The kinds' names as scene data writes them, by value.
    static const std::vector<std::string>& KindNames();

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
