/*
 * Builds the engine with its standard modules and ties the asset database's time as the current
 * one to the runtime's life. The constructor makes the database current, applies the project's
 * layer names, then adds modules in the order their stages run. The destructor undoes this in
 * reverse, engine first.
 */
#include "engine/runtime/Runtime.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/PointerPicking.h"
#include "engine/runtime/SpriteDrawOrder.h"
#include "engine/runtime/UiInputBridge.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InstallRenderAndUi.h"
#include "engine/ui/UiEventSystem.h"

namespace sv {

Runtime::Runtime()
    : assets_(std::make_unique<AssetDatabase>(AssetDatabase::DefaultRoot())),
      previousAssets_(AssetDatabase::current()),
      engine_(std::make_unique<Engine>()) {
    AssetDatabase::SetCurrent(assets_.get());
    // The project's layer tables, before anything is loaded that names a layer.
    const ProjectSettings& project = ProjectSettings::current();
    // An empty table in the project leaves the names already in place; the same goes for the
    // physics layers.
    if (!project.sortingLayers().empty()) SortingLayers::SetNames(project.sortingLayers());
    if (!project.physicsLayers().empty()) PhysicsLayers::SetNames(project.physicsLayers());
    InstallSpriteDrawOrder();
    // Modules run their stages in the order they are added.
    engine_->AddModule(std::make_unique<InputSystem>());
    engine_->AddModule(std::make_unique<PhysicsWorld>(*engine_));
    engine_->AddModule(std::make_unique<PointerPicking>());
    engine_->AddModule(std::make_unique<UiInputBridge>());
    // The engine owns the module; tweens_ and scenes_ are plain pointers into it and are valid
    // only while engine_ lives.
    tweens_ = &engine_->AddModule(std::make_unique<TweenSystem>());
    engine_->AddModule(std::make_unique<AnimationSystem>());
    engine_->AddModule(std::make_unique<AudioSystem>());
    InstallRenderAndUi(*engine_);
    if (auto* ui = engine_->module<UiEventSystem>())
        ui->SetScreenToWorld([](Vec2 screen) {
            // The camera is looked up on each call, so a change of main camera is followed.
            // Without one, the screen point is passed through unchanged.
            const Camera* camera = Camera::main();
            return camera ? camera->ScreenToWorld(screen) : screen;
        });
    scenes_ = &engine_->AddModule(std::make_unique<SceneManager>(*engine_, *assets_, project));
}

Runtime::~Runtime() {
    // The engine (and the components holding assets) goes first.
    engine_.reset();
    // Restores the earlier database only if this one is still current, so a database set current
    // since then stays in place.
    if (AssetDatabase::current() == assets_.get()) AssetDatabase::SetCurrent(previousAssets_);
}

}  // namespace sv
