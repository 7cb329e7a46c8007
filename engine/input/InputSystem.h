#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/input/PointerState.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"

namespace sv {

// Turns the pointer and touch events that the frontend (or the headless driver) injects
// between frames into each frame's input snapshot, at the input stage at the start of the
// frame. Events are identified by the source's own finger key; the system hands out finger
// ids itself (the lowest id not in use), so the first finger down is finger 0. The mouse is
// one more source (the frontend maps it to a finger).
class InputSystem : public EngineModule, public CurrentInstance<InputSystem> {
public:
    InputSystem();
    ~InputSystem() override;

    // The system of the running engine, or null.

    // ---- injection; positions in pixels, origin bottom-left
    // The finger (or button) `source` went down at `position`.
    void InjectDown(int64_t source, Vec2 position);
    // The finger `source` moved to `position`.
    void InjectMove(int64_t source, Vec2 position);
    // The finger `source` lifted at `position`.
    void InjectUp(int64_t source, Vec2 position);
    // The system took the finger `source` away: its touch reports Canceled, never Ended.
    void InjectCancel(int64_t source);
    // The key `name` (lower case, e.g. "escape") was pressed; it counts in the next snapshot.
    void InjectKey(std::string_view name);

    // ---- settings
    // With multi-touch off only one finger is reported: fingers that go down while another is
    // down are ignored for their whole life.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool multiTouchEnabled() const { return multiTouch_; }
    // Screen size in pixels (values below 1 become 1).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // ---- this frame's snapshot
    // The fingers of this frame, oldest first.
    std::span<const Touch> touches() const { return touches_; }
    const PointerState& pointer() const { return pointer_; }
    // The keys pressed for this frame, in the order pressed.
    const std::vector<std::string>& keysDown() const { return keysDown_; }

    void InputStage(Engine& engine) override;

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind;
        int64_t source;
        Vec2 position;
    };
    struct Finger {
        int64_t source;
        int id;
        TouchPhase phase;
        Vec2 position;
        Vec2 startOfFrame;
    };
    // Applies one event to the fingers; false when it must wait for the next frame.
    bool Apply(const Event& e);
    Finger* FindFinger(int64_t source);
    int LowestFreeId() const;
    void UpdatePointer();

    std::vector<Event> queue_;
    std::vector<Event> waiting_;    // reused: events left for the next frame
    std::vector<Finger> fingers_;   // oldest first
    std::vector<int64_t> ignored_;  // sources refused while multi-touch is off
    std::vector<Touch> touches_;
    std::vector<std::string> keyQueue_;
    std::vector<std::string> keysDown_;
    PointerState pointer_;
    int64_t primarySource_ = 0;
    bool hasPrimary_ = false;
    bool multiTouch_ = true;
    int screenWidth_ = Screen::kDefaultWidth;
    int screenHeight_ = Screen::kDefaultHeight;
};

}  // namespace sv
