#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Sequence.h"

namespace sv {

class TypeBuilder;

// The main menu: takes over the background music player so that it plays on through every
// later scene, keeps the screen awake, plays the title's entrance, slides the buttons in and
// enables them, then leads to the selection scene (play), the first rescue scene (more
// games) or the app's store page (rate, past the parental gate).
class MainMenuScript : public Component {
public:
    Handle<SceneObject> title;  // child 0 is the board, whose children 0..4 pop in
    Handle<SceneObject> Buss;   // the vehicle, with the state "Buss2ndAnimation"
    Handle<SceneObject> Cap;    // pops in last
    Handle<SceneObject> playButton;
    Handle<SceneObject> bgMusicInstance;  // this scene's music player (a root object)
    Handle<SceneObject> exit;             // hidden when play is pressed
    Handle<SceneObject> ppButton;
    Handle<SceneObject> rateUsButton;
    Handle<SceneObject> settingButton;
    Handle<SceneObject> exitButton;
    Handle<SceneObject> moreGamesButton;

    // The music player that survives scene changes now.
    static inline Handle<SceneObject> bgMusic;

    // The scene numbers the two ways out lead to.
    static constexpr int kSelectionScene = 1;
    static constexpr int kMoreGamesScene = 6;
    // Seconds of game time from a press to covering the screen.
    static constexpr double kWaitBeforeCover = 0.8;

    // The play button: the vehicle drives off, the buttons fade, then the selection scene.
    void OnClickPlayButton();
    // The rate button: the store page of the app, past the parental gate.
    void OnClickRateUs();
    // The more-games button: the first rescue scene, without counting for the ads.
    void MoreGamesButtonPressed();
    // The end of the title animation: the buttons slide in and become interactable.
    void ActivateButton();

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void TakeOverMusic();
    void PopTitlePiece(int index);
    void SetInteractable(SceneObject* button, bool interactable);
    // Waits, covers the screen, waits the fader's time in real seconds and loads `number`.
    Sequence Leave(int number);

    bool leaving_ = false;
};

}  // namespace sv
