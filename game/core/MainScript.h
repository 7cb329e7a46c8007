#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Vec3.h"

namespace sv {

class TypeBuilder;

// The scene's touch dispatcher: each frame it turns the first touch into one of three
// program-wide events (begin with the screen position, moved, ended). A touch that begins
// over the UI, or while a UI control is selected, raises no begin. It also measures the
// background once. One per play scene; the newest one is `instance`.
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

    // Forgets `instance`, the measure and every subscriber (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void WhenEnabled() override;
    void EveryFrame() override;
};

}  // namespace sv
