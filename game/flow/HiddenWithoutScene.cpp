/*
 * Asks the scene manager once about one scene number and, when no file exists, logs why and
 * switches its own object off; nothing here switches it on again.
 */
#include "game/flow/HiddenWithoutScene.h"

#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(HiddenWithoutScene);

void HiddenWithoutScene::Reflect(TypeBuilder& t) {
    t.Field("sceneNumber", &HiddenWithoutScene::sceneNumber);
}

void HiddenWithoutScene::BeforeFirstFrame() {
    const SceneManager* scenes = SceneManager::Of(object().engine());
    // Without a scene manager the object stays as it is.
    if (!scenes || scenes->SceneFileExists(sceneNumber)) return;
    Log::Write("HiddenWithoutScene: " + object().name() + " is hidden: scene " + std::to_string(sceneNumber) +
               " has no scene file");
    object().SetActive(false);
}

}  // namespace sv
