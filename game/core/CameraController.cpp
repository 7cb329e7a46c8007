/*
 * Turns the primary pointer into a sideways camera pan. The limits are computed once before the
 * first frame from the background sprite and the view size; a press then records the finger and
 * camera positions, and every later frame derives the camera's place from that pair until the
 * release. The static hold is checked both when a swipe begins and at each move, so other
 * components can block a pan or freeze one under way.
 */
#include "game/core/CameraController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/MainScript.h"

namespace sv {

SV_REGISTER_COMPONENT(CameraController).OnMainCamera().NeedsInScene<MainScript>().NeedsMainCamera();
SV_REGISTER_PROGRAM_STATE(CameraController);

void CameraController::Reflect(TypeBuilder& t) {
    t.Field("myCamera", &CameraController::myCamera)
        .Field("minimum_CameraX", &CameraController::minimum_CameraX)
        .Field("maximum_CameraX", &CameraController::maximum_CameraX)
        .Field("TouchStartingPosition", &CameraController::TouchStartingPosition)
        .Field("currentTouchPosition", &CameraController::currentTouchPosition)
        .Field("CameraStartingPostion", &CameraController::CameraStartingPostion)
        .Field("bgTransform", &CameraController::bgTransform)
        .Field("onTouchMove", &CameraController::onTouchMove);
    t.Method("OnTouchMoved", &CameraController::OnTouchMoved)
        .Method("OnTouchEnded", &CameraController::OnTouchEnded)
        .Method("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings);
}

ProgramState::Fields CameraController::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))}, {"stop", stop}};
}

void CameraController::ResetStatics() {
    instance.reset();
    stop = false;
}

void CameraController::AtCreation() {
    instance = this;
}

void CameraController::BeforeFirstFrame() {
    SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
    myCamera = Camera::main();
    // A MainScript in the scene overrides the background set on this component.
    if (MainScript* main = MainScript::instance.get()) bgTransform = main->bgTransform;
    const Camera* camera = myCamera.get();
    const SceneObject* bg = bgTransform.get();
    const SpriteRenderer* sprite = bg ? bg->GetComponent<SpriteRenderer>() : nullptr;
    // Without a camera or a background sprite the limits keep the values they had.
    if (!camera || !sprite) return;
    // The orthographic size is half the view's height, so multiplying by the aspect ratio gives
    // half its width: size 5 on a 1600 x 800 screen gives 10.
    const float halfWidth = camera->orthographicSize() * static_cast<float>(Screen::width()) /
                            static_cast<float>(Screen::height());
    const float bgX = bg->transform().position().x;
    const float bgWidth = sprite->bounds().size().x;
    // The camera's centre must stay half a view inside each edge: a background 30 wide centred at
    // 0 with a half width of 10 allows -5 to 5.
    minimum_CameraX = bgX - bgWidth * 0.5f + halfWidth;
    maximum_CameraX = bgX + bgWidth * 0.5f - halfWidth;
}

void CameraController::EveryFrame() {
    // One branch runs per frame, so the press frame only records the start and the release frame
    // adds no last movement.
    if (Input::pointerWentDown()) {
        const Vec2 p = Input::pointerPosition();
        OnTouchBegin(Vec3(p.x, p.y, 0.f));
    } else if (Input::pointerWentUp()) {
        OnTouchEnded();
    } else if (onTouchMove) {
        OnTouchMoved();
    }
}

void CameraController::OnTouchBegin(Vec3 mousePosition) {
    if (UiEventSystem* ui = UiEventSystem::current())
        if (ui->IsOverUi(mousePosition.xy()) || ui->selected()) return;
    // A press made under the hold begins no swipe, so clearing the hold later pans nothing until
    // the next press.
    if (stop) return;
    const Camera* camera = myCamera.get();
    if (!camera) return;
    TouchStartingPosition = mousePosition;
    CameraStartingPostion = camera->position();
    onTouchMove = true;
}

void CameraController::OnTouchMoved() {
    // A held swipe keeps its start: when the hold is cleared the view jumps to the finger.
    if (stop) return;
    Camera* camera = myCamera.get();
    if (!camera) return;
    const Vec2 p = Input::pointerPosition();
    currentTouchPosition = Vec3(p.x, p.y, 0.f);
    // Both points convert with the camera where it is now, so only their difference counts.
    const float dx =
        camera->ScreenToWorld(currentTouchPosition).x - camera->ScreenToWorld(TouchStartingPosition).x;
    // A background narrower than the view gives min > max; the scene data must avoid it, and
    // the minimum then wins rather than the clamp being undefined.
    const float x = std::max(minimum_CameraX, std::min(CameraStartingPostion.x - dx, maximum_CameraX));
    camera->transform().SetPosition({x, camera->position().y, Camera::kDefaultZ});
}

void CameraController::OnTouchEnded() {
    onTouchMove = false;
}

}  // namespace sv
