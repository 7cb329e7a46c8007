#include "frontend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/SoftFrame.h"
#include "frontend/sdl/SoftTextures.h"

namespace sv {

namespace {

// The window icon: a red helmet with a yellow badge.
constexpr const char* kIconSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<rect x='2' y='2' width='60' height='60' rx='14' fill='#2b6cb0'/>"
    "<path d='M10 44 C10 24 20 14 32 14 C44 14 54 24 54 44 Z' fill='#e53e3e'/>"
    "<rect x='6' y='42' width='52' height='8' rx='4' fill='#c53030'/>"
    "<circle cx='32' cy='30' r='8' fill='#f6e05e'/>"
    "</svg>";

void SetIcon(SDL_Window* window) {
    SDL_RWops* rw = SDL_RWFromConstMem(kIconSvg, static_cast<int>(SDL_strlen(kIconSvg)));
    if (!rw) return;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64);
    SDL_RWclose(rw);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Threads for the software renderer: every processor but one, at most 16. A frame drawn
// whole (a new scene, a pan, a crowd turning) is drawn that much sooner; a small region wakes
// only as many as it needs, so a frame at rest still costs one thread.
int RenderThreads(int asked) {
    if (asked > 0) return asked;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 16);
}

}  // namespace

SdlWindow::~SdlWindow() {
    gpu_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (textureHost_) SDL_FreeSurface(textureHost_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The picture stays in memory: without this SDL would copy each frame into a GL
        // context (on this machine a software one) just to show it nowhere.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // The software renderer's picture goes to the display as it is, not through a GL context.
    if (!options.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; a window run asked for
    // something to look at, so it says so (unless the environment chose such a driver).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(chosen && SDL_strcmp(chosen, driver) == 0)) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead nowhere)";
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags | extra);
    };
    if (options.gpu) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        std::string why;
        window_ = create(SDL_WINDOW_OPENGL);
        if (window_) gpu_ = GlBackend::Create(window_, options.offscreen, options.vsync, why);
        if (!gpu_) {
            // Without a context the software renderer draws, on a window of its own kind.
            Log::Write("Graphics card: " + (window_ ? why : std::string(SDL_GetError())) +
                       "; drawing with the software renderer");
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!window_) window_ = create(0);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    fullscreen_ = options.fullscreen;
    SetIcon(window_);
    SDL_SetWindowMinimumSize(window_, 320, 180);
    offscreen_ = options.offscreen;
    // Both back ends draw from the texels the caches keep on their textures; SDL's renderer
    // is kept on a one-pixel surface just to make those textures.
    if (!gpu_) soft_ = std::make_unique<SoftFrame>(RenderThreads(options.renderThreads));
    textureHost_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (textureHost_) renderer_ = SDL_CreateSoftwareRenderer(textureHost_);
    if (!renderer_) {
        error = std::string("cannot make a renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The textures are only read for their texels, never scaled by SDL.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    vsync_ = gpu_ && gpu_->vsync();
    return true;
}

int SdlWindow::outputWidth() const {
    int w = 1, h = 1;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    return std::max(1, w);
}

int SdlWindow::outputHeight() const {
    int w = 1, h = 1;
    if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    return std::max(1, h);
}

PixelRect SdlWindow::contentRect() const {
    return Letterbox::Fit(outputWidth(), outputHeight());
}

bool SdlWindow::WindowToScreen(float x, float y, Vec2& screen) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // On high-density displays the target has more pixels than the window has points.
    const float px = x * static_cast<float>(outputWidth()) / static_cast<float>(std::max(1, ww));
    const float py = y * static_cast<float>(outputHeight()) / static_cast<float>(std::max(1, wh));
    const PixelRect r = contentRect();
    const float cx = px - static_cast<float>(r.x), cy = py - static_cast<float>(r.y);
    const bool inside =
        cx >= 0.f && cy >= 0.f && cx < static_cast<float>(r.w) && cy < static_cast<float>(r.h);
    screen = {std::clamp(cx, 0.f, static_cast<float>(r.w)),
              static_cast<float>(r.h) - std::clamp(cy, 0.f, static_cast<float>(r.h))};
    return inside;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    const bool to = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = to;
}

void SdlWindow::Clear(Color around) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    const uint32_t opaque =
        0xff000000u | (uint32_t{byte(around.r)} << 16) | (uint32_t{byte(around.g)} << 8) | byte(around.b);
    if (soft_) {
        if (soft_->recording()) soft_->End();
        soft_->Begin(outputWidth(), outputHeight(), opaque);
        return;
    }
    if (gpu_) gpu_->Begin(outputWidth(), outputHeight(), opaque);
}

