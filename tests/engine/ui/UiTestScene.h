#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace sv::testing {

// A screen-space canvas (1920 x 1080 screen) with helpers to add rectangles to it.
struct UiTestScene {
    HeadlessWorld w;
    UiCanvas* canvas = nullptr;

    explicit UiTestScene(const char* layer = "UI_Layer", int order = 0) {
        canvas = &Canvas("Canvas", layer, order);
    }

    UiCanvas& Canvas(const char* name, const char* layer, int order) {
        UiCanvas& c = w.Create(name).AddComponent<UiCanvas>();
        c.SetSortingLayerName(layer);
        c.sortingOrder = order;
        return c;
    }
    // An object with a rectangle of `size` whose pivot sits at `local` (canvas units from
    // the parent's pivot); the screen centre is (960, 540).
    SceneObject& Rect(const char* name, Vec2 local, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = w.Create(name, parent ? parent : &canvas->object());
        UiRect& r = o.AddComponent<UiRect>();
        r.sizeDelta = size;
        o.transform().SetLocalPosition({local.x, local.y, 0});
        return o;
    }
    UiImage& Image(const char* name, Vec2 local, Vec2 size, SceneObject* parent = nullptr) {
        return Rect(name, local, size, parent).AddComponent<UiImage>();
    }
    UiEventSystem& events() { return *w.engine().module<UiEventSystem>(); }
    const DrawList& drawn() { return w.engine().module<RenderModule>()->drawList(); }
    // A tap: down and up at `screen`, each handled in its own frame.
    void Tap(Vec2 screen) {
        events().PointerEvent(0, screen, PointerPhase::Down);
        w.Step();
        events().PointerEvent(0, screen, PointerPhase::Up);
        w.Step();
    }
};

}  // namespace sv::testing
