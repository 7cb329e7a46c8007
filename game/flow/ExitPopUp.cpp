/*
 * Swaps the exit button for a prompt with a backdrop, hides a list of other buttons meanwhile, and
 * undoes this on no. Whether the prompt is up is read from the window's own active switch, so
 * button presses and the back key judge by the same state. The list hidden_ carries what was
 * switched off from ExitBtn to NoButton.
 */
#include "game/flow/ExitPopUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/flow/BackKey.h"

namespace sv {

SV_REGISTER_COMPONENT(ExitPopUp).OnePerScene();
SV_REGISTER_PROGRAM_STATE(ExitPopUp);

void ExitPopUp::Reflect(TypeBuilder& t) {
    t.Field("ExitPopBg", &ExitPopUp::ExitPopBg)
        .Field("blackTexture", &ExitPopUp::blackTexture)
        .Field("ExitButton", &ExitPopUp::ExitButton)
        .Field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
        .Field("pp_Page", &ExitPopUp::pp_Page)
        .Field("buttonAudioSource", &ExitPopUp::buttonAudioSource)
        .Field("buttonClickSound", &ExitPopUp::buttonClickSound);
    t.Method("ExitBtn", &ExitPopUp::ExitBtn)
        .Method("YesButton", &ExitPopUp::YesButton)
        .Method("NoButton", &ExitPopUp::NoButton);
}

void ExitPopUp::ResetStatics() {
    instance.reset();
}

ProgramState::Fields ExitPopUp::ReadStatics() {
    const ExitPopUp* prompt = instance.get();
    return {{"instance", Value(Handle<Component>(instance))}, {"shown", prompt && prompt->shown()}};
}

void ExitPopUp::AtCreation() {
    instance = this;
}

namespace {
void SetShown(const Handle<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.get()) p->SetActive(shown);
}
bool Paused() {
    const GameManager* game = GameManager::instance.get();
    return game && game->gamePaused;
}
}  // namespace

bool ExitPopUp::shown() const {
    const SceneObject* bg = ExitPopBg.get();
    return bg && bg->activeSelf();
}

void ExitPopUp::BeforeFirstFrame() {
    SetShown(ExitPopBg, false);
    SetShown(blackTexture, false);
}

void ExitPopUp::EveryFrame() {
    if (!Input::backRequested()) return;
    // An open prompt is handled before the pause check, so back can close it even while the game
    // is paused. The return keeps the same press from reaching the opening branch.
    if (shown()) {
        if (BackKey::Take()) NoButton();
        return;
    }
    // Escape stands for the exit button: only while that button could be pressed.
    const UiButton* button = ExitButton ? ExitButton->GetComponent<UiButton>() : nullptr;
    // A missing button does not block back. The press is taken only after this check, so a refused
    // one stays free for another listener.
    if (Paused() || (button && !button->isInteractive())) return;
    if (BackKey::Take()) ExitBtn();
}

void ExitPopUp::ExitBtn() {
    // A second run while the prompt is up would clear hidden_ and find the buttons already
    // inactive, leaving NoButton nothing to restore.
    if (Paused() || shown()) return;
    SetShown(ExitButton, false);
    Log::Write("Exit Button Pressed");
    SetShown(ExitPopBg, true);
    SetShown(blackTexture, true);
    // Only what was shown comes back on "no": a button hidden for its own reason (a more-games
    // button whose scene is not there) stays hidden.
    hidden_.clear();
    // With three listed buttons of which the second is already off, hidden_ ends up holding the
    // first and third.
    for (const Handle<SceneObject>& b : arrayOfButtonsToHide)
        if (SceneObject* o = b.get(); o && o->activeSelf()) {
            hidden_.push_back(b);
            o->SetActive(false);
        }
}

void ExitPopUp::YesButton() {
    Platform::current()->Quit();
}

void ExitPopUp::NoButton() {
    SetShown(ExitPopBg, false);
    SetShown(blackTexture, false);
    SetShown(ExitButton, true);
    for (const Handle<SceneObject>& b : hidden_) SetShown(b, true);
    hidden_.clear();
}

}  // namespace sv
