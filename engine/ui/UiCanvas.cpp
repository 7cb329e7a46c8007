/*
 * Works out how many pixels a canvas unit takes and holds root screen-space canvases to the
 * screen. A canvas joins the current event system when made, and that system's layout calls Layout
 * on the roots, which takes its scale from ScaleFactorFor. The screen size comes from the render
 * module; without one the reference resolution stands in, which makes the scale 1. isRoot caches
 * its answer, keyed partly by a count that all canvases share.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace sv {

SV_REGISTER_COMPONENT(UiCanvas);

void UiCanvas::Reflect(TypeBuilder& t) {
    t.EnumField("renderMode", &UiCanvas::renderMode, {"ScreenSpace", "WorldSpace"})
        .Field("referenceResolution", &UiCanvas::referenceResolution)
        .Field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight)
        .Field("sortingLayerName", &UiCanvas::sortingLayer_)
        .Field("sortingOrder", &UiCanvas::sortingOrder);
}

UiCanvas::UiCanvas() {
    ++canvasesMadeOrGone_;
    if (UiEventSystem* s = UiEventSystem::current()) s->AddCanvas(*this);
}

UiCanvas::~UiCanvas() {
    ++canvasesMadeOrGone_;
    if (system_) system_->RemoveCanvas(*this);
}

float UiCanvas::ScaleFactorFor(Vec2 screen) const {
    if (renderMode == CanvasMode::WorldSpace) return 1.f;
    // The logarithms below need positive ratios, so an unusable size falls back to 1.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f)
        return 1.f;
    // Blend in log space, so that a screen twice as wide and half as tall keeps scale 1
    // at a match of 0.5.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a 1920 x 1080 reference and a 3840 x 1080 screen, w is 1 and h is 0: a match of 0 gives
    // 2, a match of 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

float UiCanvas::scaleFactor() const {
    const RenderModule* r = RenderModule::current();
    return ScaleFactorFor(r ? r->screenSize() : referenceResolution);
}

Vec2 UiCanvas::size() const {
    if (renderMode == CanvasMode::WorldSpace) {
        const UiRect* rect = object().GetComponent<UiRect>();
        return rect ? rect->sizeDelta : referenceResolution;
    }
    const RenderModule* r = RenderModule::current();
    const Vec2 screen = r ? r->screenSize() : referenceResolution;
    return screen / ScaleFactorFor(screen);
}

bool UiCanvas::isRoot() const {
    const uint64_t stamp = object().engine().hierarchyStamp();
    // The constructor has already raised the count to at least 1 while rootCanvases_ starts at 0,
    // so the first call cannot take the cached value.
    if (stamp == rootStamp_ && canvasesMadeOrGone_ == rootCanvases_) return root_;
    rootStamp_ = stamp;
    rootCanvases_ = canvasesMadeOrGone_;
    root_ = true;
    for (const SceneObject* o = object().transform().parent(); o && root_; o = o->transform().parent())
        if (o->GetComponent<UiCanvas>()) root_ = false;
    return root_;
}

void UiCanvas::Layout() {
    if (renderMode != CanvasMode::ScreenSpace || !isRoot()) return;
    const RenderModule* r = RenderModule::current();
    const Vec2 screen = r ? r->screenSize() : referenceResolution;
    const float s = ScaleFactorFor(screen);
    Transform& t = object().transform();
    // Only write when something moved: every write marks the whole UI tree as changed.
    const Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, t.position().z};
    if (t.position().xy() != centre.xy()) t.SetPosition(centre);
    if (t.rotation() != 0.f) t.SetRotation(0.f);
    const Vec3 ls = t.localScale();
    const SceneObject* p = t.parent();
    const Vec3 ps = p ? p->transform().lossyScale() : Vec3{1.f, 1.f, 1.f};
    // Dividing by the parent's scale makes the overall scale come to s: with s at 2 under a parent
    // scaled 0.5, the local scale is 4. A zero parent scale cannot be divided out, so s is used as
    // it is.
    const Vec3 want{ps.x != 0.f ? s / ps.x : s, ps.y != 0.f ? s / ps.y : s, ls.z};
    if (ls != want) t.SetLocalScale(want);
}

}  // namespace sv
