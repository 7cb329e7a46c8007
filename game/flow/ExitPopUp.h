#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class AudioSource;
class TypeBuilder;

// The exit prompt of the main menu: yes quits the app, no returns to the menu. Escape opens
// it (as its button would) and answers no when it is up.
class ExitPopUp : public Component {
public:
    static inline Handle<ExitPopUp> instance;

    Handle<SceneObject> ExitPopBg;                          // the prompt window
    Handle<SceneObject> blackTexture;                       // the dimming backdrop
    Handle<SceneObject> ExitButton;                         // the button that opens the prompt
    std::vector<Handle<SceneObject>> arrayOfButtonsToHide;  // hidden while the prompt is up
    Handle<SceneObject> pp_Page;                            // not used by the prompt
    Handle<AudioSource> buttonAudioSource;                  // not used by the prompt
    std::shared_ptr<const AudioClip> buttonClickSound;      // not used by the prompt

    // Shows the prompt (ignored while the game is paused or the prompt is up).
    void ExitBtn();
    // Quits the app.
    void YesButton();
    // Hides the prompt and brings back the menu's buttons that ExitBtn hid.
    void NoButton();

    bool shown() const;

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    std::vector<Handle<SceneObject>> hidden_;  // what ExitBtn hid, shown again by NoButton
};

}  // namespace sv
