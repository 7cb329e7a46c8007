#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"

namespace sv {

class TypeBuilder;

// Slides the main camera sideways under a swipe over empty space, never past the left and
// right edges of the scene's background. It reads the primary pointer itself. While the
// program-wide hold `stop` is set (an item is carried, a tap is held) it does not pan.
class CameraController : public Component {
public:
    static inline Handle<CameraController> instance;
    // The camera-pan hold; several writers, the last one wins.
    static inline bool stop = false;

    Handle<Camera> myCamera;
    float minimum_CameraX = 0.f;  // world units
    float maximum_CameraX = 0.f;
    Vec3 TouchStartingPosition{};  // pixels
    Vec3 currentTouchPosition{};   // pixels
    Vec3 CameraStartingPostion{};  // world units
    Handle<SceneObject> bgTransform;
    bool onTouchMove = false;

    // A swipe begins at the screen point `mousePosition` (pixels), unless it starts over the
    // UI, a control is selected or the hold is set.
    void OnTouchBegin(Vec3 mousePosition);
    // The swipe follows the pointer: the content under the finger stays under it.
    void OnTouchMoved();
    // The swipe ends.
    void OnTouchEnded();
    // Takes the camera and background and computes the pan limits.
    void SetCameraRelatedSettings();

    // Forgets `instance` and clears the hold (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
};

}  // namespace sv
