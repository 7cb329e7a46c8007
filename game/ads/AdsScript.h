#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;
class SceneObject;
class AudioSource;

// The scene's ad placement, and in the main menu the privacy-policy consent. In the main
// menu it asks a parent once to accept the privacy policy (the menu's buttons hidden, the
// scene's sounds silenced, time frozen while the pop-up is up) and starts the ad services once
// consent is given and the device is online. In every scene it shows or hides the top banner
// as the scene wants and marks whether the next scene change shows an interstitial.
class AdsScript : public Component {
public:
    // The scene whose start asks for consent and starts the ads.
    static constexpr const char* kMainMenuScene = "MainMenu";

    // ---- settings (scene data)
    Handle<SceneObject> personalizeObjectPopUp;
    std::vector<Handle<SceneObject>> UIButtons;
    bool showBannerAd = false;
    bool showMobAds = false;
    Handle<SceneObject> exitPopUp;
    // The privacy policy a parent may read from the pop-up (after the parental gate).
    std::string privacyPolicyUrl = "https://sirenville.example/privacy";

    // ---- run-time state
    std::vector<int> buttonsWhichAreFalse;    // entries of UIButtons that were inactive when hidden
    std::vector<Handle<AudioSource>> audios;  // the sources the last muting or unmuting found

    // The consent pop-up's accept control: hides it, brings the menu back, stores
    // "Consent" = 1, lets time run, sets the scene's sounds to half volume and starts ads.
    void PrivacyPolicyPopUpButtonPressed();
    // A menu control that shows the consent pop-up again (no muting, no freezing).
    void PrivacyPolicyButtonPressed();
    // Opens the privacy policy, after the parental gate.
    void OpenPrivacyPolicy();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void AtDestruction() override;

private:
    static bool Online();
    void StartAdServices();
    void PlaceAds();
    void HideButtons();
    void RestoreButtons();
    void SetSceneVolumes(float volume);
    Sequence ConsentSequence();

    bool froze_ = false;  // the consent pop-up stopped time and has not let it go yet
};

}  // namespace sv
