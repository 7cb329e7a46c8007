#pragma once
#include <optional>
#include <string>

namespace sv {

class AudioSystem;
class DrawList;
class InputSystem;

// What the run loop needs of a frontend: the input pump, the picture, the sound and a real
// clock. The desktop's SDL backend is one; tests have their own. The loop holds the policy
// (how long, which time, when to draw, when to rest); a backend only carries it out.
class RunBackend {
public:
    // What the pump saw that is for the run rather than for the game.
    struct Actions {
        bool quit = false;              // the window was closed
        bool toggleFullscreen = false;  // the player asked to switch fullscreen
        // The window was hidden or minimized (false) or shown again (true); the last such
        // event of the pump counts. Empty: no change.
        std::optional<bool> visible;
    };

    virtual ~RunBackend() = default;

    // Hands the pending input events to `input` (null: they are dropped) and returns the
    // run's actions; waits at most `waitSeconds` for a first event when there is none.
    virtual Actions PumpInput(InputSystem* input, double waitSeconds) = 0;
    // Switches between a window and fullscreen.
    virtual void ToggleFullscreen() {}
    // The game's screen (the content rectangle) in pixels.
    virtual void ScreenSize(int& width, int& height) const = 0;

    // Draws `list` (null: nothing) and shows it.
    virtual void Present(const DrawList* list) = 0;
    // Draws `list` and writes the picture to `path` as a PNG; false with `error` when it
    // cannot (also when this backend has no picture).
    virtual bool Screenshot(const DrawList* list, const std::string& path, std::string& error) = 0;
    // After a presented frame that began at `frameStart` (seconds of Now()): waits out the
    // rest of a 1/60 s frame when the display does not pace the presents itself.
    virtual void PaceFrame(double /*frameStart*/) {}

    // Before the first frame: the sound device may pull `audio`'s mixer on its own clock.
    virtual void ConnectAudio(const AudioSystem& /*audio*/) {}
    // After a frame of `dt` seconds (real time): the device has the frame's voices.
    virtual void AudioOut(const AudioSystem& audio, double dt) = 0;
    // Pauses (true) or resumes the sound device; what is queued waits.
    virtual void SetAudioPaused(bool paused) = 0;
    // At the end of the run: lets the queued sound play out where it must (a recording).
    virtual void FinishAudio() {}

    // Seconds of a monotonic real clock (any origin).
    virtual double Now() const = 0;
    // Lets the screen sleep (false) or keeps it awake (true), as the game wishes.
    virtual void SetScreenAwake(bool /*awake*/) {}
};

}  // namespace sv
