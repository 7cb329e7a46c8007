/*
 * Runs the settings panel and carries the player's sound, music and vibration choices into the
 * scene. The choices live in GameManager's statics, so the start of a scene applies them to its
 * audio sources and controls, and a press or slider changes them there. Open pauses the game,
 * locks the scene and stops time; Close takes this back, and the home button leaves through the
 * scene flow instead. `settingPopUpEnabled_` and `goingHome_` decide which of these may happen.
 * GameSounds works on the list that FindAudios last collected, so sources created since then need
 * a new scan.
 */
#include "game/flow/SettingScript.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "game/core/CameraController.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/ItemMover.h"
#include "game/core/SceneFlowLink.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/flow/BackKey.h"

namespace sv {

SV_REGISTER_COMPONENT(SettingScript).OnePerScene();
SV_REGISTER_PROGRAM_STATE(SettingScript);

namespace {
constexpr std::string_view kMinigameMusicTag = "minigameMusic";
constexpr std::string_view kInstrumentMusicTag = "InstrumentMusic";
constexpr std::string_view kCharacterButton = "CharacterButton";
constexpr std::string_view kMainMenuScene = "MainMenu";

// True when `o` or one of its parents carries `name`: the sound service's and the music
// player's sources may sit on child objects.
bool UnderObjectNamed(const SceneObject& o, std::string_view name) {
    for (const SceneObject* p = &o; p; p = p->transform().parent())
        if (p->name() == name) return true;
    return false;
}

void SetControlInteractable(SceneObject* o, bool interactable) {
    if (!o) return;
    // The same field may hold a button or a slider, depending on how the panel is built, so both
    // kinds are tried.
    if (UiControl* c = o->GetComponent<UiButton>()) c->interactable = interactable;
    if (UiControl* c = o->GetComponent<UiSlider>()) c->interactable = interactable;
}

UiSlider* SliderOf(const Handle<SceneObject>& o) {
    return o ? o->GetComponent<UiSlider>() : nullptr;
}

// Without a game manager the game counts as not paused.
bool Paused() {
    const GameManager* game = GameManager::instance.get();
    return game && game->gamePaused;
}
void SetPaused(bool paused) {
    if (GameManager* game = GameManager::instance.get()) game->gamePaused = paused;
}
}  // namespace

void SettingScript::Reflect(TypeBuilder& t) {
    t.Field("showAds", &SettingScript::showAds)
        .Field("isSpriteBased", &SettingScript::isSpriteBased)
        .Field("isBarBased", &SettingScript::isBarBased)
        .Field("isSliderBased", &SettingScript::isSliderBased)
        .Field("soundButton", &SettingScript::soundButton)
        .Field("musicButton", &SettingScript::musicButton)
        .Field("crossButton", &SettingScript::crossButton)
        .Field("vibrateButton", &SettingScript::vibrateButton)
        .Field("homeButton", &SettingScript::homeButton)
        .Field("playButton", &SettingScript::playButton)
        .Field("gearButton", &SettingScript::gearButton)
        .Field("soundOnPlay", &SettingScript::soundOnPlay)
        .Field("exitPopUp", &SettingScript::exitPopUp)
        .Field("soundSprite", &SettingScript::soundSprite)
        .Field("musicSprite", &SettingScript::musicSprite)
        .Field("vibrateSprite", &SettingScript::vibrateSprite)
        .Field("isMainScene", &SettingScript::isMainScene)
        .Field("isMinigameScene", &SettingScript::isMinigameScene);
    t.Method("SettingButtonPressed", &SettingScript::SettingButtonPressed)
        .Method("SoundButtonPressed", &SettingScript::SoundButtonPressed)
        .Method("MusicButtonPressed", &SettingScript::MusicButtonPressed)
        .Method("VibrationButtonPressed", &SettingScript::VibrationButtonPressed)
        .Method("HomeButtonPressed", &SettingScript::HomeButtonPressed)
        .Method("OnChangingSoundValue", &SettingScript::OnChangingSoundValue)
        .Method("OnChangingMusicValue", &SettingScript::OnChangingMusicValue);
}

void SettingScript::ResetStatics() {
    instance.reset();
}

ProgramState::Fields SettingScript::ReadStatics() {
    const SettingScript* panel = instance.get();
    return {{"instance", Value(Handle<Component>(instance))},
            {"settingPopUpEnabled", panel && panel->settingPopUpEnabled_}};
}

void SettingScript::AtCreation() {
    instance = this;
}

// ---------------------------------------------------------------- audio sources

void SettingScript::FindAudios() {
    // The list is rebuilt from scratch and holds handles, because a source may be destroyed
    // between two scans; GameSounds skips the handles that have become empty.
    audios.clear();
    for (AudioSource* s : object().engine().FindComponents<AudioSource>(true)) audios.emplace_back(s);
}

// Leaves out the music player, the sound service's channels and the minigame's music, which the
// callers set separately. With `withInstruments` false the instrument sources are left out as
// well.
std::vector<AudioSource*> SettingScript::GameSounds(bool withInstruments) const {
    std::vector<AudioSource*> out;
    for (const Handle<AudioSource>& h : audios) {
        AudioSource* s = h.get();
        if (!s) continue;
        const SceneObject& o = s->object();
        if (UnderObjectNamed(o, SceneNames::Object::kBgMusic) ||
            UnderObjectNamed(o, SceneNames::Object::kSoundManager) || o.CompareTag(kMinigameMusicTag))
            continue;
        if (!withInstruments && o.CompareTag(kInstrumentMusicTag)) continue;
        out.push_back(s);
    }
    return out;
}

// Searches the scene's objects on each call, so it does not depend on the last FindAudios. More
// than one object can carry the name, and a source is taken from each that has one.
std::vector<AudioSource*> SettingScript::BgMusicSources() const {
    std::vector<AudioSource*> out;
    for (SceneObject* o : object().engine().AllObjects())
        if (o->name() == SceneNames::Object::kBgMusic)
            if (AudioSource* s = o->GetComponent<AudioSource>()) out.push_back(s);
    return out;
}

AudioSource* SettingScript::MinigameMusic() const {
    SceneObject* o = object().engine().FindWithTag(kMinigameMusicTag);
    return o ? o->GetComponent<AudioSource>() : nullptr;
}

void SettingScript::ApplySliderValues() {
    // Instrument music is silent by its own volume until an instrument plays; the slider
    // value would make every idle instrument audible.
    for (AudioSource* s : GameSounds(false)) s->volume = GameManager::soundValue;
    for (AudioSource* s : BgMusicSources()) s->volume = GameManager::musicValue;
}

// ---------------------------------------------------------------- looks

void SettingScript::SetLook(SceneObject* control,
                            const std::vector<std::shared_ptr<const SpriteAsset>>& sprites, bool on) {
    if (!control) return;
    // Sprite 0 is the look for on and sprite 1 for off. A list that is too short leaves the
    // picture as it is, while the knob of a bar still moves.
    const size_t entry = on ? 0 : 1;
    if (isSpriteBased && entry < sprites.size())
        if (UiImage* image = control->GetComponent<UiImage>()) {
            image->sprite = sprites[entry];
            image->SetNativeSize();
        }
    if (isBarBased) control->transform().SetLocalPosition(Vec3(on ? kKnobOnX : kKnobOffX, kKnobY, 0.f));
}

void SettingScript::SetPanelShown(bool shown) {
    const auto& children = object().transform().children();
    // Only children 0 and 1 are switched, so the order of the children in the scene matters: a
    // third child keeps its own state.
    for (size_t i = 0; i < children.size() && i < 2; ++i) children[i]->SetActive(shown);
}

// ---------------------------------------------------------------- start

void SettingScript::BeforeFirstFrame() {
    // Has to come first: ApplySliderValues and GameSounds below read the list it fills.
    FindAudios();
    SetPanelShown(false);
    SoundManager* sound = SoundManager::instance.get();
    // Slider mode works through volumes alone and leaves before the on/off switches are applied.
    if (isSliderBased) {
        ApplySliderValues();
        // Set without notification, so that placing the knob is not taken for a change made by the
        // player.
        if (UiSlider* s = SliderOf(soundButton)) s->SetValueWithoutNotify(GameManager::soundValue);
        if (UiSlider* s = SliderOf(musicButton)) s->SetValueWithoutNotify(GameManager::musicValue);
        return;
    }
    const std::vector<AudioSource*> bg = BgMusicSources();
    if (isMainScene)
        for (AudioSource* s : bg) s->volume = GameManager::musicValue;
    SetLook(musicButton.get(), musicSprite, GameManager::musicState);
    if (isMainScene)
        for (AudioSource* s : bg) s->mute = !GameManager::musicState;
    // Not tied to `isMinigameScene`: a minigame source found by its tag follows the music switch
    // in whichever scene this runs.
    if (AudioSource* minigame = MinigameMusic()) minigame->mute = !GameManager::musicState;
    SetLook(soundButton.get(), soundSprite, GameManager::soundState);
    for (AudioSource* s : GameSounds(true)) {
        if (GameManager::soundState) {
            s->Resume();
        } else {
            // The pause stops what is playing now; the mute also keeps the source silent if
            // something starts or resumes it later.
            s->Pause();
            s->mute = true;
        }
    }
    // GameSounds skips the sound service's channels, so they get the switch here.
    if (sound)
        for (const Handle<AudioSource>& channel : {sound->effectSource, sound->loopSource})
            if (AudioSource* s = channel.get()) s->mute = !GameManager::soundState;
    // Sprite 0 means vibration on and 1 means off; with fewer than two sprites the picture stays
    // as it is.
    if (SceneObject* v = vibrateButton.get())
        if (UiImage* image = v->GetComponent<UiImage>(); image && vibrateSprite.size() > 1)
            image->sprite = vibrateSprite[GameManager::disableVibration ? 1 : 0];
}

// ---------------------------------------------------------------- open and close

void SettingScript::EveryFrame() {
    // Escape: closes the open panel (as the cross would); opens it only where no exit
    // prompt answers Escape, and only while the gear takes presses (not during a scene
    // change, not under another prompt).
    if (!Input::backRequested()) return;
    if (settingPopUpEnabled_) {
        const UiButton* cross = crossButton ? crossButton->GetComponent<UiButton>() : nullptr;
        // A panel without a cross can still be closed this way. Take comes last in the condition,
        // so the key is not claimed when the cross cannot be pressed.
        if ((!cross || cross->isInteractive()) && BackKey::Take()) Close();
        // Without this return, the press that has just closed the panel would go on to the checks
        // for opening it in the same frame.
        return;
    }
    if (exitPopUp || Paused() || goingHome_) return;
    const UiButton* gear = gearButton ? gearButton->GetComponent<UiButton>() : nullptr;
    // Unlike the cross above, a missing gear means that Escape does nothing.
    if (gear && gear->isInteractive() && BackKey::Take()) Open();
}

void SettingScript::SettingButtonPressed() {
    if (settingPopUpEnabled_)
        Close();
    else
        Open();
}

void SettingScript::Open() {
    if (goingHome_) return;
    // Raised before StopTimeAfterDrop can run, since that sequence reads it to learn whether the
    // panel is still open.
    settingPopUpEnabled_ = true;
    // An item in the player's hand is let go where it is, as a lifted finger would: the
    // lockout below takes its drag away, and it must not hang on the drag layer. Its drop
    // resolves a few frames of game time later, so time stops only once it has.
    ItemMover* mover = ItemMover::selectedItem ? ItemMover::instance.get() : nullptr;
    // `mover` was chosen before the touch ends, so the branch at the end still knows that an item
    // was held, whatever this call does to the selection.
    if (mover) mover->OnTouchEnded();
    SetPaused(true);
    if (SceneObject* e = exitPopUp.get()) e->SetActive(false);
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->DisableInteractiveItems();
    if (CameraController* pan = CameraController::instance.get()) pan->SetEnabled(false);
    // A new scan, so that sources created since the scene started are paused too.
    FindAudios();
    for (AudioSource* s : GameSounds(true)) s->Pause();
    if (SoundManager* sound = SoundManager::instance.get())
        if (AudioSource* loop = sound->loopSource.get()) loop->Pause();
    SetPanelShown(true);
    if (mover)
        StartSequence(StopTimeAfterDrop());
    else
        Time::SetTimeScale(0.f);
}

Sequence SettingScript::StopTimeAfterDrop() {
    // The wait is limited to `kMaxDropFrames` frames, so an item that stays selected cannot keep
    // time running behind the open panel.
    for (int frames = 0; ItemMover::selectedItem && frames < kMaxDropFrames; ++frames) co_await NextFrame();
    // The player may have closed the panel during the wait; stopping time then would freeze the
    // game with no open panel to start it again.
    if (settingPopUpEnabled_) Time::SetTimeScale(0.f);
}

void SettingScript::Close() {
    Time::SetTimeScale(1.f);
    settingPopUpEnabled_ = false;
    if (SceneObject* e = exitPopUp.get()) e->SetActive(true);
    // A menu has neither a lockout nor a camera pan; the close must not stop half-way.
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) {
        lockout->EnableInteractiveItems();
        // Runs after the lockout has ended, so the full white set here is applied on top of
        // whatever that did to the button. The loop stops at the first button of this name.
        for (const Handle<SceneObject>& b : lockout->buttons)
            if (SceneObject* o = b.get(); o && o->name() == kCharacterButton) {
                if (UiImage* image = o->GetComponent<UiImage>()) image->color = Color(1.f, 1.f, 1.f, 1.f);
                break;
            }
    }
    if (CameraController* pan = CameraController::instance.get()) pan->SetEnabled(true);
    // Moving the sound slider only stores its value; the game sounds take the new volume here,
    // when the panel closes.
    if (isSliderBased) ApplySliderValues();
    // Resumed in slider mode too: opening paused them in both modes.
    SoundManager* sound = SoundManager::instance.get();
    if (AudioSource* loop = sound ? sound->loopSource.get() : nullptr) {
        loop->Resume();
        // With sound off the loop is resumed but stays muted, so it runs on unheard.
        if (GameManager::soundState) loop->mute = false;
    }
    // Works on the list from the opening, or from a later scan when sound was switched on
    // meanwhile. Only the pause is lifted: mutes set by the sound button stay.
    for (AudioSource* s : GameSounds(true)) s->Resume();
    SetPaused(false);
    SetPanelShown(false);
    if (object().engine().activeSceneName() == kMainMenuScene)
        if (SceneObject* play = playButton.get()) play->SetActive(true);
}

