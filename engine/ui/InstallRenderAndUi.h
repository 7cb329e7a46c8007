#pragma once

namespace sv {

class Engine;

// Installs the UI event system and then the render module, so that each frame's UI layout
// runs before the draw list is built.
void InstallRenderAndUi(Engine& engine);

}  // namespace sv
