/*
 * Lays out the canvases, finds the topmost graphic under a point and turns queued pointer events
 * into calls on controls. Layout rebuilds graphics_ by walking down from the active root canvases,
 * and hit tests read that list, so a layout has to come before them. PointerEvent only records the
 * position and queues the event; PointerStage lays out once and passes the batch to HandleEvent.
 * Between Down and Up, a pointer's moves go to the control it pressed, even when it has slid off
 * it.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace sv {

UiEventSystem::UiEventSystem() {
    canvases_.reserve(16);
    graphics_.reserve(256);
    pointers_.reserve(10);
    queue_.reserve(16);
    handling_.reserve(16);
}

UiEventSystem::~UiEventSystem() {
    // A canvas that outlives the system must not call RemoveCanvas on it from its own destructor.
    for (UiCanvas* c : canvases_) c->system_ = nullptr;
}

void UiEventSystem::AddCanvas(UiCanvas& c) {
    c.system_ = this;
    canvases_.push_back(&c);
}

void UiEventSystem::RemoveCanvas(UiCanvas& c) {
    std::erase(canvases_, &c);
    c.system_ = nullptr;
    // The graphics it drew are dropped at the next layout; until then none may be used.
    graphics_.clear();
}

void UiEventSystem::SetScreenSize(Vec2 pixels) {
    if (RenderModule* r = RenderModule::current()) r->SetScreenSize(pixels);
}

// ---------------------------------------------------------------- layout

void UiEventSystem::Layout() {
    ++layoutPass_;
    graphics_.clear();
    // Index loop: following a parent may not add canvases, but a hook of some future
    // control might; never hold an iterator across the walk.
    for (size_t i = 0; i < canvases_.size(); ++i) {
        UiCanvas* c = canvases_[i];
        // Nested canvases are reached by Walk from their root; starting at them too would list
        // their graphics twice.
        if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
        c->Layout();
        Walk(c->object(), c, c->renderMode == CanvasMode::WorldSpace);
    }
}

void UiEventSystem::Walk(SceneObject& o, UiCanvas* canvas, bool worldSpace) {
    // Graphics below an inactive object keep their old pass number, so UiGraphic::canvas() gives
    // null for them.
    if (!o.activeInHierarchy()) return;
    for (const auto& owned : o.components()) {
        Component* comp = owned.get();
        if (comp->destroyPending()) continue;
        // The parameter is a copy, so the switch reaches this object's later components and its
        // children but not its siblings. A disabled nested canvas leaves its subtree to the outer
        // one.
        if (auto* c = ComponentCast<UiCanvas>(comp); c && c != canvas && c->isActiveAndEnabled())
            canvas = c;  // a nested canvas sorts its own subtree
        else if (auto* r = ComponentCast<UiRect>(comp))
            r->FollowParent();
        else if (auto* g = ComponentCast<UiGraphic>(comp)) {
            g->canvas_ = canvas;
            // This follows the root alone: a WorldSpace canvas nested in a screen-space root still
            // takes screen points.
            g->worldSpace_ = worldSpace;
            g->layoutPass_ = layoutPass_;
            graphics_.push_back({g, canvas->sortingLayerIndex(), canvas->sortingOrder,
                                 static_cast<uint32_t>(graphics_.size())});
        }
    }
    for (SceneObject* child : o.transform().children()) Walk(*child, canvas, worldSpace);
}

// ---------------------------------------------------------------- hit tests

bool UiEventSystem::PointFor(const UiGraphic& g, Vec2 screenPos, Vec2& out) const {
    if (!g.worldSpace_) {
        out = screenPos;
        return true;
    }
    if (!screenToWorld_) return false;
    out = screenToWorld_(screenPos);
    return true;
}

UiGraphic* UiEventSystem::GraphicAt(Vec2 screenPos) {
    const Hit* best = nullptr;
    for (const Hit& h : graphics_) {
        UiGraphic* g = h.graphic;
        // Active state is checked again here, as a graphic may have been switched off since the
        // walk.
        if (!g->blocksPointer || !g->isActiveAndEnabled()) continue;
        Vec2 p;
        if (!PointFor(*g, screenPos, p) || !g->ContainsWorldPoint(p)) continue;
        // Later in draw order wins: layer, then order, then place in the canvas's hierarchy.
        if (!best || std::tie(h.layer, h.order, h.walk) > std::tie(best->layer, best->order, best->walk))
            best = &h;
    }
    return best ? best->graphic : nullptr;
}

namespace {
// The control that takes a press on `g`: the nearest active and enabled one at or above it.
UiControl* ControlOf(UiGraphic* g) {
    for (SceneObject* o = g ? &g->object() : nullptr; o; o = o->transform().parent())
        for (const auto& owned : o->components())
            if (auto* c = ComponentCast<UiControl>(owned.get()); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

UiControl* UiEventSystem::ControlAt(Vec2 screenPos) {
    return ControlOf(GraphicAt(screenPos));
}

bool UiEventSystem::IsOverUi(Vec2 screenPos) {
    Layout();
    return GraphicAt(screenPos) != nullptr;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId && p.seen) return IsOverUi(p.position);
    return false;
}

UiControl* UiEventSystem::selected() const {
    // The handle is kept, so a control that is enabled again counts as selected again.
    UiControl* c = selected_.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void UiEventSystem::SetSelected(UiControl* control) {
    selected_ = control;
}

bool UiEventSystem::ClickByName(std::string_view objectName) {
    Engine* e = Engine::current();
    SceneObject* o = e ? e->FindObject(objectName) : nullptr;
    UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
    return b && b->Click();
}

// ---------------------------------------------------------------- pointer events

UiEventSystem::Pointer& UiEventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiEventSystem::PointerEvent(int pointerId, Vec2 screenPos, PointerPhase phase) {
    Pointer& p = PointerFor(pointerId);
    p.position = screenPos;
    p.seen = true;
    // The event carries its own position because p.position may move on before it is handled:
    // after a Down at x 10 and a Move to x 50 in one frame, the press is still tested at 10.
    queue_.push_back({pointerId, screenPos, phase});
}

void UiEventSystem::PointerStage(Engine&) {
    if (queue_.empty()) return;
    Layout();
    // Handlers may queue new events (a scripted tap): those wait for the next frame.
    handling_.swap(queue_);
    for (const Queued& e : handling_) HandleEvent(e);
    handling_.clear();
}

// At the start of the frame too, so that "before the first frame" sees placed canvases.
void UiEventSystem::InputStage(Engine&) {
    Layout();
}

void UiEventSystem::PresentStage(Engine&) {
    Layout();
}

void UiEventSystem::HandleEvent(const Queued& e) {
    Pointer& p = PointerFor(e.id);
    switch (e.phase) {
        case PointerPhase::Down: {
            UiGraphic* g = GraphicAt(e.position);
            UiControl* c = ControlOf(g);
            // ControlOf also returns controls that are not interactable, so such a button swallows
            // the press instead of letting a control further up the hierarchy take it.
            if (!c || !c->interactable) {
                selected_.reset();
                return;
            }
            Vec2 point;
            PointFor(*g, e.position, point);
            // A second Down without an Up gives back the first press, so on the same control the
            // count goes 1, 0, 1 and one Up clears it.
            if (UiControl* old = p.pressed.get()) --old->pressCount_;
            p.pressed = c;
            p.world = g->worldSpace_;
            ++c->pressCount_;
            selected_ = c;
            // The handler runs last because it may call PointerEvent, which can grow pointers_ and
            // leave p dangling.
            c->PointerDown(e.id, point);
            return;
        }
        case PointerPhase::Move: {
            UiControl* c = p.pressed.get();
            if (!c) return;
            if (p.world && !screenToWorld_) return;
            c->PointerMove(e.id, p.world ? screenToWorld_(e.position) : e.position);
            return;
        }
        case PointerPhase::Up: {
            UiControl* c = p.pressed.get();
            p.pressed.reset();
            if (!c) return;
            // Lowered before PointerUp, so the handler sees the control as released unless another
            // pointer still holds it.
            --c->pressCount_;
            if (p.world && !screenToWorld_) return;
            // Compares controls, not graphics: sliding from a button's image to a label below it
            // in the hierarchy, with no control of its own, still counts as over.
            const bool over = ControlAt(e.position) == c;
            c->PointerUp(e.id, p.world ? screenToWorld_(e.position) : e.position, over);
            return;
        }
    }
}

}  // namespace sv