// ---------------------------------------------------------------- toggles and sliders

void SettingScript::SoundButtonPressed() {
    SoundManager* sound = SoundManager::instance.get();
    AudioSource* effect = sound ? sound->effectSource.get() : nullptr;
    AudioSource* loop = sound ? sound->loopSource.get() : nullptr;
    if (GameManager::soundState) {
        SetLook(soundButton.get(), soundSprite, false);
        for (AudioSource* s : GameSounds(true)) s->mute = true;
        if (effect) effect->mute = true;
        if (loop) loop->mute = true;
        GameManager::soundState = false;
        return;
    }
    SetLook(soundButton.get(), soundSprite, true);
    // Sources created since the last scan may have been muted as well, so the list is renewed
    // before unmuting.
    FindAudios();
    for (AudioSource* s : GameSounds(false)) s->mute = false;
    if (effect) {
        // The channel is unmuted before the confirming sound is played on it; otherwise that sound
        // would not be heard.
        effect->mute = false;
        if (soundOnPlay) effect->PlayOneShot(soundOnPlay);
    }
    GameManager::soundState = true;
}

void SettingScript::MusicButtonPressed() {
    // The new state is worked out first and stored at the end. In a scene that is neither main nor
    // minigame, a press changes only the look and the stored state, which the next scene reads at
    // its start.
    const bool on = !GameManager::musicState;
    SetLook(musicButton.get(), musicSprite, on);
    if (isMainScene)
        for (AudioSource* s : BgMusicSources()) s->mute = !on;
    if (isMinigameScene)
        if (AudioSource* minigame = MinigameMusic()) minigame->mute = !on;
    GameManager::musicState = on;
}

