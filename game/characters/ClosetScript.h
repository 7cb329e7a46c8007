#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;

// A closet's doors: drawn open or closed, with the racks and arrows inside shown only while
// open. Starts closed.
class ClosetScript : public Component {
public:
    Handle<SceneObject> openDoor;
    Handle<SceneObject> closeDoor;
    Handle<SceneObject> dressUpObject;  // optional: the contents shown while open
    std::shared_ptr<const AudioClip> openClosetSound;
    std::shared_ptr<const AudioClip> closeClosetSound;
    bool isOpen = false;

    // Opens a closed closet, closes an open one, each with its sound.
    void ClosetState();

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
