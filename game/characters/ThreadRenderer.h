#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

namespace sv {

class TypeBuilder;

// The drawn line of a tethered item: every frame its line renderer's vertices are put on its
// points, the first at the anchor end, the last at the item's end.
class ThreadRenderer : public Component {
public:
    std::vector<Handle<SceneObject>> arrayOfThreadPoints;  // in order along the line
    Handle<LineRenderer> myThreadRenderer;
    int length = 0;  // number of points, fixed at start

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void LateFrame() override;
};

}  // namespace sv
