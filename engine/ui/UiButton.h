#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiControl.h"

namespace sv {

class UiGraphic;

// A button: a tap that goes down and comes up over it clicks it. Its graphic (the one
// named, or the first UI graphic of its object) is tinted by its state.
class UiButton : public UiControl {
public:
    // Raised on every click, after the scene data's calls.
    Event<> onClick;
    // Scene data's calls: method `clickMethods[i]` by name on object `clickTargets[i]`.
    std::vector<Handle<SceneObject>> clickTargets;
    std::vector<std::string> clickMethods;
    Handle<UiGraphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.f};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};

    // Clicks the button as a tap would: nothing unless it is interactable and active.
    // Returns whether it clicked.
    bool Click();
    // The graphic the button tints, or null.
    UiGraphic* graphic() const;

    void PointerUp(int pointerId, Vec2 point, bool over) override;
    static void Reflect(TypeBuilder& t);

protected:
    // Many of them step in one run: by their own loop, the hook inlined (see ComponentStepper).
    friend class sv::ComponentStepper;
    void LateFrame() override;
    void WhenDisabled() override;
};

}  // namespace sv
