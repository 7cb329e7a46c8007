/*
 * Reads and writes the screen size through whichever input system is current, looked up on each
 * call, so no size is kept here.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputSystem.h"

namespace sv {

int Screen::width() {
    const InputSystem* in = InputSystem::current();
    return in ? in->screenWidth() : kDefaultWidth;
}

int Screen::height() {
    const InputSystem* in = InputSystem::current();
    return in ? in->screenHeight() : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    if (InputSystem* in = InputSystem::current()) in->SetScreenSize(width, height);
}

}  // namespace sv
