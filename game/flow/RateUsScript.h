#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class TypeBuilder;
class UiImage;

// The rating prompt: after a number of counted scene starts it invites the player to rate
// the app in the store (past the parental gate), never once "IsWeRated" is set and only while
// the internet is reachable. While it is up the game is paused, time stops and the scene is
// locked. The newest is `instance`.
class RateUsScript : public Component {
public:
    static inline Handle<RateUsScript> instance;
    // Counted starts left before the prompt; lives for the run.
    static inline int iterationCounter = 2;
    static constexpr float kDimSeconds = 0.5f;  // the backdrop's fade in and out
    static constexpr float kDimAlpha = 0.5f;

    Handle<UiImage> blackTexture;     // the dimming backdrop; blocks touches while up
    Handle<SceneObject> rateUsPopUp;  // the prompt window
    bool isCounterBased = false;      // this scene counts towards the prompt
    std::string rateUsLink;           // not used by the prompt
    int afterHowMuchIteration = 4;    // counted starts to wait after "later"

    // Shows the prompt (unless rated or offline).
    void ShowRateUsPopUp();
    // Rate now: stores "IsWeRated" = 1, opens the store page past the gate, hides.
    void rateUsButton();
    // Later: the counter starts again from afterHowMuchIteration; hides.
    void WillRateUsLaterButton();

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;

private:
    void Hide();
};

}  // namespace sv
