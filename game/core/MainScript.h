#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"

namespace sv {

class TypeBuilder;

// The scene's touch dispatcher: each frame it turns the first touch into one of three
// program-wide events (begin with the screen position, moved, ended). A touch that begins
// over the UI, or while a UI control is selected, raises no begin. It also measures the
// background once. When the scene starts it hides the ad service's banner, and it offers the
// scene's more-games button, which leaves for the first rescue scene through the fader and
// the loading scene (reached through SceneFlowLink and AdServiceLink, which the rooms above
// install). One per play scene; the newest one is `instance`.
class MainScript : public Component {
public:
    // Handler types of the three events.
    using TouchBegin = std::function<void(Vec3)>;
    using TouchMoved = std::function<void()>;
    using TouchEnded = std::function<void()>;

    static inline Handle<MainScript> instance;
    // Half the height of the background sprite's world bounds (world units).
    static inline float maxHeightFromCenter = 0.f;
    // Touch began; the argument is the screen position (x, y in pixels, z = 0).
    static inline Event<Vec3> OnMouseDown;
    static inline Event<> OnMouseMoved;
    static inline Event<> OnMouseEnded;

    Handle<SceneObject> bgTransform;  // the background; its sprite's bounds are the play area
    int SceneNumber = 0;              // this scene's number in the loading table

    // The scene number the more-games button leaves for ("1 Rescue Fire Scene").
    static constexpr int kMoreGamesScene = 6;

    // The more-games button: locks interaction, decides the next full-screen ad, remembers
    // this scene and starts GoToSelectionScene.
    void MoreGamesButtonPressed();

    // Forgets `instance`, the measure and every subscriber (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void WhenEnabled() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    // Waits 0.8 s, covers the screen, waits the fader's time in real seconds and loads the
    // more-games scene (despite its name, not the selection scene).
    Sequence GoToSelectionScene();
};

}  // namespace sv
