/*
 * Answers static input queries from the current InputSystem, looked up afresh on each call.
 * Without a system, queries fall back to empty or default results and the setter does nothing. The
 * pointer helpers all read through pointer().
 */
#include "engine/input/Input.h"

#include <cassert>

#include "engine/input/InputSystem.h"

namespace sv {

namespace {
// Returned by reference when there is nothing to report, so these must outlive every call.
const PointerState kNoPointer{};
const Touch kNoTouch{0, TouchPhase::Ended, {}, {}};
}  // namespace

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

const Touch& Input::GetTouch(int index) {
    const auto all = touches();
    assert(index >= 0 && index < static_cast<int>(all.size()) && "touch index out of range");
    // Repeats the assert's test for builds without asserts. Otherwise the result refers to the
    // system's own storage, which the next input stage refills, so copy a touch to keep it across
    // frames.
    if (index < 0 || index >= static_cast<int>(all.size())) return kNoTouch;
    return all[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() {
    const InputSystem* in = InputSystem::current();
    return in ? in->touches() : std::span<const Touch>{};
}

bool Input::multiTouchEnabled() {
    const InputSystem* in = InputSystem::current();
    return in ? in->multiTouchEnabled() : true;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputSystem* in = InputSystem::current()) in->SetMultiTouchEnabled(enabled);
}

const PointerState& Input::pointer() {
    const InputSystem* in = InputSystem::current();
    return in ? in->pointer() : kNoPointer;
}

bool Input::pointerWentDown() {
    return pointer().wentDown;
}
bool Input::pointerWentUp() {
    return pointer().wentUp;
}
bool Input::pointerHeld() {
    return pointer().held;
}
Vec2 Input::pointerPosition() {
    return pointer().position;
}

bool Input::keyWentDown(std::string_view name) {
    const InputSystem* in = InputSystem::current();
    if (!in) return false;
    // Exact, case-sensitive comparison: "Escape" does not match "escape".
    for (const std::string& k : in->keysDown())
        if (k == name) return true;
    return false;
}

bool Input::backRequested() {
    return keyWentDown("escape") || keyWentDown("back");
}

}  // namespace sv
