/*
 * Parses input scripts from text, then checks the resulting events, how TakeDue drains them as
 * time advances, and the exact message for each kind of malformed line. Parse signals failure by a
 * false result and puts the reason in the caller's error string.
 */
#include <gtest/gtest.h>

#include "engine/runtime/InputScript.h"

namespace sv {
namespace {

TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    auto s = InputScript::Parse(
        "# a drag, a click and a call\n"
        "0.5 down 1.5 -2\n"
        "0.6 move 640 360 screen   # pixels\n"
        "1 up 3 -2\n"
        "1.2 click \"Play Button\"\n"
        "2 call Lamp SetLevel 3\n"
        "2 call \"Big Lamp\" Dim 0.5\n"
        "2.5 call Lamp Say \"hello there\"\n"
        "3 key escape\n",
        "drag.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& e = s->events();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Down);
    EXPECT_EQ(e[0].point, (Vec2{1.5f, -2.f}));
    EXPECT_FALSE(e[0].screen);
    EXPECT_TRUE(e[1].screen);
    EXPECT_EQ(e[3].object, "Play Button");
    EXPECT_EQ(e[4].argument->as<int>(), 3);
    EXPECT_EQ(e[5].object, "Big Lamp");
    EXPECT_FLOAT_EQ(e[5].argument->as<float>(), 0.5f);
    EXPECT_EQ(e[6].argument->as<std::string>(), "hello there");
    EXPECT_EQ(e[7].name, "escape");
    // An event at exactly the asked time counts as due, so 1.0 takes those at 0.5, 0.6 and 1.
    // Asking again gives none because they are already taken; 10 takes the other five.
    EXPECT_EQ(s->TakeDue(1.0).size(), 3u);
    EXPECT_EQ(s->TakeDue(1.0).size(), 0u);
    EXPECT_EQ(s->TakeDue(10).size(), 5u);
    EXPECT_TRUE(s->finished());
}

TEST(InputScript, MalformedLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"x down 1 2", "s.txt:1: expected a time in seconds, got \"x\""},
        {"1 down 1", "s.txt:1: down needs <x> <y>"},
        {"\n1 jump 1 2",
         "s.txt:2: unknown event \"jump\" (down, move, up, finger, cancel, click, call, key, dump, "
         "screenshot)"},
        {"2 up 0 0\n1 down 0 0", "s.txt:2: time goes back (1 after 2.000000)"},
        {"1 click \"Play", "s.txt:1: unterminated quote"},
        {"1 move 1 2 pixels", "s.txt:1: unexpected \"pixels\" (only \"screen\" may follow the point)"},
        {"1 call Lamp", "s.txt:1: call needs <object name> <method> [argument]"},
        {"-1 key a", "s.txt:1: expected a time in seconds, got \"-1\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace sv