bool SdlWindow::Present() {
    if (!soft_) {
        return gpu_ && gpu_->Present();
    }
    if (soft_->recording()) {
        soft_->End();
        for (const PixelBox& r : soft_->region())
            pending_.insert(pending_.end(), {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    // An offscreen picture is only read back, never shown.
    if (offscreen_) {
        pending_.clear();
        return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const int w = soft_->width(), h = soft_->height();
    if (surface->w != w || surface->h != h) {
        // Resized since the frame began: the next frame has the new size and is shown whole.
        showAll_ = true;
        pending_.clear();
        return false;
    }
    if (showAll_) pending_.assign({0, 0, w, h});
    showAll_ = false;
    if (pending_.empty()) return false;
    rects_.clear();
    SDL_LockSurface(surface);
    for (size_t i = 0; i + 3 < pending_.size(); i += 4) {
        const SDL_Rect r{pending_[i], pending_[i + 1], pending_[i + 2], pending_[i + 3]};
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888,
                          soft_->pixels() + static_cast<size_t>(r.y) * w + r.x, w * 4,
                          surface->format->format,
                          static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(r.y) * surface->pitch +
                              static_cast<size_t>(r.x) * surface->format->BytesPerPixel,
                          surface->pitch);
        rects_.push_back(r);
    }
    SDL_UnlockSurface(surface);
    pending_.clear();
    // Only the rectangles that changed travel to the display.
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    return true;
}

void SdlWindow::Invalidate() {
    showAll_ = true;
    if (gpu_) gpu_->Invalidate();
}

bool SdlWindow::ReadPixels(std::vector<uint32_t>& pixels) {
    const int w = outputWidth(), h = outputHeight();
    pixels.assign(static_cast<size_t>(w) * h, 0u);
    if (!soft_) {
        if (!gpu_ || !gpu_->ReadPixels(pixels)) return false;
        return gpu_->width() == w && gpu_->height() == h;
    }
    if (soft_->recording()) {
        soft_->End();
        for (const PixelBox& r : soft_->region())
            pending_.insert(pending_.end(), {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (soft_->width() != w || soft_->height() != h) return false;
    // Every pixel lies over the opaque colour the frame starts from, so premultiplied is plain.
    std::copy(soft_->pixels(), soft_->pixels() + pixels.size(), pixels.begin());
    return true;
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) {
    const int w = outputWidth(), h = outputHeight();
    std::vector<uint32_t> pixels;
    if (!ReadPixels(pixels)) {
        error = std::string("cannot read the picture back (") + SDL_GetError() + ")";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = true;
    if (ok) {
        // Written through our own stream so that a failure only seen at flush or close (a
        // full disk, /dev/full) is not reported as success.
        FILE* file = std::fopen(path.c_str(), "wb");
        SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_FALSE) : nullptr;
        if (!file) {
            error = "cannot write " + path + " (" + std::strerror(errno) + ")";
            ok = false;
        } else if (!rw || IMG_SavePNG_RW(s, rw, 0) != 0) {
            error = "cannot write " + path + " (" + IMG_GetError() + ")";
            ok = false;
        }
        if (rw) SDL_RWclose(rw);
        if (file) {
            const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
            const int flushError = errno;
            if (std::fclose(file) != 0 || !flushed) {
                if (ok)
                    error = "cannot write " + path + " (" + std::strerror(flushed ? errno : flushError) + ")";
                ok = false;
            }
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sv
