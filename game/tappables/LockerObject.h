#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A locker or cupboard: while closed the items on its shelves (placement areas) cannot be
// taken and the shelves take no drops; a tap opens it (the items are freed 0.1 s later) or
// closes it. It starts closed in every scene load.
class LockerObject : public Tappable {
public:
    enum class lockerState { open = 0, close = 1 };

    std::vector<Handle<Collider>> arrayOfAreaUnderConsidration;  // the shelves' colliders
    bool isToHideAlsoWhenClosed = false;                         // closed shelves are hidden
    std::shared_ptr<const SpriteAsset> openStateImage;           // with a sprite renderer on the locker
    std::shared_ptr<const SpriteAsset> closeStateImage;
    Handle<SceneObject> openStateObject;  // shown instead when it has none
    Handle<SceneObject> closeStateObject;
    Handle<SceneObject> behindObject;  // its collider is off while the locker is open
    Vec2 openOffset{}, openSize{1.f, 1.f}, closeOffset{}, closeSize{1.f, 1.f};  // box collider
    std::shared_ptr<const AudioClip> openingSound, closingSound;

    // Opens a closed locker or closes an open one, unless the component is disabled, an item
    // is carried or the tap lands on the UI.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;

    // Shows the open look and geometry and frees the shelves (their items 0.1 s later).
    void OpenTheLocker();
    // Locks the shelves and shows the closed look and geometry.
    void CloseTheLocker();
    // Makes the shelves' items non-draggable, switches the shelves off (and hides them).
    void LockObjects();
    // Makes the shelves' items draggable again.
    void ActivateButtons();
    bool isOpen() const { return currentState == lockerState::open; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void SetShelfItemsDraggable(bool draggable);
    lockerState currentState = lockerState::close;
};

}  // namespace sv
