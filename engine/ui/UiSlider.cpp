/*
 * Constrains a number to a range and shows it by moving the anchors of two other rects. A pointer
 * press or move becomes a fraction of the rectangle's width, then a value for SetValue, which
 * updates the visuals before it tells the targets and listeners. LateFrame refreshes the visuals
 * again, so direct writes to the range fields show up too.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/ui/UiRect.h"

namespace sv {

SV_REGISTER_COMPONENT(UiSlider);

void UiSlider::Reflect(TypeBuilder& t) {
    UiControl::Reflect(t);
    t.Field("minValue", &UiSlider::minValue)
        .Field("maxValue", &UiSlider::maxValue)
        .Field("wholeNumbers", &UiSlider::wholeNumbers)
        .Field("value", &UiSlider::value_)
        .Field("changeTargets", &UiSlider::changeTargets)
        .Field("changeMethods", &UiSlider::changeMethods)
        .Field("fillRect", &UiSlider::fillRect)
        .Field("handleRect", &UiSlider::handleRect);
}

void UiSlider::AtCreation() {
    value_ = Constrain(value_);
    UpdateVisuals();
}

float UiSlider::Constrain(float v) const {
    // The ends may be given in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float UiSlider::normalizedValue() const {
    // Equal ends give 0 instead of a division by zero. A reversed range works as well: from 10 to
    // 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void UiSlider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void UiSlider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // The comparison uses the constrained value, so a drag that stays on the same whole number
    // notifies nobody.
    if (value_ == before) return;
    // A called method could change the lists, so the loop walks copies. It stops at the shorter
    // one.
    const std::vector<Handle<SceneObject>> targets = changeTargets;
    const std::vector<std::string> methods = changeMethods;
    for (size_t i = 0; i < targets.size() && i < methods.size(); ++i)
        if (SceneObject* o = targets[i].get()) o->CallByName(methods[i], Value(value_));
    onValueChanged.Raise(value_);
}

void UiSlider::SetFromPoint(Vec2 point) {
    const UiRect* r = object().GetComponent<UiRect>();
    if (!r) return;
    const AxisBox box = r->localRect();
    // Converting to local space first takes out the object's own position, rotation and scale. In
    // a box from -100 to 100, local x 50 gives 0.75.
    const Vec2 local = object().transform().InverseTransformPoint(point);
    const float w = box.max.x - box.min.x;
    const float t = w > 0.f ? std::clamp((local.x - box.min.x) / w, 0.f, 1.f) : 0.f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void UiSlider::PointerDown(int, Vec2 point) {
    SetFromPoint(point);
}

void UiSlider::PointerMove(int, Vec2 point) {
    SetFromPoint(point);
}

void UiSlider::LateFrame() {
    UpdateVisuals();
}

void UiSlider::UpdateVisuals() {
    const float t = normalizedValue();
    if (SceneObject* f = fillRect.get())
        if (UiRect* r = f->GetComponent<UiRect>(); r && r->anchorMax.x != t)
            r->SetAnchors({0.f, r->anchorMin.y}, {t, r->anchorMax.y});
    if (SceneObject* h = handleRect.get())
        if (UiRect* r = h->GetComponent<UiRect>(); r && (r->anchorMin.x != t || r->anchorMax.x != t))
            r->SetAnchors({t, r->anchorMin.y}, {t, r->anchorMax.y});
}

}  // namespace sv
