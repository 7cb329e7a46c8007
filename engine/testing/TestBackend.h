#pragma once
#include <deque>

#include "engine/runtime/RunBackend.h"

namespace sv {

// A frontend for tests of the run loop: no picture and no sound device, a clock the test
// moves, window events the test queues; it counts what the loop asks of it.
class TestBackend : public RunBackend {
public:
    // The next pump returns `actions` (queued ones are returned one pump each, in order).
    void QueueActions(Actions actions) { queued_.push_back(actions); }
    // Moves the clock on by `seconds`.
    void AdvanceClock(double seconds) { clock_ += seconds; }
    // The screen size the loop gives the game (0 x 0: leaves it as it is).
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    Actions PumpInput(InputSystem* input, double waitSeconds) override;
    void ScreenSize(int& width, int& height) const override;
    void Present(const DrawList* list) override;
    // There is no picture: always false, with an error that says so.
    bool Screenshot(const DrawList* list, const std::string& path, std::string& error) override;
    void AudioOut(const AudioSystem& audio, double dt) override;
    void SetAudioPaused(bool paused) override { audioPaused_ = paused; }
    double Now() const override { return clock_; }

    long pumps() const { return pumps_; }
    long presents() const { return presents_; }
    // Calls of AudioOut and the seconds they handed out.
    long audioFrames() const { return audioFrames_; }
    double audioSeconds() const { return audioSeconds_; }
    bool audioPaused() const { return audioPaused_; }

private:
    std::deque<Actions> queued_;
    double clock_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    long pumps_ = 0;
    long presents_ = 0;
    long audioFrames_ = 0;
    double audioSeconds_ = 0.0;
    bool audioPaused_ = false;
};

}  // namespace sv
