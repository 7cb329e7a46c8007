/*
 * Hands SDL events built by hand straight to SdlInputMapper::Handle, past SDL's queue, and checks
 * both places where they come out. Touches and the back request go into InputSystem and are read
 * through Input after a world step, so a Step stands between Handle and those checks. Fullscreen
 * and quit are set in Actions during the call and can be read at once.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/SdlInputMapper.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {
namespace {

// SDL_Event is a union, so the type decides whether the motion or the button member is filled. A
// `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// A square window shows the 16:9 content between bars: 1000 x 563 pixels from y = 218.
TEST(SdlInputMapper, TheMouseIsTouchZeroInContentPixelsAndKeysGoToTheGame) {
    SdlWindow window;
    WindowOptions o;
    o.width = o.height = 1000;
    o.offscreen = true;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    HeadlessWorld w;
    InputSystem& input = *w.engine().module<InputSystem>();
    SdlInputMapper mapper;
    SdlInputMapper::Actions actions;

    mapper.Handle(Mouse(SDL_MOUSEMOTION, 10, 300), input, window, actions);  // not held: nothing
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 318), input, window, actions);
    // If this press counted, it would add a second touch or move the first away from x = 500.
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 90, 90, SDL_TOUCH_MOUSEID), input, window,
                  actions);  // from a touch
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 500, 0.5);
    // Window y 318 is 100 pixels below the content's top at 218; measured from the bottom that is
    // 563 - 100 = 463.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 563 - 100, 0.5);  // origin bottom-left of the content
    mapper.Handle(Mouse(SDL_MOUSEMOTION, 600, 418), input, window, actions);
    w.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 563 - 200, 0.5);
    // The content ends at 218 + 563 = 781, so 900 lies below it and the touch ends at y = 0.
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 600, 900), input, window, actions);  // in the bar: clamped
    w.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 0, 0.5);

    mapper.Handle(Key(SDLK_ESCAPE), input, window, actions);
    w.Step();
    EXPECT_TRUE(Input::backRequested());
    EXPECT_FALSE(actions.toggleFullscreen);
    mapper.Handle(Key(SDLK_F11), input, window, actions);
    EXPECT_TRUE(actions.toggleFullscreen);
    // Cleared so that the next true can come only from Alt+Return.
    actions = {};
    mapper.Handle(Key(SDLK_RETURN, KMOD_LALT), input, window, actions);
    EXPECT_TRUE(actions.toggleFullscreen);
    w.Step();
    // The earlier Escape lasted one frame, and neither fullscreen key counts as a back request.
    EXPECT_FALSE(Input::backRequested());
    // Real touches are fingers of their own, at fractions of the window.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    mapper.Handle(finger, input, window, actions);
    // The mouse goes down between two fingers, so three touches are held at once. The last has
    // finger ID 2, not SDL's 8: the game sees small IDs of its own.
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 318), input, window, actions);
    finger.tfinger.fingerId = 8;
    mapper.Handle(finger, input, window, actions);
    w.Step();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 250, 0.5);
    // Half the window's height is 500, which is 282 below the content's top, so y is 563 - 282 =
    // 281.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 563 - (500 - 218), 0.5);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Handle(quit, input, window, actions);
    EXPECT_TRUE(actions.quit);
}

// Escape held down sends key repeats: the game sees one press, so a held key neither opens and
// closes the settings panel over and over nor answers the exit prompt twice. Closing the
// window quits, as the exit prompt's yes does.
TEST(SdlInputMapper, AHeldEscapeIsOnePressAndClosingTheWindowQuits) {
    SdlWindow window;
    WindowOptions o;
    o.offscreen = true;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    HeadlessWorld w;
    InputSystem& input = *w.engine().module<InputSystem>();
    SdlInputMapper mapper;
    SdlInputMapper::Actions actions;
    SDL_Event held = Key(SDLK_ESCAPE);
    mapper.Handle(held, input, window, actions);
    w.Step();
    EXPECT_TRUE(Input::backRequested());
    // SDL sets a non-zero repeat on key-downs that come from holding a key; the first press above
    // had zero.
    held.key.repeat = 1;
    for (int frame = 0; frame < 5; ++frame) {
        mapper.Handle(held, input, window, actions);
        // Stepping after each repeat gives each one its own frame, so a back request from any of
        // them would show.
        w.Step();
        EXPECT_FALSE(Input::backRequested()) << "repeat " << frame;
    }
    // Escape alone must not quit, so the true below comes from SDL_QUIT.
    EXPECT_FALSE(actions.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Handle(quit, input, window, actions);
    EXPECT_TRUE(actions.quit);
}

}  // namespace
}  // namespace sv
