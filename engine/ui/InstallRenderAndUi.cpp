/*
 * Adds the UI event system to the engine before the render module, handing ownership of both over.
 */
#include "engine/ui/InstallRenderAndUi.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiEventSystem.h"

namespace sv {

void InstallRenderAndUi(Engine& engine) {
    engine.AddModule(std::make_unique<UiEventSystem>());
    engine.AddModule(std::make_unique<RenderModule>());
}

}  // namespace sv
