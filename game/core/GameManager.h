#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;

// The game state that outlives a scene change (static fields) plus the scene's own pause
// flag, and the decision whether the next pass through the loading scene shows a full-screen
// ad. One per scene; the newest one is `instance`.
class GameManager : public Component {
public:
    // ---- program-wide state (kept across scenes, lost when the app ends)
    static inline Handle<GameManager> instance;
    static inline float gameSpeed = 0.5f;  // seconds: base duration of short tweens
    static inline bool showAds = false;
    static inline bool showAdsOnHome = false;
    static inline int sceneCounter = 0;
    static inline int maxSceneCounter = 0;
    static inline bool mobAdsInitialized = false;
    static inline bool isBannerHide = false;
    static inline bool showPopUp = true;
    static inline bool enableTouchCondition = true;
    static inline bool musicState = true;
    static inline bool soundState = true;
    static inline float musicValue = 1.f;
    static inline float soundValue = 1.f;
    static inline bool disableVibration = false;
    static inline int buttonIndex = 0;
    static inline int mainSceneToReturnTo = 0;
    static inline bool cameFromMainMenuScene = false;
    static inline bool cameFromSelectionScene = false;
    static inline bool rateUsActive = false;
    static inline int numberOfScenes = 6;
    static inline bool isInitialized = false;
    static inline std::vector<bool> sceneArray;

    // ---- this scene only
    bool gamePaused = false;

    // Decides `showAds` for the next loading scene: every (maxSceneCounter + 1)th call asks
    // for an ad when the device is online and clears the flag when it is offline.
    void ShowAdsOnScene();
    // Fills `sceneArray` once with `numberOfScenes` marks, four of them true at random, and
    // logs each mark ("True" / "False").
    void InitializeSceneArray();

    // Puts every static field back to its value at program start (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
};

}  // namespace sv
