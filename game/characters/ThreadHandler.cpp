/*
 * Looks the tagged objects up again at every press, skips those without a LineRenderer, and leaves
 * the lines on the drag layer, since nothing here moves them back.
 */
#include "game/characters/ThreadHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(ThreadHandler).NeedsOnObject<Collider>("a 2D collider");

void ThreadHandler::PointerPressed() {
    for (SceneObject* o : object().engine().FindObjectsWithTag(SceneNames::Tag::kThread))
        if (auto* line = o->GetComponent<LineRenderer>())
            line->SetSortingLayerName(SceneNames::SortingLayer::kDragLayer);
}

}  // namespace sv
