#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "frontend/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sv {

// How to open the game's window.
struct WindowOptions {
    int width = 1280;  // pixels
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen (no mode switch)
    // Offscreen: no window on any display, the software renderer, pixels readable back.
    bool offscreen = false;
    std::string title = "Sirenville";
};

// The game's window and its renderer. The content is 16:9 landscape, letterboxed into the
// window; the game sees the content rectangle as its screen.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and opens the window; false with `error` saying why when it cannot.
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The render target's size in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // Where the content goes in the render target (pixels, origin top-left).
    PixelRect contentRect() const;
    // A point in window coordinates (origin top-left, as mouse events give them) as a point of
    // the game's screen (content pixels, origin bottom-left); false when it is in a bar.
    bool WindowToScreen(float x, float y, Vec2& screen) const;

    // Switches between a window and desktop fullscreen.
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }

    // Clears the whole target (bars included) to `around` (its alpha is ignored).
    void Clear(Color around = Color::Black());
    void Present();
    // Writes what the target shows now as a PNG; false with `error` when it cannot.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace sv
