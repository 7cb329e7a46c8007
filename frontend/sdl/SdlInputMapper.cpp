/*
 * Translates one SDL event per call into injected touches and keys for the game, or into requests
 * in the caller's Actions. Mouse and finger positions pass through the window's WindowToScreen, so
 * the game sees content coordinates. The held flag carries over between calls and ties a mouse
 * press to its later moves and its release or cancel. Actions fields are set but not reset here,
 * so one struct can gather a whole batch of events, the last visibility change winning.
 */
#include "frontend/sdl/SdlInputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/runtime/ScriptedInput.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {

namespace {
// Touch sources are kept apart from the mouse's (which is ScriptedInput::kPointerSource).
int64_t TouchSource(SDL_TouchID touch, SDL_FingerID finger) {
    // The low 16 bits of the touch device sit above the low 40 bits of the finger. Bit 62 is set
    // and the sign bit stays clear, so the result is positive and cannot equal the mouse's -1.
    // Device 1 with finger 2 gives 2^62 + 2^40 + 2, the same for its down, moves and up.
    return (static_cast<int64_t>(touch & 0xffff) << 40) ^ (static_cast<int64_t>(finger) & 0xffffffffff) ^
           (int64_t{1} << 62);
}
}  // namespace

void SdlInputMapper::Handle(const SDL_Event& ev, InputSystem& input, const SdlWindow& window,
                            Actions& actions) {
    Vec2 p;
    switch (ev.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events made from the touches; those come as touches.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            // The returned inside flag is not used: p is clamped to the content, so a press on the
            // bars counts at the nearest edge.
            window.WindowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), p);
            input.InjectDown(ScriptedInput::kPointerSource, p);
            mouseHeld_ = true;
            break;
        case SDL_MOUSEMOTION:
            // Moves without a held button are dropped, as a touch has no hovering.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            window.WindowToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), p);
            input.InjectMove(ScriptedInput::kPointerSource, p);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                break;
            window.WindowToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), p);
            input.InjectUp(ScriptedInput::kPointerSource, p);
            mouseHeld_ = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            // The size is in window units, not pixels, because WindowToScreen does the pixel
            // scaling itself. A touch at 0.5 in a window 1280 wide becomes 640.
            SDL_GetWindowSize(window.window(), &ww, &wh);
            // Touch positions are fractions of the window.
            window.WindowToScreen(ev.tfinger.x * static_cast<float>(ww),
                                  ev.tfinger.y * static_cast<float>(wh), p);
            const int64_t source = TouchSource(ev.tfinger.touchId, ev.tfinger.fingerId);
            if (ev.type == SDL_FINGERDOWN)
                input.InjectDown(source, p);
            else if (ev.type == SDL_FINGERMOTION)
                input.InjectMove(source, p);
            else
                input.InjectUp(source, p);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = ev.key.keysym.sym;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                // A repeat does not toggle again, but it is still swallowed here, so holding
                // Alt+Enter never reaches the game as a key.
                if (!ev.key.repeat) actions.toggleFullscreen = true;
                break;
            }
            if (ev.key.repeat) break;
            // Android's back key gets a name of its own, since SDL's name for it would come out as
            // "ac back".
            std::string name = key == SDLK_ESCAPE    ? "escape"
                               : key == SDLK_AC_BACK ? "back"
                                                     : SDL_GetKeyName(key);
            // The unsigned char parameter matters: key names are UTF-8, and tolower is undefined
            // for negative values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // SDL returns an empty name for keys it cannot name; those are not passed on.
            if (!name.empty()) input.InjectKey(name);
            break;
        }
        case SDL_WINDOWEVENT:
            // Events of another window (there is none today) say nothing about ours.
            if (window.window() && ev.window.windowID != SDL_GetWindowID(window.window())) break;
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Losing the window while the button is held ends the touch where it was.
                    if (mouseHeld_) {
                        input.InjectCancel(ScriptedInput::kPointerSource);
                        // With the flag cleared, a button release arriving later is ignored, so
                        // the cancelled touch does not also get an up. Finger touches are left
                        // alone.
                        mouseHeld_ = false;
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    actions.visible = false;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    actions.visible = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace sv
