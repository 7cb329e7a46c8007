/*
 * Ties a line's vertices to a list of scene objects: the vertex count is set once before the first
 * frame, and each late step copies the objects' current positions into it.
 */
#include "game/characters/ThreadRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(ThreadRenderer).NeedsOnObject<LineRenderer>();

void ThreadRenderer::Reflect(TypeBuilder& t) {
    t.Field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints)
        .Field("myThreadRenderer", &ThreadRenderer::myThreadRenderer)
        .Field("length", &ThreadRenderer::length);
}

void ThreadRenderer::BeforeFirstFrame() {
    myThreadRenderer = object().GetComponent<LineRenderer>();
    length = static_cast<int>(arrayOfThreadPoints.size());
    if (LineRenderer* line = myThreadRenderer.get()) {
        // The late step writes world positions, so the line must not add its own transform to
        // them.
        line->useWorldSpace = true;
        line->SetPositionCount(length);
    }
}

// The late step, after tweens: a nozzle gliding home is joined where it is drawn this frame.
void ThreadRenderer::LateFrame() {
    LineRenderer* line = myThreadRenderer.get();
    if (!line) return;
    // A point whose object is gone keeps its vertex where it was last put.
    for (int i = 0; i < length && i < line->positionCount(); ++i)
        if (const SceneObject* p = arrayOfThreadPoints[static_cast<size_t>(i)].get())
            line->SetPosition(i, p->transform().position());
}

}  // namespace sv