void SettingScript::VibrationButtonPressed() {
    UiImage* image = vibrateButton ? vibrateButton->GetComponent<UiImage>() : nullptr;
    // The flag is reversed: true means vibration is off. Switching it on gives one vibration as an
    // answer to the press.
    if (GameManager::disableVibration) {
        GameManager::disableVibration = false;
        Platform::current()->Vibrate();
        if (image && !vibrateSprite.empty()) image->sprite = vibrateSprite[0];
    } else {
        GameManager::disableVibration = true;
        if (image && vibrateSprite.size() > 1) image->sprite = vibrateSprite[1];
    }
}

void SettingScript::OnChangingSoundValue() {
    // Only stores the value; no source changes its volume until ApplySliderValues runs.
    if (UiSlider* s = SliderOf(soundButton)) GameManager::soundValue = s->value();
}

void SettingScript::OnChangingMusicValue() {
    UiSlider* s = SliderOf(musicButton);
    if (!s) return;
    // Music follows the slider while it moves, unlike the game sounds, which wait for the panel to
    // close.
    for (AudioSource* bg : BgMusicSources()) bg->volume = s->value();
    GameManager::musicValue = s->value();
}

// ---------------------------------------------------------------- home

void SettingScript::HomeButtonPressed() {
    if (goingHome_) return;
    goingHome_ = true;
    // The open panel has stopped time, and the first wait in GoHome counts game time, so it would
    // not end under a scale of 0.
    Time::SetTimeScale(1.f);
    // The panel stays open during the exit, so its controls are switched off against further
    // presses. A cross that is not interactive also makes EveryFrame ignore Escape, which would
    // otherwise close the panel.
    for (SceneObject* o :
         {crossButton.get(), homeButton.get(), vibrateButton.get(), soundButton.get(), musicButton.get()})
        SetControlInteractable(o, false);
    // Kept in a static, so the choice outlives this scene. It is true only when this panel wants
    // ads and a connection exists at the moment of the press.
    GameManager::showAdsOnHome =
        showAds && Platform::current()->internetReachability() != NetworkReachability::NotReachable;
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) lockout->DisableInteractiveItems();
    StartSequence(GoHome());
}

Sequence SettingScript::GoHome() {
    co_await Wait(kWaitBeforeCover);
    SceneFlowLink* flow = SceneFlowLink::current();
    if (!flow) {
        Log::Write("SettingScript: no scene flow to go home through");
        co_return;
    }
    // Waits in real seconds, as the fader steps in unscaled time; a scene without a fader goes
    // straight to the load.
    if (flow->CoverScreen()) co_await WaitReal(flow->FadingSpeed());
    flow->LoadScene(kHomeScene);
}

}  // namespace sv
