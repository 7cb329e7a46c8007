// The shower's spinning knob, the hinged door with its next button and the printer
// (fixtures/scenes/appliances.json).
#include <gtest/gtest.h>

#include <cmath>

#include "TapWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/tappables/DoorScript.h"
#include "game/tappables/PrinterScript.h"
#include "game/tappables/ShowerScript.h"

namespace sv::tap_test {
namespace {

class Appliances : public ::testing::Test {
protected:
    void SetUp() override {
        tw.w.store().SetInt("Knob", 1);  // the shower starts off whatever was stored
        tw.Load("appliances");
        tw.w.Step();
    }
    float Angle(const char* name) { return tw.Obj(name).transform().rotation(); }
    TapWorld tw;
};

TEST_F(Appliances, TheShowerTurnsAFullTurnAndTheWaterFollowsWhenTheTurnEnds) {
    EXPECT_EQ(tw.Stored("Knob"), 0);
    struct Case {
        const char* name;
        float onDirection;  // sign of the turn that switches it on
    };
    for (const Case c : {Case{"Knob", -1.f}, Case{"PushButton", 1.f}}) {
        SCOPED_TRACE(c.name);
        const float a0 = Angle(c.name);
        tw.TapObj(c.name);
        tw.Wait(0.2);
        EXPECT_GT((Angle(c.name) - a0) * c.onDirection, 10.f);
        EXPECT_FALSE(tw.Get<AudioSource>(c.name).isPlaying());  // not before the turn ends
        EXPECT_EQ(tw.Stored(c.name), 0);
        tw.Wait(0.4);
        EXPECT_TRUE(tw.Get<AudioSource>(c.name).isPlaying());
        EXPECT_EQ(tw.Stored(c.name), 1);
        tw.TapObj(c.name);
        tw.Wait(0.6);
        EXPECT_FALSE(tw.Get<AudioSource>(c.name).isPlaying());
        EXPECT_EQ(tw.Stored(c.name), 0);
        EXPECT_NEAR(std::remainder(Angle(c.name) - a0, 360.f), 0.f, 1e-3f);
    }
    EXPECT_FALSE(tw.Get<ParticleSystem>("Spray").isEmitting());
}

TEST_F(Appliances, TwentyTapsInASecondLeaveTheKnobUprightAndTheWaterAsTheLastTapSays) {
    const float a0 = Angle("Knob");
    for (int i = 0; i < 21; ++i) {
        tw.TapObj("Knob");
        tw.w.Step();
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(0.6);
    EXPECT_NEAR(std::remainder(Angle("Knob") - a0, 360.f), 0.f, 1e-3f);
    EXPECT_TRUE(tw.Get<ShowerScript>("Knob").running());
    EXPECT_TRUE(tw.Get<AudioSource>("Knob").isPlaying());
    EXPECT_EQ(tw.Stored("Knob"), 1);
}

TEST_F(Appliances, TheDoorRevealsItsNextButtonTappableHalfASecondAfterOpening) {
    tw.TapObj("Door");
    EXPECT_TRUE(tw.Get<DoorScript>("Door").opened());
    SceneObject* next = tw.w.engine().FindObject("NextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(tw.w.engine().FindObject("DoorOpenPic"), nullptr);
    EXPECT_EQ(tw.w.engine().FindObject("DoorClosedPic"), nullptr);
    EXPECT_EQ(tw.Get<BoxCollider>("Door").size(), (Vec2{0.5f, 1.f}));
    EXPECT_TRUE(tw.Get<ParticleSystem>("Glow").isPlaying());
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.5);
    EXPECT_TRUE(tw.Get<Collider>("NextButton").enabled());

    // Closed within 0.5 s of an opening: the next opening still waits its half second.
    tw.Press({1.8f, 1.f});  // inside the open door's narrower area
    tw.Lift();
    EXPECT_FALSE(tw.Get<DoorScript>("Door").opened());
    EXPECT_EQ(tw.w.engine().FindObject("NextButton"), nullptr);
    tw.TapObj("Door");
    tw.Wait(0.1);
    tw.TapObj("Door");
    tw.TapObj("Door");
    EXPECT_TRUE(tw.Get<DoorScript>("Door").opened());
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.3);
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.3);
    EXPECT_TRUE(tw.Get<Collider>("NextButton").enabled());
}

// Counts the printed sheets in the scene (the template is inactive and not counted).
int PrintedSheets(TapWorld& tw) {
    int n = 0;
    for (const SceneObject* o : tw.w.engine().AllObjects())
        if (o->name() == "PrintedSheet" && o->activeInHierarchy()) ++n;
    return n;
}

TEST_F(Appliances, ThePrinterPrintsOnlyASheetDroppedInItsTrayAndThePrintedSheetGoesOnATap) {
    PrinterScript& printer = tw.Get<PrinterScript>("Printer");
    const Vec2 home = tw.At("Blank");
    // An empty tray: not armed, not tappable, and a tap prints nothing.
    EXPECT_FALSE(printer.armed());
    EXPECT_FALSE(tw.Get<Collider>("Printer").enabled());
    printer.StartActivity();
    printer.StopActivity();
    tw.Wait(0.6);
    EXPECT_EQ(PrintedSheets(tw), 0);

    // A sheet in the tray arms it; taken back out, it disarms again.
    tw.w.DragFinger(0, home, tw.At("Tray"), 4);
    tw.Wait(0.5);
    ASSERT_EQ(tw.Obj("Blank").transform().parent(), &tw.Obj("TrayPoint"));
    tw.w.Step();
    EXPECT_TRUE(printer.armed());
    EXPECT_TRUE(tw.Get<Collider>("Printer").enabled());
    tw.w.DragFinger(0, tw.At("Blank"), {3.f, -3.f}, 4);
    tw.Wait(1.0);
    EXPECT_FALSE(printer.armed());
    printer.StartActivity();  // a tap that still got through prints nothing
    printer.StopActivity();
    tw.Wait(0.6);
    EXPECT_EQ(PrintedSheets(tw), 0);

    // Back in the tray and tapped: the sheet is pulled in while the print slides out.
    tw.w.DragFinger(0, tw.At("Blank"), tw.At("Tray"), 4);
    tw.Wait(0.5);
    tw.w.Step();
    ASSERT_TRUE(printer.armed());
    tw.Press(tw.At("Printer"));
    EXPECT_TRUE(CameraController::stop);
    EXPECT_TRUE(tw.Get<AudioSource>("Printer").isPlaying());
    EXPECT_FALSE(tw.Get<Collider>("Printer").enabled());
    EXPECT_FALSE(tw.Get<Interactable>("Blank").isAllowToDrag);
    tw.Lift();
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(PrintedSheets(tw), 1);
    tw.Wait(0.25);
    EXPECT_LT(tw.Obj("Blank").transform().localScale().y, 1.f);
    tw.Wait(0.35);
    SceneObject* printed =
        tw.Obj("Exit").transform().childCount() == 1 ? tw.Obj("Exit").transform().children()[0] : nullptr;
    ASSERT_NE(printed, nullptr);
    EXPECT_NEAR(printed->transform().position().x, 8.f, 1e-4f);
    EXPECT_NEAR(printed->transform().position().y, -0.5f, 1e-4f);
    EXPECT_TRUE(printed->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(tw.Get<AudioSource>("Printer").isPlaying());
    EXPECT_EQ(tw.At("Blank"), home);  // back at its start, full size, draggable
    EXPECT_EQ(tw.Obj("Blank").transform().localScale(), Vec3(1.f, 1.f, 1.f));
    EXPECT_TRUE(tw.Get<Interactable>("Blank").isAllowToDrag);
    EXPECT_FALSE(printer.armed());

    // With the print waiting, a sheet in the tray does not arm it; the print tapped away
    // goes at once, is destroyed a second later, and then the printer arms again.
    tw.w.DragFinger(0, home, tw.At("Tray"), 4);
    tw.Wait(0.5);
    EXPECT_FALSE(printer.armed());
    tw.Tap(printed->transform().position().xy());
    EXPECT_FALSE(tw.Get<Collider>("PowerButton").enabled());
    EXPECT_EQ(PrintedSheets(tw), 0);
    tw.Wait(0.5);
    EXPECT_FALSE(printer.armed());
    tw.Wait(0.6);
    EXPECT_EQ(tw.Obj("Exit").transform().childCount(), 0);
    EXPECT_TRUE(printer.armed());
    EXPECT_FALSE(CameraController::stop);
}

}  // namespace
}  // namespace sv::tap_test
