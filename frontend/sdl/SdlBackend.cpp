#include "frontend/sdl/SdlBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "frontend/sdl/RenderStack.h"

namespace sv {

namespace {
constexpr double kFrame = 1.0 / 60.0;  // the pace of a window without vsync
}  // namespace

SdlBackend::SdlBackend() = default;

// The renderer's textures go before the window that made them.
SdlBackend::~SdlBackend() {
    render_.reset();
}

bool SdlBackend::Open(const SdlBackendOptions& o, std::string& error) {
    // Headless runs hear nothing, unless the environment names an audio driver (SDL's
    // disk driver records what would have been heard).
    offscreen_ = o.offscreen;
    if (o.offscreen) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.offscreen = o.offscreen;
    // Headless runs (tests, screenshots) always draw with the software renderer.
    wo.gpu = o.gpu && !o.offscreen;
    if (!window_.Open(wo, error)) return false;

    if (std::string audioError; !audio_.Open(audioError))
        Log::Write("Audio: " + audioError + "; playing on without sound");
    audio_.SetMuted(o.mute);
    // A recording driver keeps every frame, even when a headless run outpaces real time.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && SDL_strcmp(driver, "disk") == 0)
        audio_.SetLossless(true);

    render_ = std::make_unique<RenderStack>(window_, o.cacheDir);
    return true;
}

bool SdlBackend::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Write(std::string("OpenURL: ") + SDL_GetError());
    return false;
}

RunBackend::Actions SdlBackend::PumpInput(InputSystem* input, double waitSeconds) {
    SdlInputMapper::Actions mapped;
    SDL_Event ev;
    // A resting run sleeps in the event queue rather than spinning.
    bool have = waitSeconds > 0.0
                    ? SDL_WaitEventTimeout(&ev, static_cast<int>(std::lround(waitSeconds * 1000))) != 0
                    : SDL_PollEvent(&ev) != 0;
    for (; have; have = SDL_PollEvent(&ev) != 0) {
        // A window uncovered or resized shows its whole picture again.
        if (ev.type == SDL_WINDOWEVENT &&
            (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_RESTORED))
            window_.Invalidate();
        if (input) mapper_.Handle(ev, *input, window_, mapped);
    }
    Actions actions;
    actions.quit = mapped.quit;
    actions.toggleFullscreen = mapped.toggleFullscreen;
    actions.visible = mapped.visible;
    return actions;
}

void SdlBackend::ToggleFullscreen() {
    window_.ToggleFullscreen();
}

void SdlBackend::ScreenSize(int& width, int& height) const {
    const PixelRect r = window_.contentRect();
    width = r.w;
    height = r.h;
}

void SdlBackend::Draw(const DrawList* list) {
    // The bars of a window of another shape show the scene's backdrop.
    window_.Clear(list ? list->backdrop() : Color::Black());
    if (list && render_) render_->Draw(*list, window_.contentRect());
}

void SdlBackend::Present(const DrawList* list) {
    Draw(list);
    shown_ = window_.Present();
    ++presents_;
}

bool SdlBackend::Screenshot(const DrawList* list, const std::string& path, std::string& error) {
    // The picture is drawn again so that it is read before any present.
    Draw(list);
    return window_.SaveScreenshot(path, error);
}

void SdlBackend::PaceFrame(double frameStart) {
    // A shown frame waited for the display's refresh. Without one to wait for (no vsync, or
    // nothing changed and nothing was shown) the window still runs at 60 frames a second,
    // waiting in the event queue so that a touch is seen at once.
    if (window_.vsync() && shown_) return;
    const double spent = Now() - frameStart;
    if (spent < kFrame) SDL_WaitEventTimeout(nullptr, static_cast<int>((kFrame - spent) * 1000.0));
}

void SdlBackend::ConnectAudio(const AudioSystem& audio) {
    // The device clocks the sound, except in an offscreen run that does not record: the dummy
    // driver's clock is the machine's, and such a run has to be the same on every machine.
    if (!offscreen_ || audio_.lossless()) audio_.Connect(audio.mixer());
}

void SdlBackend::AudioOut(const AudioSystem&, double dt) {
    audio_.AfterFrame(dt);
}

void SdlBackend::SetAudioPaused(bool paused) {
    audio_.SetPaused(paused);
}

void SdlBackend::FinishAudio() {
    // A recording holds the run's sound to its last frame.
    if (audio_.lossless()) audio_.Drain(1.0);
}

double SdlBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::SetScreenAwake(bool awake) {
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace sv
