#pragma once
#include <SDL_events.h>

#include <optional>

namespace sv {

class InputSystem;
class SdlWindow;

// Turns SDL's events into the game's input: the left mouse button is touch 0 (down, moved
// while held, up), real touches are touches by their finger ids, keys go to the input room
// by lower-case name (Escape is "escape", the game's "back"). F11 and Alt+Enter switch
// fullscreen; closing the window quits; minimizing or hiding the window, and restoring,
// showing or exposing it again, say whether it can be seen.
class SdlInputMapper {
public:
    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
        std::optional<bool> visible;  // the window's last hide (false) or show (true), if any
    };

    // Handles one event; what is for the app rather than the game lands in `actions`.
    void Handle(const SDL_Event& event, InputSystem& input, const SdlWindow& window, Actions& actions);

private:
    bool mouseHeld_ = false;
};

}  // namespace sv
