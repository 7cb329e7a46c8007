#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/SoftFrame.h"
#include "frontend/sdl/GlBackend.h"
#include "frontend/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace sv {

// How to open the game's window.
struct WindowOptions {
    int width = 1280;  // pixels
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen (no mode switch)
    // Offscreen: no window on any display, the software renderer, pixels readable back.
    bool offscreen = false;
    std::string title = "Sirenville";
    // Draw through the graphics card (an OpenGL context, see GlBackend) instead of the software
    // renderer; without one the software renderer draws after all. Offscreen it draws into a
    // texture that is only read back.
    bool gpu = false;
    // With the graphics card, wait for the display's refresh when presenting.
    bool vsync = true;
    // Threads of the software renderer (0: as many as suit the machine).
    int renderThreads = 0;
};

// The game's window and its renderer. The content is 16:9 landscape, letterboxed into the
// window; the game sees the content rectangle as its screen. The picture is drawn by the
// software renderer (software() is its frame; only what changed is drawn and shown again, so
// a window at rest shows no new frames), or on the graphics card (gpu()). Either way SDL's
// renderer() is a software one on a single pixel that only makes the textures the caches
// hand out; their texels are what both back ends draw from.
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
    // The software renderer's frame, or null when the graphics card draws.
    SoftFrame* software() const { return soft_.get(); }
    // The graphics card back end, or null when the software renderer draws.
    GlBackend* gpu() const { return gpu_.get(); }
    // Whichever of the two draws.
    PrimitiveSink* primitives() const {
        return soft_ ? static_cast<PrimitiveSink*>(soft_.get()) : static_cast<PrimitiveSink*>(gpu_.get());
    }

    // Starts a picture: clears the whole target (bars included) to `around` (its alpha is
    // ignored).
    void Clear(Color around = Color::Black());
    // Finishes the picture and shows it; false when nothing changed and nothing was shown.
    bool Present();
    // Makes the next Present show the whole picture again (the window was uncovered).
    void Invalidate();
    // The picture drawn since Clear as 0xAARRGGBB, rows top first; false when it cannot be read.
    bool ReadPixels(std::vector<uint32_t>& pixels);
    // Writes the picture drawn since Clear as a PNG; false with `error` when it cannot.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SoftFrame> soft_;
    std::unique_ptr<GlBackend> gpu_;
    SDL_Surface* textureHost_ = nullptr;  // what SDL's renderer draws on in software (nothing)
    std::vector<int> pending_;            // x, y, w, h of each rectangle not shown yet
    std::vector<SDL_Rect> rects_;
    bool offscreen_ = false;
    bool showAll_ = true;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace sv
