/*
 * Pushes window events into SDL's queue and lets RunLoop::Frame pick them up through an offscreen
 * SdlBackend. Each returned tick is checked against the present count, the engine's frame count
 * and the sound device's pause state. Both counts carry over from case to case, so each case must
 * leave the loop awake for the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/runtime/RunLoop.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/SdlBackend.h"

namespace sv {
namespace {

// A failed ASSERT here returns only from this helper: the test is marked failed, but its caller
// goes on.
void PushWindowEvent(SDL_Window* window, SDL_WindowEventID what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = SDL_GetWindowID(window);
    ev.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// The window's own events put the run at rest and wake it: minimized or hidden it presents
// nothing, steps nothing and its sound device is paused; restored, shown or exposed it goes on.
TEST(SdlBackend, AMinimizedWindowStopsDrawingAndPausesItsSound) {
    HeadlessWorld w;
    SdlBackend backend;
    SdlBackendOptions options;
    options.width = 320;
    options.height = 180;
    options.offscreen = true;
    std::string error;
    ASSERT_TRUE(backend.Open(options, error)) << error;
    RunLoop::Settings settings;
    // With each stepped frame drawn, presents can be compared exactly: three frames give three
    // presents.
    settings.drawEveryFrame = true;
    settings.restWhenHidden = true;
    RunLoop loop(w.engine(), backend, {}, settings);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(loop.Frame(), RunLoop::Tick::Stepped);
    ASSERT_EQ(backend.presents(), 3);

    const struct {
        SDL_WindowEventID hide, show;
    } cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED},
    };
    long presents = backend.presents();
    uint64_t frames = w.engine().time().frameCount;
    for (const auto& c : cases) {
        PushWindowEvent(backend.window().window(), c.hide);
        // The first frame after the event must already rest, and the other three show that the
        // rest lasts without a further event.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(loop.Frame(), RunLoop::Tick::Resting) << c.hide;
        EXPECT_EQ(backend.presents(), presents) << c.hide;
        EXPECT_EQ(w.engine().time().frameCount, frames) << c.hide;
        EXPECT_TRUE(backend.audio().paused()) << c.hide;

        PushWindowEvent(backend.window().window(), c.show);
        // One call both wakes the loop and steps it, so both counts rise by exactly one.
        EXPECT_EQ(loop.Frame(), RunLoop::Tick::Stepped) << c.show;
        EXPECT_FALSE(backend.audio().paused()) << c.show;
        EXPECT_EQ(backend.presents(), presents + 1) << c.show;
        EXPECT_EQ(w.engine().time().frameCount, frames + 1) << c.show;
        presents = backend.presents();
        frames = w.engine().time().frameCount;
    }

    // Another window's events are not ours.
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // The offset makes an ID that differs from the backend window's own.
    other.window.windowID = SDL_GetWindowID(backend.window().window()) + 100;
    other.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&other), 1);
    EXPECT_EQ(loop.Frame(), RunLoop::Tick::Stepped);
    EXPECT_FALSE(backend.audio().paused());
}

}  // namespace
}  // namespace sv
