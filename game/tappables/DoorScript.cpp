/*
 * Toggles a door on each tap, with isDoorOpened choosing the branch. Each branch swaps the
 * pictures, the box collider, the particles and the next button, then flips the flag for the next
 * tap. The button gets its collider through a delayed ActivateButton call, which closing cancels,
 * so a quick close leaves the button untappable.
 */
#include "game/tappables/DoorScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(DoorScript);

void DoorScript::Reflect(TypeBuilder& t) {
    t.Field("doorOpen", &DoorScript::doorOpen)
        .Field("doorClose", &DoorScript::doorClose)
        .Field("openSize", &DoorScript::openSize)
        .Field("openOffset", &DoorScript::openOffset)
        .Field("closeSize", &DoorScript::closeSize)
        .Field("closeOffset", &DoorScript::closeOffset)
        .Field("nextButton", &DoorScript::nextButton)
        .Field("openSound", &DoorScript::openSound)
        .Field("closeSound", &DoorScript::closeSound)
        .Field("PSystem", &DoorScript::PSystem)
        .Field("isDoorOpened", &DoorScript::isDoorOpened);
    t.Method("ActivateButton", &DoorScript::ActivateButton);
}

// The flag from the scene data is overwritten, so the door starts closed; the pictures and the
// next button stay as the scene has them.
void DoorScript::BeforeFirstFrame() {
    isDoorOpened = false;
    TappableKit::SetBox(&object(), closeOffset, closeSize);
}

void DoorScript::StartActivity() {
    CameraController::stop = true;
    if (!isDoorOpened) {
        TappableKit::SetShown(doorClose.get(), false);
        TappableKit::SetShown(doorOpen.get(), true);
        TappableKit::SetShown(nextButton.get(), true);
        if (ParticleSystem* p = PSystem.get()) p->Play();
        // The button is visible at once but its collider waits: a door opened at 2.0 s gets a
        // tappable button at 2.5 s.
        CallLater("ActivateButton", 0.5f);
        TappableKit::PlayEffect(openSound);
        TappableKit::SetBox(&object(), openOffset, openSize);
        isDoorOpened = true;
    } else {
        // An opening's pending call would make the next button tappable at once when the
        // door opens again.
        CancelCallsLater();
        TappableKit::SetShown(doorClose.get(), true);
        TappableKit::SetShown(doorOpen.get(), false);
        if (SceneObject* next = nextButton.get()) {
            // The collider goes off along with the button, so that the next opening has to wait
            // its 0.5 s again.
            next->SetActive(false);
            TappableKit::SetColliderEnabled(next, false);
        }
        if (ParticleSystem* p = PSystem.get()) p->Stop();
        TappableKit::PlayEffect(closeSound);
        TappableKit::SetBox(&object(), closeOffset, closeSize);
        isDoorOpened = false;
    }
}

void DoorScript::StopActivity() {
    CameraController::stop = false;
}

void DoorScript::ActivateButton() {
    TappableKit::SetColliderEnabled(nextButton.get(), true);
}

}  // namespace sv
