#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace sv {

class UiCanvas;
class UiControl;
class UiGraphic;
class SceneObject;

// What a pointer did.
enum class PointerPhase { Down, Move, Up };

// The UI's side of input: it lays the canvases out, answers whether a pointer is over the
// UI and which control is selected, and gives presses, drags and clicks to the topmost
// control under the pointer. Pointer events come in through PointerEvent (the input room
// calls it; tests may too) and are handled in the pointer stage of the next frame, before
// the components' per-frame step.
class UiEventSystem : public EngineModule, public CurrentInstance<UiEventSystem> {
public:
    UiEventSystem();
    ~UiEventSystem() override;

    // The system of the running engine, or null.

    // Pointer `pointerId` (touch N; the frontend makes the mouse touch 0) went down, moved or
    // came up at `screenPos` (pixels, origin bottom-left). Its position counts at once; what
    // it presses and clicks is handled in the pointer stage.
    void PointerEvent(int pointerId, Vec2 screenPos, PointerPhase phase);
    // The screen size in pixels (kept by the render module, which the canvases follow). In a
    // running game the UI input bridge sets it every frame from the input room's Screen.
    void SetScreenSize(Vec2 pixels);
    // Turns a screen position into a world point, for world-space canvases (the camera
    // room sets it; without it world canvases take no pointer).
    void SetScreenToWorld(std::function<Vec2(Vec2)> convert) { screenToWorld_ = std::move(convert); }

    // True when the last position of pointer `pointerId` is over a UI graphic that blocks
    // the pointer. A pointer never seen is over nothing.
    bool IsPointerOverUi(int pointerId = 0);
    // True when `screenPos` is over a UI graphic that blocks the pointer.
    bool IsOverUi(Vec2 screenPos);
    // The topmost graphic that blocks the pointer at `screenPos`, or null.
    UiGraphic* GraphicAt(Vec2 screenPos);
    // The selected control (the last one pressed, until a press lands elsewhere), or null
    // when there is none or it is no longer active and enabled.
    UiControl* selected() const;
    void SetSelected(UiControl* control);
    // Clicks the button of the active object named `objectName` as a tap would; false when
    // there is no such button or it is not interactable.
    bool ClickByName(std::string_view objectName);

    // Places the canvases and rectangles for the current screen and notes which canvas draws
    // each graphic (the input and present stages do this every frame, the pointer stage
    // again when there are pointer events).
    void Layout();
    // Grows at every layout.
    uint64_t layoutPass() const { return layoutPass_; }

    void InputStage(Engine& engine) override;
    void PointerStage(Engine& engine) override;
    void PresentStage(Engine& engine) override;

    // Bookkeeping of UiCanvas (it calls these itself).
    void AddCanvas(UiCanvas& c);
    void RemoveCanvas(UiCanvas& c);

private:
    struct Pointer {
        int id = 0;
        Vec2 position{};
        bool seen = false;
        sv::Handle<UiControl> pressed;
        bool world = false;  // pressed on a world-space canvas
    };
    struct Queued {
        int id;
        Vec2 position;
        PointerPhase phase;
    };
    struct Hit {
        UiGraphic* graphic;
        int layer;
        int order;
        uint32_t walk;
    };
    Pointer& PointerFor(int id);
    void Walk(SceneObject& o, UiCanvas* canvas, bool worldSpace);
    void HandleEvent(const Queued& e);
    // The point a graphic's canvas works in: the screen position, or the world point.
    bool PointFor(const UiGraphic& g, Vec2 screenPos, Vec2& out) const;
    UiControl* ControlAt(Vec2 screenPos);

    std::vector<UiCanvas*> canvases_;
    std::vector<Hit> graphics_;  // every graphic of the last layout, in walk order
    std::vector<Pointer> pointers_;
    std::vector<Queued> queue_;
    std::vector<Queued> handling_;
    sv::Handle<UiControl> selected_;
    std::function<Vec2(Vec2)> screenToWorld_;
    uint64_t layoutPass_ = 0;
};

}  // namespace sv
