#pragma once

namespace sv {

class Engine;

// Installs the input system and the physics world on `engine`, in that order.
void InstallInputAndPhysics(Engine& engine);

}  // namespace sv
