#include "engine/runtime/UiInputBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"

namespace sv {

void UiInputBridge::InputStage(Engine&) {
    UiEventSystem* ui = UiEventSystem::current();
    InputSystem* input = InputSystem::current();
    if (!ui || !input) return;
    // The screen has one owner, the input room; the UI (and through it the draw list)
    // follows it every frame, so a resized window reaches every room at once.
    ui->SetScreenSize(Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    for (const Touch& t : input->touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                ui->PointerEvent(t.fingerId, t.position, PointerPhase::Down);
                break;
            case TouchPhase::Moved:
                ui->PointerEvent(t.fingerId, t.position, PointerPhase::Move);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                ui->PointerEvent(t.fingerId, t.position, PointerPhase::Up);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace sv
