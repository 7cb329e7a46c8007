#pragma once
#include "engine/core/Handle.h"
#include "game/reactions/Reaction.h"

namespace sv {

class PlacingObjectData;

// Something with a face is pleased when a thing is put on it: its face (or the whole of it)
// beams, a small happy hop and a sound.
class SmileReaction : public Reaction {
public:
    Handle<PlacingObjectData> area;  // the area things are put on (none: the one on this object)
    Handle<SceneObject> face;        // what beams (none: this object)
    float beam = 0.08f;              // fraction it grows at the top of the hop
    float hop = 0.06f;               // world units it hops
    float seconds = 0.5f;            // game seconds of the smile

    // Starts the smile (and its sound) now.
    void Smile();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    PlacingObjectData* Area() const;
};

}  // namespace sv
