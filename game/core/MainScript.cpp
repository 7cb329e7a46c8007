#include "game/core/MainScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiEventSystem.h"

namespace sv {

SV_REGISTER_COMPONENT(MainScript).OnePerScene();

void MainScript::Reflect(TypeBuilder& t) {
    t.Field("bgTransform", &MainScript::bgTransform).Field("SceneNumber", &MainScript::SceneNumber);
}

void MainScript::ResetStatics() {
    instance.reset();
    maxHeightFromCenter = 0.f;
    OnMouseDown.Clear();
    OnMouseMoved.Clear();
    OnMouseEnded.Clear();
}

void MainScript::AtCreation() {
    instance = this;
}

void MainScript::WhenEnabled() {
    SceneObject* bg = bgTransform.get();
    const SpriteRenderer* sprite = bg ? bg->GetComponent<SpriteRenderer>() : nullptr;
    if (sprite) maxHeightFromCenter = sprite->bounds().extents().y;
}

void MainScript::EveryFrame() {
    if (Input::touchCount() == 0) return;
    // Only the first finger drives the world; others are ignored.
    const Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Moved:
            OnMouseMoved.Raise();
            return;
        case TouchPhase::Ended:
            OnMouseEnded.Raise();
            return;
        case TouchPhase::Began: {
            if (UiEventSystem* ui = UiEventSystem::current())
                if (ui->IsPointerOverUi(touch.fingerId) || ui->selected()) return;
            OnMouseDown.Raise(Vec3(touch.position.x, touch.position.y, 0.f));
            return;
        }
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            return;
    }
}

}  // namespace sv
