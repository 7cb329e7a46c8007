#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"

namespace sv {

class Tappable;
class Transform;
class TypeBuilder;

// Decides what a finger does in the world: on touch begin it takes the topmost touchable
// object under the finger; a tappable object gets its activity started, a draggable item is
// picked up. A carried item follows the finger inside a band as tall as the background around
// the camera and never past the background's left and right edges, scaled by its height. When the finger
// lifts, the tapped activity stops or, 0.05 s later, the item's own drop handler decides where it comes to
// rest. One per play scene.
class ItemMover : public Component {
public:
    // One row of the tap dispatch table: a tappable kind by its registered type name, and
    // whether the touch remembers the object so that lifting the finger stops its activity.
    struct TapKind {
        std::string_view name;
        bool remembered;
    };
    // Tappable kinds in the order they are tested on touch begin; the first one present wins.
    static const std::array<TapKind, 24> kTapOrder;
    // The order in which a remembered object's kinds are tested when the touch ends.
    static const std::array<std::string_view, 23> kStopOrder;

    static inline Handle<ItemMover> instance;
    // The item being carried; none when no drag is in progress. Other components clear it
    // to take an item out of the player's hand.
    static inline Handle<SceneObject> selectedItem;
    // World position of the item when its drag began (of the last drag of any item; each
    // item also keeps its own, Interactable::dragStartPosition).
    static inline Vec3 previousPosition{};
    // Raised with the touched object when a touch begins the activity of a tappable.
    static inline Event<SceneObject&> OnTapStarted;

    float BottomYLimit = -2.f;  // world height at which a carried item reaches maxScaling
    float minScaling = 0.4f;    // scale at height 0
    float maxScaling = 1.f;     // scale at BottomYLimit and beyond
    Handle<Camera> myCamera;
    bool stop = false;  // a drag or its end is in progress: touch begins are ignored
    Handle<SceneObject> tappedItem;
    Vec3 offset{};                // item position minus the finger's world point at pick-up
    float screenMaxHeight = 0.f;  // half the background's height (world units)

    // Handlers of the dispatcher's three events; `mosPos` is the screen position (pixels).
    void OnTouchBegin(Vec3 mosPos);
    void OnTouchMoved();
    void OnTouchEnded();
    // Scales `objectToScale` by its world height as a carried item is scaled.
    void ChangeMyScaleAccordingToWorld(Transform& objectToScale);

    // The tappable component of `object` that the dispatch table picks, and its row; null
    // when the object is no tappable kind.
    static Tappable* TappableOf(SceneObject& object, const TapKind** row = nullptr);
    // The tappable component of `object` whose activity a touch end stops (stop order), or null.
    static Tappable* StopTargetOf(SceneObject& object);

    // Forgets `instance`, the carried item and where its drag began (each new world does).
    static void ResetStatics();

    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void WhenEnabled() override;
    void BeforeFirstFrame() override;
    void WhenDisabled() override;

private:
    void StartDrag(SceneObject& item);
    Sequence EndOfDrag();
    void StopDragLoop(SceneObject& item);
    Camera* CameraInUse();

    // The carrying touch has ended and the item waits for its drop: it stays where it was
    // let go, whatever finger moves meanwhile.
    bool letGo_ = false;
};

}  // namespace sv
