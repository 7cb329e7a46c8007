/*
 * Works out a control's size and anchored position from its anchors and its parent's size,
 * recursing up the parents until a root canvas or an object without a rect ends the walk. Sizes
 * are computed on each call; only the parent's component pointers are cached. The local position
 * is stored in the transform, so FollowParent has to shift it when the parent's size changes.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiCanvas.h"

namespace sv {

SV_REGISTER_COMPONENT(UiRect);

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void UiRect::Reflect(TypeBuilder& t) {
    t.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("sizeDelta", &UiRect::sizeDelta);
}

void UiRect::AtCreation() {
    FollowParent();
}

Vec2 UiRect::AreaOf(const SceneObject* o) {
    if (!o) return {};
    // A canvas inside another one is laid out as a plain rectangle.
    if (const UiCanvas* c = o->GetComponent<UiCanvas>(); c && c->isRoot()) return c->size();
    if (const UiRect* r = o->GetComponent<UiRect>()) return r->size();
    return {};
}

// Walks up like AreaOf, but from a screen canvas's reference resolution, so the result does not
// depend on the current screen shape.
Vec2 UiRect::ReferenceAreaOf(const SceneObject* o) {
    if (!o) return {};
    if (const UiCanvas* c = o->GetComponent<UiCanvas>(); c && c->isRoot())
        return c->renderMode == CanvasMode::ScreenSpace ? c->referenceResolution : c->size();
    if (const UiRect* r = o->GetComponent<UiRect>())
        return r->sizeDelta + Mul(r->anchorMax - r->anchorMin, ReferenceAreaOf(o->transform().parent()));
    return {};
}

UiRect::UiRect() {
    // Creation and destruction both count upwards, so replacing one rect with another still
    // changes the number and drops cached pointers.
    ++rectsMadeOrGone_;
}

UiRect::~UiRect() {
    ++rectsMadeOrGone_;
}

const UiRect::ParentLayout& UiRect::Parent() const {
    const uint64_t stamp = object().engine().hierarchyStamp();
    const uint64_t canvases = UiCanvas::canvasesMadeOrGone_;
    ParentLayout& p = parent_;
    // This rect's own constructor has already raised the rect count above the zero in a fresh
    // cache, so the first call fills it.
    if (p.stamp == stamp && p.canvases == canvases && p.rects == rectsMadeOrGone_) return p;
    p = {stamp, canvases, rectsMadeOrGone_, nullptr, nullptr};
    if (const SceneObject* o = object().transform().parent()) {
        p.canvas = o->GetComponent<UiCanvas>();
        p.rect = o->GetComponent<UiRect>();
    }
    return p;
}

Vec2 UiRect::ParentSize() const {
    // As AreaOf(parent).
    const ParentLayout& p = Parent();
    if (p.canvas && p.canvas->isRoot()) return p.canvas->size();
    return p.rect ? p.rect->size() : Vec2{};
}

Vec2 UiRect::ParentPivot() const {
    const ParentLayout& p = Parent();
    if (p.canvas && p.canvas->isRoot()) return {0.5f, 0.5f};
    return p.rect ? p.rect->pivot : Vec2{0.5f, 0.5f};
}

Vec2 UiRect::size() const {
    return sizeDelta + Mul(anchorMax - anchorMin, ParentSize());
}

void UiRect::SetSize(Vec2 s) {
    // The inverse of size(): with anchors 0 and 1 under a parent 800 wide, asking for 780 stores
    // -20.
    sizeDelta = s - Mul(anchorMax - anchorMin, ParentSize());
}

AxisBox UiRect::localRect() const {
    const Vec2 s = size();
    return {{-pivot.x * s.x, -pivot.y * s.y}, {(1.f - pivot.x) * s.x, (1.f - pivot.y) * s.y}};
}

Vec2 UiRect::anchoredPosition() const {
    // The pivot picks the anchor point between the two anchors, measured from the parent's pivot.
    // With both anchors at 1 and a centred parent 800 wide, ref is 400, so local x 350 reads as
    // -50.
    const Vec2 ref = Mul(Lerp(anchorMin, anchorMax, pivot) - ParentPivot(), ParentSize());
    return object().transform().localPosition().xy() - ref;
}

void UiRect::SetAnchoredPosition(Vec2 p) {
    const Vec2 ref = Mul(Lerp(anchorMin, anchorMax, pivot) - ParentPivot(), ParentSize());
    const Vec3 lp = object().transform().localPosition();
    object().transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    // Both values depend on the anchors, so they are read before the anchors change.
    const Vec2 keep = anchoredPosition();
    const Vec2 oldSize = size();
    anchorMin = min;
    anchorMax = max;
    SetAnchoredPosition(keep);
    // Meeting anchors keep the size; stretching ones follow the parent.
    if (min == max) sizeDelta = oldSize;
}

bool UiRect::ContainsWorldPoint(Vec2 worldPoint) const {
    const Vec2 local = object().transform().InverseTransformPoint(worldPoint);
    return localRect().Contains(local);
}

void UiRect::FollowParent() {
    const SceneObject* parent = object().transform().parent();
    const Vec2 now = ParentSize();
    // The first layout starts from the reference size that scene positions are written for, later
    // ones from the size seen last. A control anchored at 1 under a centred parent moves by (1 -
    // 0.5) * 200 = 100 when the parent widens from 800 to 1000.
    const Vec2 before = laidOut_ ? laidOutFor_ : ReferenceAreaOf(parent);
    laidOut_ = true;
    laidOutFor_ = now;
    if (now == before) return;
    // The pivot keeps its place relative to the anchors as the parent grows or shrinks.
    const Vec2 shift = Mul(Lerp(anchorMin, anchorMax, pivot) - ParentPivot(), now - before);
    const Vec3 lp = object().transform().localPosition();
    object().transform().SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
}

}  // namespace sv
