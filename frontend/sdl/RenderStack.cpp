/*
 * Forwards each draw list to the renderer with the main camera.
 */
#include "frontend/sdl/RenderStack.h"

#include "engine/render/Camera.h"

namespace sv {

void RenderStack::Draw(const DrawList& list, PixelRect viewport) {
    drawer_.Draw(list, Camera::main(), viewport);
}

}  // namespace sv
