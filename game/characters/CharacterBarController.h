#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "game/core/CharacterBarLink.h"

namespace sv {

class CharacterManager;
class Transform;
class TypeBuilder;

// The strip below the play area that holds the characters not in play, one per standing
// point. Its toggle button opens it (the bar slides up and the camera down by the bar's
// height in 0.8 s, the parked characters grow and may be dragged out) and closes it again.
// While open a finger scrolls it sideways; a character carried over it makes the parked ones
// step aside to open a gap under it; a character let go on it is parked in the nearest free
// point and anything else let go on it goes home. On the bar's object; `instance` is the
// scene's bar.
class CharacterBarController : public CharacterBarLink {
public:
    static inline Handle<CharacterBarController> instance;

    bool isScrollingOff = false;
    bool isCharacterPanelOpen = false;
    bool isAutoGetStandingPoints = false;
    std::vector<Handle<SceneObject>> arrayOfStandingPoints;
    float CharacterScalingUpFactor = 0.7f;    // scale of parked characters while open
    float CharacterScalingDownFactor = 0.1f;  // scale of parked characters while closed
    bool MakeScalingUpFactor_CharacterScale = false;
    Handle<SceneObject> characterPanelTransform;  // the toggle button
    Handle<UiButton> characterPanelButton;
    float ButtonYPositionWithHiddenPanel = 0.f;   // toggle's local y while closed
    float ButtonYPositionWithShowingPanel = 0.f;  // toggle's local y while open
    Handle<SceneObject> leftButton;
    Handle<SceneObject> rightButton;
    Handle<Camera> myCamera;
    Handle<SpriteRenderer> myBarRenderer;
    bool stop = true;  // closed or closing: touches are ignored
    Vec3 location{};   // last touch point, world units
    bool onTouchMove = false;
    float panelHeight = 0.f;                             // world units
    float originalPositionY = 0.f;                       // the bar's local y when closed
    float cameraInitPositionY = 0.f;                     // the camera's world y when closed
    float minimum_CameraX = 0.f, maximum_CameraX = 0.f;  // range of the bar's local x
    Vec3 TouchStartingPosition{};                        // pixels
    Vec3 currentTouchPosition{};                         // pixels
    Vec3 PanelStartingPostion{};                         // the bar's local position when a scroll began

    // Touch handlers (screen position in pixels).
    void OnTouchBegin(Vec3 mosPos);
    void OnTouchMoved();
    void OnTouchEnded();
    // The toggle's click: a carried item is let go first (a character over the bar parks),
    // then the bar opens or closes. Ignored while the bar is opening or closing.
    void PanelButtonFunction();
    void OpenPanel();
    void ClosePanel() override;
    // The nearest free standing point to `t` (point 0 when none is free).
    int FindTheNearestChild_WithoutParent(Transform& t);
    // The first standing point without a character, or -1.
    int FirstEmptyStandingPoint() const;
    // Records the bar's closed local y and the camera's closed world y.
    void CalculatePositionsData();

    void CharacterDragMoved() override;

    // Forgets `instance` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void BeforeFirstFrame() override;

private:
    int FindTheNearestChildPoint(Transform& t);
    void SetPanelRelatedSettings();
    void ScaleUpCharacter();
    void ScaleDownCharacter();
    void UpdateArrows();
    // The parked character on standing point `i`, or null.
    SceneObject* ParkedOn(size_t i) const;
    bool BarContains(Vec3 p) const;
    // Parks the dropped character `c` in the nearest free standing point.
    void Park(SceneObject& character, CharacterManager& c);
    // Stops the tweens of the toggle, the bar and the camera (an earlier transition's end
    // must not run after a newer one began).
    void StopTransition();

    bool transitioning_ = false;  // opening or closing: the toggle does nothing
};

}  // namespace sv
