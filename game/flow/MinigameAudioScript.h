#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class AudioSource;
class TypeBuilder;

// Applies the player's music and sound switches once, when a scene that brings its own
// music starts: the scene's music plays or stops, and every other sound is muted or not.
class MinigameAudioScript : public Component {
public:
    Handle<AudioSource> backgroundMusic;  // the scene's own music (may be absent)

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    std::vector<Handle<AudioSource>> audios;  // every source found at start
};

}  // namespace sv
