/*
 * Turns a pointer release over the button into a click and keeps its graphic tinted to match its
 * state. Taps arrive through PointerUp and scripted clicks come straight to Click, which runs the
 * scene data's calls and then raises onClick. LateFrame sets the tint each time it runs, and
 * WhenDisabled puts it back to white.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"

namespace sv {

SV_REGISTER_COMPONENT(UiButton);

void UiButton::Reflect(TypeBuilder& t) {
    UiControl::Reflect(t);
    t.Field("clickTargets", &UiButton::clickTargets)
        .Field("clickMethods", &UiButton::clickMethods)
        .Field("targetGraphic", &UiButton::targetGraphic)
        .Field("normalColor", &UiButton::normalColor)
        .Field("pressedColor", &UiButton::pressedColor)
        .Field("disabledColor", &UiButton::disabledColor);
    t.Method("Click", &UiButton::Click);
}

UiGraphic* UiButton::graphic() const {
    if (UiGraphic* g = targetGraphic.get()) return g;
    return object().GetComponent<UiGraphic>();
}

bool UiButton::Click() {
    if (!isInteractive()) return false;
    // Copies: a call may change the lists (or destroy this button's object).
    const std::vector<Handle<SceneObject>> targets = clickTargets;
    const std::vector<std::string> methods = clickMethods;
    // The shorter list sets the count: 3 targets with 2 methods make 2 calls. A target that no
    // longer exists is skipped.
    for (size_t i = 0; i < targets.size() && i < methods.size(); ++i)
        if (SceneObject* o = targets[i].get()) o->CallByName(methods[i]);
    onClick.Raise();
    return true;
}

void UiButton::PointerUp(int, Vec2, bool over) {
    if (over) Click();
}

void UiButton::LateFrame() {
    // The look follows the state every frame, so code may flip `interactable` freely.
    if (UiGraphic* g = graphic())
        g->SetTint(!interactable ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void UiButton::WhenDisabled() {
    if (UiGraphic* g = graphic()) g->SetTint(Color::White());
}

}  // namespace sv
