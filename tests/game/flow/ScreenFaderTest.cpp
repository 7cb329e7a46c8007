#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "game/flow/ScreenFader.h"

namespace sv::flow_test {
namespace {

TEST(ScreenFader, ClearsAndCoversAtItsSpeedInRealSecondsEvenWithTimeStopped) {
    for (float timeScale : {1.f, 0.f}) {
        SCOPED_TRACE(timeScale);
        FlowWorld f;
        f.Start("Park Rescue Scene");
        ScreenFader& fader = f.Get<ScreenFader>("Plain");
        EXPECT_EQ(ScreenFader::instance.get(), &fader);
        EXPECT_FLOAT_EQ(fader.a, 1.f);  // a scene starts covered
        Time::SetTimeScale(timeScale);
        f.w.Step(60);  // one real second at 0.8 per second
        EXPECT_NEAR(fader.a, 0.2f, 1e-4f);
        f.w.Step(15);  // 1.25 s: clear
        EXPECT_NEAR(fader.a, 0.f, 1e-4f);
        f.w.Step(120);
        EXPECT_EQ(fader.a, 0.f);  // never below 0
        fader.FadingDirection = 1;
        f.w.Step(48);  // the 0.8 s callers wait before they load the next scene
        EXPECT_NEAR(fader.a, 0.64f, 1e-4f);
        f.w.Step(600);
        EXPECT_EQ(fader.a, 1.f);  // never above 1
    }
}

// A GUI pass run again within a frame (a frontend may draw on an input event) draws the cover
// again but does not step it: the fade takes as long however often the GUI is drawn.
TEST(ScreenFader, ExtraGuiPassesInOneFrameDoNotSpeedTheFade) {
    FlowWorld f;
    f.Start("Park Rescue Scene");
    ScreenFader& fader = f.Get<ScreenFader>("Plain");
    RenderModule* render = RenderModule::current();
    ASSERT_NE(render, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        f.w.Step(1);
        for (int extra = 0; extra < 5; ++extra) render->GuiStage(f.w.engine());
    }
    EXPECT_NEAR(fader.a, 0.6f, 1e-4f);  // half a real second at 0.8 per second
}

TEST(ScreenFader, TheNewestFaderIsTheInstanceAndAnotherSceneBringsAFreshCover) {
    FlowWorld f;
    f.Start("Park Rescue Scene");
    f.w.Step(90);
    EXPECT_EQ(ScreenFader::instance->a, 0.f);
    f.Start("Lobby Scene");
    EXPECT_EQ(ScreenFader::instance.get(), &f.Get<ScreenFader>("Fader"));
    EXPECT_EQ(ScreenFader::instance->a, 1.f);
    EXPECT_EQ(ScreenFader::instance->FadingDirection, -1);
}

}  // namespace
}  // namespace sv::flow_test
