#pragma once
#include <memory>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "game/core/Interactable.h"

namespace sv {

class ThreadRenderer;
class TypeBuilder;

// A tethered item, such as the hose's nozzle on its reel: a draggable end piece joined to a
// fixed anchor by a drawn line (a copy of the line template, made once). It is dragged only
// inside its rectangle; dropped on a listed placement area with room it snaps there (at a
// point, turned to spraying position), otherwise it glides home to its place on the reel.
class AttacherObjects : public Interactable {
public:
    Handle<SceneObject> startingStaticPoint;  // the anchor; the line's first point goes there
    Handle<SceneObject> endingMovingPoint;    // a point on the item; the line's last point follows it
    Handle<SceneObject> threadTemplate;       // the line template: a ThreadRenderer, tagged "Thread"
    std::shared_ptr<const TextureAsset> threadMaterial;  // optional look of the line
    Color threadColor = Color::White();
    float threadWidth = 0.1f;  // world units, at both ends
    Handle<ThreadRenderer> threadUsing;
    Handle<SceneObject> endPoint;  // the copy's last point
    Vec3 initialPosition{};        // local position at start: the place on the reel
    float minX = -1000.f, maxX = 1000.f, minY = -1000.f, maxY = 1000.f;  // world units
    Handle<SceneObject> thread;                                          // the line copy

    // The drop: a listed placement area under the item (a free point or an area without
    // points), else home.
    void InteractedWith() override;
    // Sends the item home: back under its start parent, gliding to its place in 0.25 s; then
    // every line tagged "Thread" goes back to "Default_Layer".
    void ResetAttacherObject();
    // Shows the line copy.
    void ThreadGo();

    LineRenderer* DragLine() override;
    Vec3 LimitDragTarget(Vec3 target) const override;

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void BeforeFirstFrame() override;
    void LateFrame() override;
};

}  // namespace sv
