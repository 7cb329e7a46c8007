#pragma once
#include <string_view>
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// The wall clock: its hands turn clockwise, the hour hand at one twelfth of the minute hand's
// rate; a tap switches fast mode, which also raises the ticking's pitch.
class ClockScript : public Tappable {
public:
    Handle<SceneObject> hourHand;
    Handle<SceneObject> minuteHand;
    float minuteHandSpeed = 0.f;     // degrees per second at normal speed
    float increaseSpeed = 0.f;       // degrees per second in fast mode
    Handle<AudioSource> clockSound;  // the ticking; only its pitch is changed here

    // Plays the button click, switches fast mode and sets the camera-pan hold.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    bool fastMode() const { return touchCount; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    bool touchCount = false;  // fast mode
    float z1 = 0.f;           // minute hand's z angle, degrees (never wrapped)
    float z2 = 0.f;           // hour hand's z angle, degrees
};

}  // namespace sv
