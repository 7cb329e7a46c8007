/*
 * Hands the engine ownership of both modules; the physics world also takes the engine as its
 * constructor argument.
 */
#include "engine/physics/PhysicsInstall.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace sv {

void InstallInputAndPhysics(Engine& engine) {
    engine.AddModule(std::make_unique<InputSystem>());
    engine.AddModule(std::make_unique<PhysicsWorld>(engine));
}

}  // namespace sv
