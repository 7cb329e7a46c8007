#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"

namespace sv {

class UiEventSystem;

// A UI control that takes the pointer (buttons, sliders). The event system gives it the
// presses that land on its own graphics or on graphics below it in the hierarchy, when it
// is interactable, active and enabled; a press that lands on a control that is not
// interactable goes nowhere. Points are world positions (screen pixels on screen canvases).
class UiControl : public Component {
public:
    bool interactable = true;

    // A pointer went down on this control.
    virtual void PointerDown(int pointerId, Vec2 point) { (void)pointerId, (void)point; }
    // The pointer that went down here moved.
    virtual void PointerMove(int pointerId, Vec2 point) { (void)pointerId, (void)point; }
    // The pointer that went down here came up; `over` when it came up over this control.
    virtual void PointerUp(int pointerId, Vec2 point, bool over) { (void)pointerId, (void)point, (void)over; }
    // True while a pointer that went down here is held.
    bool isPressed() const { return pressCount_ > 0; }
    // Takes interaction: interactable, active and enabled.
    bool isInteractive() const { return interactable && isActiveAndEnabled(); }

    static void Reflect(TypeBuilder& t) { t.Field("interactable", &UiControl::interactable); }

private:
    friend class UiEventSystem;
    int pressCount_ = 0;
};

}  // namespace sv
