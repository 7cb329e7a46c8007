#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Sequence.h"

namespace sv {

class AudioSource;
class TypeBuilder;

// The settings panel of every scene, on the panel's root object (its first two children are
// what shows while it is open). Opening it pauses the game: time stops, the game sounds pause
// and the world is locked. Inside: sound and music toggles or sliders, a vibration toggle, a
// home button (back to the main menu) and the cross that closes it. The audio state is
// GameManager's and lasts for the run. Escape opens the panel in a scene without an exit
// prompt (through the gear, while it takes presses) and closes it when it is open.
class SettingScript : public Component {
public:
    static inline Handle<SettingScript> instance;

    // Where a bar-based toggle's knob sits when on / off (local position).
    static constexpr float kKnobOnX = 44.f, kKnobOffX = 160.f, kKnobY = -4.f;
    // Seconds of game time from the home button to covering the screen.
    static constexpr double kWaitBeforeCover = 0.8;
    // The scene the home button leads to.
    static constexpr int kHomeScene = 0;

    bool showAds = false;        // an interstitial may follow the home button
    bool isSpriteBased = false;  // toggles show sprite 0 (on) or 1 (off) at native size
    bool isBarBased = false;     // toggles are knobs at x 44 (on) or 160 (off)
    bool isSliderBased = false;  // sound and music are volume sliders
    Handle<SceneObject> soundButton, musicButton;
    Handle<SceneObject> crossButton, vibrateButton, homeButton;
    Handle<SceneObject> playButton;  // the main menu's, shown again on closing there
    Handle<SceneObject> gearButton;  // the button that opens the panel (Escape presses it)
    std::shared_ptr<const AudioClip> soundOnPlay;
    Handle<SceneObject> exitPopUp;  // hidden while the panel is open
    std::vector<std::shared_ptr<const SpriteAsset>> soundSprite, musicSprite, vibrateSprite;
    bool isMainScene = true;      // the scene has a "BGMusic" object
    bool isMinigameScene = true;  // the scene has a "minigameMusic" object

    // The gear and the cross: opens the panel when closed, closes it when open.
    void SettingButtonPressed();
    void SoundButtonPressed();
    void MusicButtonPressed();
    void VibrationButtonPressed();
    // Back to the main menu through the fader and the loading scene.
    void HomeButtonPressed();
    // The sound slider moved (the sources take the value when the panel closes).
    void OnChangingSoundValue();
    // The music slider moved: every "BGMusic" source takes the value at once.
    void OnChangingMusicValue();

    bool settingPopUpEnabled() const { return settingPopUpEnabled_; }

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    void Open();
    void Close();
    void FindAudios();
    // Every source of `audios` that is a game sound (not music, not the sound service's).
    std::vector<AudioSource*> GameSounds(bool withInstruments) const;
    std::vector<AudioSource*> BgMusicSources() const;
    AudioSource* MinigameMusic() const;
    void ApplySliderValues();
    void SetLook(SceneObject* control, const std::vector<std::shared_ptr<const SpriteAsset>>& sprites,
                 bool on);
    void SetPanelShown(bool shown);
    Sequence GoHome();
    // Waits (a bounded number of frames) for the let-go item's drop, then stops time.
    Sequence StopTimeAfterDrop();
    static constexpr int kMaxDropFrames = 30;

    std::vector<Handle<AudioSource>> audios;
    bool settingPopUpEnabled_ = false;
    bool goingHome_ = false;
};

}  // namespace sv
