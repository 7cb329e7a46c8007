#pragma once
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// The tappable part of a closet: a tap opens or closes it.
class ClosetTapScript : public Tappable {
public:
    Handle<SceneObject> parentObject;  // the closet, with its ClosetScript

    // Holds the camera pan and toggles the closet's doors.
    void StartActivity() override;
    // Releases the camera pan.
    void StopActivity() override;

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
