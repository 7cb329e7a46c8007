#pragma once
#include <memory>
#include <string>

#include "engine/runtime/RunBackend.h"
#include "frontend/sdl/SdlAudioOutput.h"
#include "frontend/sdl/SdlInputMapper.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {

class RenderStack;

// How the desktop backend opens its window and sound.
struct SdlBackendOptions {
    int width = 1280;  // window (or offscreen picture) size in pixels
    int height = 720;
    bool fullscreen = false;
    // Offscreen picture and no sound device (unless the environment names an audio driver).
    bool offscreen = false;
    bool mute = false;
    // Draw on the graphics card when there is one (else the software renderer draws).
    bool gpu = false;
    std::string cacheDir;  // where rasters are kept on disk ("" = in memory only)
};

// The desktop frontend behind the run loop: SDL's window (or offscreen picture) and renderer,
// the sound device, the event pump and SDL's clock.
class SdlBackend : public RunBackend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and the sound device; false with `error` when there is no window (no
    // sound is only logged: the game plays on without).
    bool Open(const SdlBackendOptions& options, std::string& error);
    // Opens `url` with the desktop's opener; false (and a log line) when it cannot.
    bool OpenUrl(const std::string& url);

    Actions PumpInput(InputSystem* input, double waitSeconds) override;
    void ToggleFullscreen() override;
    void ScreenSize(int& width, int& height) const override;
    void Present(const DrawList* list) override;
    bool Screenshot(const DrawList* list, const std::string& path, std::string& error) override;
    void PaceFrame(double frameStart) override;
    void AudioOut(const AudioSystem& audio, double dt) override;
    void ConnectAudio(const AudioSystem& audio) override;
    void SetAudioPaused(bool paused) override;
    void FinishAudio() override;
    double Now() const override;
    void SetScreenAwake(bool awake) override;

    SdlWindow& window() { return window_; }
    SdlAudioOutput& audio() { return audio_; }
    // Frames handed to the window since opening (shown or, unchanged, not).
    long presents() const { return presents_; }

private:
    void Draw(const DrawList* list);

    SdlWindow window_;
    SdlAudioOutput audio_;
    SdlInputMapper mapper_;
    std::unique_ptr<RenderStack> render_;
    long presents_ = 0;
    bool shown_ = false;  // the last Present showed a new picture
    bool offscreen_ = false;
};

}  // namespace sv
