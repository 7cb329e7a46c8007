#pragma once
#include "engine/core/Handle.h"
#include "game/reactions/Reaction.h"

namespace sv {

class PlacingObjectData;

// The bin swallows: when an item lands in its area, the bin stretches up with its face (a
// lid or a mouth) opening, then snaps shut with a chomp and a puff of its shadow.
class GulpReaction : public Reaction {
public:
    Handle<PlacingObjectData> area;  // the swallowing area (none: the one on this object)
    Handle<SceneObject> face;        // the part that opens (none: the bin only stretches)
    float stretch = 0.1f;            // fraction the bin stretches and squashes
    float faceOpen = 0.3f;           // world units the face opens upwards
    float seconds = 0.5f;            // game seconds of the gulp

    // Starts the gulp (and its sound) now.
    void Gulp();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    PlacingObjectData* Area() const;
};

}  // namespace sv
