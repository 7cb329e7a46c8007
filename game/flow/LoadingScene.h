#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class SceneObject;
class TypeBuilder;
class UiImage;
class UiText;

// The loading scene's component: every scene change passes through it. It fills its bar in
// about 3.3 s, asks the ad service for an interstitial at half-way when one is due, then
// loads the scene of `SceneNumber` by its name in the project's scene table.
class LoadingScene : public Component {
public:
    // The number of the scene to load next; kept across scene changes.
    static inline int SceneNumber = 0;
    // The loading scene's own name in the scene table.
    static constexpr const char* kSceneName = "LoadingScene";
    // The fill speed set before the first frame (fill amount per game second).
    static constexpr float kLoadingTime = 0.3f;

    Handle<UiImage> LoadingBar;             // the bar; its fill amount is the progress
    float LoadingTime = kLoadingTime;       // fill amount per second
    bool barFilled = false;                 // the bar is full and the next scene was asked for
    Handle<UiText> percentageText;          // the progress in percent
    Handle<SceneObject> loadingTextObject;  // the ordinary "loading" caption
    Handle<SceneObject> adsTextObject;      // the caption shown when an ad is coming

    // Remembers `sceneNumber` and loads the loading scene in place of the current one; ignored
    // (with a log line) while another scene change of this frame is pending.
    static void LoadScene(int sceneNumber);

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    // Asks the ad service for an interstitial (a log line when there is none).
    static void AskForInterstitial();
    void LoadTheDesiredScene();
};

}  // namespace sv
