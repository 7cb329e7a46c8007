#pragma once
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"

namespace sv {

class Collider;

// Pointer press and release on colliders: when the primary pointer goes down, the topmost
// collider under it (default query layers, through the main camera; DrawOrder::Topmost) gets
// PointerPressed() on its object's active components, and the same object gets
// PointerReleased() when the pointer goes up, wherever it is then. It joins input, the
// camera and physics queries, so it lives with the other wiring of the runtime.
class PointerPicking : public EngineModule, public CurrentInstance<PointerPicking> {
public:
    // The collider the primary pointer pressed, while it is down.
    Collider* pressedCollider() const;

    // 3. Sends the frame's press and release.
    void PointerStage(Engine& engine) override;

private:
    Handle<Collider> pressed_;
};

}  // namespace sv
