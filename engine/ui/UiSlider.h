#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiControl.h"

namespace sv {

// A horizontal slider from `minValue` at its rectangle's left edge to `maxValue` at its
// right edge. A press or a drag on it sets the value under the pointer. Its fill rectangle
// stretches from the left to the value and its handle sits at the value.
class UiSlider : public UiControl {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    // Raised with the new value whenever it changes, after the scene data's calls.
    Event<float> onValueChanged;
    // Scene data's calls on a change: method `changeMethods[i]` by name on
    // `changeTargets[i]`, with the new value as its argument when it takes one.
    std::vector<Handle<SceneObject>> changeTargets;
    std::vector<std::string> changeMethods;
    // Objects with a UiRect: the fill (anchored from 0 to the value) and the handle (anchored at it).
    Handle<SceneObject> fillRect;
    Handle<SceneObject> handleRect;

    float value() const { return value_; }
    // Sets the value (clamped to the range, rounded with `wholeNumbers`); a change is raised.
    void SetValue(float v);
    // Sets the value without raising the change.
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range.
    float normalizedValue() const;

    void PointerDown(int pointerId, Vec2 point) override;
    void PointerMove(int pointerId, Vec2 point) override;
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void LateFrame() override;

private:
    float Constrain(float v) const;
    void SetFromPoint(Vec2 point);
    void UpdateVisuals();
    float value_ = 0.f;
};

}  // namespace sv
